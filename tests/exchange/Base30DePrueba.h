#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// An exchange database of version 3.0 (the staging copy the importer converts) and a small
// working database beside it, whose highest section group is 7.
//
// The school (key "0601RF0001", vocational training; "0601FC0001" for physical education,
// which adds the old SECCION_HORARIO and DOCENTE) has, in 2004-2005:
//  sections 1 (kindergarten "5A"), 2 (kindergarten "4"), 3 (maternal "23"), 4 (maternal "XX"),
//  5 (primary, independent, group 9, inscriptions in 2004 and 2005), 6 ("TEMPORAL"),
//  7 (no inscriptions, began 2003), 8 (adult level 7, no inscriptions, no start), 9 ("IR");
//  students DNI 100 (inscriptions 10, 11, 12; sibling and withdrawal data, health flags,
//  documentation and origin), the undocumented "0601RF0001-1" (inscription 13, state 98),
//  DNI 300 (inscription 14 with a state 6 passing mathematics and English, and 17 repeating
//  it), DNI 400 (only in the TEMPORAL section), DNI 500 (no inscription), and rows of a
//  student DNI 999 who is missing; tutor DNI 1000 twice, the undocumented tutor
//  "0601RF0001T0601RF0001", tutor DNI 3000 without links.
class Base30DePrueba {
public:
    explicit Base30DePrueba(bool educacionFisica = false);

    db::Database& base() { return *base_; }
    db::Database& trabajo() { return *trabajo_; }
    QString clave() const { return clave_; }

    // Every table's declaration and rows, in a fixed order: equal texts, equal databases.
    static QString volcado(db::Database& base);
    // Column names of a table, upper-cased and sorted.
    static QStringList columnas(db::Database& base, const QString& tabla);

private:
    QTemporaryDir dir_;
    QString clave_;
    std::unique_ptr<db::Database> base_;
    std::unique_ptr<db::Database> trabajo_;
};
