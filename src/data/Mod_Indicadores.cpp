/*
 * Computes a school's yearly indicators and writes them as ordered lines into INDICADORES.
 * generarIndicadores wraps a run in one transaction: iniciarIndicadores resets the shared state
 * and prepares the previous year's states, the caller's callback picks the calculations, and
 * finalizarIndicadores drops the work tables. The calculations take school, year and next place
 * from that state, so they make sense only after iniciarIndicadores. Simple counts add one line
 * each, while the rates join a numerator and a denominator by year of study and then add a total.
 */
#include "data/Mod_Indicadores.h"

#include "data/Mdb.h"
#include "data/Mdb_TolkReportesTablas.h"
#include "data/Mod_Estado.h"
#include "data/consultasIndicadores.h"
#include "platform/db/Recordset.h"

#include <QList>
#include <algorithm>
#include <optional>
#include <utility>

namespace {

// What one run shares between the calculations. iniciarIndicadores replaces it whole, which also
// clears the two cached results.
struct EstadoIndicadores {
    QString clave;
    short anio = 0;
    // Place of the last line written, stored in INDICADORES.orden; the next simple line takes the
    // one after it.
    int orden = 0;
    // Read once per computation: nothing the computation writes changes them.
    std::optional<int> activos;
    std::optional<QList<std::pair<QVariant, int>>> tutoresPorNivel;  // highest level, tutors
};

// One instance for the whole process, so two runs cannot overlap: the second would change the
// school, year and place under the first.
EstadoIndicadores& estado()
{
    static EstadoIndicadores e;
    return e;
}

// Dropped when a run ends. A branch need not make them all, since borrarTablasTrabajo passes over
// a name that is not there.
const QStringList kTablasTrabajo = {
    QStringLiteral("IND_UltimoEstadoAlumno"),   QStringLiteral("IND_PROMOVIDOS"),
    QStringLiteral("IND_REINSCRIPTOS"),         QStringLiteral("IND_REPITENTES"),
    QStringLiteral("IND_BAJASANUAL"),           QStringLiteral("IND_INSCINICIALACTIVAS"),
    QStringLiteral("IND_INSCRIPCIONESACTIVAS"), QStringLiteral("IND_ACTIVOSCENSAL"),
    QStringLiteral("IND_CENSALINTERANUAL"),
};

// The inscriptions the counts read: of the school and year, without withdrawal.
const QString kContadas = QStringLiteral(
    " WHERE INSCRIPCIONES.CLAVE = ? AND INSCRIPCIONES.ANIO_LECTIVO = ? AND INSCRIPCIONES.FECHA_BAJA IS NULL");
// For a count that joins the student by his document, which only inscriptions with one can: the
// school's year is then read in the order of its documents (idxInscripcionesDocumentos), so each
// student's rows are found next to the ones before and a large school costs what its size does.
const QString kEnOrdenDeDocumentos =
    QStringLiteral(" AND INSCRIPCIONES.TIPO_DOC || INSCRIPCIONES.NRO_DOC IS NOT NULL");

// Values for the two placeholders of kContadas, in its order: key, then year.
db::Params escuela()
{
    return {estado().clave, estado().anio};
}

// The school's two values are bound first, so a placeholder that takes one of `params` must stand
// after kContadas in the text. A null result reads as 0.
int contar(const QString& sql, db::Params params = {})
{
    db::Params todos = escuela();
    todos.positional += params.positional;
    return baseDatos().scalar(sql, todos).toInt();
}

// Shared denominator of several percentages, counted at the first request and kept until
// iniciarIndicadores clears it.
int alumnosActivos()
{
    EstadoIndicadores& e = estado();
    if (!e.activos)
        e.activos = contarAlumnosActivos(e.clave, e.anio);
    return *e.activos;
}

// A total of 0 or less gives 0 instead of a division by zero. The cast comes before the division,
// so 1 of 8 gives 12.5 and not 0.
double porcentaje(int cuenta, int total)
{
    return total > 0 ? static_cast<double>(cuenta) / total * 100.0 : 0.0;
}

// A single line takes the next place.
void lineaSimple(const QString& indicador, double valor, int total1, int total2)
{
    ++estado().orden;
    agregarIndicador(indicador, valor, QString(), total1, total2);
}

// agregarIndicador reads the place from the state, so the counter is moved there and stays there.
// Callers that jump around must set it again afterwards.
void lineaEn(int orden, const QString& indicador, double valor, int total1, int total2)
{
    estado().orden = orden;
    agregarIndicador(indicador, valor, QString(), total1, total2);
}

// For the year 2024 this gives " (2023/2024)", leading space included.
QString periodo()
{
    return QStringLiteral(" (%1/%2)").arg(estado().anio - 1).arg(estado().anio);
}

// One year of study of a rate, with its counts summed over the rows of that year.
struct FilaTasa {
    int anio = 0;
    int numerador = 0;
    int denominador = 0;
};

// A rate per year of study from two work tables (CUENTA, ANIO): the years present in both, in
// ascending order, then those only in the denominator, with value and numerator 0; then the
// total line at the base, when the denominators add up to more than 0.
void tasaPorAnio(const QString& numerador, const QString& denominador, const std::function<QString(int)>& rotulo,
                 const QString& rotuloTotal)
{
    QList<FilaTasa> ambas;
    QList<FilaTasa> soloDenominador;
    // The denominator table drives the query, so a year found only in the numerator gives no line
    // and adds nothing to the total.
    for (db::Recordset filas = baseDatos().openRecordset(
             "SELECT d.ANIO AS ANIO, SUM(d.CUENTA) AS DEN, (SELECT SUM(n.CUENTA) FROM " + numerador +
             " n WHERE n.ANIO = d.ANIO) AS NUM FROM " + denominador + " d GROUP BY d.ANIO ORDER BY d.ANIO");
         !filas.eof(); filas.moveNext()) {
        // Null means that the year has no numerator sum, which is kept apart from a sum of 0.
        const QVariant num = filas.value("NUM");
        FilaTasa fila{filas.value("ANIO").toInt(), num.toInt(), filas.value("DEN").toInt()};
        (num.isNull() ? soloDenominador : ambas) << fila;
    }
    // The total owns `base` and each year the place `base` + year. With the counter at 5 and years
    // 1 to 6, the total goes to 6, the years to 7 through 12, and the next simple line to 13.
    const int base = estado().orden + 1;
    int mayor = base;
    int sumaNumerador = 0;
    int sumaDenominador = 0;
    for (const FilaTasa& f : ambas) {
        lineaEn(base + f.anio, rotulo(f.anio), porcentaje(f.numerador, f.denominador), f.numerador, f.denominador);
        mayor = std::max(mayor, base + f.anio);
        sumaNumerador += f.numerador;
        sumaDenominador += f.denominador;
    }
    for (const FilaTasa& f : soloDenominador) {
        lineaEn(base + f.anio, rotulo(f.anio), 0.0, 0, f.denominador);
        mayor = std::max(mayor, base + f.anio);
        sumaDenominador += f.denominador;
    }
    if (sumaDenominador <= 0)
        return;
    // Weighted by size, not a mean of the yearly rates: 10 of 100 and 10 of 20 give 20 of 120,
    // about 16.7.
    lineaEn(base, rotuloTotal, porcentaje(sumaNumerador, sumaDenominador), sumaNumerador, sumaDenominador);
    // Writing the total moved the counter back to `base`; without this the next lines would reuse
    // the places of the years.
    estado().orden = mayor;
}

// With "Tasa de repitencia", year 3 and a run for 2024: "Tasa de repitencia, año de estudio 3
// (2023/2024)".
QString rotuloAnio(const QString& inicio, int anio)
{
    return inicio + ", año de estudio " + QString::number(anio) + periodo();
}

}  // namespace

