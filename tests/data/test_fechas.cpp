/*
 * Checks that db::storedDate reduces text, QDate and QDateTime values to an ISO day, gives Null
 * when there is no date, and throws a DbError for text that is not one.
 */
#include "platform/db/DbError.h"
#include "platform/db/Sql.h"
#include "platform/db/Value.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// Every date reaches the file in one form, date only; no date is Null.
TEST(FechaGuardada, SoloElDiaEnIsoYNuloSinFecha)
{
    struct Caso {
        QVariant valor;
        QString guardada;  // empty: Null
    };
    // Slashed text is read day first, so 1/3/2024 is 1 March. An untouched input mask counts as no
    // date.
    const Caso casos[] = {
        {"01/03/2024", "2024-03-01"},
        {" 1/3/2024 ", "2024-03-01"},
        {"2024-03-01", "2024-03-01"},
        {"2024-03-01 10:20:30", "2024-03-01"},
        {QDate(2024, 3, 1), "2024-03-01"},
        {QDateTime(QDate(2024, 3, 1), QTime(23, 59)), "2024-03-01"},
        {"", ""},
        {"__/__/____", ""},
        {QVariant(), ""},
        {db::nullValue(), ""},
        {QDate(), ""},
    };
    for (const Caso& c : casos) {
        const QVariant guardada = db::storedDate(c.valor);
        if (c.guardada.isEmpty()) {
            EXPECT_TRUE(db::isNull(guardada)) << c.valor.toString().toStdString();
        } else {
            EXPECT_EQ(guardada, QVariant(c.guardada)) << c.valor.toString().toStdString();
        }
    }
    // The first has a valid shape but names no real day; the second is a partly filled mask, which
    // is refused rather than stored as Null.
    for (const QString noEsFecha : {"31/02/2024", "10/05/2_08", "mañana"}) {
        try {
            db::storedDate(noEsFecha);
            ADD_FAILURE() << noEsFecha.toStdString();
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.number(), 13) << noEsFecha.toStdString();
        }
    }
}

}  // namespace
