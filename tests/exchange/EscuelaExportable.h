#pragma once

#include "support/ProgramaTemporal.h"
#include "support/ScriptedDialogService.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include "support/ImpresionQt.h"

namespace db {
class Database;
}

// An EGB school (key 1002PP0015) logged in, working year 2026, today 05/03/2026:
//   sections  2026: 12 (8th year), 15 (9th), 20 (3rd); 2025: 11 (7th), 12 (8th); 2024: 12 (8th)
//   inscriptions  1 ANA 2026/12, 2 BETO 2026/15, 3 CIRO 2026/20, 4 ANA 2025/11,
//                 5 DORA 2025/12 withdrawn, 6 ELSA 2024/12; and 7 of another school in 2026
//   food service  inscriptions 1, 5 and 6;  health sheet  ANA;  special education  ANA
//   tutor         TITO of ANA;  login row  with a stored hash
//   staff         PABLO linked to the school and teaching 2026/12; QUIQUE teaching 2026/12 only
class EscuelaExportable : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The exchange database inside the archive, extracted and opened.
    std::unique_ptr<db::Database> abrirArchivo(const QString& zip);
    // Values of one column of a table of that database, sorted, as text.
    static QStringList valores(db::Database& base, const QString& tabla, const QString& columna);

    const QString clave = QStringLiteral("1002PP0015");
    ProgramaTemporal programa;
    ScriptedDialogService dialogos;
    QTemporaryDir destino;
    QTemporaryDir extraidos;
};
