/*
 * The tests fill a test database with sections and students, run generarVazIzoz for one school and
 * the year 2024, and compare the rows of the resulting VAZIzoz_ tables with counts worked out by
 * hand. A test first logs a school in with entrar, because the section and student helpers take
 * their key from the class it stores; then it adds sections and students, generates, and reads the
 * tables back as maps. The later tests cover a generation that throws, the refusal to print rows
 * of another school or year, and the rendering of the report templates. Schools of several classes
 * can follow one another in one test on the same database, so ids keep growing and earlier rows
 * remain.
 */
#include "EscuelasDePrueba.h"

#include "core/Reporte.h"
#include "data/Mdb.h"
#include "establishment/ConstantesRama.h"
#include "establishment/EstablecimientoEGB.h"
#include "establishment/EstablecimientoGral.h"
#include "establishment/VazIzoz.h"
#include "platform/report/ReportControl.h"
#include "support/ScriptedDialogService.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <stdexcept>

namespace {

using C = ClaseEstablecimiento;

class VazIzoz : public ConEscuelas {
protected:
    // The base fixture goes first, since the templates are copied through the program object it
    // provides; the printing tests read them from that folder.
    void SetUp() override
    {
        ConEscuelas::SetUp();
        programa.copiarPlantillas();
    }
    // Reverse order of SetUp: the report is cleared while what the base fixture set up still
    // stands.
    void TearDown() override
    {
        limpiarReporte();
        ConEscuelas::TearDown();
    }

    // Stores the class before anything else, because seccion and alumno derive the school's key
    // from clase_. The new establishment is moved into the current slot, so the local pointer is
    // empty afterwards and the reference returned comes from establecimientoActual(). A second
    // call in the same test switches schools and leaves ultimo_ running.
    Establecimiento& entrar(C clase)
    {
        clase_ = clase;
        auto e = crearEstablecimiento(clase);
        e->Clave(claveDe(clase));
        asignarEstablecimientoActual(std::move(e));
        return establecimientoActual();
    }
    // A live section of the logged school in 2024, of the branch's type of education.
    SeccionDePrueba seccion(int id, int nivel, const QString& nombre = "A")
    {
        SeccionDePrueba s{id, claveDe(clase_)};
        // The branch constant is text; toInt would give 0 for one that is not a number.
        s.tipoEducacion = QString::fromLatin1(constantesRama(clase_).tipoEducacion).toInt();
        s.nivel = nivel;
        s.nombre = nombre;
        return s;
    }
    // A student who is `edad` on 30 June 2024, with an open inscription in the section.
    void alumno(int idSeccion, int edad, const QString& sexo = "M", QList<int> estados = {})
    {
        // One counter feeds both keys: the third student of a test has inscription 3 and document
        // 40003. Tests rely on this when they change a student afterwards by 40000 + ultimo_ or by
        // a literal inscription number.
        const int id = ++ultimo_;
        const QString nro = QString::number(40000 + id);
        // A birthday on 15 January has already passed by 30 June, so plain subtraction of years
        // gives the age: 8 becomes 2016-01-15, and 130 becomes 1894-01-15.
        baseDatos().execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO, FECHA_NAC) "
                            "VALUES ('DNI', ?, 'ALUMNO', 'UNO', ?, ?)",
                            {nro, sexo, QString("%1-01-15").arg(2024 - edad, 4, 10, QChar('0'))});
        // FECHA_BAJA is not given, which keeps the inscription open. The school year is fixed at
        // 2024, the year generar uses.
        baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, "
                            "ID_SECCION, FECHA_DESDE) VALUES (?, 'DNI', ?, 2024, ?, ?, '2024-03-01')",
                            {id, nro, claveDe(clase_), idSeccion});
        // One row for each state, so a single inscription can hold several; the repeater test uses
        // this to tell inscriptions from state rows.
        for (int estado : estados)
            baseDatos().execute("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE) VALUES (?, ?, ?)",
                                {id, estado, "2024-03-01"});
    }
    // Column values of the table's rows, in the order they were written.
    static QList<QVariantMap> filas(const QString& tabla)
    {
        QList<QVariantMap> out;
        // A table name cannot be a bound parameter, so it is joined into the text; callers pass
        // fixed names. Sorting by rowid makes the positions in the list repeatable for tests that
        // look at f[0] and f[1].
        for (db::Recordset r = baseDatos().openRecordset("SELECT * FROM " + tabla + " ORDER BY rowid"); !r.eof();
             r.moveNext()) {
            // The map sorts by column name, so the table's column order is lost and callers look
            // values up by name.
            QVariantMap fila;
            for (int i = 0; i < r.fieldCount(); ++i)
                fila.insert(r.fieldName(i), r.value(i));
            out << fila;
        }
        return out;
    }
    // Adds up the age columns alone. A digit right after "total" marks them: total5 and
    // total18_100 count, while totalAlumnos and totalVarones are skipped. Bands of any branch are
    // covered without listing them.
    static int sumaEdades(const QVariantMap& fila)
    {
        int suma = 0;
        for (auto c = fila.cbegin(); c != fila.cend(); ++c)
            if (c.key().startsWith("total") && c.key()[5].isDigit())
                suma += c.value().toInt();
        return suma;
    }
    // Needs a prior entrar, as it works on the current establishment.
    void generar() { generarVazIzoz(establecimientoActual(), 2024); }

    C clase_ = C::EGB;
    // Last number handed out by alumno. It is not restarted when the school changes, which keeps
    // documents and inscriptions unique within a test.
    int ultimo_ = 0;
};

