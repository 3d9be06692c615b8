/*
 * Fills a database with schools by running INSERT ... SELECT statements over numbered rows, so the
 * volume is made inside SQLite and not row by row from C++. Values that vary are computed from a
 * row number, the seed and a salt, with no running generator behind them, so one column's values
 * do not depend on how many others were drawn before. For each school the students go first into
 * temp.gen_alumno and their yearly inscriptions into temp.gen_insc, and the real tables are filled
 * from those two. The names come from temp.gen_texto, which is loaded once and must exist before
 * the first school.
 */
#include "GeneradorEscuela.h"

#include "platform/db/Database.h"
#include "platform/db/PasswordHash.h"

#include <QStringList>
#include <QVariantMap>

namespace {

// The size and order of these lists are part of the result: adding or moving an entry changes the
// names that a given seed produces. Entries with apostrophes need no escaping, since cargarListas
// binds them as parameters.
const QStringList kApellidos{
    "GONZÁLEZ", "RODRÍGUEZ", "GÓMEZ", "FERNÁNDEZ", "LÓPEZ", "DÍAZ", "MARTÍNEZ", "PÉREZ", "GARCÍA", "SÁNCHEZ",
    "ROMERO", "SOSA", "TORRES", "ÁLVAREZ", "RUIZ", "RAMÍREZ", "FLORES", "BENÍTEZ", "ACOSTA", "MEDINA",
    "HERRERA", "SUÁREZ", "AGUIRRE", "GIMÉNEZ", "GUTIÉRREZ", "PEREYRA", "ROJAS", "MOLINA", "CASTRO", "ORTIZ",
    "SILVA", "NÚÑEZ", "LUNA", "JUÁREZ", "CABRERA", "RÍOS", "FERREYRA", "GODOY", "MORALES", "DOMÍNGUEZ",
    "MÉNDEZ", "VEGA", "QUIROGA", "PEÑA", "MUÑOZ", "IBÁÑEZ", "D'ANGELO", "D'ALESSANDRO", "ZÚÑIGA", "OCAÑA",
    "CASTAÑO", "TREVIÑO", "ACUÑA", "BRIZUELA"};
const QStringList kNombresF{"MARÍA", "SOFÍA", "VALENTINA", "MARTINA", "LUCÍA", "CATALINA", "EMILIA",
                            "JULIETA", "CAMILA", "AGUSTINA", "FLORENCIA", "ANA", "ISABELLA", "MÍA",
                            "ZOE", "ABRIL", "NOELIA", "ÑUSTA", "MARÍA JOSÉ", "ROCÍO"};
const QStringList kNombresM{"JUAN", "MATEO", "SANTIAGO", "BENJAMÍN", "TOMÁS", "JOAQUÍN", "LUCAS",
                            "NICOLÁS", "MARTÍN", "FACUNDO", "IGNACIO", "THIAGO", "BAUTISTA", "FELIPE",
                            "JOSÉ", "AGUSTÍN", "IÑAKI", "GASTÓN", "JUAN PABLO", "ÑANCO"};
const QStringList kCalles{"AV. SAN MARTÍN", "BELGRANO", "RIVADAVIA", "MITRE", "SARMIENTO", "MORENO",
                          "25 DE MAYO", "9 DE JULIO", "ESPAÑA", "LAS HERAS", "PEÑALOZA", "O'HIGGINS"};

// A school to generate: its place in the run keeps its ids and documents apart from the others.
struct Escuela {
    // Documents leave 1,000,000 numbers for each index and section ids leave 1000. As students
    // step by 3, a school stays clear of the next one up to row 333,333, and up to 999 sections.
    int indice;
    QString clave;
    QString nombre;
    // Only those of the working year; graduates and waiting students are added on top of this
    // number.
    int alumnos;
    int secciones;
};

// A deterministic pseudo-random number in 0..1000002 from a row number and a salt; the seed
// comes bound as :semilla.
QString azar(const QString& expresion, int sal)
{
    // A linear step, then a square: rows next to each other get unrelated values.
    const QString v = QStringLiteral("(((%1) * 2654435761 + (:semilla * 7919 + %2) * 40503) % 1000003)")
                          .arg(expresion)
                          .arg(sal);
    // The square stays near 10^12 at most, well within 64 bits. The outer parentheses let callers
    // append "% n" directly. With seed 1, salt 1 and row 1, v is 210596 and the result 554511,
    // which is odd, so the first student's sex is 'F'. Two columns that use the same salt and row
    // get the same number, so a new independent column needs a salt of its own.
    return "((" + v + " * " + v + " + 12345) % 1000003)";
}

void cargarListas(db::Database& base)
{
    // Created without IF NOT EXISTS, so it has to be dropped at the end of the run for the same
    // connection to generate again. The key serves both the lookup and the count in texto().
    base.execute("CREATE TEMP TABLE gen_texto (lista TEXT, n INTEGER, texto TEXT, PRIMARY KEY (lista, n))");
    const auto cargar = [&](const char* lista, const QStringList& textos) {
        // Numbered from 0 without gaps, as the modulo in texto() requires.
        for (int n = 0; n < textos.size(); ++n)
            base.execute("INSERT INTO gen_texto VALUES (?, ?, ?)", {QString::fromLatin1(lista), n, textos[n]});
    };
    cargar("apellido", kApellidos);
    // These two lists are named after the values of the sexo column, so that texto("sexo", ...)
    // picks the right one row by row.
    cargar("F", kNombresF);
    cargar("M", kNombresM);
    cargar("calle", kCalles);
}

// The numbers 1 to `hasta` as a table of one column named `columna`.
QString numeros(const QString& columna, int hasta)
{
    // In a UNION ALL the first SELECT gives the column its name. For ("dato", 3) the result is
    // (SELECT 1 AS dato UNION ALL SELECT 2 UNION ALL SELECT 3).
    QStringList filas{"SELECT 1 AS " + columna};
    for (int n = 2; n <= hasta; ++n)
        filas << "SELECT " + QString::number(n);
    return "(" + filas.join(" UNION ALL ") + ")";
}

// Text `n` (taken modulo the list's size) of a list, as an SQL expression.
QString texto(const QString& lista, const QString& n)
{
    // `lista` is an SQL expression too: a quoted literal such as 'apellido', or a column that
    // holds a list's name. With the 54 surnames, number 100 gives entry 46, D'ANGELO. A negative
    // number would find no entry and give NULL, but azar() does not produce one.
    return QStringLiteral("(SELECT texto FROM gen_texto WHERE lista = %1 AND n = (%2) %"
                          " (SELECT count(*) FROM gen_texto WHERE lista = %1))")
        .arg(lista, n);
}

// The order of the statements matters: TUTOR copies the address and the surname from ALUMNO, and
// the inscription ids continue from what INSCRIPCIONES holds before this school's rows go in.
void generarEscuela(db::Database& base, const Escuela& e, const OpcionesGenerador& o)
{
    // One map serves all the statements, each naming just the keys it needs. Even with the largest
    // quint32 seed, the product in azar() is about 1.4 * 10^18, which still fits SQLite's 64-bit
    // integers.
    const QVariantMap p{{"semilla", qint64(o.semilla)}, {"clave", e.clave},        {"anio", o.anio},
                        {"alumnos", e.alumnos},         {"secciones", e.secciones}, {"escuela", e.indice},
                        {"nombre", e.nombre}};
    const auto ejecutar = [&](const QString& sql) { base.execute(sql, p); };

    // The key is cut by position, so it must have ten characters: 1002PP0015 gives DEPEND 1, DTO
    // 002 and NRO_EST 0015.
    ejecutar("INSERT INTO \"MAESTRO ESTABLECIMIENTOS\" (CLAVE, DEPEND, DTO, ORGANIZA, RAMA, NRO_EST, NOMBRE, CALLE,"
             " NRO, CP, DESC_LOC) VALUES (:clave, substr(:clave, 1, 1), substr(:clave, 2, 3), 'PP', 'P',"
             " substr(:clave, 7, 4), :nombre, 'BELGRANO', '1250', '8170', 'ADOLFO GONZALES CHAVES')");

    // Sections k = 0..S-1 of each of the three years, with the same id every year: 1º to 6º año
    // by k mod 6, letters A to Q, morning shift first.
    ejecutar("WITH RECURSIVE k(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM k WHERE k + 1 < :secciones),"
             " a(anio) AS (VALUES (:anio - 2), (:anio - 1), (:anio))"
             " INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, CODCICLO,"
             " CT_TURNO, CT_SECCION, CT_TIPO_SE, CT_MODAL, COD_TERMINALIDAD, COD_LUGAR, ID_MULTIPLE)"
             " SELECT :escuela * 1000 + k + 1, anio, :clave, 1, 6, k % 6 + 1, 0,"
             " substr('MTV', (k / 102) % 3 + 1, 1), char(65 + (k / 6) % 17), 'I', 0, 0, 1, 0 FROM a, k");

    // The students: tipo 'A' in a section of the working year (k), 'E' graduated from 6º año
    // last year, 'T' waiting with a temporary inscription.
    base.execute("DROP TABLE IF EXISTS temp.gen_alumno");
    // With 5000 students, rows 1 to 5000 are 'A', 5001 to 5833 'E' and 5834 to 5883 'T'. Students
    // are dealt to the sections in turn, and k % 6 + 1 is the year of study, so graduates get a k
    // that leaves remainder 5. The flags are 0 or 1 and are used later as numbers in sums.
    // Relocation needs 12 sections, because below that some year of study would have no second
    // section to come from.
    ejecutar("CREATE TEMP TABLE gen_alumno AS"
             " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
             "  WHERE i < :alumnos + :alumnos / 6 + max(1, :alumnos / 100)),"
             " t AS (SELECT i, CASE WHEN i <= :alumnos THEN 'A' WHEN i <= :alumnos + :alumnos / 6 THEN 'E'"
             "  ELSE 'T' END AS tipo FROM n)"
             " SELECT i, tipo, CAST(40000000 + :escuela * 1000000 + i * 3 AS TEXT) AS nro,"
             "  iif(" + azar("i", 1) + " % 2, 'F', 'M') AS sexo,"
             "  CASE tipo WHEN 'A' THEN (i - 1) % :secciones"
             "   WHEN 'E' THEN 6 * ((i - :alumnos) % max(1, :secciones / 6)) + 5 ELSE 0 END AS k,"
             "  " + azar("i", 2) + " % 25 = 0 AS repite,"
             "  " + azar("i", 3) + " % 30 = 0 AS pase,"
             "  " + azar("i", 4) + " % 33 = 0 AS baja,"
             "  " + azar("i", 5) + " % 33 = 1 AND :secciones >= 12 AS reubica"
             " FROM t");
    // The birth year follows the year of study: for 2024 and k = 8, in 3º año, it is 2024 - 6 - 2
    // = 2016, plus 0 to 364 days. Graduates are one year older than this year's 6º año. One
    // student in five gets a second name from the same list.
    ejecutar("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO, FECHA_NAC, NACIONALIDAD, LUGAR_NAC,"
             " DOMI1_CALLE, DOMI1_NRO, TELEFONO1, COD_POSTAL, LOCALIDAD, CANT_HNOS)"
             " SELECT 'DNI', nro, " + texto("'apellido'", azar("i", 6)) + ", " +
             texto("sexo", azar("i", 7)) + " || iif(" + azar("i", 8) + " % 5 = 0, ' ' || " +
             texto("sexo", azar("i", 9)) + ", ''), sexo,"
             " date(printf('%04d-01-01', :anio - 6 - iif(tipo = 'T', 0, k % 6 + iif(tipo = 'E', 1, 0))),"
             "  '+' || (" + azar("i", 10) + " % 365) || ' days'),"
             " 'ARGENTINA', 'ADOLFO GONZALES CHAVES', " + texto("'calle'", azar("i", 11)) + ","
             " CAST(" + azar("i", 12) + " % 3000 + 1 AS TEXT), '2983-' || (" + azar("i", 13) + " % 900000 + 100000),"
             " '8170', 'ADOLFO GONZALES CHAVES', " + azar("i", 14) + " % 4 FROM gen_alumno");
    ejecutar("INSERT INTO DOCUMENTACION_ALUM (TIPO_DOC, NRO_DOC, CLAVE, CONST_ESTUDIO, FOTOC_CONST_ESTUDIO, FOTOC_DNI,"
             " ACTUAL_DNI, FOTC_PART_NAC, CONST_DOC, CONST_DOMIC, LEGAJO, IDPROCEDENCIA)"
             " SELECT 'DNI', nro, :clave, 1, 1, 1, " + azar("i", 15) + " % 2, 1, 1, " + azar("i", 16) + " % 2,"
             " i, 1 FROM gen_alumno WHERE tipo <> 'T'");
    // The multiplier 7 is larger than the number of items, so no two pairs of student and item
    // share a row number and each gets its own draw.
    ejecutar("INSERT INTO OTROS_DATOS_ALUM (TIPO_DOC, NRO_DOC, DATO, VALOR)"
             " SELECT 'DNI', nro, d.dato, " + azar("i * 7 + d.dato", 17) + " % 6 + 1"
             " FROM gen_alumno, " + numeros("dato", 3) + " d WHERE tipo = 'A'");
    // Salt 18 is repeated on purpose in the three columns: the same draw decides all of them, so a
    // membership number appears only with a health insurer. Two students in three have one.
    ejecutar("INSERT INTO SALUD_ALUM (TIPO_DOC, NRO_DOC, TIENEOS, OBRA_SOCIAL, NRO_AFILIADO)"
             " SELECT 'DNI', nro, iif(" + azar("i", 18) + " % 3, 1, 0), iif(" + azar("i", 18) +
             " % 3, 'IOMA', NULL), iif(" + azar("i", 18) + " % 3, CAST(" + azar("i", 19) + " AS TEXT), NULL)"
             " FROM gen_alumno WHERE tipo = 'A'");
    // Items 1 to 3, apart from the items 9 and 10 written next.
    ejecutar("INSERT INTO FICHA_SALUD_ALUM (TIPO_DOC, NRO_DOC, DATO, VALOR)"
             " SELECT 'DNI', nro, d.dato, CAST(" + azar("i * 5 + d.dato", 20) + " % 3 AS TEXT)"
             " FROM gen_alumno, " + numeros("dato", 3) + " d WHERE tipo = 'A'");
    // Height (item 9, cm) and weight (item 10, kg) measured in March, for nine students of ten:
    // listing A reads them for its nutrition data.
    ejecutar("INSERT INTO FICHA_SALUD_ALUM (TIPO_DOC, NRO_DOC, DATO, VALOR, FECHA)"
             " SELECT 'DNI', nro, d.dato + 8, CAST(iif(d.dato = 1, 105 + " + azar("i", 40) + " % 60, 16 + " +
             azar("i", 41) + " % 45) AS TEXT), :anio || '-03-15'"
             " FROM gen_alumno, " + numeros("dato", 2) + " d WHERE tipo = 'A' AND " + azar("i", 42) + " % 10 <> 0");

    // Mother always, father for three students of five.
    ejecutar("INSERT INTO TUTOR (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE, NACIONALIDAD, ID_NIVEL_INSTRUC, VIVE_CON,"
             " DOMI_CALLE, DOMI_NRO, TELEFONO, COD_POSTAL, LOCALIDAD)"
             " SELECT 'DNI', CAST(20000000 + :escuela * 1000000 + g.i * 3 + p.parentesco AS TEXT),"
             " iif(p.parentesco = 1, A.APELLIDOS, " + texto("'apellido'", azar("g.i", 21)) + "),"
             " " + texto("iif(p.parentesco = 1, 'M', 'F')", azar("g.i", 22)) + ", 'ARGENTINA', " +
             azar("g.i", 23) + " % 6 + 1, 1, A.DOMI1_CALLE, A.DOMI1_NRO, A.TELEFONO1, A.COD_POSTAL, A.LOCALIDAD"
             " FROM gen_alumno g INNER JOIN ALUMNO A ON A.TIPO_DOC = 'DNI' AND A.NRO_DOC = g.nro,"
             " " + numeros("parentesco", 2) + " p"
             " WHERE p.parentesco = 2 OR " + azar("g.i", 24) + " % 5 < 3");
    // The document formula, salt 24 and the condition must stay equal to those of the TUTOR
    // insert, or links would point to tutors that do not exist. In school 1, student 10 has the
    // father 21000031, if any, and the mother 21000032.
    ejecutar("INSERT INTO TUTOR_ALUMNO (TIPO_DOC_ALU, NRO_DOC_ALU, TIPO_DOC_TUT, NRO_DOC_TUT, ID_PARENTESCO)"
             " SELECT 'DNI', g.nro, 'DNI', CAST(20000000 + :escuela * 1000000 + g.i * 3 + p.parentesco AS TEXT),"
             " p.parentesco FROM gen_alumno g, " + numeros("parentesco", 2) + " p"
             " WHERE p.parentesco = 2 OR " + azar("g.i", 24) + " % 5 < 3");

    // Inscriptions, one row each: year, section, dates, entry state and, when the year closed
    // or the student left, the state that followed. Ids follow year, then student.
    base.execute("DROP TABLE IF EXISTS temp.gen_insc");
    // Going back one year of study is k - 1, within the same group of six sections. A student now
    // at k = 8 was at 7 last year and 6 the year before; one who repeats was at 8 and 7. The
    // conditions on k % 6 stop the walk at 1º año, since k = 6 would otherwise step back to 5, a
    // 6º año. The ids are fixed here, in a table, because the inserts below all need the same ones
    // and the maximum they start from changes once INSCRIPCIONES is filled.
    ejecutar("CREATE TEMP TABLE gen_insc AS WITH h AS ("
             // two years ago: those now in 3º año or above, or in 2º año repeating
             " SELECT i, nro, :anio - 2 AS anio, k - 2 + repite AS k, 0 AS orden, '03-01' AS desde, '12-15' AS hasta,"
             "  NULL AS tipo_baja, 51 AS entrada, 5 AS fin FROM gen_alumno"
             "  WHERE tipo = 'A' AND NOT pase AND k % 6 >= 2 - repite"
             " UNION ALL SELECT i, nro, :anio - 2, k - 1, 0, '03-01', '12-15', NULL, 51, 5 FROM gen_alumno WHERE tipo = 'E'"
             // last year
             " UNION ALL SELECT i, nro, :anio - 1, k - 1 + repite, 0, '03-01', '12-15', NULL,"
             "  iif(k % 6 >= 2 - repite, 55, 51), iif(repite, 9, 5) FROM gen_alumno"
             "  WHERE tipo = 'A' AND NOT pase AND k % 6 >= 1 - repite"
             " UNION ALL SELECT i, nro, :anio - 1, k, 0, '03-01', '12-15', NULL, 55, 4 FROM gen_alumno WHERE tipo = 'E'"
             // this year: a relocated student first sat in a section of the same year of study
             " UNION ALL SELECT i, nro, :anio, iif(k + 6 < :secciones, k + 6, k - 6), 0, '03-01', '05-10', 'REUBICA',"
             "  51, 97 FROM gen_alumno WHERE tipo = 'A' AND reubica AND NOT baja"
             " UNION ALL SELECT i, nro, :anio, k, 1, iif(reubica AND NOT baja, '05-10', '03-01'),"
             "  iif(baja, '06-15', NULL), iif(baja, 'ABANDONO', NULL),"
             "  CASE WHEN pase THEN 54 WHEN repite THEN 59 WHEN k % 6 = 0 THEN 51 ELSE 55 END, iif(baja, 98, NULL)"
             "  FROM gen_alumno WHERE tipo = 'A')"
             " SELECT (SELECT coalesce(max(ID_INSCRIPCION), 0) FROM INSCRIPCIONES)"
             "  + row_number() OVER (ORDER BY anio, i, orden) AS id, h.*,"
             "  k % 6 + 1 AS anio_es FROM h");
    // The section id repeats the formula used for SECCIONES, so k = 8 in school 1 is section 1009.
    // A NULL `hasta` leaves the inscription open.
    ejecutar("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION, FECHA_DESDE,"
             " FECHA_HASTA, HNOS_EN_ESC, TIPO_BAJA, MOTIVO, FECHA_BAJA)"
             " SELECT id, 'DNI', nro, anio, :clave, :escuela * 1000 + k + 1, anio || '-' || desde,"
             " iif(hasta IS NULL, NULL, anio || '-' || hasta), " + azar("i", 25) + " % 3,"
             " tipo_baja, iif(tipo_baja = 'ABANDONO', 'CAMBIO DE DOMICILIO', NULL),"
             " iif(tipo_baja IS NULL, NULL, anio || '-' || hasta) FROM gen_insc ORDER BY id");
    // The entry state, closed by the next one when there is one; then that one, open.
    ejecutar("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE, FECHA_ESTADO_HASTA)"
             " SELECT id, entrada, anio || '-' || desde, iif(fin IS NULL, NULL, anio || '-' || hasta)"
             " FROM gen_insc ORDER BY id");
    // The second state starts on the day the first one ends: a withdrawal in 2024 closes the entry
    // state on 2024-06-15 and opens the next that day. gen_insc sets `fin` and `hasta` together; a
    // `fin` without `hasta` would give a NULL date here.
    ejecutar("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE)"
             " SELECT id, fin, anio || '-' || hasta FROM gen_insc WHERE fin IS NOT NULL ORDER BY id");

    // Food service for a third of this year's open inscriptions.
    ejecutar("INSERT INTO ALUMNO_SAE (CODIGO, IDINSCRIPCION)"
             " SELECT 1 + " + azar("i", 26) + " % 2, id FROM gen_insc"
             " WHERE anio = :anio AND hasta IS NULL AND " + azar("i", 27) + " % 3 = 0");
    // Grades of the three reports last year and two so far, per area of the year of study.
    ejecutar("INSERT INTO CALIFICACIONES (ID_INSCRIPCION, ID_AREA, ID_MOMENTO, NOTA, INASISTENCIAS)"
             " SELECT g.id, a.ID_AREA, m.m, CAST(4 + " + azar("g.id * 31 + a.ID_AREA * 7 + m.m", 28) + " % 7 AS TEXT),"
             " NULL FROM gen_insc g"
             " INNER JOIN AREAS_NIVEL a ON a.CT_TIPO_ED = 1 AND a.CT_NIVEL = 6 AND a.CT_ANO_ES = g.anio_es,"
             " " + numeros("m", 3) + " m"
             " WHERE g.anio >= :anio - 1 AND (g.anio < :anio OR m.m <= 2) AND g.tipo_baja IS NULL");
    // The first inscription of a relocated student carries a tipo_baja and is left out, so
    // absences are written once for the year, on the section where the student stayed. Withdrawn
    // students get none in the working year.
    ejecutar("INSERT INTO INASISTENCIAS (ID_INSCRIPCION, ID_MOMENTO, INASISTENCIAS)"
             " SELECT g.id, m.m, " + azar("g.id * 3 + m.m", 29) + " % 12 FROM gen_insc g,"
             " " + numeros("m", 3) + " m"
             " WHERE g.anio >= :anio - 1 AND (g.anio < :anio OR m.m <= 2) AND g.tipo_baja IS NULL");
    // The third term of the working year stays NULL, in step with the two reports written so far.
    ejecutar("INSERT INTO DIAS_HABILES_EGB (CLAVE, ANIO_LECTIVO, DIAS_HAB_TRIM_1, DIAS_HAB_TRIM_2, DIAS_HAB_TRIM_3)"
             " VALUES (:clave, :anio - 1, 62, 60, 58), (:clave, :anio, 61, 59, NULL)");
    // Waiting for a section of the year of study of their age.
    ejecutar("INSERT INTO INSCRIPCIONES_TRANSITORIAS (TIPO_DOC, NRO_DOC, CLAVE, ANIO_LECTIVO, CT_TIPO_ED, CT_NIVEL,"
             " CT_TURNO, CT_MODAL, COD_TERMINALIDAD, CT_ANO_ES, CODCICLO, FECHA_DESDE, HNOS_EN_ESC)"
             " SELECT 'DNI', nro, :clave, :anio, 1, 6, 'M', -1, -1, 1 + " + azar("i", 30) + " % 6, -1,"
             " :anio || '-02-20', 0 FROM gen_alumno WHERE tipo = 'T'");
}

}  // namespace

