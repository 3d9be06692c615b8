#pragma once

#include "EscuelaExportable.h"

#include "exchange/importacion/ContextoImportacion.h"

#include <QTemporaryDir>
#include <memory>
#include <vector>

// The exportable school with what the merges carry besides: a group of three sections and one
// of two (2026), grades, states, a compensation, an orientation of its own, the profile tables.
// Its exports are merged into a fresh database (its master row and login only) or into itself.
class EscuelaFusion : public EscuelaExportable {
protected:
    void SetUp() override;

    // The kind-8 (Final 2026) or kind-7 export, extracted; its path.
    QString exportarExtraido(int tipo);
    // A new working database with the school's master row and user only, opened apart.
    std::unique_ptr<db::Database> baseNueva();
    // Attaches the file, runs the own-school sequence (of this version unless another is given)
    // in one transaction and detaches it. The Estado events are kept.
    void importar(db::Database& base, const QString& archivo, const QString& tipoOrganizacion = "PP",
                  void (*secuencia)(ContextoImportacion&) = nullptr);

    // Rows of a query as sorted texts; "%1" in it is the schema ("main" or "archivo").
    static QStringList filas(db::Database& base, const QString& consulta, const QString& esquema = "main");
    // Rows of every table of the working database.
    static QStringList cantidades(db::Database& base);

    struct Evento {
        short tarea;
        QString estado;
        QString registros;
    };
    std::vector<Evento> eventos;
    QTemporaryDir nuevas;
    int cantidadBases = 0;
};
