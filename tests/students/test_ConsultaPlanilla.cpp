/*
 * Checks the configurable student listing against a real database: which rows and columns its
 * query gives, and which conditions it accepts. A listing takes two calls with the same school,
 * year and section: prepararPlanilla first, then sqlPlanilla, whose text and parameters go
 * together to openRecordset. Section 0 stands for the whole school. The condition checks at the
 * end need no query, since validarCondicion answers with a message, empty when the condition is
 * good.
 */
#include "EscuelaConAlumnos.h"

#include "data/Mdb.h"
#include "students/ConsultaPlanilla.h"

namespace {

// Adds to the school the births, e-mails and sibling counts that the conditions look for. Students
// not updated here keep what the base gave them, which the expected lists treat as Null for the
// e-mail and the siblings.
class Planilla : public EscuelaConAlumnos {
protected:
    void SetUp() override
    {
        // Has to come first: the updates below change students by document number and would match
        // no row before the base has added them.
        EscuelaConAlumnos::SetUp();
        // This birth and the next one swap day and month, 2017-04-03 and 2017-03-04. A condition
        // on 03/04/2017 must find PEÑA; read month first it would find ROMERO.
        baseDatos().execute("UPDATE ALUMNO SET FECHA_NAC = '2017-04-03', EMAIL = 'juan@correo.com', CANT_HNOS = 2 "
                            "WHERE NRO_DOC = '102'");
        // A stored 0 is not a Null: "Mayor o igual que 0" must list ROMERO and leave out the
        // students without a count.
        baseDatos().execute("UPDATE ALUMNO SET FECHA_NAC = '2017-03-04', CANT_HNOS = 0 WHERE NRO_DOC = '103'");
        // This student appears in none of the expected lists. His e-mail proves that "Distinto de
        // nulo" stays within the school's listing, as only PEÑA is expected there.
        baseDatos().execute("UPDATE ALUMNO SET EMAIL = 'soto@correo.com' WHERE NRO_DOC = '106'");
        // Every inscription is an entrant since March.
        baseDatos().execute("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE) "
                            "SELECT ID_INSCRIPCION, 99, '2024-03-01' FROM INSCRIPCIONES");
    }

    // The first column of the listing, one entry per row, sorted.
    static QStringList listar(const QStringList& campos, const QList<CondicionPlanilla>& condiciones,
                              qint32 idSeccion = 0)
    {
        // Runs before the query is built, with the same school, year and section, as the two calls
        // work as a pair.
        prepararPlanilla(kClave, 2024, idSeccion);
        const ConsultaSql consulta = sqlPlanilla(kClave, 2024, idSeccion, campos, condiciones);
        db::Recordset rs = baseDatos().openRecordset(consulta.sql, consulta.params);
        QStringList filas;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList valores;
            // Values are read by position, in the order of campos, so a further column of the
            // query would go unnoticed here.
            for (int i = 0; i < campos.size(); ++i)
                valores << rs.value(i).toString();
            filas << valores.join("|");
        }
        // Sorting compares character codes, not the alphabet of the language: the E of PEÑA comes
        // before the É of PÉREZ. Expected lists must follow that order, and these tests say
        // nothing about the order of the query itself.
        filas.sort();
        return filas;
    }
};

}  // namespace

