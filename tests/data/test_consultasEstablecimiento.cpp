/*
 * Checks the reading and writing of the master table of schools, together with the lists,
 * programmes and generic record helpers used around it. The fixture empties the master and sets up
 * the codes of one made-up school, and escuelaMinima builds the smallest record that fits them.
 * Most tests add rows through the functions under test and read them back directly, so that a
 * wrong column shows up. Several of them also pin down how Null, empty text and a missing row
 * differ, and that a failed write leaves the data as it was.
 */
#include "data/Mdb.h"
#include "data/consultasEstablecimiento.h"
#include "support/ProgramaTemporal.h"
#include "support/ScriptedDialogService.h"

#include <QListWidget>
#include <gtest/gtest.h>

namespace {

const QString kClave = "1998QX0012";

class EstablecimientoTest : public ::testing::Test {
protected:
    // The copied base may already hold these codes, so replacing them gives known names either
    // way. The master starts empty because later tests count its rows.
    void SetUp() override
    {
        programa.copiarBaseCompleta();
        programa.conectar();
        ASSERT_TRUE(estaBaseAbierta());
        // Codes of one made-up school: dependency 1, district 998, type QX of branch Q.
        baseDatos().execute("INSERT OR REPLACE INTO COD_DEPENDENCIAS (CODIGO, DESCRIPCIO) VALUES ('1', 'OFICIAL');"
                            "INSERT OR REPLACE INTO COD_DISTRITOS (CODIGO, DESCRIPCIO) VALUES ('998', 'DISTRITO X');"
                            "INSERT OR REPLACE INTO COD_RAMAS (COD, DESC_) VALUES ('Q', 'RAMA Q');"
                            "INSERT OR REPLACE INTO COD_ORGANIZACION (CODIGO, DESCRIP, RAMA) VALUES ('QX', 'TIPO QX', 'Q');"
                            "DELETE FROM [MAESTRO ESTABLECIMIENTOS];");
    }

    // Cuts the key by position: 1998QX0012 gives dependency 1, district 998, type QX, branch Q and
    // number 0012. The branch is the first letter of the type, so the two overlap. A key with
    // another layout would fill these fields wrongly.
    static DatosEstablecimiento escuelaMinima(const QString& clave = kClave)
    {
        DatosEstablecimiento e;
        e.clave = clave;
        e.depend = clave.mid(0, 1);
        e.dto = clave.mid(1, 3);
        e.organiza = clave.mid(4, 2);
        e.rama = clave.mid(4, 1);
        e.nroEst = clave.mid(6, 4);
        e.nombre = "ESCUELA 12";
        return e;
    }

    // A key has at most one row, since adding it twice raises DuplicateKey. Tests can therefore
    // read values without moving through the recordset.
    db::Recordset fila(const QString& clave = kClave)
    {
        return baseDatos().openRecordset("SELECT * FROM [MAESTRO ESTABLECIMIENTOS] WHERE CLAVE = ?", {clave});
    }