// Must come before any calculation. It removes the lines of the former run, whatever their school,
// so INDICADORES holds one run at a time.
void iniciarIndicadores(const QString& clave, short anio)
{
    estado() = {clave, anio, 0, {}, {}};
    reutilizarTablasIndicadores(true);
    db::Database& base = baseDatos();
    base.execute(QStringLiteral("DELETE FROM INDICADORES"));
    // States are those of the previous year's inscriptions: a run for 2024 loads 2023. They are
    // copied because UltimoEstadoAlumno is emptied by each later rebuild, while the copy lasts for
    // the run.
    calcularUltimosEstados(clave, static_cast<short>(anio - 1));
    // A copy left from before would still hold the name that makeTable needs.
    borrarTablasTrabajo({QStringLiteral("IND_UltimoEstadoAlumno")});
    base.makeTable(QStringLiteral("IND_UltimoEstadoAlumno"), QStringLiteral("SELECT * FROM UltimoEstadoAlumno"));
    // Every count joins the copy by inscription: without the index each one scans it per row.
    base.execute(QStringLiteral("CREATE INDEX \"idxIndUltimoEstadoInscripcion\" ON \"IND_UltimoEstadoAlumno\" (\"ID_INSCRIPCION\")"));
}

// Writes at the current place without advancing it, so a direct call shares the place of the last
// line. lineaSimple and lineaEn set the place first.
void agregarIndicador(const QString& indicador, double valor, const QString& comentario, int total1, int total2)
{
    baseDatos().execute(
        QStringLiteral("INSERT INTO INDICADORES (indicador, valor, comentario, total1, total2, orden)"
                       " VALUES (?, ?, ?, ?, ?, ?)"),
        {indicador, valor, comentario, total1, total2, estado().orden});
}

