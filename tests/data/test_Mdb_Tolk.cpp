/*
 * Runs the query functions on a copy of the full database and compares their answers with small
 * sets of rows made for each test. The fixture opens the copy and sets the working year to 2009;
 * its helpers insert sections and inscriptions and read one column of a result. Many of the
 * functions take the year from that shared setting and not from an argument, so several tests
 * change it to show the dependence. The editing test also needs a current establishment, which
 * supplies the key of the school.
 */
#include "EstablecimientoDePrueba.h"
#include "data/Mdb.h"
#include "data/Mdb_Tolk.h"
#include "data/consultasSecciones.h"
#include "data/mod_Variables.h"
#include "support/ProgramaTemporal.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

const QString kClave = "1998MM0012";
// Pasted into a statement, this would close the quoted text and make the condition true for all
// rows. Bound as a parameter it is merely a value that no row has, so the tests expect the answer
// for an unknown key or name.
const QString kAtaque = "' OR 1=1 --";

class TolkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        programa.copiarBaseCompleta();
        programa.conectar();
        ASSERT_TRUE(estaBaseAbierta());
        // Set again before each test, because some tests leave it at 2008 or 2010.
        asignarAnioLectivo(2009);
    }

    // Values come in the order the query gives; a caller that does not test the order sorts them
    // itself.
    QStringList columna(const ConsultaSql& consulta, const QString& campo)
    {
        QStringList valores;
        for (db::Recordset r = baseDatos().openRecordset(consulta.sql, consulta.params); !r.eof(); r.moveNext())
            valores << r.value(campo).toString();
        return valores;
    }
    // extra and valores are appended to the statement as SQL, so both begin with a comma, name the
    // same number of columns and carry their own quotes. For example ", CT_NIVEL" with ", 901"
    // gives "CLAVE, CT_NIVEL) VALUES (?, ?, ?, 901)".
    void seccion(int id, short anio, const QString& clave, const QString& extra = {}, const QString& valores = {})
    {
        baseDatos().execute("INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE" + extra + ") VALUES (?, ?, ?" +
                                valores + ")",
                            {id, anio, clave});
    }
    // With the default Nulls in FECHA_HASTA and FECHA_BAJA the inscription is open: hasta closes
    // it, baja withdraws it. FECHA_DESDE stays 2009-03-01 even for an inscription of another year.
    void inscripcion(int id, const QString& nro, short anio, int seccion, const QString& clave = kClave,
                     const QVariant& hasta = db::nullValue(), const QVariant& baja = db::nullValue())
    {
        // The key comes before the section here, the reverse of the order of the arguments.
        baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE,"
                            " ID_SECCION, FECHA_DESDE, FECHA_HASTA, FECHA_BAJA) VALUES (?, 'DNI', ?, ?, ?, ?, '2009-03-01', ?, ?)",
                            {id, nro, anio, clave, seccion, hasta, baja});
    }

    ProgramaTemporal programa;
};

TEST_F(TolkTest, LocalidadesDelDistrito)
{
    // The shipped rows go first, so the ids expected below are complete lists.
    baseDatos().execute("DELETE FROM TS_LOCALIDADES;"
                        "INSERT INTO TS_LOCALIDADES (IDLOCALIDAD, CODIGODISTRITO, ESLOCALIDAD, descripcionLocalidad) VALUES"
                        " (0, '000', 1, 'A DEFINIR'), (1, '001', 1, 'BRANDSEN'), (2, '002', 1, 'CAÑUELAS'),"
                        " (3, '001', 0, 'UN PARAJE'), (9998, '001', 1, 'OTRA'), (9999, '002', 1, 'NINGUNA'),"
                        " (4, '001', -1, 'JEPPENER')");  // -1: True as the old engine wrote it
    // District 001 has rows 1, 3, 4 and 9998: 3 is no locality and 9998 is left out, while the -1
    // of row 4 counts as true. Row 0 comes with whatever district is asked for, even an unknown
    // one. An empty district does not filter, but 3, 9998 and 9999 still stay out.
    struct Caso {
        QString distrito;
        QStringList ids;
    } casos[] = {
        {"001", {"0", "1", "4"}},
        {"002", {"0", "2"}},
        {"", {"0", "1", "2", "4"}},
        {"099", {"0"}},
        {kAtaque, {"0"}},
    };
    for (const Caso& c : casos) {
        QStringList ids = columna(sqlLocalidades(c.distrito), "IDLOCALIDAD");
        ids.sort();
        EXPECT_EQ(ids, c.ids) << c.distrito.toStdString();
    }
    // Only checks that these statements run against the full schema; their rows are not looked at.
    for (const ConsultaSql& lista : {sqlDesfavorabilidad(), sqlDependenciasPrivadas(), sqlSubvenciones(),
                                     sqlUbicaciones(), sqlCooperadoras(), sqlCategorias()})
        EXPECT_NO_THROW(baseDatos().openRecordset(lista.sql, lista.params)) << lista.sql.toStdString();
}