    ProgramaTemporal programa;
    ScriptedDialogService dialogos;
};

TEST_F(EstablecimientoTest, AltaSinDatosOpcionalesGuardaNulos)
{
    DatosEstablecimiento e = escuelaMinima();
    // Blanks only, a null string and a database Null are three forms of an empty field, and each
    // must end up as Null in its column.
    e.calle = "  ";
    e.idLocalidad = QString();  // a combo with nothing chosen
    e.idAmbito = db::nullValue();
    agregarEstablecimiento(e);

    db::Recordset r = fila();
    ASSERT_EQ(r.recordCount(), 1);
    for (const char* columna : {"CUE", "ANEXO", "CALLE", "NRO", "TE", "CTE", "RPV", "E_MAIL", "CP", "IDLOCALIDAD",
                                "DESC_LOC", "PARAJE", "IDAMBITO", "IDCOOPERADORA", "IDSUBVENCION", "IDCATEGORIA",
                                "IDTIPODEPENDENCIAPRIVADA", "IDDESFAVORABILIDAD"})
        EXPECT_TRUE(db::isNull(r.value(columna))) << columna;
    EXPECT_EQ(r.value("MODIFICADO").toBool(), false);
    EXPECT_EQ(r.value("ESHOGAR").toBool(), false);
    EXPECT_EQ(r.value("NOMBRE").toString(), "ESCUELA 12");
    EXPECT_EQ(r.value("ORGANIZA").toString(), "QX");
    // The number is kept as text; as an integer it would lose its zeros and become 12.
    EXPECT_EQ(r.value("NRO_EST").toString(), "0012");
}

TEST_F(EstablecimientoTest, AltaCompletaYModificacion)
{
    DatosEstablecimiento e = escuelaMinima();
    e.cue = "123";
    e.anexo = "1";
    e.calle = "SAN MARTIN";
    e.nro = "100";
    e.te = "4444";
    e.cte = "0221";
    e.rpv = "55";
    e.eMail = "escuela@abc.gov";
    e.cp = "1900";
    // The seven ids take the values 1 to 7, each a different one, so two columns swapped in the
    // insert would show up below.
    e.idLocalidad = 7;
    e.descLoc = "LA PLATA";
    e.paraje = "EL PARAJE";
    e.idAmbito = 1;
    e.idCategoria = 2;
    e.idCooperadora = 3;
    e.idSubvencion = 4;
    e.idDesfavorabilidad = 5;
    e.idTipoDependenciaPrivada = 6;
    e.esHogar = true;
    agregarEstablecimiento(e);
    {
        // The inner block releases this recordset before the table is updated, and frees the name
        // r for the second reading.
        db::Recordset r = fila();
        const struct { const char* columna; QVariant valor; } esperado[] = {
            {"CUE", 123}, {"ANEXO", 1}, {"CALLE", "SAN MARTIN"}, {"NRO", "100"}, {"TE", "4444"}, {"CTE", "0221"},
            {"RPV", "55"}, {"E_MAIL", "escuela@abc.gov"}, {"CP", "1900"}, {"IDLOCALIDAD", 7},
            {"DESC_LOC", "LA PLATA"}, {"PARAJE", "EL PARAJE"}, {"IDAMBITO", 1}, {"IDCATEGORIA", 2},
            {"IDCOOPERADORA", 3}, {"IDSUBVENCION", 4}, {"IDDESFAVORABILIDAD", 5}, {"IDTIPODEPENDENCIAPRIVADA", 6},
            {"ESHOGAR", true}, {"MODIFICADO", false}};
        // Comparing as text lets one table hold numbers, strings and flags. ESHOGAR must come back
        // as a boolean for this, because an integer 1 would read "1" and not "true".
        for (const auto& c : esperado)
            EXPECT_EQ(r.value(c.columna).toString(), c.valor.toString()) << c.columna;
    }

    // An edit rewrites the editable columns only; the key parts and the national code stay.
    baseDatos().execute("UPDATE [MAESTRO ESTABLECIMIENTOS] SET MODIFICADO = 1");
    DatosEstablecimiento cambio = escuelaMinima();
    // The new type and the new national code must both be ignored: the checks at the end still
    // find QX and 123.
    cambio.organiza = "ZZ";
    cambio.cue = "999";
    cambio.nombre = "";
    cambio.calle = "BELGRANO";
    cambio.idLocalidad = 8;
    modificarEstablecimiento(cambio);
    db::Recordset r = fila();
    // The name is the exception among the empty texts: it is stored as an empty string, while TE
    // below becomes Null.
    EXPECT_EQ(r.value("NOMBRE").toString(), "");
    EXPECT_FALSE(db::isNull(r.value("NOMBRE")));
    EXPECT_EQ(r.value("CALLE").toString(), "BELGRANO");
    EXPECT_EQ(r.value("IDLOCALIDAD").toInt(), 8);
    // Fields not set in the edit overwrite what was stored: phone 4444 and ambit 1 become Null,
    // and ESHOGAR goes back to false. A caller that changes one field has to supply the others
    // too.
    EXPECT_TRUE(db::isNull(r.value("TE")));
    EXPECT_TRUE(db::isNull(r.value("IDAMBITO")));
    EXPECT_EQ(r.value("ESHOGAR").toBool(), false);
    // The flag was set to 1 just before the edit, so false here means that the edit itself clears
    // it.
    EXPECT_EQ(r.value("MODIFICADO").toBool(), false);
    EXPECT_EQ(r.value("ORGANIZA").toString(), "QX");
    EXPECT_EQ(r.value("CUE").toInt(), 123);
}

TEST_F(EstablecimientoTest, ErroresDeAltaYModificacionNoTocanDatos)
{
    agregarEstablecimiento(escuelaMinima());

    // A key that exists: nothing added.
    DatosEstablecimiento otra = escuelaMinima();
    otra.nombre = "OTRA";
    // Catching by hand gives access to the error number and text. ADD_FAILURE records a missing
    // error but lets the checks after it run.
    try {
        agregarEstablecimiento(otra);
        ADD_FAILURE() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.number(), db::err::DuplicateKey);
        EXPECT_FALSE(e.description().isEmpty());
    }
    // The count rules out a second row, and the name rules out that the first was overwritten.
    EXPECT_EQ(contarRegistros("[MAESTRO ESTABLECIMIENTOS]"), 1);
    EXPECT_EQ(fila().value("NOMBRE").toString(), "ESCUELA 12");