// INDICADORES is not among the dropped tables: its lines are the result and outlive the run.
void finalizarIndicadores()
{
    reutilizarTablasIndicadores(false);
    borrarTablasTrabajo(kTablasTrabajo);
}

// The callback runs between start and end and its text is handed back as the comment. If any step
// throws, the rollback also restores the INDICADORES lines deleted at the start, and the reuse
// switch is turned off here because finalizarIndicadores may not have been reached.
QString generarIndicadores(const QString& clave, short anio,
                           const std::function<QString(const QString&, short)>& indicadoresRama)
{
    db::Transaction transaccion(baseDatos());
    QString comentario;
    try {
        iniciarIndicadores(clave, anio);
        comentario = indicadoresRama(clave, anio);
        finalizarIndicadores();
    } catch (...) {
        reutilizarTablasIndicadores(false);  // the rollback takes the tables made
        throw;
    }
    transaccion.commit();
    return comentario;
}

// Change against the previous year: 110 after 100 gives 10. An enrolment that falls to 0 gives
// -100, one that starts from 0 gives 100, and with none in either year no line is written and no
// place is used.
void calcularVariacionMatricula(CondicionConteo condicion)
{
    const EstadoIndicadores& e = estado();
    const int actual = contarMatriculaCensal(e.clave, e.anio, condicion);
    const int anterior = contarMatriculaCensal(e.clave, static_cast<short>(e.anio - 1), condicion);
    if (actual <= 0 && anterior <= 0)
        return;
    double valor = 100.0;
    if (actual <= 0)
        valor = -100.0;
    else if (anterior > 0)
        valor = static_cast<double>(actual - anterior) / anterior * 100.0;
    lineaSimple(QStringLiteral("Tasa de variación de matrícula") + periodo(), valor, actual, anterior);
}

void calcularPorcentajeExtranjeros()
{
    const int activos = alumnosActivos();
    if (activos <= 0)
        return;
    // A student with a null nationality fails the NOT LIKE test, so he is not counted as foreign
    // but still weighs in the denominator.
    const int extranjeros =
        contar("SELECT COUNT(*) FROM INSCRIPCIONES INNER JOIN ALUMNO ON INSCRIPCIONES.TIPO_DOC = ALUMNO.TIPO_DOC"
               " AND INSCRIPCIONES.NRO_DOC = ALUMNO.NRO_DOC" +
               kContadas + kEnOrdenDeDocumentos + " AND ALUMNO.NACIONALIDAD NOT LIKE 'ARGENT%'");
    lineaSimple(QStringLiteral("Porcentaje de alumnos extranjeros"), porcentaje(extranjeros, activos), extranjeros,
                activos);
}

namespace {

// The value is the count itself, not a percentage, and total2 stays 0. `codigos` is glued to the
// WHERE clause, so it is either empty or begins with " AND".
void raciones(const QString& rotulo, const QString& codigos)
{
    const int cuenta = contar("SELECT COUNT(*) FROM INSCRIPCIONES INNER JOIN ALUMNO_SAE ON"
                              " INSCRIPCIONES.ID_INSCRIPCION = ALUMNO_SAE.IDINSCRIPCION" +
                              kContadas + codigos);
    lineaSimple(rotulo, cuenta, cuenta, 0);
}

}  // namespace

void calcularRacionesSae()
{
    // Without a filter, food-service rows of every CODIGO count.
    raciones(QStringLiteral("Raciones de SAE"), QString());
}

