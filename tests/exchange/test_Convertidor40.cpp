#include "Base40DePrueba.h"

#include "esquema_bd/EsquemaBD.h"
#include "exchange/conversion/Modificador40_41.h"
#include "exchange/importacion/ConversionImportacion.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QFile>

namespace {

// One row per record of the query, its values joined by "|".
QStringList filas(db::Database& base, const QString& sql)
{
    QStringList resultado;
    for (db::Recordset r = base.openRecordset(sql); !r.eof(); r.moveNext()) {
        QStringList valores;
        for (int i = 0; i < r.fieldCount(); ++i)
            valores << r.value(i).toString();
        resultado << valores.join('|');
    }
    return resultado;
}

}  // namespace

class Convertidor40 : public Base40DePrueba {};

TEST_F(Convertidor40, ElOrigenMasCercanoGanaYSinOrigenQuedaCero)
{
    auto base = crearBase40();
    ASSERT_TRUE(convertirBase40(*base));
    EXPECT_EQ(filas(*base, "SELECT NRO_DOC, idProcedencia, descripcionProcedencia, ESC_PROCEDENCIA FROM "
                           "DOCUMENTACION_ALUM ORDER BY NRO_DOC"),
              (QStringList{"40000001|1|0101AA0001|0101AA0001", "40000002|2|SALTA|", "40000003|3|CHILE|",
                           "40000004|0||"}));
    EXPECT_TRUE(dialogos.boxes().isEmpty());
}

TEST_F(Convertidor40, TieneObraSocialPorElSeguroOElNumeroDeAfiliado)
{
    auto base = crearBase40();
    ASSERT_TRUE(convertirBase40(*base));
    // 1 none, 2 empty, 3-6 the "none" answers in any case, 7 an insurer, 8 an affiliate
    // number alone, 9 "NO POSEE" with an affiliate number.
    EXPECT_EQ(filas(*base, "SELECT NRO_DOC, TieneOS FROM SALUD_ALUM ORDER BY NRO_DOC"),
              (QStringList{"1|0", "2|0", "3|0", "4|0", "5|0", "6|0", "7|1", "8|1", "9|1"}));
}

TEST_F(Convertidor40, RecodificaElEquipamientoSinPerderOtrasRespuestas)
{
    auto base = crearBase40();
    ASSERT_TRUE(convertirBase40(*base));
    // A: items 1-3 "0", empty and none give 7 "0"; B: one answer gives "1", dated with the
    // latest of its items; C: "SI" gives "1". Item 4 becomes 24, item 5 becomes 41 "1" or
    // "0"; item 9 stays.
    EXPECT_EQ(filas(*base, "SELECT CLAVE, DATO, VALOR, FECHA FROM EQUIPAMIENTO_INFORMATICO ORDER BY CLAVE, DATO"),
              (QStringList{"A|7|0|2025-11-20", "A|9|X|2025-11-20", "A|24|12|2025-11-20", "A|41|0|2025-11-20",
                           "B|7|1|2025-11-25", "B|41|1|2025-11-20", "C|7|1|2025-11-20", "C|41|0|2025-11-20"}));
}

TEST_F(Convertidor40, EducacionFisicaHorarioPorDiaYSeccionesRecodificadas)
{
    auto base = crearBase40(Variante::educacionFisica);
    ASSERT_TRUE(convertirBase40(*base));
    EXPECT_EQ(filas(*base, "SELECT ID_SECCION, IDDIA, horaInicio, horaFin, NomSeccExtens, cantTotal FROM "
                           "SECCION_HORARIO_NUEVA ORDER BY ID_SECCION, IDDIA"),
              (QStringList{"1|1|08:00:00|09:00:00|NATACION|20", "1|4|10:00:00|11:30:00|NATACION|20",
                           "2|2|14:00:00|15:00:00||"}));
    // Each column takes its neighbour's value; section 3 (no cycle, attention 4) takes the
    // attention as its orientation. Places 2 and 3 become 3 and 4.
    EXPECT_EQ(filas(*base, "SELECT ID_SECCION, CT_MODAL, COD_TERMINALIDAD, CODDISC, CODCICLO, CT_ANO_ES, CT_NIVEL, "
                           "CODATEN, COD_LUGAR FROM SECCIONES ORDER BY ID_SECCION"),
              (QStringList{"1|4009|8|7|6|5|28|0|1", "2|4009|8|7|6|5|28|0|3", "3|4009|4|0|6|5|28|0|4"}));
    EXPECT_TRUE(base->tableExists("SECCION_HORARIO"));
}

