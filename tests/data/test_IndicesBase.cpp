#include "data/Mdb.h"
#include "platform/db/Recordset.h"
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

}  // namespace