void calcularRacionesCopaLeche()
{
    raciones(QStringLiteral("Raciones de copa de leche"), QStringLiteral(" AND ALUMNO_SAE.CODIGO IN (2, 3, 5, 6)"));
}

void calcularRelacionTurnos()
{
    // Each comparison yields 1 or 0, so its sum is a count; COALESCE covers a school without rows,
    // where SUM gives null.
    db::Recordset fila = baseDatos().openRecordset(
        "SELECT COALESCE(SUM(SECCIONES.CT_TURNO = 'T'), 0), COALESCE(SUM(SECCIONES.CT_TURNO = 'M'), 0)"
        " FROM INSCRIPCIONES INNER JOIN SECCIONES ON INSCRIPCIONES.CLAVE = SECCIONES.CLAVE"
        " AND INSCRIPCIONES.ANIO_LECTIVO = SECCIONES.ANIO_LECTIVO AND INSCRIPCIONES.ID_SECCION = SECCIONES.ID_SECCION" +
            kContadas,
        escuela());
    const int tarde = fila.value(0).toInt();
    const int manana = fila.value(1).toInt();
    // Afternoon students per 100 of the morning, so it can pass 100: 30 against 20 gives 150. With
    // no morning students it is 100 if there are afternoon ones, else 0, and the line is written
    // even then.
    double valor = 0.0;
    if (manana > 0)
        valor = porcentaje(tarde, manana);
    else if (tarde > 0)
        valor = 100.0;
    lineaSimple(QStringLiteral("Porcentaje de alumnos en turno tarde por cada 100 alumnos en turno mañana "), valor,
                tarde, manana);
}

void calcularHacinamiento()
{
    const int activos = alumnosActivos();
    if (activos <= 0)
        return;
    // Counted by the engine: the stored query gives a row per inscription that answered.
    db::Database& base = baseDatos();
    // The stored text becomes a subquery, where a final semicolon would be a syntax error.
    // Trimming first makes sure that it is the last character. The line break before the
    // parenthesis keeps a trailing SQL comment from swallowing it.
    QString respuestas = base.queryDefSql(QStringLiteral("indicadores_hacinamiento")).trimmed();
    if (respuestas.endsWith(';'))
        respuestas.chop(1);
    // Every row it gives joined the student's answers by his document: read in their order.
    db::Recordset fila = base.openRecordset(
        "SELECT COALESCE(SUM(hacinamiento > 3), 0), COUNT(*) FROM (" + respuestas +
            "\n) WHERE TIPO_DOC || NRO_DOC IS NOT NULL",
        db::Params(QVariantMap{{"clave", estado().clave}, {"anio", estado().anio}}));
    const int hacinados = fila.value(0).toInt();
    const int noHacinados = fila.value(1).toInt() - hacinados;
    // The three groups add up to the active students. With 200 active, 150 rows and 30 of them
    // above 3, the lines say 30, 120 and 50, that is 15, 60 and 25 percent.
    const int sinRespuesta = activos - hacinados - noHacinados;
    lineaSimple(QStringLiteral("Porcentaje de alumnos hacinados"), porcentaje(hacinados, activos), hacinados,
                activos);
    lineaSimple(QStringLiteral("Porcentaje de alumnos no hacinados"), porcentaje(noHacinados, activos), noHacinados,
                activos);
    lineaSimple(QStringLiteral("Porcentaje de alumnos que no contesta sobre hacinamiento"),
                porcentaje(sinRespuesta, activos), sinRespuesta, activos);
}