// Runs one section per case and checks where its ages land. In the first case the three students
// of 5 and the two of 4 share total5, 19 and 23 share total18_100, and 6 has its own column, so
// all 8 are placed. In the second, the student of 11 has no column: the total is 4 and the ages
// add up to 3.
TEST_F(VazIzoz, CadaEdadCaeEnSuColumnaYNuncaSumaMasQueLosAlumnos)
{
    const struct {
        C clase;
        int nivel;
        QList<int> edades;
        const char* tabla;
        // Columns that should hold students. One left out is still checked, because a student
        // counted there would push the sum of ages above the sum of these values.
        QMap<QString, int> esperado;
    } casos[] = {
        {C::EGB, 6, {5, 5, 5, 4, 4, 19, 23, 6}, "VAZIzoz_EGB", {{"total5", 5}, {"total18_100", 2}, {"total6", 1}}},
        {C::EGBA, 6, {11, 12, 55, 130}, "VAZIzoz_Adultos", {{"total12", 1}, {"total55_100", 2}}},
        {C::Polimodal, 7, {4, 27, 11}, "VAZIzoz_Medio_Polimodal", {{"total25_100", 1}, {"total5_11", 1}}},
        {C::FP, 21, {12, 13, 60}, "VAZIzoz_Formacion_Profesional", {{"total0_13", 1}, {"total13", 1}, {"total55_100", 1}}},
        {C::AA, 34, {6, 7}, "VAZIzoz_Artistica", {{"total0_7", 1}, {"total7", 1}}},
        {C::AA, 39, {9, 10}, "VAZIzoz_Artistica_TAP", {{"total0_10", 1}, {"total10", 1}}},
        {C::AE, 36, {47, 4}, "VAZIzoz_Artistica_Infantil", {{"total40_100", 1}}},
        {C::CEC, 41, {2, 10, 50}, "VAZIzoz_CEC_CEF", {{"total0_5", 1}, {"total10_12", 1}, {"total50_100", 1}}},
        {C::CENS, 33, {13, 14, 56}, "VAZIzoz_Adultos_Medio_Polimodal", {{"total5_13", 1}, {"total14", 1}, {"total55_100", 1}}},
    };
    // Raised before use, so sections start at 101 and differ between cases, which all write to one
    // database.
    int id = 100;
    for (const auto& c : casos) {
        const std::string donde = nombreClase(c.clase).toStdString() + " " + c.tabla;
        entrar(c.clase);
        agregarSeccion(seccion(++id, c.nivel));
        for (int edad : c.edades)
            alumno(id, edad);
        generar();
        const QList<QVariantMap> f = filas(c.tabla);
        // Stops the test before f[0] is read from an empty list. The AA school is entered twice
        // with its first section still live, so a single row here also shows that the level
        // decides the table.
        ASSERT_EQ(f.size(), 1) << donde;
        EXPECT_EQ(f[0]["totalAlumnos"].toInt(), c.edades.size()) << donde;
        int esperados = 0;
        for (auto e = c.esperado.cbegin(); e != c.esperado.cend(); ++e) {
            EXPECT_EQ(f[0][e.key()].toInt(), e.value()) << donde << " " << e.key().toStdString();
            esperados += e.value();
        }
        // What no column names stays in the total only.
        EXPECT_EQ(sumaEdades(f[0]), esperados) << donde;
        EXPECT_LE(sumaEdades(f[0]), f[0]["totalAlumnos"].toInt()) << donde;
    }
}