TEST_F(TolkTest, DatosDeSaludYComedor)
{
    inscripcion(1, "01", 2008, 1);
    inscripcion(2, "01", 2009, 1);
    inscripcion(3, "02", 2009, 1, kClave, db::nullValue(), "2009-05-01");  // withdrawn
    inscripcion(4, "03", 2009, 1, "1998MM0013");
    baseDatos().execute("INSERT INTO FICHA_SALUD_ALUM (TIPO_DOC, NRO_DOC, DATO) VALUES ('DNI', '01', 1), ('DNI', '02', 1),"
                        " ('DNI', '03', 1);"
                        "INSERT INTO ALUMNO_SAE (CODIGO, IDINSCRIPCION) VALUES (1, 1), (1, 3), (1, 4)");
    EXPECT_EQ(columna(sqlAniosSalud(kClave), "ANIO_LECTIVO").size(), 2);  // 2008 and 2009, each once
    // 2009 is there thanks to inscription 3 alone, which is withdrawn: the list of years counts
    // withdrawn inscriptions, while existenDatosSae below does not.
    EXPECT_EQ(columna(sqlAniosSae(kClave), "ANIO_LECTIVO"), (QStringList{"2008", "2009"}));
    EXPECT_TRUE(columna(sqlAniosSae(kAtaque), "ANIO_LECTIVO").isEmpty());

    // Inscription 1 is of 2008 and the working year is 2009, so this answer does not depend on the
    // working year.
    EXPECT_TRUE(existenDatosSae(kClave));     // inscription 1 is open
    EXPECT_TRUE(existenDatosSalud(kClave, false));
    // With true only the working year counts: 2009 has health data, and 2010, set next, has none.
    EXPECT_TRUE(existenDatosSalud(kClave, true));
    asignarAnioLectivo(2010);
    EXPECT_FALSE(existenDatosSalud(kClave, true));
    EXPECT_FALSE(existenDatosSae(kAtaque));
    EXPECT_FALSE(existenDatosSae("1998MM0099"));

    // Only withdrawn inscriptions carry food-service rows: no data to export.
    baseDatos().execute("DELETE FROM ALUMNO_SAE WHERE IDINSCRIPCION = 1");
    // What remains is inscription 3, withdrawn, and inscription 4, of another school.
    EXPECT_FALSE(existenDatosSae(kClave));
}

TEST_F(TolkTest, ExisteEstablecimiento)
{
    // The copy may bring schools of its own; an empty table makes the first answer certain.
    baseDatos().execute("DELETE FROM [MAESTRO ESTABLECIMIENTOS]");
    EXPECT_FALSE(existeEstablecimiento(kClave));
    baseDatos().execute("INSERT INTO [MAESTRO ESTABLECIMIENTOS] (CLAVE, NOMBRE) VALUES (?, 'E')", {kClave});
    EXPECT_TRUE(existeEstablecimiento(kClave));
    EXPECT_FALSE(existeEstablecimiento("1998MM0013"));
    EXPECT_FALSE(existeEstablecimiento(kAtaque));
}

