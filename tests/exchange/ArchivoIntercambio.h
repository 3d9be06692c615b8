#pragma once

#include <QString>
#include <functional>

namespace db {
class Database;
}

// Exchange files for the import's tests, made by the real exporter from the school that is
// current (tests/exchange/EscuelaExportable), or built by hand, and changed at will.
//
//     ArchivoIntercambio archivos(carpeta);
//     const QString zip = archivos.exportar(8);              // V50_1002PP0015_20260305.ZIP
//     const QString mdb = archivos.extraer(zip);             // its database, beside it
//     ArchivoIntercambio::alterar(mdb, "UPDATE ...");
//     ArchivoIntercambio::comprimir(mdb, carpeta + "/OTRO.ZIP");
class ArchivoIntercambio {
public:
    // Files are written into `carpeta`.
    explicit ArchivoIntercambio(const QString& carpeta) : carpeta_(carpeta) {}

    // The archive of the kind, as the export dialog makes it: kind 7 every year, kind 8 the
    // period "Final" of the working year, the others the working year with every section.
    QString exportar(int tipo) const;
    // The database of an archive, extracted beside it under its entry's name.
    QString extraer(const QString& zip) const;
    // exportar() then extraer(): a bare ".MDB" of the kind.
    QString exportarBase(int tipo) const { return extraer(exportar(tipo)); }

    // Runs `sql` (one or more statements) on a database file, or hands it to `cambio`.
    static void alterar(const QString& mdb, const QString& sql);
    static void alterar(const QString& mdb, const std::function<void(db::Database&)>& cambio);
    // Gives a database file another kind (`TipoExportacion`) and version (`VantoraVersion`), as
    // a file of an earlier version carries them.
    static void cambiarTipo(const QString& mdb, int tipo, const QString& version);
    // A database file made from nothing with the engine alone (`sql` may set its encoding
    // first), for files no exporter writes: other versions, other encodings.
    static void crearBase(const QString& ruta, const QString& sql);
    // A new archive `zip` holding `mdb` under `entrada` (the archive's base name with ".MDB"
    // when empty); answers `zip`.
    static QString comprimir(const QString& mdb, const QString& zip, const QString& entrada = {});

private:
    QString carpeta_;
};