// A student without a birth date (only imported data has one) has no age: he counts in the
// section's total and in no age column, the lowest band included.
TEST_F(VazIzoz, UnAlumnoSinFechaDeNacimientoCuentaEnElTotalYEnNingunaEdad)
{
    entrar(C::EGB);
    agregarSeccion(seccion(1, 6));
    alumno(1, 8);
    alumno(1, 8);
    // Hits the student added last, document 40002; the other one keeps age 8 and must remain the
    // only one in total8.
    baseDatos().execute("UPDATE ALUMNO SET FECHA_NAC = NULL WHERE NRO_DOC = ?", {QString::number(40000 + ultimo_)});
    generar();
    const QList<QVariantMap> egb = filas("VAZIzoz_EGB");
    ASSERT_EQ(egb.size(), 1);
    EXPECT_EQ(egb[0]["totalAlumnos"].toInt(), 2);
    EXPECT_EQ(egb[0]["total8"].toInt(), 1);
    EXPECT_EQ(egb[0]["total5"].toInt(), 0);
    EXPECT_EQ(sumaEdades(egb[0]), 1);

    // This branch keeps its ages as rows of a second table instead of columns, so the missing date
    // is checked there again, with no age row allowed to count the child.
    entrar(C::Inicial);
    agregarSeccion(seccion(2, 17, "OSITOS"));
    alumno(2, 1);
    baseDatos().execute("UPDATE ALUMNO SET FECHA_NAC = NULL WHERE NRO_DOC = ?", {QString::number(40000 + ultimo_)});
    generar();
    ASSERT_EQ(filas("VAZIzoz_Inicial").size(), 1);
    EXPECT_EQ(filas("VAZIzoz_Inicial")[0]["totalAlumnos"].toInt(), 1);
    for (const QVariantMap& f : filas("VAZIzoz_Inicial_Edades"))
        EXPECT_EQ(f["totalAlumnos"].toInt(), 0) << f["ciclo"].toString().toStdString();
}