namespace {

// The school's tutors (of inscriptions without withdrawal) by the level each has: one query for
// the four lines that read it. The tutors' keys are gathered first, in order, and each tutor is
// then read once.
const QList<std::pair<QVariant, int>>& tutoresPorNivel()
{
    EstadoIndicadores& e = estado();
    // An empty list counts as read too: the optional tells it from a query not yet made.
    if (e.tutoresPorNivel)
        return *e.tutoresPorNivel;
    QList<std::pair<QVariant, int>> niveles;
    for (db::Recordset filas = baseDatos().openRecordset(
             "SELECT TUTOR.ID_NIVEL_INSTRUC, COUNT(*) FROM (SELECT TUTOR_ALUMNO.TIPO_DOC_TUT, TUTOR_ALUMNO.NRO_DOC_TUT"
             " FROM INSCRIPCIONES INNER JOIN TUTOR_ALUMNO ON TUTOR_ALUMNO.TIPO_DOC_ALU = INSCRIPCIONES.TIPO_DOC"
             " AND TUTOR_ALUMNO.NRO_DOC_ALU = INSCRIPCIONES.NRO_DOC" +
                 kContadas + kEnOrdenDeDocumentos +
                 " GROUP BY TUTOR_ALUMNO.TIPO_DOC_TUT, TUTOR_ALUMNO.NRO_DOC_TUT) AS T INNER JOIN TUTOR ON"
                 " TUTOR.TIPO_DOC = T.TIPO_DOC_TUT AND TUTOR.NRO_DOC = T.NRO_DOC_TUT GROUP BY TUTOR.ID_NIVEL_INSTRUC",
             escuela());
         !filas.eof(); filas.moveNext())
        niveles.append({filas.value(0), filas.value(1).toInt()});
    // Tutors without a row in TUTOR fall out of the join, so they count neither in a level nor in
    // the total.
    e.tutoresPorNivel = niveles;
    return *e.tutoresPorNivel;
}

// The level may come as a number or as numeric text. A null is refused explicitly, since it
// converts to 0 and could pass for level 0.
bool esNivel(const QVariant& nivel, int buscado)
{
    bool numero = false;
    const double valor = nivel.toDouble(&numero);
    return !nivel.isNull() && numero && valor == buscado;
}

}  // namespace

// Share of tutors whose level is one of up to four; -1 marks an unused slot. With 10 tutors at
// level 1, 30 at level 2 and 10 without a level, asking for 2 alone gives 30 of 50, or 60.
void calcularNivelInstruccionTutores(const QString& rotulo, int nivel1, int nivel2, int nivel3, int nivel4)
{
    int tutores = 0;
    int cuenta = 0;
    for (const auto& [nivel, cantidad] : tutoresPorNivel()) {
        tutores += cantidad;
        for (int buscado : {nivel1, nivel2, nivel3, nivel4})
            if (buscado != -1 && esNivel(nivel, buscado)) {
                cuenta += cantidad;
                // A level passed in two slots must not count its tutors twice.
                break;
            }
    }
    if (tutores <= 0)
        return;
    lineaSimple(rotulo, porcentaje(cuenta, tutores), cuenta, tutores);
}

void calcularLibrosHogar()
{
    // Every count in one pass: an inscription has at most one answer (item 1); none, or 0, is
    // no answer.
    db::Recordset fila = baseDatos().openRecordset(
        "SELECT COALESCE(SUM(L.VALOR > 0), 0), COALESCE(SUM(L.VALOR = 1), 0), COALESCE(SUM(L.VALOR = 2), 0),"
        " COALESCE(SUM(L.VALOR = 3), 0), COALESCE(SUM(L.VALOR = 4), 0), COALESCE(SUM(COALESCE(L.VALOR, 0) = 0), 0)"
        " FROM INSCRIPCIONES LEFT JOIN OTROS_DATOS_ALUM AS L ON L.TIPO_DOC = INSCRIPCIONES.TIPO_DOC AND"
        " L.NRO_DOC = INSCRIPCIONES.NRO_DOC AND L.DATO = 1" +
            kContadas,
        escuela());
    // Base of the four range lines: those who answered, not all the active students.
    const int conLibros = fila.value(0).toInt();
    static const char* const kRangos[] = {"entre 0 y 9", "entre 10 y 50", "entre 51 y 100", "entre 101 y más"};
    // Column n of the row counts the answers equal to n, so `valor` serves as both answer and
    // column, and the labels start one lower.
    for (int valor = 1; valor <= 4; ++valor) {
        const int cuenta = fila.value(valor).toInt();
        lineaSimple("Porcentaje de alumnos con posee " + QString::fromUtf8(kRangos[valor - 1]) + " libros en el hogar",
                    porcentaje(cuenta, conLibros), cuenta, conLibros);
    }
    const int sinRespuesta = fila.value(5).toInt();
    lineaSimple(QStringLiteral("Porcentaje de alumnos que no contesta sobre la cantidad de libros en el hogar"),
                porcentaje(sinRespuesta, alumnosActivos()), sinRespuesta, conLibros);
}

