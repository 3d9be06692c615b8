/*
 * Builds a fixed kindergarten before each test, with sections and inscriptions whose totals the
 * tests can rely on, and then makes it the current establishment. SetUp stores the school first,
 * then its sections, then the students in them, through the same static helpers a test can call to
 * add more. filasSecciones reads the result back for comparison, and TearDown drops the current
 * establishment and checks the queued answers.
 */
#include "JardinDePrueba.h"

#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"


void JardinDePrueba::SetUp()
{
    programa.copiarBaseCompleta();
    programa.conectar();
    asignarAnioLectivo(2024);
    asignarAnioDestino(2025);
    fijarHoy(QDate(2024, 5, 15));
    baseDatos().execute("INSERT INTO \"MAESTRO ESTABLECIMIENTOS\" (CLAVE, DEPEND, DTO, ORGANIZA, RAMA, NRO_EST, "
                        "NOMBRE) VALUES (?, '1', '001', 'JI', 'J', '0001', 'JARDÍN N° 1 DEL SOL')",
                        {QString(kClave)});
    agregarSeccion({1, "ROJA", "I1", 3, "M"});
    agregarSeccion({2, "AZUL", "I2", 4, "T"});
    // Two rows with one name and one group number, 7, make a single integrated group; only the id
    // and the age differ.
    agregarSeccion({3, "VERDE", "M", 4, "M", 7});
    agregarSeccion({4, "VERDE", "M", 5, "M", 7});
    // The values are positional, so reaching baja, the last field, means writing out the four
    // defaults before it.
    agregarSeccion({5, "NARANJA", "I3", 5, "T", 0, 1, kClave, 2024, true});
    // Sets the table's highest id and group apart from the school's own: one above the highest is
    // 10 and 41 over the table, 6 and 8 within the school.
    agregarSeccion({9, "OTRA", "M", 3, "M", 40, 1, "1001JI0099", 2023});
    inscribir(1, "40000001", "F");
    inscribir(1, "40000002", "F");
    inscribir(1, "40000003", "M");
    // Closed, so it stays out of the enrolment: the open rows are three "F", one "M" and one "X",
    // five in all.
    inscribir(1, "40000004", "F", true);
    inscribir(4, "40000005", "F");
    inscribir(4, "40000006", "X");
    auto e = crearEstablecimiento(ClaseEstablecimiento::Inicial);
    e->Clave(kClave);
    asignarEstablecimientoActual(std::move(e));
}

void JardinDePrueba::TearDown()
{
    asignarEstablecimientoActual(nullptr);
    EXPECT_EQ(dialogos.pending(), 0) << "queued answers left unused";
}

void JardinDePrueba::agregarSeccion(const Seccion& s)
{
    // FECHA_BAJA holds a date only when baja is set and is null otherwise.
    baseDatos().execute(
        "INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, CODCICLO, CT_TURNO, "
        "CT_SECCION, CT_TIPO_SE, CT_MODAL, COD_TERMINALIDAD, COD_LUGAR, ID_MULTIPLE, FECHA_INICIO, FECHA_BAJA) "
        "VALUES (?, ?, ?, 1, ?, ?, 0, ?, ?, ?, 0, 0, 1, ?, '2024-03-01', ?)",
        {s.id, s.anio, s.clave, s.nivel, s.anioEstudio, s.turno, s.nombre, s.tipo, s.grupo,
         s.baja ? QVariant("2024-04-02") : db::nullValue()});
}

void JardinDePrueba::inscribir(int idSeccion, const QString& nroDoc, const QString& sexo, bool cerrada)
{
    // The surname ends in the document's last digit: 40000005 becomes "APELLIDO 5".
    baseDatos().execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO, FECHA_NAC) "
                        "VALUES ('DNI', ?, ?, 'ANA', ?, '2020-02-10')",
                        {nroDoc, "APELLIDO " + nroDoc.right(1), sexo});
    const int id = retornarMayorId("ID_INSCRIPCION", "INSCRIPCIONES") + 1;
    // The key is kClave whatever the section, so a student put in section 9 would still count
    // under this school.
    baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, "
                        "ID_SECCION, FECHA_DESDE, FECHA_HASTA) VALUES (?, 'DNI', ?, 2024, ?, ?, '2024-03-01', ?)",
                        {id, nroDoc, QString(kClave), idSeccion,
                         cerrada ? QVariant("2024-04-01") : db::nullValue()});
}

QStringList JardinDePrueba::filasSecciones()
{
    // After SetUp this gives five rows, the first "1:ROJA:I1:3:M:0"; section 9 fails both
    // conditions.
    db::Recordset rs = baseDatos().openRecordset(
        "SELECT ID_SECCION, CT_SECCION, CT_TIPO_SE, CT_ANO_ES, CT_TURNO, ID_MULTIPLE FROM SECCIONES "
        "WHERE CLAVE = ? AND ANIO_LECTIVO = 2024 ORDER BY ID_SECCION",
        {QString(kClave)});
    QStringList filas;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList campos;
        for (int i = 0; i < rs.fieldCount(); ++i)
            campos << db::toText(rs.value(i));
        filas << campos.join(':');
    }
    return filas;
}
