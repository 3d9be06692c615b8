#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <memory>

// The tool's database layer: the working database "Base de Datos1.mdb", opened exclusively
// with the database password, and the reference database "bdUpdate.mdb", opened read-only
// and attached to the working one for the table copies.
class BasesHerramienta {
public:
    // `rutaBase`: the working database when it is not the program folder's "Base de Datos1.mdb"
    // (the conversion of an earlier version's file, beside it).
    explicit BasesHerramienta(const QString& carpetaAplicacion, const QString& rutaBase = {});
    ~BasesHerramienta();
    BasesHerramienta(const BasesHerramienta&) = delete;
    BasesHerramienta& operator=(const BasesHerramienta&) = delete;

    // Failures are shown ("Base de datos") and leave estaBaseAbierta() false. The opening
    // refuses a damaged working database; `selloVerificado` is the stamp of a file checked
    // just before (the compacted one), which is not checked again. A reference database still
    // open is kept and attached again.
    void abrirBasesDatos(const QString& selloVerificado = {});
    void cerrarBasesDatos();
    bool estaBaseAbierta() const { return baseAbierta_; }
    // A run stopped while it compacted left the compaction's files or a journal beside the
    // working database: this run compacts it even when nothing else is due.
    bool compactacionPendiente() const { return compactacionPendiente_; }

    // Error 91 when the database is not open.
    db::Database& baseDatos();
    db::Database& baseActualizacion();

    QString rutaBase() const { return rutaBase_; }
    // The copy taken before the upgrade, kept (owner-only) after it; its temporary name
    // while it is written, removed when a stopped run left it.
    QString rutaRespaldo() const { return rutaBase_ + ".respaldo"; }
    QString rutaTemporalRespaldo() const { return rutaRespaldo() + ".tmp"; }
    // The compacted database while it is written and checked, beside the working one; removed
    // when a stopped run left it.
    QString rutaCompactacion() const;

    QString retornarVersionBase();
    bool existeTabla(const QString& nombre) { return baseDatos().tableExists(nombre); }

    // The copy taken before the first change: the file as it is, written to disk, but for the
    // users' passwords still in the earlier versions' scrambled form, which it keeps hashed as
    // the upgrade does (nothing at rest gives a password back; each user logs in as before);
    // an error (3043 when the disk fails) and no copy when any part of it fails. A copy kept
    // from an earlier run is hashed so when the database is first opened.
    void respaldar();
    // Puts the copy back through the open connection in one transaction and checks the
    // working database; false (and the error shown) when that fails.
    bool restaurarRespaldo();
    // Repair and compaction: the working database written anew into rutaCompactacion() (every
    // table and index rebuilt from the tables' rows), that file checked and put in its place in
    // one step while the old one is still held, and opened again. On failure the
    // error is shown, the copy put back when there is one (and said so); false then.
    bool repararYCompactarBase();

private:
    void cifrarClavesCopia(const QString& copia);
    void cifrarClavesRespaldo();

    QString carpeta_;
    QString rutaFija_;
    QString rutaBase_;
    QString rutaBaseActualizacion_;
    QString conexionBase_;
    std::unique_ptr<db::Database> baseDatos_;
    std::unique_ptr<db::Database> baseActualizacion_;
    bool baseAbierta_ = false;
    bool respaldada_ = false;
    bool respaldoRevisado_ = false;
    bool compactacionPendiente_ = false;
};

// The error of an object that is not set (a database that could not be opened).
constexpr int kErrorObjetoNoEstablecido = 91;