    // A key missing from the master.
    try {
        // An SQL update that matches no row is not an error in itself, so the function has to
        // detect the case and raise with this exact text.
        modificarEstablecimiento(escuelaMinima("1998QX0099"));
        ADD_FAILURE() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.description(), "No se encontró el establecimiento en la tabla 'MAESTRO ESTABLECIMIENTO'");
    }
    EXPECT_EQ(contarRegistros("[MAESTRO ESTABLECIMIENTOS]"), 1);
}

TEST_F(EstablecimientoTest, DatosConNombresDeCodigosYBusqueda)
{
    agregarEstablecimiento(escuelaMinima());
    agregarEstablecimiento(escuelaMinima("1998QY0001"));  // organisation type without a code row

    db::Recordset r = retornarDatosEstablecimiento(kClave);
    ASSERT_EQ(r.recordCount(), 1);
    EXPECT_EQ(r.value("dependencia").toString(), "OFICIAL");
    EXPECT_EQ(r.value("tipoOrganizacion").toString(), "TIPO QX");
    EXPECT_EQ(r.value("rama").toString(), "RAMA Q");
    EXPECT_EQ(r.value("distrito").toString(), "DISTRITO X");
    EXPECT_EQ(r.value("NOMBRE").toString(), "ESCUELA 12");
    EXPECT_EQ(r.value("NRO_EST").toString(), "0012");
    // The plain name rama gives the description from the code table, so the master's own column is
    // reached through its table name.
    EXPECT_EQ(r.value("MAESTRO ESTABLECIMIENTOS.RAMA").toString(), "Q");
    // This school is in the master, but a type without a code row leaves it out of the result
    // altogether.
    EXPECT_EQ(retornarDatosEstablecimiento("1998QY0001").recordCount(), 0);

    struct Caso {
        QString condicion;
        db::Params params;
        QStringList claves;
    } casos[] = {
        {"", {}, {kClave, "1998QY0001"}},
        {"WHERE [MAESTRO ESTABLECIMIENTOS].NOMBRE LIKE ?", {"%12%"}, {kClave, "1998QY0001"}},
        {"where [MAESTRO ESTABLECIMIENTOS].CLAVE LIKE ?", {"1998QY%"}, {"1998QY0001"}},
        {"WHERE [MAESTRO ESTABLECIMIENTOS].NOMBRE LIKE ?", {"%' OR 1=1 --%"}, {}},
    };
    // The condition carries its own WHERE, in upper or lower case, or is empty for no filter, and
    // its values travel as parameters. The quote in the last case is thus part of the pattern and
    // matches nothing. Unlike the data query above, the search does list 1998QY0001.
    for (const Caso& c : casos) {
        const ConsultaSql consulta = sqlBusquedaEstablecimientos(c.condicion, c.params);
        QStringList claves;
        for (db::Recordset f = baseDatos().openRecordset(consulta.sql, consulta.params); !f.eof(); f.moveNext())
            claves << f.value("CLAVE").toString();
        // The keys are not sorted here, so the search has to return 1998QX0012 before 1998QY0001.
        EXPECT_EQ(claves, c.claves) << c.condicion.toStdString();
    }
}

