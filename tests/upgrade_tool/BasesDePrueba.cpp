/*
 * Builds program folders for the upgrade tool's tests and runs the tool on them. One kind of
 * folder holds a small database made from given SQL beside a hand-made reference; the other copies
 * the full database, loads one school into it and only then converts it to an older layout. The
 * tool runs under scripted dialogs, so its messages come back as texts. Raw bytes and SQL dumps
 * let a test compare a file before and after.
 */
#include "BasesDePrueba.h"

#include "VersionesAnteriores.h"

#include "data/Mdb.h"
#include "platform/db/Database.h"
#include "support/ScriptedDialogService.h"
#include "upgrade_tool/Gral.h"
#include "upgrade_tool/Mod50.h"

#include <QFile>
#include <QProcess>

CarpetaHerramienta::CarpetaHerramienta(const QString& sql, const QString& version)
{
    crearBase(sql, version);
    crearReferencia();
}

void CarpetaHerramienta::crearReferencia()
{
    auto ref = db::Database::create(carpeta() + "bdUpdate.mdb", QString());
    ref->execute("CREATE TABLE REF_NIVELES (COD_NIVEL SHORT, DESCRIPCION TEXT(60) COLLATE NOCASE, FECHA DATETIME);"
                 "INSERT INTO REF_NIVELES VALUES (60, 'EDUCACIÓN SECUNDARIA BÁSICA', '2006-03-01');"
                 "INSERT INTO REF_NIVELES VALUES (61, 'ciclo superior', NULL);");
    // With :desde = 60 the query gives only level 61; with 59 it gives both rows.
    ref->createQueryDef("Qry_Niveles", "SELECT COD_NIVEL FROM REF_NIVELES WHERE COD_NIVEL > :desde");
    ref->close();
}

QString CarpetaHerramienta::volcadoBase() const
{
    return volcado(rutaBase());
}

// The error output is appended to the dump, so a file that sqlite3 cannot read shows its complaint
// in the compared text.
QString volcado(const QString& ruta)
{
    QProcess sqlite;
    sqlite.start("sqlite3", {ruta, ".dump"});
    sqlite.waitForFinished(60000);
    return QString::fromUtf8(sqlite.readAllStandardOutput() + sqlite.readAllStandardError());
}

