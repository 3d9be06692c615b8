#include "core/LimiteColumna.h"
#include "data/Mdb.h"
#include "support/ProgramaTemporal.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

// A box bound to a column takes no more than the column's size, typed or pasted; what fits is
// kept whole, and a column without a size leaves the box free.
TEST(LimiteColumna, UnaCajaNoTomaMasQueSuColumna)
{
    ProgramaTemporal programa;
    programa.copiarBaseCompleta();
    programa.conectar();
    EXPECT_EQ(tamanioColumna("ESTADO_INSCRIPCION", "COMENT_ESTADO"), 255);
    EXPECT_EQ(tamanioColumna("inscripciones", "motivo"), 50);
    EXPECT_EQ(tamanioColumna("MAESTRO ESTABLECIMIENTOS", "CUE"), 0);
    EXPECT_EQ(tamanioColumna("NO_EXISTE", "X"), 0);

    QLineEdit motivo;
    limitarAColumna(&motivo, "INSCRIPCIONES", "MOTIVO");
    QTest::keyClicks(&motivo, QString(51, QChar(0x00D1)));
    EXPECT_EQ(motivo.text(), QString(50, QChar(0x00D1)));

    QPlainTextEdit observacion;
    limitarAColumna(&observacion, "CALIFICACIONES", "OBSERVACION");
    QTest::keyClicks(&observacion, QString(49, 'A'));
    QTest::keyClicks(&observacion, "BCD");
    EXPECT_EQ(observacion.toPlainText(), QString(49, 'A') + 'B');
    // Pasted in the middle: what does not fit goes, what was there stays.
    observacion.moveCursor(QTextCursor::Start);
    observacion.insertPlainText("XYZ");
    EXPECT_EQ(observacion.toPlainText(), QString(49, 'A') + 'B');
    EXPECT_EQ(observacion.textCursor().position(), 0);
    observacion.setPlainText("corto");
    EXPECT_EQ(observacion.toPlainText(), "corto");

    QLineEdit libre;
    limitarAColumna(&libre, "MAESTRO ESTABLECIMIENTOS", "CUE");
    EXPECT_EQ(libre.maxLength(), 32767);
}