// Every code-table name as long as its column allows, and the names typed into a section as
// long as theirs: each branch's tables take the joined texts whole.
TEST_F(VazIzoz, LosTextosMasLargosEntranEnLasTablasDeCadaRama)
{
    // Ñ is one unit for QString::size but two bytes in UTF-8, so a width measured in bytes would
    // show up here.
    const auto largo = [](int n) { return QString(n, QChar(u'Ñ')); };
    const struct {
        const char* tabla;
        const char* columna;
        int ancho;
    } nombres[] = {{"COD_NIVEL", "DESCRIP", 255},          {"ANIOS_ESTUDIO", "ANIO_EST", 50},
                   {"COD_MODALIDAD", "NOM_MODALIDAD", 255}, {"COD_TERMINALIDAD", "NOM_TERMNALIDAD", 255}};
    // Table and column names go into the text since they cannot be bound; the value is bound. With
    // no WHERE, whichever code a section uses has the long name.
    for (const auto& n : nombres)
        baseDatos().execute(QStringLiteral("UPDATE %1 SET %2 = ?").arg(QLatin1String(n.tabla), QLatin1String(n.columna)),
                            {largo(n.ancho)});
    // Without report abbreviations the names themselves are written.
    baseDatos().execute("DELETE FROM nivelReporte");
    baseDatos().execute("DELETE FROM modalidadReporte");

    const struct {
        C clase;
        int nivel;
        int anio;
        int modalidad;
        int terminalidad;
        const char* tabla;
        const char* columna;
        // Length of the written text. Joined texts are two parts with the three characters " - "
        // between them: 255 + 3 + 50 is 308. The last case gives 80 + 3 + 50, that is 133, because
        // codes 4050 and 60 take the texts typed into the section in place of the code-table
        // names.
        int esperado;
    } casos[] = {
        {C::EGB, 6, 1, 0, 0, "VAZIzoz_EGB", "nivel", 255},
        {C::BS, 61, 7, 0, 0, "VAZIzoz_EGB", "nivel", 255},
        {C::EGBA, 6, 1, 0, 0, "VAZIzoz_Adultos", "nivel", 255},
        {C::Inicial, 17, 1, 0, 0, "VAZIzoz_Inicial", "nivel", 255},
        {C::CEC, 41, 2, 0, 0, "VAZIzoz_CEC_CEF", "Especialidad", 255 + 3 + 50},
        {C::AE, 36, 10, 0, 0, "VAZIzoz_Artistica_Infantil", "Especialidad", 255 + 3 + 50},
        {C::AA, 38, 1, 3801, 380101, "VAZIzoz_Artistica_Infantil", "Especialidad", 255 + 3 + 255},
        {C::AA, 34, 1, 3401, 340101, "VAZIzoz_Artistica", "Especialidad", 255},
        {C::AA, 39, 1, 3901, 390101, "VAZIzoz_Artistica_TAP", "Especialidad", 255},
        {C::Polimodal, 7, 1, 701, 70101, "VAZIzoz_Medio_Polimodal", "modalidad", 255},
        {C::Polimodal, 45, 1, 45, 4501, "VAZIzoz_Formacion_Profesional", "Especialidad", 255},
        {C::FP, 21, 1, 2101, 210101, "VAZIzoz_Formacion_Profesional", "Especialidad", 255},
        {C::CENS, 33, 1, 3301, 330101, "VAZIzoz_Adultos_Medio_Polimodal", "modalidad", 255},
        {C::FC, 28, 1, 4001, 71, "VAZIzoz_CEF", "Especialidad", 255 + 3 + 255},
        {C::FC, 28, 1, 4050, 60, "VAZIzoz_CEF", "Especialidad", 80 + 3 + 50},
    };
    int id = 100;
    for (const auto& c : casos) {
        const std::string donde = nombreClase(c.clase).toStdString() + " " + c.tabla;
        entrar(c.clase);
        SeccionDePrueba s = seccion(++id, c.nivel, largo(25));
        s.anioEstudio = c.anio;
        s.modalidad = c.modalidad;
        s.terminalidad = c.terminalidad;
        s.otraTerminalidad = largo(80);
        s.descripcionTipo = largo(50);
        agregarSeccion(s);
        // A section without students may get no row, as a later test shows for a CEC, so each case
        // has one.
        alumno(id, 10);
        ASSERT_NO_THROW(generar()) << donde;
        const QList<QVariantMap> f = filas(c.tabla);
        ASSERT_EQ(f.size(), 1) << donde;
        // Comparing the length catches a text that was cut without any error.
        EXPECT_EQ(f[0][c.columna].toString().size(), c.esperado) << donde;
        // Drops the section before the next case. The two FC cases share a school and a table, and
        // the second would otherwise find two rows.
        baseDatos().execute("UPDATE SECCIONES SET FECHA_BAJA = '2024-05-01'");
    }
}