QByteArray CarpetaHerramienta::bytesBase() const
{
    QFile f(rutaBase());
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

QString referenciaDelPrograma()
{
    return QString(VANTORA_PROGRAMA_DIR) + "/bdUpdate.mdb";
}

namespace {

// Must run before convertirAVersion, because the statements use the columns of the full layout.
// The tests compare upgraded files with these values, so a change here needs the same change
// there: the durations 180 and 90 are expected back as "180,90".
void cargarEscuela(db::Database& base)
{
    // DOCENTE_A_CARGO is filled by position, so its seven values depend on the order of the
    // table's columns; the last two are IDDIA and COD_SIT_REV.
    const QStringList sql = {
        "INSERT INTO [MAESTRO ESTABLECIMIENTOS] (CLAVE, DEPEND, DTO, ORGANIZA, RAMA, NRO_EST, NOMBRE) "
        "VALUES ('1001PP0012', '1', '001', 'PP', 'X', '0012', 'ESCUELA N° 12')",
        "INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, CT_TURNO, "
        "CT_SECCION, DURACION) VALUES (1, 2024, '1001PP0012', 1, 1, 1, 'M', 'A', 180), "
        "(2, 2024, '1001PP0012', 1, 1, 2, 'T', 'B', 90)",
        "INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO) VALUES "
        "('DNI', '40111222', 'PÉREZ', 'ANA', 'F'), ('DNI', '40111333', 'GÓMEZ', 'LUIS', 'M')",
        "INSERT INTO DOCUMENTACION_ALUM (TIPO_DOC, NRO_DOC, CLAVE, IDPROCEDENCIA, ESC_PROCEDENCIA, "
        "DESCRIPCIONPROCEDENCIA) VALUES ('DNI', '40111222', '1001PP0012', 2, NULL, 'CÓRDOBA'), "
        "('DNI', '40111333', '1001PP0012', 1, '1001PP0001', '1001PP0001')",
        "INSERT INTO SALUD_ALUM (TIPO_DOC, NRO_DOC, TIENEOS, OBRA_SOCIAL) VALUES ('DNI', '40111222', 1, 'IOMA'), "
        "('DNI', '40111333', 0, 'NO POSEE')",
        "INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION) VALUES "
        "(1, 'DNI', '40111222', 2024, '1001PP0012', 1), (2, 'DNI', '40111333', 2024, '1001PP0012', 2)",
        "INSERT INTO ALUMNO_ESPECIAL (TIPO_DOC, NRO_DOC, CODDISC, CODCOND, MEDICACION) VALUES "
        "('DNI', '40111333', 3, 2, 'NINGUNA')",
        "INSERT INTO PERSONAL (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE) VALUES ('DNI', '20111111', 'ROJAS', 'EVA'), "
        "('DNI', '20222222', 'SOSA', 'JUAN')",
        "INSERT INTO SECCION_HORARIO (ID_SECCION, CLAVE, ANIO_LECTIVO, IDDIA, HORAINICIO, HORAFIN) VALUES "
        "(1, '1001PP0012', 2024, 1, '08:00:00', '10:00:00'), (1, '1001PP0012', 2024, 3, '09:00:00', '11:00:00')",
        "INSERT INTO DOCENTE_A_CARGO VALUES ('DNI', '20111111', 1, '1001PP0012', 2024, 1, 1), "
        "('DNI', '20111111', 1, '1001PP0012', 2024, 3, 1), ('DNI', '20222222', 1, '1001PP0012', 2024, 1, 4), "
        "('DNI', '20222222', 1, '1001PP0012', 2024, 3, 4)",
        "INSERT INTO EQUIPAMIENTO_INFORMATICO (CLAVE, FECHA, DATO, VALOR) VALUES ('1001PP0012', '2024-04-30', 7, "
        "'1'), ('1001PP0012', '2024-04-30', 24, '0'), ('1001PP0012', '2024-04-30', 41, '1')",
        "INSERT INTO MEDIO_AMBIENTE (CLAVE, CODIGO, VALOR) VALUES ('1001PP0012', 1, 1), ('1001PP0012', 2, 0)",
        "INSERT INTO PROGRAMAS (ID_PROGRAMA, CLAVE, ID_DATO, MATRICULA) VALUES (1, '1001PP0012', 26, 40)",
    };
    for (const QString& s : sql)
        base.execute(s);
    // The password as older files kept it: "SECRETO" scrambled.
    base.execute("INSERT INTO USUARIOS (USUARIO, PRIVILEGIO, PSW, CLAVE) VALUES ('DIRECTOR', 1, '[NM]Qa]', ?)", {kClaveVersion});
}

}  // namespace

// The order matters: the school goes in under the full layout, the conversion follows, and
// `ajustar` comes last, so it must name tables and columns of the old layout. Each folder gets its
// own copy of the reference, which a test can change without touching the shipped one.
CarpetaVersion::CarpetaVersion(const QString& version, const std::function<void(db::Database&)>& ajustar)
{
    copiarBaseCompleta();
    conectar();
    cargarEscuela(baseDatos());
    convertirAVersion(baseDatos(), version);
    if (ajustar)
        ajustar(baseDatos());
    cerrarBase();
    QFile::copy(referenciaDelPrograma(), carpeta() + kNombreBaseActualizacion);
}

QByteArray CarpetaVersion::bytesBase() const
{
    QFile f(rutaBase());
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

QStringList CarpetaVersion::actualizar(int mensajes, bool* error)
{
    ScriptedDialogService dialogos;
    // The number is exact: with 0 the first box fails the test, and so does an answer left over.
    dialogos.answer(mensajes, ui::MessageResult::Ok);
    {
        // The inner block destroys the tool and its databases while the scripted dialogs are still
        // installed, and before the texts are collected.
        BasesHerramienta bases(carpeta());
        Modificador m(bases, pasosZelmo());
        m.Iniciar();
        if (error)
            *error = m.error();
    }
    return dialogos.texts();
}