void generarEscuelas(db::Database& base, const OpcionesGenerador& opciones)
{
    // At least six students, so that each year of study has one even in the smallest run.
    const int pequenias = qMax(6, opciones.alumnos / 10);
    QList<Escuela> escuelas{
        {1, kClaveEscuelaGrande, "ESCUELA PRIMARIA N° 15 \"BERNARDINO RIVADAVIA\"", opciones.alumnos,
         kSeccionesEscuelaGrande},
        {2, "1002PP0016", "ESCUELA PRIMARIA N° 16 PEÑA", pequenias, 12},
        {3, "1002PP0017", "ESCUELA PRIMARIA N° 17 D'ANGELO", pequenias, 12},
    };
    // The first large school is already in the list, so the count starts at 2. Indexes 2 and 3
    // belong to the small schools, hence n + 2: the second large school has index 4 and key
    // 1002PP0102, with the number padded to four digits to keep the key's length.
    for (int n = 2; n <= opciones.escuelasGrandes; ++n)
        escuelas.append({n + 2, QString("1002PP%1").arg(100 + n, 4, 10, QChar('0')),
                         QString("ESCUELA PRIMARIA N° %1").arg(100 + n), opciones.alumnos, kSeccionesEscuelaGrande});
    db::Transaction t(base);
    cargarListas(base);
    for (const Escuela& e : escuelas)
        generarEscuela(base, e, opciones);
    // gen_alumno and gen_insc are rebuilt for each school, so what remains here is the last
    // school's.
    base.execute("DROP TABLE temp.gen_texto; DROP TABLE temp.gen_alumno; DROP TABLE temp.gen_insc");
    // Just one user is created, tied to the first large school whatever the number of schools, and
    // the password is stored hashed.
    base.execute("INSERT INTO USUARIOS (USUARIO, PRIVILEGIO, PSW, CLAVE) VALUES (?, 1, ?, ?)",
                 {kUsuarioEscuelaGrande, db::hashPassword(kContrasenaEscuelaGrande), kClaveEscuelaGrande});
    t.commit();
}