// Students 1 to 4 are the ones that count. Student 1 holds two states and is still one repeater,
// so 1 and 2 make two repeaters, and student 3 is the one re-enrolled. Males are the total less
// the women, never a count of "M".
TEST_F(VazIzoz, RepitentesYReinscriptosCuentanInscripcionesYVaronesPorDiferencia)
{
    entrar(C::EGB);
    agregarSeccion(seccion(1, 6));
    alumno(1, 8, "M", {53, 59});
    alumno(1, 8, "F", {59});
    alumno(1, 8, "F", {60});
    alumno(1, 9, "X");
    // A withdrawn inscription and a dropped section count nowhere.
    alumno(1, 8, "M", {53});
    // Inscription 5 is the fifth call to alumno in this test.
    baseDatos().execute("UPDATE INSCRIPCIONES SET FECHA_BAJA = '2024-05-01' WHERE ID_INSCRIPCION = 5");
    SeccionDePrueba baja = seccion(2, 6, "B");
    baja.baja = true;
    agregarSeccion(baja);
    // This inscription is open, so only the dropped section keeps it out.
    alumno(2, 8);
    generar();
    const QList<QVariantMap> f = filas("VAZIzoz_EGB");
    ASSERT_EQ(f.size(), 1);
    EXPECT_EQ(f[0]["totalAlumnos"].toInt(), 4);
    // Four students less two women: the one with sex "X" falls among the males.
    EXPECT_EQ(f[0]["totalVarones"].toInt(), 2);
    EXPECT_EQ(f[0]["totalRepitentes"].toInt(), 2);
    EXPECT_EQ(f[0]["totalRepitentesVarones"].toInt(), 1);
    EXPECT_EQ(f[0]["totalReinscriptos"].toInt(), 1);
    EXPECT_EQ(f[0]["totalReinscriptosVarones"].toInt(), 0);
    EXPECT_EQ(f[0]["total8"].toInt(), 3);
    // The general part answers the same counts of one section.
    EstablecimientoGral general;
    general.Clave(claveDe(C::EGB));
    // Called with the section and the year. Two repeaters less one woman is the 1 that
    // totalRepitentesVarones showed above.
    EXPECT_EQ(general.VazIzozRepitentes(1, 2024), 2);
    EXPECT_EQ(general.VazIzozRepitentesMujeres(1, 2024), 1);
    EXPECT_EQ(general.VazIzozReinscriptosMujeres(1, 2024), 1);
}

// Both sections yield the same Especialidad text, so rows matched by that text would mix their
// students. Each row must keep its own ages.
TEST_F(VazIzoz, SeccionesIgualesDeUnCentroGuardanSusPropiasEdadesEnElOrdenDeLaLista)
{
    entrar(C::CEC);
    agregarSeccion(seccion(1, 41, "B"));
    agregarSeccion(seccion(2, 41, "A"));
    agregarSeccion(seccion(3, 41, "C"));  // no students: no row
    alumno(1, 7);
    alumno(2, 30);
    alumno(2, 31);
    generar();
    const QList<QVariantMap> f = filas("VAZIzoz_CEC_CEF");
    ASSERT_EQ(f.size(), 2);
    EXPECT_EQ(f[0]["Especialidad"], f[1]["Especialidad"]);
    EXPECT_EQ(f[0]["totalAlumnos"].toInt() + f[1]["totalAlumnos"].toInt(), 3);
    for (const QVariantMap& fila : f) {
        EXPECT_EQ(fila["caracter"].toString(), "2");
        EXPECT_EQ(sumaEdades(fila), fila["totalAlumnos"].toInt());
        // The row with two students is the one of ages 30 and 31; the other, with the student of
        // 7, must have none in this band. Choosing by total leaves the test independent of which
        // row comes first.
        EXPECT_EQ(fila["total30_34"].toInt(), fila["totalAlumnos"].toInt() == 2 ? 2 : 0);
    }
}

// The section is of the maternal level, so its child of 2 counts in that level's "2 años" and not
// in the kindergarten group of the same name. Groups without children still get a row with zeros.
TEST_F(VazIzoz, JardinCuentaLasEdadesPorNivelYRotulaCadaGrupo)
{
    entrar(C::Inicial);
    SeccionDePrueba maternal = seccion(1, 17, "OSITOS");
    // The written type is shorter than the stored one: "I2" comes out as "I".
    maternal.tipoSeccion = "I2";
    agregarSeccion(maternal);
    alumno(1, 0);
    alumno(1, 1, "F");
    alumno(1, 2);
    // The kindergarten level has no report abbreviation: its age rows say so with an empty text.
    baseDatos().execute("DELETE FROM nivelReporte WHERE CODIGO = '1'");
    generar();
    const QList<QVariantMap> secciones = filas("VAZIzoz_Inicial");
    ASSERT_EQ(secciones.size(), 1);
    EXPECT_EQ(secciones[0]["tipoSeccion"].toString(), "I");
    EXPECT_EQ(secciones[0]["totalAlumnos"].toInt(), 3);
    QStringList edades;
    // Each row becomes level|group|total|males, so one comparison covers labels, counts and order.
    // The girl of 1 gives "MATERNAL|1 años|1|0".
    for (const QVariantMap& f : filas("VAZIzoz_Inicial_Edades"))
        edades << f["nivel"].toString() + "|" + f["ciclo"].toString() + "|" + f["totalAlumnos"].toString() + "|" +
                      f["totalVarones"].toString();
    EXPECT_EQ(edades, (QStringList{"|2 años|0|0", "|3 años|0|0", "|4 años|0|0", "|5 años|0|0", "|6 años y más|0|0",
                                   "MATERNAL|Menos de 1 año|1|1", "MATERNAL|1 años|1|0", "MATERNAL|2 años|1|1"}));

    // A year without live sections leaves both tables empty.
    generarVazIzoz(establecimientoActual(), 2025);
    EXPECT_TRUE(filas("VAZIzoz_Inicial").isEmpty());
    EXPECT_TRUE(filas("VAZIzoz_Inicial_Edades").isEmpty());
}

