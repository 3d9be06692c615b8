/*
 * Fills a temporary copy of the program's database with a small school, makes it the current one,
 * and reads back what an export holds. SetUp() connects the program to the copy first, because the
 * insert helpers write through the global baseDatos(). The year, the date and the current school
 * are global too, and the code under test finds them there. After an export, abrirArchivo()
 * unpacks and opens the result, and valores() lists a column of it for comparison.
 */
#include "EscuelaExportable.h"

#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/archive/Archive.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QDir>
#include <algorithm>

namespace {

// A section is told apart by its number together with its year: SetUp() uses number 12 in 2026,
// 2025 and 2024.
void seccion(int id, short anio, int anioEstudio)
{
    baseDatos().execute("INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, "
                        "CT_TURNO, CT_SECCION, CT_TIPO_SE, COD_LUGAR, ID_MULTIPLE) VALUES (?, ?, '1002PP0015', 1, 6, ?, "
                        "'M', 'A', 'I', 1, 0)",
                        {id, anio, anioEstudio});
}

void alumno(const QString& nroDoc, const QString& nombre, const QString& sexo)
{
    baseDatos().execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO, FECHA_NAC) "
                        "VALUES ('DNI', ?, 'PRUEBA', ?, ?, '2012-04-10')",
                        {nroDoc, nombre, sexo});
}

// The start date is 1 March of the given year, so 2025 gives "2025-03-01". Without `fechaBaja` a
// null value is bound and the inscription stays open.
void inscribir(int id, const QString& clave, const QString& nroDoc, short anio, int idSeccion,
               const QVariant& fechaBaja = {})
{
    baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION, "
                        "FECHA_DESDE, FECHA_BAJA) VALUES (?, 'DNI', ?, ?, ?, ?, ?, ?)",
                        {id, nroDoc, anio, clave, idSeccion, QString::number(anio) + "-03-01", fechaBaja});
}

}  // namespace

