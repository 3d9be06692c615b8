#include "data/Mdb.h"
#include "data/TablaAlumno.h"
#include "data/TablaSaludAlumno.h"
#include "data/TablaTutor.h"
#include "data/TitulosCampos.h"
#include "support/ProgramaTemporal.h"

#include <gtest/gtest.h>

namespace {

QStringList columnasDelEsquema(const QString& tabla)
{
    QStringList nombres;
    for (db::Recordset r = baseDatos().openRecordset("SELECT name FROM pragma_table_info(?) ORDER BY cid", {tabla});
         !r.eof(); r.moveNext())
        nombres << r.value(0).toString();
    return nombres;
}

// Each column's caption is the one a grid shows over it: no other list gives its name another.
template <typename Campo, std::size_t N>
void comprobarTitulos(const ColumnaTabla<Campo> (&columnas)[N])
{
    for (const ColumnaTabla<Campo>& c : columnas)
        EXPECT_EQ(tituloCampo(QString::fromLatin1(c.nombre)), QString::fromUtf8(c.titulo)) << c.nombre;
}

}  // namespace

// The writers, the grids and their captions take a table's columns from its list: the list
// holds the schema's columns, in the schema's order.
TEST(ColumnasTabla, CadaListaTieneLasColumnasDelEsquemaEnSuOrden)
{
    ProgramaTemporal programa;
    programa.copiarBaseCompleta();
    programa.conectar();
    EXPECT_EQ(nombresColumnas(kColumnasTutor), columnasDelEsquema("TUTOR"));
    EXPECT_EQ(nombresColumnas(kColumnasAlumno), columnasDelEsquema("ALUMNO"));
    EXPECT_EQ(nombresColumnas(kColumnasSaludAlumno), columnasDelEsquema("SALUD_ALUM"));
}

TEST(ColumnasTabla, UnaColumnaDeDosTablasLlevaUnSoloTitulo)
{
    comprobarTitulos(kColumnasTutor);
    comprobarTitulos(kColumnasAlumno);
    comprobarTitulos(kColumnasSaludAlumno);
}