// Extension sections, those with lugar 4, take their totals from the timetable's CantTotal and
// CantVarones and not from inscriptions. Having no students to date, they leave every age column
// at zero.
TEST_F(VazIzoz, CentroDeEducacionFisicaEscribeExtensionesConSusTotalesTipeados)
{
    entrar(C::FC);
    SeccionDePrueba extension = seccion(1, 28, "EXT");
    extension.lugar = 4;
    agregarSeccion(extension);
    // An extension with no timetable row has no total to take and gets no row, so the two rows
    // expected below are sections 1 and 3.
    SeccionDePrueba sinTotal = seccion(2, 28, "EXT2");
    sinTotal.lugar = 4;
    agregarSeccion(sinTotal);
    SeccionDePrueba propia = seccion(3, 28, "PROPIA");
    // With this modality and the terminality below, the typed texts are written: "AJEDREZ -
    // AVANZADO".
    propia.modalidad = 4050;
    propia.otraTerminalidad = "AJEDREZ";
    propia.terminalidad = 60;
    propia.descripcionTipo = "AVANZADO";
    agregarSeccion(propia);
    // Two timetable rows of the extension: one row for the group all the same.
    for (const char* dia : {"1", "2"})
        baseDatos().execute("INSERT INTO SECCION_HORARIO (ID_SECCION, CLAVE, ANIO_LECTIVO, IDDIA, CantTotal, "
                            "CantVarones) VALUES (1, ?, 2024, ?, 25, 10)",
                            {claveDe(C::FC), dia});
    alumno(3, 12, "F");
    generar();
    const QList<QVariantMap> f = filas("VAZIzoz_CEF");
    ASSERT_EQ(f.size(), 2);
    EXPECT_EQ(f[0]["ID_SECCION"].toInt(), 1);
    EXPECT_EQ(f[0]["caracter"].toString(), "1");
    // Both timetable rows carry 25; adding them would give 50.
    EXPECT_EQ(f[0]["totalAlumnos"].toInt(), 25);
    EXPECT_EQ(f[0]["totalVarones"].toInt(), 10);
    EXPECT_EQ(sumaEdades(f[0]), 0);
    EXPECT_EQ(f[1]["Especialidad"].toString(), "AJEDREZ - AVANZADO");
    EXPECT_EQ(f[1]["caracter"].toString(), "2");
    EXPECT_EQ(f[1]["total10_12"].toInt(), 1);
}

