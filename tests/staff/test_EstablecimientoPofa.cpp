/*
 * Checks the roster queries and the sworn declaration of `pofa` against a real database. Rows go
 * in through the fixture's helpers in a fixed order, since a post needs its teacher's id and a
 * link needs both. What `pofa` answers as a query is run by filasConsulta, while the table it
 * writes is read back with filas; either way rows become texts joined by "/" and are compared in
 * order.
 */
#include "PlantaDePrueba.h"

#include "data/Mdb.h"
#include "platform/db/Value.h"

#include <QRegularExpression>

namespace {

// Runs the query with its own parameters and keeps its row order, so the expectations check the
// sorting too. Names are trimmed, which lets callers write "apellido, CB_HORASM".
QStringList filasConsulta(const ConsultaSql& c, const QString& columnas)
{
    QStringList resultado;
    db::Recordset r = baseDatos().openRecordset(c.sql, c.params);
    const QStringList nombres = columnas.split(',');
    for (; !r.eof(); r.moveNext()) {
        QStringList valores;
        for (const QString& n : nombres)
            valores << db::toText(r.value(n.trimmed()));
        resultado << valores.join('/');
    }
    return resultado;
}

}  // namespace

TEST_F(PlantaDePrueba, LaListaMuestraHorasYFechaDeNacimientoSinFallarPorUnaFechaMala)
{
    // 30 February is no real day, so GARCIA must stay in the list with an empty date, "GARCIA
    // ANA/3.5/", instead of making the query fail. PEREZ's post is at another key: three posts
    // exist, but the list and the count give two.
    cargo(docente("20111222", "GARCIA ANA", false, 0, "19800230"), "1");
    cargo(docente("20333444", "LOPEZ JUAN", false, 0, "19751231"), "1");
    cargo(docente("20555666", "PEREZ EVA"), "1", false, false, "1001PP0099");
    EXPECT_EQ(filasConsulta(pofa.retornarDocentesCargos(clave), "apellido, CB_HORASM, FechaNac"),
              QStringList({"GARCIA ANA/3.5/", "LOPEZ JUAN/3.5/1975-12-31"}));
    EXPECT_EQ(pofa.ExistePersonalPofa(clave), 2);
    EXPECT_EQ(pofa.ExistePersonalPofa("1001PP0002"), 0);
}

TEST_F(PlantaDePrueba, LasSeccionesVinculadasSonLasDelAnioDeTrabajo)
{
    const qint32 d = docente("20111222", "GARCIA ANA");
    const qint32 c = cargo(d, "1");
    // A section is identified by id and year together: id 10 is "A" in 2024 and "VIEJA" in 2023. A
    // join on the id alone would bring "VIEJA" into the lists.
    seccion(10, "A");
    seccion(10, "VIEJA", 2023);
    seccion(11, "B");
    vincularSeccion(d, c, 10);
    vincularSeccion(d, c, 11, 2023);
    EXPECT_EQ(filasConsulta(pofa.retornarSeccionesVinculadas(d, c, "P"), "ct_seccion, descripcion"),
              QStringList({"A/NORMAL"}));
    EXPECT_EQ(filasConsulta(pofa.retornarSeccionesSeleccion(d, c), "ct_seccion, descripcion"),
              QStringList({"A/NORMAL"}));
    // The union adds the section given by id to the linked ones, so "B" appears here although its
    // only link is of 2023.
    EXPECT_EQ(filasConsulta(pofa.retornarSeccionesUnion(d, c, 11), "ct_seccion"), QStringList({"A", "B"}));
}

TEST_F(PlantaDePrueba, LaDeclaracionJuradaExigeCadaCargoVinculadoOMarcado)
{
    const qint32 d = docente("20111222", "GARCIA ANA", true);
    const qint32 vinculado = cargo(d, "1", true);
    const qint32 suelto = cargo(d, "2", true);
    seccion(10, "A");
    vincularSeccion(d, vinculado, 10);
    EXPECT_FALSE(pofa.verificarDeclaracionJurada());
    vincularSeccion(d, suelto, 10, 2023);
    EXPECT_FALSE(pofa.verificarDeclaracionJurada()) << "a link of another year does not count";
    // The mark is enough by itself: this post still has no link for 2024.
    baseDatos().execute("UPDATE CargosPofa SET NOEXISTE = 1, SECCION = NULL WHERE Id_Cargo = ?", {suelto});
    EXPECT_TRUE(pofa.verificarDeclaracionJurada());
}

