/*
 * Seeds a test database with a school's sections, students and tutors for 2022 and 2023 while the
 * working year is 2024, so the rows belong to past years. SetUp connects first, then inserts
 * through the free helpers, and last installs the school as the current establishment, which
 * TearDown removes again. Tests can compare two snapshots of the student tables to see whether an
 * operation changed them, and can drive a modal window through a callback.
 */
#include "EscuelaHistorica.h"

#include "data/AnioHistorico.h"
#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"

#include <QDialog>

namespace {

// Ids may repeat across years and schools, so a section is identified by clave, anio and id
// together. FECHA_INICIO stays 2022-03-01 even for a 2023 section; baja only fills FECHA_BAJA,
// which is otherwise null.
void seccion(const QString& clave, int id, short anio, const QString& nombre, int nivel, bool baja = false)
{
    baseDatos().execute(
        "INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, CODCICLO, CT_TURNO, "
        "CT_SECCION, CT_TIPO_SE, CT_MODAL, COD_TERMINALIDAD, COD_LUGAR, ID_MULTIPLE, OTRA_TERM, ARTIC_EXTEN, CODDISC, "
        "CODATEN, FECHA_INICIO, FECHA_BAJA) VALUES (?, ?, ?, 1, ?, 1, 0, 'M', ?, 'I', 0, 0, 1, 0, '', '', 0, 0, "
        "'2022-03-01', ?)",
        {id, anio, clave, nivel, nombre, baja ? QVariant("2022-06-01") : db::nullValue()});
}

// Writes the student, the inscription and its state together. With baja the inscription gets
// 2022-05-02 as both end and withdrawal date and state 98; otherwise both dates are null and the
// state is 51.
void inscripto(const QString& clave, int id, short anio, int idSeccion, const QString& apellido, const QString& sexo,
               bool baja = false, const QString& nacimiento = "2010-03-10")
{
    // The document number follows from the id: id 1 gives 30000001, the number the tutor() calls
    // in SetUp rely on.
    const QString documento = QString::number(30000000 + id);
    baseDatos().execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO, FECHA_NAC) "
                        "VALUES ('DNI', ?, ?, 'NOMBRE', ?, ?)",
                        {documento, apellido, sexo, nacimiento});
    baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, "
                        "ID_SECCION, FECHA_DESDE, FECHA_HASTA, FECHA_BAJA) VALUES (?, 'DNI', ?, ?, ?, ?, "
                        "'2022-03-01', ?, ?)",
                        {id, documento, anio, clave, idSeccion, baja ? QVariant("2022-05-02") : db::nullValue(),
                         baja ? QVariant("2022-05-02") : db::nullValue()});
    baseDatos().execute("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE, "
                        "FECHA_ESTADO_HASTA) VALUES (?, ?, '2022-03-01', NULL)",
                        {id, baja ? 98 : 51});
}

// The student is linked by document number, so alumno must match one that inscripto() generated.
void tutor(const QString& alumno, const QString& documento, const QString& apellido, const QString& nombre,
           const QString& ocupacion)
{
    baseDatos().execute("INSERT INTO TUTOR (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE, NACIONALIDAD, OCUPACION) "
                        "VALUES ('DNI', ?, ?, ?, 'ARGENTINA', ?)",
                        {documento, apellido, nombre, ocupacion});
    baseDatos().execute("INSERT INTO TUTOR_ALUMNO (TIPO_DOC_ALU, NRO_DOC_ALU, TIPO_DOC_TUT, NRO_DOC_TUT) "
                        "VALUES ('DNI', ?, 'DNI', ?)",
                        {alumno, documento});
}

}  // namespace

