#include "data/Mdb.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableRebuild.h"
#include "support/ProgramaTemporal.h"

#include <gtest/gtest.h>

namespace {

QStringList indicesDe(const QString& tabla)
{
    QStringList nombres;
    for (db::Recordset r = baseDatos().openRecordset(
             "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL ORDER BY name",
             {tabla});
         !r.eof(); r.moveNext())
        nombres << r.value(0).toString();
    return nombres;
}

// A database made before the work tables had their indexes gets them when the program opens
// it; the indexes of tables it lacks are passed over and the file opens all the same.
TEST(IndicesBase, UnaBaseAnteriorRecibeLosIndicesDeLasTablasQueTiene)
{
    ProgramaTemporal programa;
    programa.crearBase("CREATE TABLE UltimoEstadoAlumno (ID_INSCRIPCION LONG, ID_ESTADO SHORT);"
                       "CREATE TABLE SECCIONES (ID_SECCION LONG, ANIO_LECTIVO SHORT, CLAVE TEXT(10));"
                       "CREATE INDEX idxSeccionesEscuela ON SECCIONES (CLAVE, ANIO_LECTIVO);");
    programa.conectar();
    ASSERT_TRUE(estaBaseAbierta());
    EXPECT_EQ(indicesDe("UltimoEstadoAlumno"), QStringList{"idxUltimoEstadoInscripcion"});
    EXPECT_EQ(indicesDe("SECCIONES"), QStringList{"idxSeccionesEscuela"});
    EXPECT_EQ(baseDatos().scalar("SELECT count(*) FROM sqlite_master WHERE name = 'EDADALUMNO'").toInt(), 0);
    cerrarBase();
}

// The shipped database has them all already.
TEST(IndicesBase, LaBaseEntregadaLosTraeDeFabrica)
{
    ProgramaTemporal programa;
    programa.copiarBaseCompleta();
    programa.conectar();
    ASSERT_TRUE(estaBaseAbierta());
    EXPECT_EQ(indicesDe("UltimoEstadoAlumno"), QStringList{"idxUltimoEstadoInscripcion"});
    EXPECT_EQ(indicesDe("EDADALUMNO"), QStringList{"idxEdadAlumnoSeccion"});
    EXPECT_TRUE(indicesDe("INSCRIPCIONES_TRANSITORIAS").contains("idxInscripcionesTransitoriasEscuela"));
    cerrarBase();
}

QString tipoDeclarado(const QString& tabla, const QString& columna)
{
    for (const db::FieldDef& f : db::fieldDefs(baseDatos(), tabla))
        if (f.name.compare(columna, Qt::CaseInsensitive) == 0)
            return f.type;
    return {};
}

// A database whose work tables were made narrower gets them as wide as the program writes
// into them when it is opened; their rows stay, and a longest text then fits.
TEST(TablasTrabajo, UnaBaseAnteriorRecibeLasColumnasAnchasConSusFilas)
{
    ProgramaTemporal programa;
    programa.crearBase("CREATE TABLE VAZIZOZ_CEF (ID_SECCION LONG, Especialidad TEXT(50) COLLATE NOCASE,"
                       " turno TEXT(50) COLLATE NOCASE, total0_5 LONG DEFAULT 0);"
                       "INSERT INTO VAZIZOZ_CEF (ID_SECCION, Especialidad, turno) VALUES (7, 'NATACIÓN', 'M');"
                       "CREATE TABLE RPT_CALIF_SECC (APELL_Y_NOM TEXT(50) COLLATE NOCASE, OBSERVACION TEXT(50));");
    programa.conectar();
    ASSERT_TRUE(estaBaseAbierta());
    EXPECT_EQ(tipoDeclarado("VAZIZOZ_CEF", "Especialidad"), "TEXT(513)");
    EXPECT_EQ(tipoDeclarado("VAZIZOZ_CEF", "turno"), "TEXT(50)");
    EXPECT_EQ(tipoDeclarado("RPT_CALIF_SECC", "APELL_Y_NOM"), "TEXT(102)");
    EXPECT_EQ(baseDatos().scalar("SELECT Especialidad || '|' || total0_5 FROM VAZIZOZ_CEF WHERE ID_SECCION = 7").toString(),
              "NATACIÓN|0");
    baseDatos().execute("INSERT INTO VAZIZOZ_CEF (ID_SECCION, Especialidad) VALUES (8, ?)", {QString(513, QChar(u'Ñ'))});
    EXPECT_EQ(baseDatos().scalar("SELECT length(Especialidad) FROM VAZIZOZ_CEF WHERE ID_SECCION = 8").toInt(), 513);
    cerrarBase();
}

}  // namespace