// The work tables must be filled before tasaPorAnio reads them. Labels name the previous year
// alone, unlike the other rates, which show both years.
void calcularTasaAbandonoAnual(CondicionConteo condicion)
{
    const EstadoIndicadores& e = estado();
    generarIndBajasAnual(e.clave, e.anio, condicion);
    const QString anterior = "(" + QString::number(e.anio - 1) + ")";
    tasaPorAnio(
        QStringLiteral("IND_BAJASANUAL"), QStringLiteral("IND_INSCINICIALACTIVAS"),
        [&](int anio) { return "Tasa de abandono Anual, año de estudio " + QString::number(anio) + anterior; },
        "Tasa de abandono Anual total " + anterior);
}

void calcularTasaPromocion(CondicionConteo condicion, short ultimoAnio)
{
    const EstadoIndicadores& e = estado();
    const short anterior = static_cast<short>(e.anio - 1);
    generarIndPromovidosYEgresados(e.clave, e.anio, condicion, ultimoAnio);
    // Denominator of the previous year, to match students promoted from it. The table remains for
    // the rates that follow.
    generarIndActivosCensal(e.clave, anterior, condicion);
    tasaPorAnio(
        QStringLiteral("IND_PROMOVIDOS"), QStringLiteral("IND_ACTIVOSCENSAL"),
        [](int anio) { return rotuloAnio(QStringLiteral("Tasa de promoción efectiva"), anio); },
        "Tasa de promoción efectiva, total" + periodo());
}

// Divides by IND_ACTIVOSCENSAL, which calcularTasaPromocion and calcularTasaAbandonoInteranual
// request for the previous year. There is no such request here, so keep this after one of them,
// run with the same condition.
void calcularTasaRepitencia(CondicionConteo condicion)
{
    generarIndRepitentes(estado().clave, estado().anio, condicion);
    tasaPorAnio(
        QStringLiteral("IND_REPITENTES"), QStringLiteral("IND_ACTIVOSCENSAL"),
        [](int anio) { return rotuloAnio(QStringLiteral("Tasa de repitencia"), anio); },
        "Tasa de repitencia, total" + periodo());
}

// Has the same dependence on IND_ACTIVOSCENSAL as calcularTasaRepitencia.
void calcularTasaReinscriptos(CondicionConteo condicion)
{
    generarIndReinscriptos(estado().clave, estado().anio, condicion);
    tasaPorAnio(
        QStringLiteral("IND_REINSCRIPTOS"), QStringLiteral("IND_ACTIVOSCENSAL"),
        [](int anio) { return rotuloAnio(QStringLiteral("Tasa de reinscriptos"), anio); },
        "Tasa de reinscriptos, total" + periodo());
}

void calcularTasaAbandonoInteranual(CondicionConteo condicion, short ultimoAnio)
{
    const EstadoIndicadores& e = estado();
    generarIndActivosCensal(e.clave, static_cast<short>(e.anio - 1), condicion);
    generarIndCensalInteranual(e.clave, e.anio, condicion, ultimoAnio);
    // Starts 21 places after the last line, where tasaPorAnio starts 1 after. From 40 the total
    // goes to 61 and year 3 to 64.
    const int base = estado().orden + 21;
    int mayor = base;
    int sumaAbandono = 0;
    int sumaCensal = 0;
    for (db::Recordset filas = baseDatos().openRecordset(
             QStringLiteral("SELECT * FROM IND_CENSALINTERANUAL ORDER BY ANIO"));
         !filas.eof(); filas.moveNext()) {
        const int anio = filas.value("ANIO").toInt();
        const int censal = filas.value("CENSAL").toInt();
        const int abandono = filas.value("ABANDONO").toInt();
        // Dropouts with no census figure give -100 as a mark, not a rate; with neither, the value
        // stays 0.
        double valor = 0.0;
        if (abandono > 0 && censal == 0)
            valor = -100.0;
        else if (censal > 0)
            valor = static_cast<double>(abandono) / censal * 100.0;
        lineaEn(base + anio, rotuloAnio(QStringLiteral("Tasa de abandono InterAnual"), anio), valor, abandono,
                censal);
        mayor = std::max(mayor, base + anio);
        // Dropouts of a year without census still enter the total: 10 of 100 and 5 of 0 make 15 of
        // 100.
        sumaAbandono += abandono;
        sumaCensal += censal;
    }
    if (sumaCensal <= 0)
        return;
    lineaEn(base, "Tasa de abandono Interanual, total" + periodo(), porcentaje(sumaAbandono, sumaCensal),
            sumaAbandono, sumaCensal);
    // Puts the counter back on the highest year, as the total was written below it.
    estado().orden = mayor;
}