TEST_F(TolkTest, InscripcionSimpleEInscriptos)
{
    // REPLACE covers the case that the copied table already has these codes. Level 901 admits a
    // single inscription and 902 several, which decides what existeInscripcionSimple counts.
    baseDatos().execute("INSERT OR REPLACE INTO COD_NIVEL (CODIGO, DESCRIP, MULTIPLE) VALUES (901, 'SIMPLE', 0), (902, 'MULTIPLE', 1)");
    seccion(1, 2009, kClave, ", CT_NIVEL", ", 901");
    seccion(2, 2009, kClave, ", CT_NIVEL", ", 902");
    seccion(3, 2009, kClave, ", CT_NIVEL, FECHA_BAJA", ", 901, '2009-04-01'");  // dropped
    inscripcion(1, "01", 2009, 1);
    inscripcion(2, "02", 2009, 1, kClave, "2009-05-01");  // closed
    inscripcion(3, "03", 2009, 2);                        // in a multiple level
    // Only 01 in 2009 is open and in a single level. The others fail for one reason each: no
    // inscription that year, closed, in a multiple level, unknown student.
    struct Caso {
        const char* nro;
        short anio;
        bool simple;
    } casos[] = {{"01", 2009, true}, {"01", 2008, false}, {"02", 2009, false}, {"03", 2009, false}, {"09", 2009, false}};
    for (const Caso& c : casos)
        EXPECT_EQ(existeInscripcionSimple(kClave, "DNI", c.nro, c.anio), c.simple) << c.nro << " " << c.anio;
    EXPECT_FALSE(existeInscripcionSimple("1998MM0013", "DNI", "01", 2009));
    EXPECT_FALSE(existeInscripcionSimple(kClave, "DNI", kAtaque, 2009));

    EXPECT_EQ(contarInscripcionesSeccionAnio(kClave, 1), 1);  // two inscriptions: still 1
    EXPECT_EQ(contarInscripcionesSeccionAnio(kClave, 3), 0);
    EXPECT_EQ(contarInscripcionesSeccionAnio(kClave, 0), 0);
    EXPECT_EQ(contarInscripcionesSeccionAnio("1998MM0013", 1), 0);
    asignarAnioLectivo(2008);
    // Section 1 has inscriptions in 2009 only, and the function takes no year: it reads the
    // working one.
    EXPECT_EQ(contarInscripcionesSeccionAnio(kClave, 1), 0);

    // Open inscriptions of live sections against any inscription in a section.
    struct Inscriptos {
        const char* caso;
        // Runs before the check, on the rows the previous case left, so the order of the cases
        // matters. The second blanks the document numbers; the third keeps closed inscription 2
        // and adds 9 in dropped section 3; the fourth leaves only 9, now with section 0, which
        // counts as no section.
        QString borrar;
        bool abiertas;
        bool todas;
    } inscriptos[] = {
        {"abierta en seccion viva", "", true, true},
        {"abiertas sin documento: fuera de la matricula", "UPDATE INSCRIPCIONES SET NRO_DOC = NULL", false, true},
        {"solo cerradas o en seccion dada de baja", "DELETE FROM INSCRIPCIONES WHERE ID_INSCRIPCION IN (1, 3);"
                                                    "INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC,"
                                                    " ANIO_LECTIVO, CLAVE, ID_SECCION) VALUES (9, 'DNI', '09', 2009,"
                                                    " '1998MM0012', 3)", false, true},
        {"sin seccion", "DELETE FROM INSCRIPCIONES; INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC,"
                        " ANIO_LECTIVO, CLAVE, ID_SECCION) VALUES (9, 'DNI', '09', 2009, '1998MM0012', 0)", false, false},
    };
    // The check above left the year at 2008.
    asignarAnioLectivo(2009);
    for (const Inscriptos& c : inscriptos) {
        if (!c.borrar.isEmpty())
            baseDatos().execute(c.borrar);
        EXPECT_EQ(hayInscriptos(kClave, true), c.abiertas) << c.caso;
        EXPECT_EQ(hayInscriptos(kClave, false), c.todas) << c.caso;
    }
    asignarAnioLectivo(2010);
    EXPECT_FALSE(hayInscriptos(kClave, false));
}