// One school fills several tables: level 7 goes to the Medio_Polimodal one and level 45 to
// Formacion_Profesional, while level 64 reaches neither. A section of type "F" is written as "M".
TEST_F(VazIzoz, PolimodalRepartePorNivelYEscribeLaDivisionFusionadaComoM)
{
    entrar(C::Polimodal);
    SeccionDePrueba fusionada = seccion(1, 7, "1");
    fusionada.tipoSeccion = "F";
    agregarSeccion(fusionada);
    agregarSeccion(seccion(2, 45, "2"));
    agregarSeccion(seccion(3, 64, "3"));  // a level of none of its tables
    alumno(1, 15);
    alumno(2, 30);
    alumno(3, 15);
    generar();
    const QList<QVariantMap> medio = filas("VAZIzoz_Medio_Polimodal");
    ASSERT_EQ(medio.size(), 1);
    EXPECT_EQ(medio[0]["tipoSeccion"].toString(), "M");
    EXPECT_EQ(medio[0]["total15"].toInt(), 1);
    EXPECT_TRUE(filas("VAZIzoz_Adultos_Medio_Polimodal").isEmpty());
    ASSERT_EQ(filas("VAZIzoz_Formacion_Profesional").size(), 1);
    EXPECT_EQ(filas("VAZIzoz_Formacion_Profesional")[0]["total30_34"].toInt(), 1);

    // The legend names each modality abbreviation that has a name, once.
    baseDatos().execute("UPDATE VAZIzoz_Medio_Polimodal SET modalidad = 'ES'");
    EstablecimientoGral e;
    e.Clave(claveDe(C::Polimodal));
    // Each entry ends with a semicolon and two blanks, the last one included. A table without rows
    // gives an empty legend, and an unknown code an empty abbreviation.
    EXPECT_EQ(e.VazIzozReferencias("VAZIzoz_Medio_Polimodal"), "ES: EDUCACION SECUNDARIA;  ");
    EXPECT_EQ(e.VazIzozReferencias("VAZIzoz_Adultos_Medio_Polimodal"), "");
    EXPECT_EQ(e.VazIzozBuscarAbreviatura(9999), "");
}

// An EGB school whose fill fails once the table is half written.
class EGBQueFalla : public EstablecimientoEGB {
public:
    // The real fill runs first, so rows have already been written when the exception leaves;
    // throwing earlier would not show that they are undone.
    void VazIzozDatos(short anio) override
    {
        EstablecimientoEGB::VazIzozDatos(anio);
        throw std::runtime_error("falla");
    }
};

TEST_F(VazIzoz, UnaGeneracionQueFallaConservaLaAnterior)
{
    entrar(C::EGB);
    agregarSeccion(seccion(1, 6));
    alumno(1, 8);
    generar();
    // Changes what a new run would write: two students and one in total9. Finding 1 and 0 after
    // the failure proves the earlier row is back.
    alumno(1, 9);
    // Passed straight to generarVazIzoz without becoming the current establishment; it shares the
    // key, so it works on the same section.
    auto e = std::make_unique<EGBQueFalla>();
    e->Clave(claveDe(C::EGB));
    EXPECT_THROW(generarVazIzoz(*e, 2024), std::runtime_error);
    const QList<QVariantMap> f = filas("VAZIzoz_EGB");
    ASSERT_EQ(f.size(), 1);
    EXPECT_EQ(f[0]["totalAlumnos"].toInt(), 1);
    EXPECT_EQ(f[0]["total9"].toInt(), 0);
}

// Each print of the branch's templates is rendered to text, with its template and formulas first.
void capturarImpresiones(ScriptedDialogService& dialogos, QStringList& textos, int veces)
{
    // Handlers are set up before printing, one for each preview expected. They keep a reference to
    // the caller's list, which must still exist when the dialog opens.
    for (int i = 0; i < veces; ++i)
        dialogos.driveModal([&textos](QDialog& d) {
            // The control is shared: the print has already loaded its template name and formulas
            // into it, and the handler reads them from there. They are saved before the full
            // template path replaces the name below.
            report::ReportControl& control = controlReporte();
            QString texto = QFileInfo(control.reportFileName()).fileName() + "\n" + control.formula(0) + "\n" + control.formula(1) + "\n" +
                            control.formula(2) + "\n";
            control.setDataSource(&baseDatos());
            control.setReportFileName(rutaPlantillaReporte("VAZIzoZ\\", control.reportFileName()));
            QString cuerpo;
            // An ASSERT macro returns without a value and could not be used in a lambda that
            // returns an int.
            EXPECT_EQ(control.renderText(cuerpo), 0) << control.lastErrorText().toStdString();
            // Detaches the database, so the shared control keeps no pointer to it after the
            // rendering.
            control.setDataSource(nullptr);
            textos << texto + cuerpo;
            d.reject();
            return 0;
        });
}