TEST_F(PlantaDePrueba, LaDeclaracionJuradaTieneUnaFilaPorCargoYVinculo)
{
    const qint32 ana = docente("20111222", "GARCIA ANA", true);
    // Two section links give this post two rows; the link to another situation gives the next post
    // one row reading "TODAS ", and the post marked as not existing gets its row without any link.
    const qint32 dosSecciones = cargo(ana, "1", true);
    const qint32 otraSituacion = cargo(ana, "2", true);
    cargo(ana, "3", true, true);
    const qint32 juan = docente("20333444", "LOPEZ JUAN");
    const qint32 propio = cargo(juan, "1");
    seccion(10, "A");
    seccion(10, "A", 2023);  // the same section id last year
    seccion(11, "B");
    vincularSeccion(ana, dosSecciones, 10);
    vincularSeccion(ana, dosSecciones, 11);
    vincularOtros(ana, otraSituacion, 2, 2024, 3);
    // Juan and his post are entered without the `rrhh` flag and come out with "X" in Nuevo, where
    // Ana's flagged rows have a blank.
    vincularSeccion(juan, propio, 10, 2024, 12);

    pofa.generarDeclaracionJurada();
    pofa.generarDeclaracionJurada();  // the table is made again
    QStringList filasDj = filas("SELECT Apellido, Secuencia, Anio_Seccion, SituacionLaboral, Nuevo FROM "
                                "DeclaracionJuradaPofa ORDER BY Apellido, Secuencia, Anio_Seccion");
    // The year of study's name goes before the section when the catalogue has one.
    for (QString& f : filasDj)
        f.replace(QRegularExpression("/[^/]*-(A|B)/"), "/\\1/");
    EXPECT_EQ(filasDj, QStringList({"GARCIA ANA/1/A/NORMAL/ ", "GARCIA ANA/1/B/NORMAL/ ", "GARCIA ANA/2/TODAS /LICENCIA/ ",
                                    "GARCIA ANA/3/ /NO EXISTE/ ", "LOPEZ JUAN/1/A/MOV.EXTR./X"}));
}

TEST_F(PlantaDePrueba, LosCatalogosFiltranPorRamaYAnio)
{
    // Both tables are emptied so that catalogue rows already present cannot mix with the two areas
    // added below.
    baseDatos().execute("DELETE FROM Carrera_Area_AsignaturaPofa");
    baseDatos().execute("DELETE FROM Areas_AsignaturasPofa");
    baseDatos().execute("INSERT INTO Areas_AsignaturasPofa VALUES ('P', 'MAT', 'MATEMATICA'), ('P', 'LEN', 'LENGUA')");
    baseDatos().execute("INSERT INTO Carrera_Area_AsignaturaPofa (RAMA, CARRERA, ANIO, AREA_ASIGNATURA) VALUES "
                        "('P', '     ', 0, 'MAT'), ('P', '     ', 2, 'LEN')");
    EXPECT_EQ(filasConsulta(pofa.retornarAreasAsignaturas("", 0), "area"), QStringList({"MAT"}));
    // With the branch given, year 0 does not filter: MAT of year 0 and LEN of year 2 both come,
    // LEN first although it was inserted last. Year 2 leaves only LEN.
    EXPECT_EQ(filasConsulta(pofa.retornarAreasAsignaturas("P", 0), "area"), QStringList({"LEN", "MAT"}));
    EXPECT_EQ(filasConsulta(pofa.retornarAreasAsignaturas("P", 2), "area"), QStringList({"LEN"}));
    EXPECT_TRUE(pofa.correspondeArea("P", 2));
    EXPECT_FALSE(pofa.correspondeArea("P", 5));
    EXPECT_EQ(pofa.retornarDescripcionRama("#"), QString());
}
