/*
 * Builds the EGB school that the student tests work on and puts a recording establishment in the
 * place of the real one. `SetUp` copies and connects the database, fixes the working year and
 * today's date, loads schools, sections, students and inscriptions, and finally makes the double
 * current. From then on, calls that would open a student's file end up in `llamadas`. `TearDown`
 * withdraws the double and checks that the scripted dialogs were used up.
 */
#include "EscuelaConAlumnos.h"

#include "core/AbridorVentanas.h"
#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Value.h"

// Records just the section; the four texts are ignored. The call is noted before the hook runs, so
// it is already in the list if the hook looks. The hook is optional, and calling an empty
// `std::function` would throw.
void EgbDePrueba::agregarAlumno(qint32 idSeccion, const QString&, const QString&, const QString&, const QString&)
{
    llamadas << "agregarAlumno " + QString::number(idSeccion);
    if (alAgregar)
        alAgregar(idSeccion);
}

void EgbDePrueba::modificarAlumno(qint32 idSeccion, qint32 idInscripcion)
{
    llamadas << "modificarAlumno " + QString::number(idSeccion) + " " + QString::number(idInscripcion);
}

void EscuelaConAlumnos::SetUp()
{
    // The copy comes before the connection, and both before the first use of `baseDatos()`.
    programa.copiarBaseCompleta();
    programa.conectar();
    asignarAnioLectivo(2024);
    // A fixed day keeps results that depend on the date the same whenever the tests run.
    fijarHoy(QDate(2024, 5, 15));
    // The second school is there to show whether a query forgets to filter by key. The
    // establishment number is the last four characters: "1001PP0002" gives "0002".
    for (const char* clave : {kClave, "1001PP0099"})
        baseDatos().execute("INSERT INTO \"MAESTRO ESTABLECIMIENTOS\" (CLAVE, DEPEND, DTO, ORGANIZA, RAMA, NRO_EST, "
                            "NOMBRE) VALUES (?, '1', '001', 'PP', 'P', ?, 'ESCUELA N° 2 PEÑA')",
                            {QString(clave), QString(clave).right(4)});
    const struct {
        int id;
        int nivel;
        int anio;
        const char* nombre;
        short anioLectivo;
        const char* clave;
        bool baja;
    } secciones[] = {{1, 6, 1, "A", 2024, kClave, false},    {2, 6, 2, "B", 2024, kClave, false},
                     {3, 6, 3, "C", 2024, kClave, true},     {4, 6, 1, "A", 2023, kClave, false},
                     {5, 34, 1, "TPP", 2024, kClave, false}, {7, 6, 1, "A", 2024, "1001PP0099", false}};
    // `baja` becomes a drop date or a null; null means the section is in use.
    for (const auto& s : secciones)
        baseDatos().execute(
            "INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, CODCICLO, "
            "CT_TURNO, CT_SECCION, CT_TIPO_SE, CT_MODAL, COD_TERMINALIDAD, COD_LUGAR, ID_MULTIPLE, FECHA_BAJA) "
            "VALUES (?, ?, ?, 1, ?, ?, 0, 'M', ?, 'I', 0, 0, 1, 0, ?)",
            {s.id, s.anioLectivo, QString(s.clave), s.nivel, s.anio, QString(s.nombre),
             s.baja ? QVariant("2024-04-02") : db::nullValue()});
    agregarAlumno("101", "D'ANGELO", "MARÍA", "F");
    agregarAlumno("102", "PEÑA", "JUAN", "M");
    agregarAlumno("103", "ROMERO", "LUIS", "M");
    agregarAlumno("104", "PÉREZ", "ANA", "F");
    agregarAlumno("105", "SOSA", "RAÚL", "M");
    agregarAlumno("106", "SOTO", "IVÁN", "M");
    agregarAlumno("107", "MÉNDEZ", "ANA", "F");
    inscribir(1, "101", 1);
    inscribir(2, "102", 1);
    inscribir(3, "103", 1);
    inscribir(4, "104", 1, true);
    inscribir(5, "105", 3);
    inscribir(6, "103", 5);
    inscribir(7, "107", 5);
    inscribir(8, "106", 4, false, kClave, 2023);
    inscribir(9, "106", 7, false, "1001PP0099");

    auto e = std::make_unique<EgbDePrueba>();
    e->Clave(kClave);
    // Kept before the move, which empties `e`. This pointer owns nothing and must not be used
    // after `TearDown` replaces the establishment.
    escuela = e.get();
    asignarEstablecimientoActual(std::move(e));
}

void EscuelaConAlumnos::TearDown()
{
    asignarEstablecimientoActual(nullptr);
    EXPECT_EQ(dialogos.pending(), 0) << "queued answers or drivers left unused";
}

void EscuelaConAlumnos::agregarAlumno(const QString& nroDoc, const QString& apellido, const QString& nombre,
                                      const QString& sexo)
{
    baseDatos().execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO, FECHA_NAC) "
                        "VALUES ('DNI', ?, ?, ?, ?, '2016-02-10')",
                        {nroDoc, apellido, nombre, sexo});
}

// `cerrada` writes an end date of 1 April 2024; otherwise the end stays null and the inscription
// is open.
void EscuelaConAlumnos::inscribir(int idInscripcion, const QString& nroDoc, int idSeccion, bool cerrada,
                                  const QString& clave, short anio)
{
    baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, "
                        "ID_SECCION, FECHA_DESDE, FECHA_HASTA) VALUES (?, 'DNI', ?, ?, ?, ?, '2024-03-01', ?)",
                        {idInscripcion, nroDoc, anio, clave, idSeccion,
                         cerrada ? QVariant("2024-04-01") : db::nullValue()});
}
