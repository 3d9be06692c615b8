#include "data/FusionFilas.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A working table keyed by a required primary key, one keyed by columns that may be Null, and
// what another database brings for each (in the temporary schema, as an import's copies are).
struct BaseFusion {
    QTemporaryDir carpeta;
    std::unique_ptr<db::Database> base = db::Database::create(carpeta.filePath("base.mdb"), QString());

    BaseFusion()
    {
        base->execute("CREATE TABLE CON_CLAVE (A TEXT(5) NOT NULL, B SHORT NOT NULL, V TEXT(5), SOLO_AQUI TEXT(5),"
                      " CONSTRAINT PrimaryKey PRIMARY KEY (A, B))");
        base->execute("INSERT INTO CON_CLAVE (A, B, V, SOLO_AQUI) VALUES ('X', 1, 'AQUI', 'S')");
        base->execute("CREATE TABLE SIN_CLAVE (A TEXT(5), B SHORT, V TEXT(5) NOT NULL)");
        base->execute("INSERT INTO SIN_CLAVE (A, B, V) VALUES (NULL, 1, 'AQUI')");
        base->execute("CREATE TEMP TABLE DESDE (B SHORT, A TEXT(5), V TEXT(5), SOLO_ALLA TEXT(5))");
        base->execute("INSERT INTO temp.DESDE (A, B, V, SOLO_ALLA) VALUES ('X', 1, 'ALLA', 'S'), ('X', 2, 'NUEVA', 'S'),"
                      " (NULL, 1, 'ALLA', 'S'), ('Y', 3, NULL, 'S')");
        base->execute("CREATE TEMP TABLE VACIA (A TEXT(5), B SHORT, V TEXT(5))");
    }

    QStringList filas(const QString& sql)
    {
        QStringList lista;
        for (db::Recordset r = base->openRecordset(sql); !r.eof(); r.moveNext()) {
            QStringList valores;
            for (int i = 0; i < r.fieldCount(); ++i)
                valores << (r.value(i).isNull() ? QStringLiteral("-") : r.value(i).toString());
            lista << valores.join('|');
        }
        return lista;
    }
};

// The rows whose key the table lacks come in, with the columns both tables have; a row already
// there stays as it is, two Nulls are one key, and a row that breaks a required value is passed
// over: the same with the values checked before or not.
TEST(FusionFilas, LaFusionPorClaveAgregaSoloLasFilasQueFaltan)
{
    for (const bool comprobada : {false, true}) {
        SCOPED_TRACE(comprobada);
        BaseFusion b;
        const FusionPorClave conClave{"CON_CLAVE", {"A", "B"}};
        EXPECT_EQ(conClave.agregarFaltantesDesde(*b.base, "temp.DESDE", comprobada), 2);
        EXPECT_EQ(b.filas("SELECT A, B, V, SOLO_AQUI FROM CON_CLAVE ORDER BY rowid"),
                  (QStringList{"X|1|AQUI|S", "X|2|NUEVA|-", "Y|3|-|-"}));
        EXPECT_EQ(conClave.agregarFaltantesDesde(*b.base, "temp.DESDE", comprobada), 0);
        EXPECT_EQ(conClave.agregarFaltantesDesde(*b.base, "temp.VACIA", comprobada), 0);

        const FusionPorClave sinClave{"SIN_CLAVE", {"A", "B"}, {"A", "B", "V"}};
        EXPECT_EQ(sinClave.agregarFaltantesDesde(*b.base, "temp.DESDE", comprobada), 2);
        EXPECT_EQ(b.filas("SELECT A, B, V FROM SIN_CLAVE ORDER BY rowid"),
                  (QStringList{"-|1|AQUI", "X|1|ALLA", "X|2|NUEVA"}));
    }
}

// The rows of the inscriptions added come under their new ids, with the columns the other
// database has; those of an inscription left out (not in the table, or under a new id of 0 in
// one that keeps them) stay out.
TEST(FusionFilas, LasFilasDeUnaInscripcionLleganConSuIdNuevo)
{
    struct Caso {
        const char* nuevos;
        bool conNoAgregadas;
    };
    for (const Caso& c : {Caso{"temp.NUEVOS", false}, Caso{"temp.TODAS", true}}) {
        SCOPED_TRACE(c.nuevos);
        BaseFusion b;
        b.base->execute("CREATE TABLE NOTAS (ID_INSCRIPCION LONG NOT NULL, NOTA TEXT(5), FALTAS SHORT, OTRA SHORT)");
        b.base->execute("CREATE TEMP TABLE NOTAS_ALLA (ID_INSCRIPCION LONG, NOTA TEXT(5), FALTAS SHORT)");
        b.base->execute("INSERT INTO temp.NOTAS_ALLA VALUES (7, 'A', 1), (8, 'B', 2), (7, 'C', 3), (9, 'D', 4)");
        b.base->execute("CREATE TEMP TABLE NUEVOS (ID_INSCRIPCION INTEGER PRIMARY KEY, NUEVO_ID_INSCRIPCION LONG)");
        b.base->execute("INSERT INTO temp.NUEVOS VALUES (7, 101), (9, 102)");
        b.base->execute("CREATE TEMP TABLE TODAS AS SELECT * FROM temp.NUEVOS UNION ALL SELECT 8, 0");
        const NuevosIdsInscripcion nuevos{c.nuevos, c.conNoAgregadas};

        EXPECT_EQ((FilasDeInscripcion{"NOTAS", "ID_INSCRIPCION", {"NOTA"}, {"FALTAS", "OTRA"}})
                      .agregarDesde(*b.base, "temp.NOTAS_ALLA", nuevos, false),
                  3);
        EXPECT_EQ(b.filas("SELECT ID_INSCRIPCION, NOTA, FALTAS, OTRA FROM NOTAS ORDER BY rowid"),
                  (QStringList{"101|A|1|-", "101|C|3|-", "102|D|4|-"}));
    }
}

}  // namespace
