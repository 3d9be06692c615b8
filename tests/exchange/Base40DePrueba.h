#pragma once

#include "support/ProgramaTemporal.h"
#include "support/ScriptedDialogService.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace db {
class Database;
}

// Exchange files of the 4.0 layout: the tables of this version less the columns the 4.1
// conversion adds, with the old columns it converts (origin texts, names of disability and
// condition) and the old one-row-per-section SECCION_HORARIO; PERSONAL has no key.
//   school      1002PP0015 (a primary school); the physical-education file is 0101FC0001
//   sections    1 (place 1), 2 (place 2), 3 (place 3) of year 2026
//   health      rows 1-9 of the insurance cases (TieneOS table in the test)
//   origin      ANA: school, province and country; BETO: province and country; CIRO: country;
//               DORA: none
//   IT items    schools A, B, C with old items 1-5 and item 9 (see the test)
//   timetable   physical education only: section 1 on Monday and Thursday, section 2 on
//               Tuesday
class Base40DePrueba : public ::testing::Test {
protected:
    enum class Variante { comun, educacionFisica, sinOpcionales };

    void SetUp() override;
    // Makes the file of that kind in `carpeta` and answers it open.
    std::unique_ptr<db::Database> crearBase40(Variante variante = Variante::comun);
    // Column names of a table, upper-cased and sorted.
    static QStringList columnas(db::Database& base, const QString& tabla);
    // Every table's definition and rows, to tell whether a file changed.
    static QString volcado(db::Database& base);

    ProgramaTemporal programa;
    ScriptedDialogService dialogos;
    QTemporaryDir carpeta;
    std::unique_ptr<db::Database> completa;  // the full database of this version
};