TEST_F(EstablecimientoTest, NombreDelEstablecimiento)
{
    agregarEstablecimiento(escuelaMinima());
    EXPECT_EQ(retornarNombreEstablecimiento(kClave).toString(), "ESCUELA 12");
    // An unknown school answers Empty, which differs from the valid empty string returned further
    // down for an empty key.
    EXPECT_TRUE(db::isEmpty(retornarNombreEstablecimiento("1998QX0099")));
    EXPECT_TRUE(db::isEmpty(retornarNombreEstablecimiento("' OR 1=1 --")));
    // An empty key answers "" without reading the table.
    baseDatos().execute("ALTER TABLE [MAESTRO ESTABLECIMIENTOS] RENAME TO OTRA_TABLA");
    // With the table renamed, reading it would raise an error, so a normal answer shows that it
    // was not queried.
    const QVariant vacio = retornarNombreEstablecimiento("");
    EXPECT_TRUE(vacio.isValid());
    EXPECT_EQ(vacio.toString(), "");
}

TEST_F(EstablecimientoTest, ListasDelPerfil)
{
    baseDatos().execute("DELETE FROM DATO_MEDIO_AMBIENTE;"
                        "INSERT INTO DATO_MEDIO_AMBIENTE VALUES (1, 'HUERTA'), (2, 'RECICLADO');"
                        "INSERT INTO MEDIO_AMBIENTE VALUES ('1998QX0012', 1, 1, 'DESDE 2005'), ('1998QX0099', 2, 1, NULL);"
                        "INSERT INTO EQUIPAMIENTO_INFORMATICO (CLAVE, DATO, VALOR) VALUES ('1998QX0012', 1, 'SI'), ('X', 1, 'NO')");
    ConsultaSql consulta = sqlMedioAmbiente(kClave);
    db::Recordset r = baseDatos().openRecordset(consulta.sql, consulta.params);
    ASSERT_EQ(r.recordCount(), 1);
    // The description comes from the school's own row, and datoDescripcion from the code table.
    // The row of 1998QX0099 must not appear.
    EXPECT_EQ(r.value("codigo").toInt(), 1);
    EXPECT_EQ(r.value("descripcion").toString(), "DESDE 2005");
    EXPECT_EQ(r.value("datoDescripcion").toString(), "HUERTA");

    consulta = sqlEquipamientoInformatico(kClave);
    // contarRegistros takes a whole query with its parameters here, and a bare table name in other
    // tests.
    EXPECT_EQ(contarRegistros(consulta.sql, consulta.params), 1);
    consulta = sqlOrganizacionesRama("Q");
    db::Recordset tipos = baseDatos().openRecordset(consulta.sql, consulta.params);
    // The count of one relies on the copied base having no other type under branch Q.
    ASSERT_EQ(tipos.recordCount(), 1);
    EXPECT_EQ(tipos.value("CODIGO").toString(), "QX");
}

TEST_F(EstablecimientoTest, RegistroConIdNuevo)
{
    baseDatos().execute("DELETE FROM OTROS_PROGRAMAS");
    const QStringList columnas{"CLAVE", "DESCRIPCION", "DEPENDENCIA"};
    // Columns and values pair up by position, and the id column is left out because the function
    // chooses its value. An empty table starts at 1, and the next record gets 2.
    EXPECT_EQ(agregarRegistroConId("ID_OTROS", "OTROS_PROGRAMAS", columnas, {kClave, "HUERTA", "MUNICIPAL"}), 1);
    EXPECT_EQ(agregarRegistroConId("ID_OTROS", "OTROS_PROGRAMAS", columnas, {kClave, "D'ANGELO", db::nullValue()}), 2);
    EXPECT_EQ(retornarValorCampo(2, "OTROS_PROGRAMAS", "ID_OTROS = 2"), "D'ANGELO");

    // A failing insert leaves nothing and reaches the caller.
    baseDatos().execute("CREATE TEMP TRIGGER falla BEFORE INSERT ON OTROS_PROGRAMAS"
                        " BEGIN SELECT RAISE(ABORT, 'falla inyectada'); END");
    EXPECT_THROW(agregarRegistroConId("ID_OTROS", "OTROS_PROGRAMAS", columnas, {kClave, "X", "Y"}), db::DbError);
    // The failed insert must also close the transaction it ran in, or the next writes would stay
    // pending.
    EXPECT_EQ(baseDatos().transactionDepth(), 0);
    baseDatos().execute("DROP TRIGGER falla");
    EXPECT_EQ(contarRegistros("OTROS_PROGRAMAS"), 2);

    // Inside the caller's transaction it goes back with the caller.
    {
        // The block ends without a commit, so the transaction is undone when it goes out of scope.
        // Id 3 was handed out, yet the table is back to two rows.
        db::Transaction transaccion(baseDatos());
        EXPECT_EQ(agregarRegistroConId("ID_OTROS", "OTROS_PROGRAMAS", columnas, {kClave, "Z", "Z"}), 3);
    }
    EXPECT_EQ(contarRegistros("OTROS_PROGRAMAS"), 2);
}