TEST_F(TolkTest, Terminalidades)
{
    // Code 40 repeats the name of code 10 but has a TIPO_TERMINALIDAD. The list used for searching
    // leaves it out, so the name finds 10, yet it still counts when a new code is chosen.
    baseDatos().execute("DELETE FROM COD_TERMINALIDAD;"
                        "INSERT INTO COD_TERMINALIDAD (COD_MODALIDAD, COD_TERMINALIDAD, NOM_TERMNALIDAD, TIPO_TERMINALIDAD)"
                        " VALUES (1, 10, 'TECNICO EN SALUD', NULL), (1, 12, 'BACHILLER', NULL),"
                        " (1, 40, 'TECNICO EN SALUD', 1), (2, 30, 'DISEÑO', NULL)");
    // The modality's list as the current establishment gives it.
    auto terminalidades = [](int modalidad) {
        return ConsultaSql{"SELECT * FROM COD_TERMINALIDAD WHERE COD_MODALIDAD = ?"
                           " AND COD_TERMINALIDAD.TIPO_TERMINALIDAD IS NULL ORDER BY NOM_TERMNALIDAD",
                           {modalidad}};
    };
    // The name is compared trimmed and without regard to case, ñ included, but otherwise whole: a
    // final dot, a mere beginning or a doubled inner space finds nothing. So does a name that
    // belongs to another modality. Not found is -1.
    struct Caso {
        int modalidad;
        QString nombre;
        int codigo;
    } casos[] = {
        {1, "TECNICO EN SALUD", 10}, {1, "  BACHILLER ", 12}, {1, "bachiller", 12}, {2, "diseño", 30},
        {1, "BACHILLER.", -1},       {1, "BACH", -1},         {1, "TECNICO  EN SALUD", -1},
        {2, "BACHILLER", -1},        {3, "BACHILLER", -1},    {1, kAtaque, -1},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(buscarCodigoTerminalidad(terminalidades(c.modalidad), c.nombre), c.codigo)
            << c.modalidad << " " << c.nombre.toStdString();

    // The next code is the highest of the modality plus one: 40 gives 41 and 30 gives 31. A
    // modality without rows starts at 1, and -1 gives 41, one above the highest code in the whole
    // table.
    EXPECT_EQ(retornarNuevoCodigoTerminalidad(1), 41);
    EXPECT_EQ(retornarNuevoCodigoTerminalidad(2), 31);
    EXPECT_EQ(retornarNuevoCodigoTerminalidad(7), 1);
    EXPECT_EQ(retornarNuevoCodigoTerminalidad(-1), 41);

    insertarTerminalidad(7, retornarNuevoCodigoTerminalidad(7), "O'HIGGINS", "True", 0);
    // The search goes through the list, so the new row must have a Null TIPO_TERMINALIDAD to be
    // found. The apostrophe has to survive both the writing and the search.
    EXPECT_EQ(buscarCodigoTerminalidad(terminalidades(7), "o'higgins"), 1);
    EXPECT_EQ(retornarNuevoCodigoTerminalidad(7), 2);
    db::Recordset r = baseDatos().openRecordset("SELECT * FROM COD_TERMINALIDAD WHERE COD_MODALIDAD = 7");
    EXPECT_EQ(r.value("AGREGADA").toString(), "True");
    EXPECT_EQ(r.value("DURACION").toInt(), 0);
}

TEST_F(TolkTest, DivisionesFusionadasRepetidas)
{
    const QString columnas = ", CT_TIPO_ED, CT_NIVEL, CT_MODAL, COD_TERMINALIDAD, OTRA_TERM, CT_ANO_ES, CT_TURNO,"
                             " CT_SECCION, COD_LUGAR, ARTIC_EXTEN, CT_TIPO_SE, ID_MULTIPLE";
    seccion(1, 2009, kClave, columnas, ", 1, 60, 3, 10, '', 1, 'M', 'A', 1, 'ANEXO', 'F', 7");
    seccion(2, 2009, kClave, columnas, ", 1, 60, 3, 10, '', 1, 'M', 'B', 1, 'ANEXO', 'I', 7");  // not fused
    seccion(3, 2008, kClave, columnas, ", 1, 60, 3, 10, '', 1, 'M', 'C', 1, 'ANEXO', 'F', 8");  // other year
    // Dropped: its name and its row of group 9 may be taken again.
    seccion(4, 2009, kClave, columnas + ", FECHA_BAJA", ", 1, 60, 3, 11, '', 1, 'M', 'D', 1, 'ANEXO', 'F', 9, '2009-05-02'");

    // nombre, otra terminalidad, extension, turno, excluded id -> exists
    struct Caso {
        QString nombre;
        QString otra;
        QString extension;
        QString turno;
        // Id of a section to ignore, so that one being edited does not collide with itself.
        // Ignoring 1 frees the name A; ignoring 5, which is not there, changes nothing, and 0
        // ignores none.
        int excluido;
        bool existe;
    } casos[] = {
        {"A", "", "ANEXO", "M", 0, true},
        {" A ", "  ", " ANEXO ", "M", 0, true},  // texts compared trimmed
        {"A", "", "ANEXO", "M", 1, false},       // the section being edited
        {"A", "", "ANEXO", "M", 5, true},
        {"A", "", "ANEXO", "T", 0, false},
        {"B", "", "ANEXO", "M", 0, false},       // type I
        {"C", "", "ANEXO", "M", 0, false},       // other year
        {kAtaque, "", "ANEXO", "M", 0, false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(existeSeccionPolimodal(kClave, 60, 3, 10, c.otra, 1, c.turno, c.nombre, 1, c.extension, c.excluido),
                  c.existe)
            << c.nombre.toStdString() << " " << c.excluido;
    // The group variant takes no name: it asks whether the group already has a fused section with
    // these data. Group 8 fails because its section is of 2008, and terminalidad 11 because group
    // 7 has only 10.
    EXPECT_TRUE(existeSeccionPolimodalGrupo(kClave, 7, 60, 3, 10, "", 1, "M", 1, "ANEXO"));
    EXPECT_FALSE(existeSeccionPolimodalGrupo(kClave, 8, 60, 3, 10, "", 1, "M", 1, "ANEXO"));
    EXPECT_FALSE(existeSeccionPolimodalGrupo(kClave, 7, 60, 3, 11, "", 1, "M", 1, "ANEXO"));
    EXPECT_FALSE(existeSeccionPolimodalGrupo("1998MM0013", 7, 60, 3, 10, "", 1, "M", 1, "ANEXO"));
    // Section 4 agrees in all the fields asked for, so its FECHA_BAJA alone makes this and the
    // next answer false.
    EXPECT_FALSE(existeSeccionPolimodal(kClave, 60, 3, 11, "", 1, "M", "D", 1, "ANEXO"));
    EXPECT_FALSE(existeSeccionPolimodalGrupo(kClave, 9, 60, 3, 11, "", 1, "M", 1, "ANEXO"));
}

TEST_F(TolkTest, GruposDeSecciones)
{
    // Id 1 is used three times, with another year and another school: a section is told apart by
    // id, year and key together, and the group functions must keep to the working year and the
    // given school.
    seccion(1, 2009, kClave, ", ID_MULTIPLE, CT_SECCION", ", 7, 'A'");
    seccion(2, 2009, kClave, ", ID_MULTIPLE, CT_SECCION", ", 7, 'A'");
    seccion(3, 2009, kClave, ", ID_MULTIPLE, CT_SECCION", ", 8, 'C'");
    seccion(1, 2008, kClave, ", ID_MULTIPLE, CT_SECCION", ", 7, 'A'");
    seccion(1, 2009, "1998MM0013", ", ID_MULTIPLE, CT_SECCION", ", 7, 'A'");
    // Group 7 has two sections in 2009, which makes it multiple; group 8 has one and group 9 none.
    EXPECT_TRUE(esGrupoMultiple(kClave, 7));
    EXPECT_FALSE(esGrupoMultiple(kClave, 8));
    EXPECT_FALSE(esGrupoMultiple(kClave, 9));

    renombrarSeccionesGrupo(kClave, 7, "  D'ARTE ");
    const auto nombres = [&] {
        // Joins year, key, id and name, so 20091998MM0012/1:D'ARTE is section 1 of school
        // 1998MM0012 in 2009. One list then shows both the renamed rows and those that must not
        // change.
        return columna({"SELECT ANIO_LECTIVO || CLAVE || '/' || ID_SECCION || ':' || CT_SECCION AS F FROM SECCIONES"
                        " ORDER BY CLAVE, ANIO_LECTIVO, ID_SECCION",
                        {}},
                       "F");
    };
    EXPECT_EQ(nombres(), (QStringList{"20081998MM0012/1:A", "20091998MM0012/1:D'ARTE", "20091998MM0012/2:D'ARTE",
                                      "20091998MM0012/3:C", "20091998MM0013/1:A"}));
    borrarSeccionesGrupo(kClave, 7);
    EXPECT_EQ(nombres(), (QStringList{"20081998MM0012/1:A", "20091998MM0012/3:C", "20091998MM0013/1:A"}));
}

// Group 0 holds the independent sections: neither writer reaches them. A section of a group that
// has an inscription of the year (open or closed) is not deleted with its group.
TEST_F(TolkTest, LosEscritoresDeGrupoNoTocanLasIndependientesNiLasInscriptas)
{
    seccion(1, 2009, kClave, ", ID_MULTIPLE, CT_SECCION", ", 0, 'A'");
    seccion(2, 2009, kClave, ", ID_MULTIPLE, CT_SECCION", ", 0, 'B'");
    seccion(3, 2009, kClave, ", ID_MULTIPLE, CT_SECCION", ", 7, 'C'");
    seccion(4, 2009, kClave, ", ID_MULTIPLE, CT_SECCION", ", 7, 'C'");
    seccion(5, 2009, kClave, ", ID_MULTIPLE, CT_SECCION", ", 7, 'C'");
    inscripcion(1, "01", 2009, 3);
    inscripcion(2, "02", 2009, 4, kClave, "2009-06-01");  // closed: the section keeps its history
    inscripcion(3, "03", 2008, 5);                        // another year's inscription keeps nothing
    const auto secciones = [&] {
        return columna({"SELECT ID_SECCION || ':' || CT_SECCION AS F FROM SECCIONES ORDER BY ID_SECCION", {}}, "F");
    };
    // Group 0 is refused with an exception, and the list below shows that nothing was written
    // before it.
    EXPECT_THROW(renombrarSeccionesGrupo(kClave, 0, "X"), std::logic_error);
    EXPECT_THROW(borrarSeccionesGrupo(kClave, 0), std::logic_error);
    EXPECT_EQ(secciones(), (QStringList{"1:A", "2:B", "3:C", "4:C", "5:C"}));
    // Sections 3 and 4 stay for their inscriptions of 2009. Section 5 goes, since its only
    // inscription is of 2008.
    borrarSeccionesGrupo(kClave, 7);
    EXPECT_EQ(secciones(), (QStringList{"1:A", "2:B", "3:C", "4:C"}));
}

TEST_F(TolkTest, EditarSeccionDelAnioDeTrabajo)
{
    // actualizarSeccion receives only the id and the data; the key comes from this object, which
    // must stay alive during the calls, and the year from the working year.
    EstablecimientoDePrueba escuela;
    escuela.clave = kClave;
    seccion(4, 2009, kClave, ", FECHA_INICIO, FECHA_FIN, MODIFICADO", ", '2009-03-01', '2009-12-01', 0");
    seccion(5, 2008, kClave, ", CT_SECCION", ", 'VIEJA'");
    // The texts padded with blanks are expected trimmed in the row.
    FilaSeccion d{.nombre = " 1ª A ",
                  .tipoEducacion = 1,
                  .nivel = 60,
                  .anioEstudio = 2,
                  .turno = "T",
                  .tipoSeccion = "F",
                  .lugar = 3,
                  .modalidad = 4,
                  .terminalidad = 10,
                  .ciclo = 5,
                  .duracion = 3,
                  .discapacidad = 6,
                  .atencion = 7,
                  .articulacion = " EXT ",
                  .otraTerminalidad = " OTRA ",
                  .nroResolucion = " 123/09 ",
                  .modificado = true,
                  .fechaInicio = "__/__/____",  // empty date box: left as it was
                  .fechaFin = "15/11/2009"};

    EXPECT_THROW(actualizarSeccion(5, d), std::runtime_error);  // 2008 is not the working year
    EXPECT_EQ(columna({"SELECT CT_SECCION FROM SECCIONES WHERE ID_SECCION = 5", {}}, "CT_SECCION"), QStringList{"VIEJA"});
    // Changing the key of the live object changes the current school: section 4 is not one of
    // 1998MM0013, so the update throws. The next line but one restores the key.
    escuela.clave = "1998MM0013";
    EXPECT_THROW(actualizarSeccion(4, d), std::runtime_error);
    escuela.clave = kClave;

    actualizarSeccion(4, d);
    db::Recordset r = baseDatos().openRecordset("SELECT * FROM SECCIONES WHERE ID_SECCION = 4");
    const struct { const char* columna; QString valor; } esperado[] = {
        {"CT_SECCION", "1ª A"}, {"CT_TIPO_ED", "1"}, {"CT_NIVEL", "60"}, {"CT_ANO_ES", "2"}, {"CT_TURNO", "T"},
        {"CT_TIPO_SE", "F"}, {"COD_LUGAR", "3"}, {"CT_MODAL", "4"}, {"COD_TERMINALIDAD", "10"}, {"CODCICLO", "5"},
        {"DURACION", "3"}, {"CODDISC", "6"}, {"CODATEN", "7"}, {"ARTIC_EXTEN", "EXT"}, {"OTRA_TERM", "OTRA"},
        {"NRO_RESOLUCION", "123/09"}, {"MODIFICADO", "true"}};
    for (const auto& c : esperado)
        EXPECT_EQ(r.value(c.columna).toString(), c.valor) << c.columna;
    // The start date is still the one inserted with the section, because the empty mask left it
    // alone; the end date was replaced.
    EXPECT_EQ(r.value("FECHA_INICIO").toDate(), QDate(2009, 3, 1));
    EXPECT_EQ(r.value("FECHA_FIN").toDate(), QDate(2009, 11, 15));

    // Dates are read day first: 02/04/2009 is the 2nd of April. The empty end date on the next
    // line keeps the stored one, just as the empty mask does.
    d.fechaInicio = "02/04/2009";
    d.fechaFin = "";
    actualizarSeccion(4, d);
    r = baseDatos().openRecordset("SELECT * FROM SECCIONES WHERE ID_SECCION = 4");
    EXPECT_EQ(r.value("FECHA_INICIO").toDate(), QDate(2009, 4, 2));
    EXPECT_EQ(r.value("FECHA_FIN").toDate(), QDate(2009, 11, 15));

    // A date that is no date changes nothing.
    d.nombre = "OTRO";
    // February has no 31st. The name is changed as well, so a row written in part before the error
    // would show in the last check.
    d.fechaFin = "31/02/2009";
    EXPECT_THROW(actualizarSeccion(4, d), db::DbError);
    EXPECT_EQ(columna({"SELECT CT_SECCION FROM SECCIONES WHERE ID_SECCION = 4", {}}, "CT_SECCION"), QStringList{"1ª A"});
}

TEST_F(TolkTest, CampoActualYArroba)
{
    // WHERE 0 yields no rows, so there is no current record to read and the answer is the text -1.
    db::Recordset vacio = baseDatos().openRecordset("SELECT * FROM SECCIONES WHERE 0");
    EXPECT_EQ(retornarCampoActual(vacio, "CT_SECCION").toString(), "-1");
    seccion(1, 2009, kClave, ", CT_SECCION", ", 'A'");
    db::Recordset filas = baseDatos().openRecordset("SELECT * FROM SECCIONES");
    EXPECT_EQ(retornarCampoActual(filas, "CT_SECCION").toString(), "A");
    EXPECT_TRUE(contieneArroba("a@b"));
    EXPECT_FALSE(contieneArroba("ab.com"));
}

}  // namespace