void EscuelaHistorica::SetUp()
{
    programa.copiarBaseCompleta();
    programa.copiarPlantillas();
    programa.conectar();
    asignarAnioLectivo(2024);
    asignarAnioHistorico(0);
    // A fixed date keeps results independent of the day the tests run.
    fijarHoy(QDate(2024, 3, 4));
    for (const char* otra : {"1001PP0001", "1001PP0002"})
        baseDatos().execute("INSERT INTO \"MAESTRO ESTABLECIMIENTOS\" (CLAVE, DEPEND, DTO, ORGANIZA, RAMA, NRO_EST, "
                            "NOMBRE) VALUES (?, '1', '001', 'PP', 'P', '0001', 'ESCUELA DE PRUEBA')",
                            {QString::fromLatin1(otra)});
    seccion(clave, 1, 2022, "A", 6);
    // Closed section that still holds an active student, EVA; section 3 below stays empty, and in
    // section 5 both students are withdrawn.
    seccion(clave, 2, 2022, "B", 6, true);
    seccion(clave, 3, 2022, "C", 6);
    seccion(clave, 4, 2022, "P", 7);
    seccion(clave, 5, 2022, "D", 6);
    seccion(clave, 1, 2023, "A", 6);
    // Same id and year as the first section but another school, so a query that forgets the key
    // would also pick up KARINA.
    seccion("1001PP0002", 1, 2022, "A", 6);
    inscripto(clave, 1, 2022, 1, "ALBA", "F", false, "2010-07-15");
    inscripto(clave, 2, 2022, 1, "BRUNO", "M");
    inscripto(clave, 3, 2022, 1, "CORA", "F", true);
    inscripto(clave, 4, 2022, 1, "DIEGO", "M", true);
    inscripto(clave, 5, 2022, 2, "EVA", "F");
    inscripto(clave, 6, 2022, 4, "GUSTAVO", "M");
    inscripto(clave, 7, 2022, 5, "HILDA", "F", true);
    inscripto(clave, 8, 2022, 5, "IVÁN", "M", true);
    // Section 0 matches no inserted section, which leaves this student inscribed without one.
    inscripto(clave, 9, 2022, 0, "FEDERICO", "M");
    inscripto(clave, 10, 2023, 1, "JUANA", "F");
    inscripto("1001PP0002", 11, 2022, 1, "KARINA", "F");
    tutor("30000001", "20000001", "GÓMEZ", "JUAN", "ALBAÑIL");
    tutor("30000001", "20000002", "LÓPEZ", "ANDREA", "ABOGADA");

    auto e = crearEstablecimiento(ClaseEstablecimiento::EGB);
    e->Clave(clave);
    // Ownership moves here, so the key has to be set on e beforehand.
    asignarEstablecimientoActual(std::move(e));
}

void EscuelaHistorica::TearDown()
{
    asignarEstablecimientoActual(nullptr);
    EXPECT_EQ(dialogos.pending(), 0) << "queued answers left unused";
}

// Gives one line per row, table name first and fields joined by '|', in rowid order so that equal
// contents compare equal. TUTOR is not read, so a change there does not show.
QStringList EscuelaHistorica::tablasDeAlumnos() const
{
    QStringList filas;
    for (const char* tabla : {"ALUMNO", "INSCRIPCIONES", "ESTADO_INSCRIPCION", "SECCIONES", "TUTOR_ALUMNO"}) {
        for (db::Recordset r = baseDatos().openRecordset("SELECT * FROM " + QString::fromLatin1(tabla) +
                                                         " ORDER BY rowid");
             !r.eof(); r.moveNext()) {
            QStringList valores{QString::fromLatin1(tabla)};
            for (int i = 0; i < r.fieldCount(); ++i)
                valores << db::toText(r.value(i));
            filas << valores.join('|');
        }
    }
    return filas;
}

void EscuelaHistorica::conVentana(const std::function<void()>& abrir, const std::function<void(QDialog&)>& usar)
{
    // Registered before abrir() because a modal window would hold that call until it is answered.
    // The lambda captures usar by reference, so the window must open before conVentana returns.
    dialogos.driveModal([&](QDialog& d) {
        usar(d);
        return 0;
    });
    abrir();
}