TEST_F(EstablecimientoTest, ValorDeCampo)
{
    baseDatos().execute("DELETE FROM OTROS_PROGRAMAS;"
                        "INSERT INTO OTROS_PROGRAMAS VALUES (1, 'A', 'HUERTA', NULL)");
    struct Caso {
        // Position of the column in the table, counted from zero: 0 is ID_OTROS, 2 the description
        // and 3 the dependency.
        int campo;
        QString tabla;
        QString condicion;
        db::Params params;
        QString valor;
    } casos[] = {
        {2, "OTROS_PROGRAMAS", "ID_OTROS = ?", {1}, "HUERTA"},
        {0, "OTROS_PROGRAMAS", "ID_OTROS = 1", {}, "1"},
        {3, "OTROS_PROGRAMAS", "ID_OTROS = 1", {}, ""},             // Null
        {2, "OTROS_PROGRAMAS", "ID_OTROS = 2", {}, ""},             // no row
        {2, "NO_EXISTE", "ID_OTROS = 1", {}, ""},                   // no table
        {2, "OTROS_PROGRAMAS", "CLAVE = ?", {"' OR 1=1 --"}, ""},
    };
    // A Null, a missing row and a missing table all give empty text, so a caller cannot tell them
    // apart by the result.
    for (const Caso& c : casos)
        EXPECT_EQ(retornarValorCampo(c.campo, c.tabla, c.condicion, c.params), c.valor) << c.condicion.toStdString();

    // Any other failure raises.
    EXPECT_THROW(retornarValorCampo(0, "OTROS_PROGRAMAS", "NO_HAY_COLUMNA = 1"), db::DbError);
}

// The school's programmes and other programmes, as the current establishment lists them.
ConsultaSql programasDe(const QString& clave)
{
    // Code 26 is left out because its names are in OTROS_PROGRAMAS. This query and the next split
    // the school's programmes between them without overlap.
    return {"SELECT DATO.DESCRIPCION, DATO.ID_DATO, PROGRAMAS.ID_PROGRAMA FROM (PROGRAMAS INNER JOIN DATO_PROGRAMA AS DATO"
            " ON PROGRAMAS.ID_DATO = DATO.ID_DATO) WHERE PROGRAMAS.CLAVE = ? AND PROGRAMAS.ID_DATO <> 26",
            {clave}};
}
// Entries with code 26 take their name from OTROS_PROGRAMAS through ID_OTROS. Like the query above
// it returns DESCRIPCION and ID_PROGRAMA, which become the text and the data of each list item.
ConsultaSql otrosProgramasDe(const QString& clave)
{
    return {"SELECT OTROS.DESCRIPCION, PROGRAMAS.ID_PROGRAMA FROM (PROGRAMAS INNER JOIN OTROS_PROGRAMAS AS OTROS"
            " ON PROGRAMAS.CLAVE = OTROS.CLAVE AND PROGRAMAS.ID_OTROS = OTROS.ID_OTROS)"
            " WHERE PROGRAMAS.CLAVE = ? AND PROGRAMAS.ID_DATO = 26",
            {clave}};
}