// BS and EGB schools write to the same table, so the second generation has to replace the rows of
// the first: EGBDOS is printed and BSUNO is not.
TEST_F(VazIzoz, LaImpresionMuestraSoloLaUltimaGeneracionDeLaEscuelaYElAnio)
{
    ScriptedDialogService dialogos;
    entrar(C::BS);
    agregarSeccion(seccion(1, 61, "BSUNO"));
    alumno(1, 14);
    generar();
    entrar(C::EGB);
    agregarSeccion(seccion(2, 6, "EGBDOS"));
    alumno(2, 8);
    generar();

    QStringList textos;
    capturarImpresiones(dialogos, textos, 1);
    establecimientoActual().VazIzozImprimir(2024);
    ASSERT_EQ(textos.size(), 1);
    // The blank line is the third formula, empty for this template.
    EXPECT_TRUE(textos[0].startsWith("vazizoz_egb.rpt\nestablecimiento = 'ESCUELA EGB'\nanioLectivo = 2024\n\n"))
        << textos[0].toStdString();
    EXPECT_TRUE(textos[0].contains("EGBDOS"));
    EXPECT_FALSE(textos[0].contains("BSUNO"));

    // The BS school, or another year, is told to generate again; nothing prints.
    const QString aviso = "Las estadísticas por edad guardadas no son de este establecimiento y del año lectivo %1. "
                          "Pulse 'Generar' antes de visualizarlas.";
    // Turns the refusal into text. If nothing is thrown the result is empty and fails the
    // comparison with the notice.
    const auto rechazo = [](short anio) {
        try {
            establecimientoActual().VazIzozImprimir(anio);
        } catch (const std::runtime_error& e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    EXPECT_EQ(rechazo(2025), aviso.arg(2025));
    entrar(C::BS);
    EXPECT_EQ(rechazo(2024), aviso.arg(2024));
    EXPECT_TRUE(dialogos.boxes().isEmpty());
    // The only dialog is the preview of the first print, so neither refusal opened one.
    EXPECT_EQ(dialogos.modals(), QStringList{"ReportPreview"});
}

// Only the table with rows is printed: one preview for a school that has several tables.
TEST_F(VazIzoz, LasTablasDeUnaEscuelaPolimodalSeImprimenSiTienenFilasConSuLeyenda)
{
    ScriptedDialogService dialogos;
    entrar(C::Polimodal);
    agregarSeccion(seccion(1, 7, "1"));
    alumno(1, 15);
    generar();
    // Puts in an abbreviation that has a name, so that the third formula, refe, carries a legend.
    baseDatos().execute("UPDATE VAZIzoz_Medio_Polimodal SET modalidad = 'ES'");
    QStringList textos;
    capturarImpresiones(dialogos, textos, 1);
    establecimientoActual().VazIzozImprimir(2024);
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].startsWith("vazizoz_medio_polimodal.rpt\nestablecimiento = 'ESCUELA POLIMODAL'\n"
                                     "anioLectivo = 2024\nrefe = 'ES: EDUCACION SECUNDARIA;  '\n"))
        << textos[0].toStdString();
    EXPECT_TRUE(textos[0].contains("Referencias: ES: EDUCACION SECUNDARIA;")) << textos[0].toStdString();
}

// Every template of the folder reads the columns of its table.
TEST_F(VazIzoz, CadaPlantillaSeLeeConSuTabla)
{
    const QDir carpeta(programa.carpeta() + "VAZIzoZ");
    const QStringList plantillas = carpeta.entryList({"*.rpt"}, QDir::Files);
    // Without this count an empty folder would let the loop pass with nothing checked. It has to
    // change whenever a template is added or removed.
    EXPECT_EQ(plantillas.size(), 15);
    for (const QString& plantilla : plantillas) {
        report::ReportControl& control = controlReporte();
        control.setDataSource(&baseDatos());
        control.setReportFileName(carpeta.filePath(plantilla));
        control.setFormula(0, "establecimiento = 'ESCUELA'");
        QString texto;
        // Zero means the template was rendered; otherwise the control's own error text is shown
        // beside the template's name.
        EXPECT_EQ(control.renderText(texto), 0) << plantilla.toStdString() << " " << control.lastErrorText().toStdString();
        EXPECT_TRUE(texto.startsWith("LISTADO ALUMNOS POR EDAD (VAVEdo)")) << plantilla.toStdString();
        control.setDataSource(nullptr);
        // Resets the shared control before the next template is loaded into it.
        limpiarReporte();
    }
}

}  // namespace