TEST_F(Planilla, ListsTheChosenDataOfTheSchoolsStudentsOncePerCombination)
{
    // ROMERO, in two sections, is listed once; so are the withdrawn and the dropped section's.
    EXPECT_EQ(listar({"Apellidos"}, {}),
              (QStringList{"D'ANGELO", "MÉNDEZ", "PEÑA", "PÉREZ", "ROMERO", "SOSA"}));
    // Section 1 narrows the six surnames of the school to four.
    EXPECT_EQ(listar({"Apellidos", "Nombres"}, {}, 1),
              (QStringList{"D'ANGELO|MARÍA", "PEÑA|JUAN", "PÉREZ|ANA", "ROMERO|LUIS"}));
    EXPECT_EQ(listar({"Apellidos", "Edad"}, {{"Cantidad de hermanos", "Mayor o igual que", "0"}}),
              (QStringList{"PEÑA|7", "ROMERO|7"}));
    // Conditions add up: "p", in lower case, matches PEÑA and PÉREZ, and the sex then leaves only
    // ANA.
    EXPECT_EQ(listar({"Nombres"}, {{"Apellidos", "Comenzado con", "p"}, {"Sexo", "Igual que", "F"}}),
              QStringList{"ANA"});

    // The listar call just above already ran prepararPlanilla for this school, year and section 0.
    const ConsultaSql consulta = sqlPlanilla(kClave, 2024, 0, {"Apellidos", "E-mail"}, {});
    db::Recordset rs = baseDatos().openRecordset(consulta.sql, consulta.params);
    EXPECT_EQ(rs.fieldName(0), "Apellidos");
    EXPECT_EQ(rs.fieldName(1), "E-mail");
}

// With the document type among the fields the query has no DISTINCT. The expected rows come from a
// second query, built without that field and therefore DISTINCT, whose column list is then
// replaced by the full one. Both must give equal values, types, titles and order.
TEST_F(Planilla, WithTheDocumentListedTheRowsAreThoseOfEveryValueTakenApartInTheSameOrderAndTypes)
{
    // ROMERO, in two sections, has two inscriptions and two ages: the values tell his rows apart.
    baseDatos().execute("UPDATE INSCRIPCIONES SET FECHA_DESDE = '2024-03-05', HNOS_EN_ESC = 1 WHERE ID_INSCRIPCION = 6");
    QStringList todos;
    for (const CampoPlanilla& c : kCamposPlanilla)
        todos << QString::fromUtf8(c.titulo);
    const QStringList documentoPrimero{"Número de documento", "Edad", "Fecha de inscripción", "Tipo de documento"};
    const struct {
        QStringList campos;
        qint32 idSeccion;
        QList<CondicionPlanilla> condiciones;
    } casos[] = {
        {todos, 0, {}},
        {todos, 5, {}},
        {documentoPrimero, 0, {{"Fecha de inscripción", "Mayor o igual que", "01/03/2024"}}},
        {documentoPrimero, 0, {{"Apellidos", "Comenzado con", "r"}, {"Edad", "Mayor que", "0"}}},
    };
    // Keeps three entries per column, the value, its type name and its title, and leaves the rows
    // unsorted, so that a change of type or order fails the comparison too.
    const auto filas = [](const ConsultaSql& consulta) {
        QList<QVariantList> lista;
        for (db::Recordset rs = baseDatos().openRecordset(consulta.sql, consulta.params); !rs.eof(); rs.moveNext()) {
            QVariantList valores;
            for (int i = 0; i < rs.fieldCount(); ++i)
                valores << rs.value(i) << QString::fromLatin1(rs.value(i).typeName()) << rs.fieldName(i);
            lista << valores;
        }
        return lista;
    };
    for (const auto& caso : casos) {
        prepararPlanilla(kClave, 2024, caso.idSeccion);
        const ConsultaSql consulta = sqlPlanilla(kClave, 2024, caso.idSeccion, caso.campos, caso.condiciones);
        ASSERT_FALSE(consulta.sql.startsWith("SELECT DISTINCT"));
        // The same listing told apart on every value, as without the document.
        QStringList sinDocumento = caso.campos;
        // Removing this one field is what makes sqlPlanilla use DISTINCT, even though "Número de
        // documento" stays; the assertion below holds it to that.
        sinDocumento.removeAll("Tipo de documento");
        ConsultaSql referencia = sqlPlanilla(kClave, 2024, caso.idSeccion, sinDocumento, caso.condiciones);
        ASSERT_TRUE(referencia.sql.startsWith("SELECT DISTINCT"));
        QStringList columnas;
        for (const QString& titulo : caso.campos) {
            const CampoPlanilla& c = kCamposPlanilla[indiceCampo(titulo)];
            // Titles such as "Fecha de inscripción" hold spaces and accents, so they are quoted as
            // names. The three texts are put in by one arg call, so a percent sign inside one
            // would not be replaced again.
            columnas << QStringLiteral("\"%1\".\"%2\" AS \"%3\"").arg(QLatin1String(c.tabla), QLatin1String(c.columna), titulo);
        }
        // Everything from the first " FROM " on is kept, with the conditions and the order, and
        // the parameters are not touched. They still match only while the column list binds none.
        referencia.sql = "SELECT DISTINCT " + columnas.join(", ") + referencia.sql.mid(referencia.sql.indexOf(" FROM "));
        const QList<QVariantList> esperadas = filas(referencia);
        // Guards against a comparison of two empty or one-row lists, which would show nothing
        // about order or repeated rows.
        EXPECT_GE(esperadas.size(), 2);
        EXPECT_EQ(filas(consulta), esperadas) << caso.campos.join(",").toStdString();
    }
}

