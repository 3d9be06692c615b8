/*
 * Builds the school, sections and inscriptions that the statistics tests compute on, and reads the
 * results back as text. entrar has to run first: it opens the temporary database and sets clave,
 * which seccion and inscribir then write into their rows. Those two insert straight into the
 * tables, without going through the program's forms, so a test controls every value that counts.
 * The two readers return string lists that tests can compare whole.
 */
#include "EscuelaIndicadores.h"

#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"

// The current school is held outside the fixture, so it is released here to keep it from reaching
// the next test. An answer still queued means that an expected dialog never appeared, and the test
// fails for it.
void EscuelaIndicadores::TearDown()
{
    asignarEstablecimientoActual(nullptr);
    EXPECT_EQ(dialogos.pending(), 0) << "queued answers left unused";
}

void EscuelaIndicadores::entrar(ClaseEstablecimiento clase, const char* organizacion, const QString& nombre)
{
    // The database and the report templates are copied into place before connecting, since the
    // connection opens the copy.
    programa.copiarBaseCompleta();
    programa.copiarPlantillas();
    programa.conectar();
    asignarAnioLectivo(2024);
    fijarHoy(QDate(2024, 11, 4));
    // With organisation "PP" the key is 1001PP0001; the row below then gets ORGANIZA "PP" and RAMA
    // "P", its first letter.
    clave = "1001" + QString::fromLatin1(organizacion) + "0001";
    baseDatos().execute("INSERT INTO \"MAESTRO ESTABLECIMIENTOS\" (CLAVE, DEPEND, DTO, ORGANIZA, RAMA, NRO_EST, "
                        "NOMBRE) VALUES (?, '1', '001', ?, ?, '0001', ?)",
                        {clave, QString::fromLatin1(organizacion), QString::fromLatin1(organizacion).left(1), nombre});
    auto e = crearEstablecimiento(clase);
    e->Clave(clave);
    // Ownership passes to the program here, so e must not be used afterwards.
    asignarEstablecimientoActual(std::move(e));
}

// The section's id doubles as its name in CT_SECCION, which keeps sections of one test distinct.
// The start date follows the section's year: 2023 gives 2023-03-01.
void EscuelaIndicadores::seccion(const Seccion& s)
{
    baseDatos().execute(
        "INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, CODCICLO, CT_TURNO, "
        "CT_SECCION, CT_TIPO_SE, CT_MODAL, COD_TERMINALIDAD, COD_LUGAR, ID_MULTIPLE, OTRA_TERM, ARTIC_EXTEN, "
        "CODDISC, CODATEN, FECHA_INICIO) VALUES (?, ?, ?, 1, ?, ?, 0, ?, ?, 'I', 0, 0, 1, 0, '', '', 0, 0, ?)",
        {s.id, s.anio, s.otra.isEmpty() ? clave : s.otra, s.nivel, s.anioEstudio, s.turno, QString::number(s.id),
         QString::number(s.anio) + "-03-01"});
}

void EscuelaIndicadores::inscribir(const Inscripcion& i)
{
    // Inscription 7 with alumno 0 creates student 30000007. With alumno 3 it reuses 30000003 and
    // adds no ALUMNO row, so inscription 3 has to be stored before it.
    const QString documento = QString::number(30000000 + (i.alumno ? i.alumno : i.id));
    if (!i.alumno)
        baseDatos().execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO, FECHA_NAC, "
                            "NACIONALIDAD) VALUES ('DNI', ?, 'PÉREZ', 'ANA', 'F', '2012-02-10', ?)",
                            {documento, i.nacionalidad});
    const QString desde = i.desde.isEmpty() ? QString::number(i.anio) + "-03-01" : i.desde;
    // A missing withdrawal date is stored as null, not as empty text, so that queries can tell the
    // student is still enrolled.
    baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, "
                        "ID_SECCION, FECHA_DESDE, FECHA_BAJA) VALUES (?, 'DNI', ?, ?, ?, ?, ?, ?)",
                        {i.id, documento, i.anio, clave, i.idSeccion, desde,
                         i.baja.isEmpty() ? db::nullValue() : QVariant(i.baja)});
    // Each state is dated one day after the previous one, so their order can be told from the
    // dates. Two states from 2024-03-01 get 2024-03-01 and 2024-03-02.
    int dia = 0;
    for (int estado : i.estados)
        baseDatos().execute("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE) "
                            "VALUES (?, ?, ?)",
                            {i.id, estado, QDate::fromString(desde, Qt::ISODate).addDays(dia++).toString(Qt::ISODate)});
}

// Lines that share the same orden come out in the order they were inserted, through rowid, so the
// list is stable between runs. The fixed two decimals keep floating-point noise out of
// comparisons.
QStringList EscuelaIndicadores::lineas()
{
    QStringList out;
    for (db::Recordset r = baseDatos().openRecordset(
             "SELECT orden, indicador, valor, total1, total2 FROM INDICADORES ORDER BY orden, rowid");
         !r.eof(); r.moveNext())
        out << QStringLiteral("%1|%2|%3|%4|%5")
                   .arg(r.value("orden").toInt())
                   .arg(db::toText(r.value("indicador")))
                   .arg(r.value("valor").toDouble(), 0, 'f', 2)
                   .arg(r.value("total1").toInt())
                   .arg(r.value("total2").toInt());
    return out;
}

// Lets a test check that a computation left no work tables behind; the prefix is matched in either
// case.
QStringList EscuelaIndicadores::tablasInd()
{
    QStringList out;
    for (const QString& t : baseDatos().tableNames())
        if (t.startsWith("IND_", Qt::CaseInsensitive))
            out << t;
    return out;
}