TEST_F(Convertidor40, OtraEscuelaConHorarioNoRecodificaSusSecciones)
{
    auto base = crearBase40();
    ASSERT_TRUE(convertirBase40(*base));
    EXPECT_EQ(filas(*base, "SELECT ID_SECCION, CT_NIVEL, CT_MODAL, COD_LUGAR FROM SECCIONES ORDER BY ID_SECCION"),
              (QStringList{"1|5||1", "2|5||2", "3|5||3"}));
    EXPECT_EQ(base->scalar("SELECT count(*) FROM SECCION_HORARIO_NUEVA").toInt(), 0);
}

// The merge reads the 4.1 layout: the converted tables have exactly this version's columns,
// and PERSONAL its key.
TEST_F(Convertidor40, ElArchivoConvertidoTieneLaDisposicion41)
{
    auto base = crearBase40();
    ASSERT_TRUE(convertirBase40(*base));
    for (const char* tabla : {"MAESTRO ESTABLECIMIENTOS", "SECCIONES", "ALUMNO", "DOCUMENTACION_ALUM", "SALUD_ALUM",
                              "INSCRIPCIONES", "ALUMNO_ESPECIAL", "EQUIPAMIENTO_INFORMATICO", "PERSONAL"})
        EXPECT_EQ(columnas(*base, tabla), columnas(*completa, tabla)) << tabla;
    EXPECT_EQ(base->primaryKey("PERSONAL"), (QStringList{"TIPO_DOC", "NRO_DOC"}));
    EXPECT_EQ(base->scalar("SELECT NOMBRE FROM PERSONAL").toString(), QString());
    EXPECT_EQ(base->scalar("SELECT APELLIDO FROM PERSONAL").toString(), "PROFE");
}

TEST_F(Convertidor40, SinTablasOpcionalesSaltaSusPasos)
{
    auto base = crearBase40(Variante::sinOpcionales);
    ASSERT_TRUE(convertirBase40(*base));
    for (const char* tabla : {"PERSONAL", "EQUIPAMIENTO_INFORMATICO", "SECCION_HORARIO", "SECCION_HORARIO_NUEVA",
                              "ALUMNO_ESPECIAL"})
        EXPECT_FALSE(base->tableExists(tabla)) << tabla;
    EXPECT_TRUE(base->fieldNames("INSCRIPCIONES").contains("idDestino", Qt::CaseInsensitive));
    EXPECT_TRUE(dialogos.boxes().isEmpty());
}

// A failure anywhere leaves the file as it was, says why in two boxes and marks the error.
TEST_F(Convertidor40, UnaFallaDejaElArchivoSinConvertir)
{
    const std::vector<std::pair<QString, QString>> casos = {
        // Step 9 refused by the engine.
        {"CREATE TRIGGER falla BEFORE INSERT ON EQUIPAMIENTO_INFORMATICO BEGIN SELECT RAISE(ABORT, 'sin lugar'); END",
         "sin lugar"},
        // A table the conversion changes without looking.
        {"DROP TABLE INSCRIPCIONES", "3078: No se encuentra la tabla 'INSCRIPCIONES'."},
    };
    for (const auto& [preparar, mensaje] : casos) {
        auto base = crearBase40(Variante::educacionFisica);
        base->execute(preparar);
        const QString antes = volcado(*base);
        ScriptedDialogService cajas;
        cajas.answer(2, ui::MessageResult::Ok);
        conversion::Modificador40_41 modificador(*base);
        modificador.Iniciar();
        EXPECT_TRUE(modificador.error());
        EXPECT_EQ(volcado(*base), antes) << mensaje.toStdString();
        EXPECT_EQ(base->transactionDepth(), 0);
        ASSERT_EQ(cajas.boxes().size(), 2);
        EXPECT_EQ(cajas.boxes()[0].title, esquema::kTituloActualizacion);
        EXPECT_EQ(cajas.boxes()[0].text, "La transformación de la exportación no se pudo realizar");
        EXPECT_EQ(cajas.boxes()[0].icon, ui::MessageIcon::Information);
        EXPECT_EQ(cajas.boxes()[1].title, esquema::kTituloActualizador);
        EXPECT_TRUE(cajas.boxes()[1].text.contains(mensaje)) << cajas.boxes()[1].text.toStdString();
        base.reset();
        QFile::remove(carpeta.filePath("Exportacion40.mdb"));
    }
}
