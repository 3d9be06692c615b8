/*
 * Builds the school that the audit tests run against and fills it with rows. SetUp must run first,
 * because it connects the database and registers the school under kClave; the helpers then insert
 * straight into that shared database. A test creates a section and a student, then joins them
 * through an inscription, whose returned id is what a state row hangs from.
 */
#include "EscuelaAuditada.h"

#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"

#include <QFile>
#include <QSettings>

// Turns codigos into a query of constants, pairing each code with its position: {34, 7} yields 34
// with orden 0 and 7 with orden 1, so 34 comes back first. The list must hold at least one code,
// since an empty one leaves the inner SELECT without a body.
ConsultaSql EscuelaDePrueba::niveles(qint32)
{
    QStringList lista;
    for (int c : codigos)
        lista << QString::number(c);
    // The codes in the test's order, whether or not COD_NIVEL has them.
    QStringList filas;
    for (int i = 0; i < codigos.size(); ++i)
        filas << QStringLiteral("SELECT %1 AS codigo, %2 AS orden").arg(codigos[i]).arg(i);
    return {"SELECT codigo FROM (" + filas.join(" UNION ALL ") + ") ORDER BY orden", {}};
}

void EscuelaAuditada::SetUp()
{
    // Qt applies this path only to QSettings objects created afterwards, so it precedes the rest
    // of the setup.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, programa.carpeta() + "ajustes");
    programa.copiarBaseCompleta();
    programa.conectar();
    // The helpers write 2024 as a literal in their rows, so this year has to match them.
    asignarAnioLectivo(2024);
    fijarHoy(QDate(2024, 3, 4));
    baseDatos().execute("INSERT INTO \"MAESTRO ESTABLECIMIENTOS\" (CLAVE, DEPEND, DTO, ORGANIZA, RAMA, NRO_EST, NOMBRE,"
                        " CALLE, NRO, CP, TE, E_MAIL, DESC_LOC) VALUES (?, '1', '001', 'PP', 'P', '0002',"
                        " 'ESCUELA DE PRUEBA', 'CALLE 7', '123', '1900', '4211111', 'escuela@abc.gob.ar', 'LA PLATA')",
                        {QString(kClave)});
    auto e = std::make_unique<EscuelaDePrueba>();
    e->Clave(kClave);
    // Taken before the move empties e; the fixture keeps a non-owning pointer so a test can change
    // codigos and tipo.
    escuela = e.get();
    asignarEstablecimientoActual(std::move(e));
}

void EscuelaAuditada::TearDown()
{
    asignarEstablecimientoActual(nullptr);
    EXPECT_EQ(dialogos.pending(), 0) << "queued answers left unused";
}

void EscuelaAuditada::seccion(int id, const QString& nombre, int tipoEducacion, int nivel, int anioEstudio,
                              const QString& tipo, int ciclo, const QString& turno)
{
    // The values follow the column list, not the parameter order: turno, nombre and tipo go last.
    baseDatos().execute(
        "INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, CODCICLO, CT_TURNO,"
        " CT_SECCION, CT_TIPO_SE, CT_MODAL, COD_TERMINALIDAD, COD_LUGAR, CODDISC, CODATEN, FECHA_INICIO)"
        " VALUES (?, 2024, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 1, 0, 0, '2024-03-01')",
        {id, QString(kClave), tipoEducacion, nivel, anioEstudio, ciclo, turno, nombre, tipo});
}

void EscuelaAuditada::alumno(const QString& nroDoc, const QString& apellido, const QString& nombre,
                             const QString& sexo, const QString& nacimiento, const QString& tipoDoc)
{
    baseDatos().execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO, FECHA_NAC)"
                        " VALUES (?, ?, ?, ?, ?, ?)",
                        {tipoDoc, nroDoc, apellido, nombre, sexo, nacimiento});
}

int EscuelaAuditada::inscribir(int idSeccion, const QString& nroDoc, const QString& tipoDoc)
{
    // A fresh id on each call lets one student be inscribed repeatedly in the same section.
    const int id = retornarMayorId("ID_INSCRIPCION", "INSCRIPCIONES") + 1;
    baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION,"
                        " FECHA_DESDE) VALUES (?, ?, ?, 2024, ?, ?, '2024-03-01')",
                        {id, tipoDoc, nroDoc, QString(kClave), idSeccion});
    return id;
}

void EscuelaAuditada::estado(int idInscripcion, int idEstado)
{
    baseDatos().execute("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE)"
                        " VALUES (?, ?, '2024-03-01')",
                        {idInscripcion, idEstado});
}

void EscuelaAuditada::inscribirVarios(int idSeccion, const QString& prefijo, int cantidad, const QString& sexo)
{
    // The seed row exists whatever the limit, so cantidad must be at least 1: passing 0 would
    // still insert one student.
    const QString numeros = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ";
    baseDatos().execute(numeros + "INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO, FECHA_NAC)"
                                  " SELECT 'DNI', ? || i, 'ALUMNO', ? || i, ?, '2014-05-05' FROM n",
                        {cantidad, prefijo, prefijo, sexo});
    // Read once before inserting: with base 10 and cantidad 3, the ids are 11 to 13, matched to
    // documents prefijo1 to prefijo3.
    const int base = retornarMayorId("ID_INSCRIPCION", "INSCRIPCIONES");
    baseDatos().execute(numeros + "INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE,"
                                  " ID_SECCION, FECHA_DESDE) SELECT ? + i, 'DNI', ? || i, 2024, ?, ?, '2024-03-01' FROM n",
                        {cantidad, base, prefijo, QString(kClave), idSeccion});
}

QByteArray EscuelaAuditada::leer(const QString& archivo) const
{
    QFile f(carpetaReportes() + archivo);
    // A file that cannot be opened reads the same as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