TEST_F(Planilla, NullConditionsDatesAndInjectedTextsAreComparedAsValues)
{
    EXPECT_EQ(listar({"Apellidos"}, {{"E-mail", "Es nulo", ""}}),
              (QStringList{"D'ANGELO", "MÉNDEZ", "PÉREZ", "ROMERO", "SOSA"}));
    EXPECT_EQ(listar({"Apellidos"}, {{"E-mail", "Distinto de nulo", ""}}), QStringList{"PEÑA"});
    EXPECT_EQ(listar({"Apellidos"}, {{"Fecha de nacimiento", "Igual que", "03/04/2017"}}), QStringList{"PEÑA"});
    EXPECT_EQ(listar({"Apellidos"}, {{"Fecha de nacimiento", "Igual que", "04/03/2017"}}), QStringList{"ROMERO"});
    // The quotes are part of the surname looked for, and nobody has it. Were the text pasted into
    // the SQL, '1'='1' would be true for each row and the list would not be empty.
    EXPECT_EQ(listar({"Apellidos"}, {{"Apellidos", "Igual que", "X' OR '1'='1"}}), QStringList{});
    EXPECT_EQ(listar({"Apellidos"}, {{"Apellidos", "Igual que", "D'ANGELO"}}), QStringList{"D'ANGELO"});
}

TEST_F(Planilla, ConditionValuesAreCheckedByTheFieldsType)
{
    // The sibling count is tried on both sides of its limits, 255 and 256, 0 and -1. An empty
    // value is refused by "Igual que" but accepted by "Es nulo", which compares with nothing.
    // 31/02/2017 has the right form but is no day of the calendar.
    const struct {
        CondicionPlanilla condicion;
        const char* error;
    } casos[] = {
        {{"Cantidad de hermanos", "Igual que", "0"}, ""},
        {{"Cantidad de hermanos", "Igual que", "255"}, ""},
        {{"Cantidad de hermanos", "Igual que", "256"}, "El valor debe estar entre 0 y 255."},
        {{"Cantidad de hermanos", "Igual que", "-1"}, "El valor debe estar entre 0 y 255."},
        {{"Cantidad de hermanos", "Igual que", ""}, "El valor debe estar entre 0 y 255."},
        {{"Cantidad de hermanos", "Es nulo", ""}, ""},
        {{"Cantidad de hermanos", "Que contenga", "1"},
         "La condición \"Que contenga\" no se puede usar con el campo \"Cantidad de hermanos\"."},
        {{"Edad", "Mayor que", ""}, "El valor debe ser un número entero."},
        {{"Fecha de nacimiento", "Igual que", "31/02/2017"}, "El valor de fecha ingresado no es válido."},
        {{"Fecha de nacimiento", "Igual que", "03/04/2017"}, ""},
        {{"E-mail", "Que contenga", "@"}, ""},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(validarCondicion(caso.condicion), QString::fromUtf8(caso.error))
            << caso.condicion.campo.toStdString() << " " << caso.condicion.valor.toStdString();
    // A text field offers two conditions more than the age.
    EXPECT_EQ(condicionesTipo(tipoCampo("E-mail")).size(), 10);
    EXPECT_EQ(condicionesTipo(tipoCampo("Edad")).size(), 8);
}