TEST_F(EstablecimientoTest, ListaYValidacionDeProgramas)
{
    baseDatos().execute("DELETE FROM PROGRAMAS; DELETE FROM OTROS_PROGRAMAS; DELETE FROM DATO_PROGRAMA;"
                        "INSERT INTO DATO_PROGRAMA VALUES (7, 'PLAN SIETE', 'NACIONAL'), (8, 'PLAN OCHO', 'PROVINCIAL'),"
                        " (26, 'OTROS', NULL)");
    // The name row is written first because the programme needs its id. For an ordinary programme
    // otro is empty and ID_OTROS stays Null.
    auto agregarPrograma = [](int idDato, const QString& otro) {
        QVariant idOtros = db::nullValue();
        if (!otro.isEmpty())
            idOtros = agregarRegistroConId("ID_OTROS", "OTROS_PROGRAMAS", {"CLAVE", "DESCRIPCION", "DEPENDENCIA"},
                                           {kClave, otro, "ESCUELA"});
        agregarRegistroConId("ID_PROGRAMA", "PROGRAMAS", {"CLAVE", "ID_DATO", "MATRICULA", "COMUNIDAD", "ID_OTROS"},
                             {kClave, idDato, 0, 0, idOtros});
    };
    agregarPrograma(7, "");
    agregarPrograma(26, "HUERTA");
    agregarPrograma(26, "RECICLADO");
    // Another school's programmes do not count.
    baseDatos().execute("INSERT INTO PROGRAMAS VALUES (90, '1998QX0099', 8, 0, 0, NULL)");

    QListWidget lista;
    // Loading must clear this item, otherwise the count would be 4.
    lista.addItem("viejo");
    cargarListaProgramas(&lista, programasDe(kClave), otrosProgramasDe(kClave));
    ASSERT_EQ(lista.count(), 3);
    EXPECT_EQ(lista.item(0)->text(), "PLAN SIETE");
    // The item carries ID_PROGRAMA and not the programme code: PLAN SIETE has code 7 but was the
    // first row added, so it holds 1.
    EXPECT_EQ(lista.item(0)->data(Qt::UserRole).toInt(), 1);
    EXPECT_EQ(lista.item(1)->text(), "HUERTA");
    EXPECT_EQ(lista.item(2)->text(), "RECICLADO");
    EXPECT_EQ(lista.item(2)->data(Qt::UserRole).toInt(), 3);

    // Both texts are compared in full, down to the trailing space of the second, so a change of
    // wording in validarProgramas has to be made here too.
    const QString repetir = "No puede puede repetir programas o planes...";
    const QString tres = "No puede cargar más de tres programas o planes en la opción otros... ";
    struct Caso {
        int programa;
        QString descripcion;
        QString rechazo;  // empty: may be added
    } casos[] = {
        {7, "", repetir},
        {8, "", ""},
        {26, "  HUERTA ", repetir},
        {26, "COMPOSTA", ""},
    };
    // Programme 8 is accepted because only the other school has it. HUERTA is recognised as
    // repeated in spite of the blanks around it, and COMPOSTA would be the third other programme,
    // which is still within the limit.
    for (const Caso& c : casos)
        EXPECT_EQ(validarProgramas(c.programa, c.descripcion, programasDe(kClave), otrosProgramasDe(kClave)), c.rechazo)
            << c.programa << " " << c.descripcion.toStdString();

    // A third other programme goes in; a fourth is refused.
    agregarPrograma(26, "COMPOSTA");
    EXPECT_EQ(validarProgramas(26, "ARBOLADO", programasDe(kClave), otrosProgramasDe(kClave)), tres);
    // The limit is already reached here, yet the answer is the one for a repeated name, so
    // repetition takes precedence over the count.
    EXPECT_EQ(validarProgramas(26, "RECICLADO", programasDe(kClave), otrosProgramasDe(kClave)), repetir);
}

TEST_F(EstablecimientoTest, ExisteRegistroConValorLigado)
{
    agregarEstablecimiento(escuelaMinima());
    // The table name is accepted with or without brackets, even though it contains a space. The
    // last argument is false with text values and true with numbers.
    EXPECT_TRUE(existeRegistro("MAESTRO ESTABLECIMIENTOS", "CLAVE", kClave, "=", false));
    EXPECT_TRUE(existeRegistro("[MAESTRO ESTABLECIMIENTOS]", "NRO_EST", "0012", "=", false));
    EXPECT_FALSE(existeRegistro("MAESTRO ESTABLECIMIENTOS", "CLAVE", "' OR 1=1 --", "=", false));
    EXPECT_TRUE(existeRegistro("MAESTRO ESTABLECIMIENTOS", "ESHOGAR", 0, "=", true));
    EXPECT_FALSE(existeRegistro("MAESTRO ESTABLECIMIENTOS", "ESHOGAR", 0, "<>", true));
    // SQL cannot bind an operator as a parameter, so it has to become part of the statement. Text
    // that holds more than a comparison must therefore raise instead of running.
    EXPECT_THROW(existeRegistro("MAESTRO ESTABLECIMIENTOS", "CLAVE", 1, "= 1 OR 1 =", true), db::DbError);
}

}  // namespace