void EscuelaExportable::SetUp()
{
    programa.copiarBaseCompleta();
    programa.conectar();
    asignarAnioLectivo(2026);
    // A fixed date keeps results from depending on the day the tests run.
    fijarHoy(QDate(2026, 3, 5));
    db::Database& b = baseDatos();
    b.execute("INSERT INTO [MAESTRO ESTABLECIMIENTOS] (CLAVE, DEPEND, DTO, ORGANIZA, RAMA, NRO_EST, NOMBRE) VALUES "
              "('1002PP0015', '1', '002', 'PP', 'P', '0015', 'ESCUELA 15'), "
              "('1002PP0099', '1', '002', 'PP', 'P', '0099', 'OTRA ESCUELA')");
    seccion(12, 2026, 8);
    seccion(15, 2026, 9);
    seccion(20, 2026, 3);
    seccion(11, 2025, 7);
    seccion(12, 2025, 8);
    seccion(12, 2024, 8);
    alumno("40000001", "ANA", "F");
    alumno("40000002", "BETO", "M");
    alumno("40000003", "CIRO", "M");
    alumno("40000004", "DORA", "F");
    alumno("40000005", "ELSA", "F");
    alumno("40000009", "OTRO", "M");
    inscribir(1, clave, "40000001", 2026, 12);
    inscribir(2, clave, "40000002", 2026, 15);
    inscribir(3, clave, "40000003", 2026, 20);
    // ANA has a second inscription, in the year before, so one student spans two years.
    inscribir(4, clave, "40000001", 2025, 11);
    inscribir(5, clave, "40000004", 2025, 12, "2025-06-01");
    inscribir(6, clave, "40000005", 2024, 12);
    // Belongs to the other school but to the same year, which lets a test tell whether rows are
    // selected by school. Its section 1 is not among those inserted above.
    inscribir(7, "1002PP0099", "40000009", 2026, 1);
    // One inscription from each of the three years, the 2025 one being DORA's, withdrawn on 1
    // June.
    b.execute("INSERT INTO ALUMNO_SAE (CODIGO, IDINSCRIPCION) VALUES (1, 1), (1, 5), (1, 6)");
    b.execute("INSERT INTO FICHA_SALUD_ALUM (TIPO_DOC, NRO_DOC, DATO, VALOR) VALUES ('DNI', '40000001', 1, 'S')");
    b.execute("INSERT INTO ALUMNO_ESPECIAL (TIPO_DOC, NRO_DOC, CODDISC) VALUES ('DNI', '40000001', 3)");
    b.execute("INSERT INTO TUTOR (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE) VALUES ('DNI', '20000001', 'PRUEBA', 'TITO')");
    b.execute("INSERT INTO TUTOR_ALUMNO (TIPO_DOC_ALU, NRO_DOC_ALU, TIPO_DOC_TUT, NRO_DOC_TUT, ID_PARENTESCO) "
              "VALUES ('DNI', '40000001', 'DNI', '20000001', 1)");
    // The copied database may bring users of its own; removing them leaves ESC15 as the single
    // login.
    b.execute("DELETE FROM USUARIOS");
    b.execute("INSERT INTO USUARIOS (USUARIO, PRIVILEGIO, PSW, CLAVE) VALUES ('ESC15', 1, '$argon2id$hash', ?)",
              {clave});
    b.execute("INSERT INTO PERSONAL (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE) VALUES ('DNI', '30000001', 'DOCENTE', "
              "'PABLO'), ('DNI', '30000002', 'DOCENTE', 'QUIQUE')");
    // PABLO alone is linked to the school. QUIQUE is reached just through the teaching row below,
    // so the two cover separate ways of belonging to it.
    b.execute("INSERT INTO ESTABLECIMIENTO_PERSONAL (TIPO_DOC, NRO_DOC, CLAVE, CARGO) VALUES ('DNI', '30000001', ?, 'D')",
              {clave});
    b.execute("INSERT INTO SECCION_HORARIO (ID_SECCION, CLAVE, ANIO_LECTIVO, IDDIA) VALUES (12, ?, 2026, 1)", {clave});
    b.execute("INSERT INTO DOCENTE_A_CARGO (TIPO_DOC, NRO_DOC, ID_SECCION, CLAVE, ANIO_LECTIVO, IDDIA, COD_SIT_REV) "
              "VALUES ('DNI', '30000001', 12, ?, 2026, 1, 1), ('DNI', '30000002', 12, ?, 2026, 1, 1)",
              {clave, clave});
    // The key is set before the object is handed over; after the move `escuela` must not be used.
    auto escuela = crearEstablecimiento(QStringLiteral("PP"));
    escuela->Clave(clave);
    asignarEstablecimientoActual(std::move(escuela));
}

void EscuelaExportable::TearDown()
{
    // The current school is global and would outlive this fixture, so it is cleared before the
    // temporary database goes.
    asignarEstablecimientoActual(nullptr);
}

std::unique_ptr<db::Database> EscuelaExportable::abrirArchivo(const QString& zip)
{
    const archive::EntryInfo entrada = archive::inspectSingleEntry(zip);
    const QString ruta = extraidos.path() + '/' + entrada.name;
    // Archives whose entries have the same name land on the same path, so the earlier file is
    // removed. When there is none, the failed removal is ignored.
    QFile::remove(ruta);
    archive::extractSingleEntry(zip, ruta);
    return db::Database::open(ruta, QStringLiteral(";uid=admin;PWD="));
}

// The table name goes in brackets, so one with a space works; `columna` goes in as written.
QStringList EscuelaExportable::valores(db::Database& base, const QString& tabla, const QString& columna)
{
    QStringList lista;
    db::Recordset filas = base.openRecordset("SELECT " + columna + " FROM [" + tabla + "]");
    for (; !filas.eof(); filas.moveNext())
        lista << db::toText(filas.value(0));
    // The order is that of text, so "12" comes before "9", and repeated values are kept.
    std::sort(lista.begin(), lista.end());
    return lista;
}
