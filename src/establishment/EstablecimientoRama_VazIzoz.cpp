/*
 * Fills the VAZIzoz tables with one row per section and prints them through report templates. A
 * DefinicionTabla describes a table: its age bands, the levels it accepts, the count columns it
 * carries and the functions that turn a section into text columns. VazIzozDatos chooses
 * definitions by clase() and hands them to llenarTablas, which empties the tables, reads the
 * branch's section list and joins it with counts and ages per section. VazIzozImprimir works later
 * from the stored tables, so the data has to be generated before it runs. Classes with no
 * definitions here fall back to Establecimiento.
 */
#include "establishment/EstablecimientoRama.h"
#include "establishment/VazIzoz.h"

#include "core/Reporte.h"
#include "data/Mdb.h"
#include "platform/db/Sql.h"

#include <climits>
#include <functional>
#include <optional>

using M = Miembro;
using C = ClaseEstablecimiento;

namespace {

// The report folder handed to imprimirReporte; the templates in impresiones carry just a file
// name.
const QString kCarpeta = QStringLiteral("VAZIzoZ\\");

// Ages from `desde` to `hasta`, both included, counted in `columna`.
struct Banda {
    int desde;
    int hasta;
    QString columna;
};
using Bandas = QList<Banda>;

// Builds bands one year wide, where lower and upper age are equal, so unAnio(6, 17) gives twelve
// bands from total6 to total17. The column names must exist in the target table, because they go
// straight into its INSERT.
Bandas unAnio(int desde, int hasta)
{
    Bandas b;
    for (int e = desde; e <= hasta; ++e)
        b.append({e, e, "total" + QString::number(e)});
    return b;
}

// Five-year bands from `desde` to `hasta`.
Bandas quinquenios(int desde, int hasta)
{
    Bandas b;
    // A last group of fewer than five years is dropped: quinquenios(20, 49) ends with 45 to 49,
    // while an upper limit of 48 would end at 40 to 44. Callers therefore pass a limit that closes
    // a group and add the open band for older ages themselves.
    for (int e = desde; e + 4 <= hasta; e += 5)
        b.append({e, e + 4, "total" + QString::number(e) + "_" + QString::number(e + 4)});
    return b;
}

// Shared by the tables of CEC and FC, which carry the same age columns. The open ends INT_MIN and
// INT_MAX leave no age without a band: 5 goes to total0_5, 20 to total20_24 and 70 to total50_100.
// The list is built on the first call and then reused.
const Bandas& bandasCentros()
{
    static const Bandas b = Bandas{{INT_MIN, 5, "total0_5"},
                                   {6, 9, "total6_9"},
                                   {10, 12, "total10_12"},
                                   {13, 15, "total13_15"},
                                   {16, 19, "total16_19"}} +
                            quinquenios(20, 49) + Bandas{{50, INT_MAX, "total50_100"}};
    return b;
}

// Which count columns a table carries after totalAlumnos and totalVarones.
enum class Conteos { Alumnos, Repitentes, Reinscriptos };

// The values of a row that come from the section list, in the order they are written.
using Textos = QList<QPair<QString, QVariant>>;

// One target table and the recipe for its rows. llenarTablas reads it without knowing the branch,
// so what differs between branches has to be expressed here.
struct DefinicionTabla {
    QString nombre;
    // May be empty, as in tablaInicial, in which case the row carries totals and no age columns.
    Bandas bandas;
    // Each value adds to the one before: Repitentes adds two columns to the totals, and
    // Reinscriptos adds two more after those.
    Conteos conteos = Conteos::Alumnos;
    QList<int> niveles;  // empty: every section of the list
    // Must be set, since llenarTablas calls it for each row without a check; tipeados, in
    // contrast, may stay empty.
    std::function<Textos(const db::Recordset&)> textos;
    // A section whose students are not registered: its typed total and boys, or nothing.
    std::function<std::optional<QPair<int, int>>(const db::Recordset&)> tipeados;
};

// Turns a database null into an empty QString, so callers can join or compare the result without
// testing for null.
QString texto(const db::Recordset& rs, const QString& campo)
{
    const QVariant v = rs.value(campo);
    return db::isNull(v) ? QString() : v.toString();
}

// The first of the fields that the branch's list has.
QString textoDe(const db::Recordset& rs, std::initializer_list<const char*> campos)
{
    // The choice goes by which field exists in the recordset, not by its content: a field that is
    // present but null ends the search with an empty text. This lets two branches whose lists name
    // the same datum differently share one table.
    for (const char* campo : campos)
        if (rs.hasField(QString::fromLatin1(campo)))
            return texto(rs, QString::fromLatin1(campo));
    return {};
}

// A null or a text that is no number becomes 0 through QVariant::toInt. The tests on codes below
// count on it: a section without COD_terminalidad reads as 0 and takes neither of the suffix
// branches in tablaCEF.
int entero(const db::Recordset& rs, const QString& campo)
{
    return rs.value(campo).toInt();
}

// Sums a section's ages into the table's bands.
QHash<QString, int> sumarBandas(const Bandas& bandas, const QHash<int, int>& edades)
{
    // Keyed by column name, not by band, so bands that shared a column would add up in it. Ages
    // outside the bands are left out, which means the bands can sum to less than totalAlumnos.
    QHash<QString, int> sumas;
    for (auto e = edades.cbegin(); e != edades.cend(); ++e)
        for (const Banda& b : bandas)
            if (e.key() >= b.desde && e.key() <= b.hasta) {
                // Ages 20, 22 and 24 with 3, 1 and 2 students leave 6 in total20_24. Stopping at
                // the first matching band keeps an age from being counted twice if bands overlap.
                sumas[b.columna] += e.value();
                break;
            }
    return sumas;
}

// Students of each live section by age, for the branch's type of education (and a level).
QHash<qint32, QHash<int, int>> edadesPorSeccion(const QString& clave, short anio, qint32 tipoEducacion,
                                                qint32 nivel)
{
    const ConsultaSql c = consultaEdadesSecciones(clave, anio, -1, tipoEducacion, nivel);
    // Section first, then age. The count is assigned and not added, so the query has to return a
    // single row per section and age; a second one would replace the first.
    QHash<qint32, QHash<int, int>> edades;
    db::Recordset rs = baseDatos().openRecordset(c.sql, c.params);
    // A student without a birth date has no age: he counts in the totals and in no band.
    for (; !rs.eof(); rs.moveNext())
        if (!db::isNull(rs.value("edad")))
            edades[rs.value("idSeccion").toInt()][rs.value("edad").toInt()] = rs.value("CuentaDeALUMNO").toInt();
    return edades;
}

// Empties each table and writes one row per section of the list with students, in the list's
// order; answers whether the list had sections.
bool llenarTablas(EstablecimientoRama& rama, short anio, const QList<DefinicionTabla>& tablas,
                  qint32 nivelEdades = -1)
{
    // The tables are emptied before the list is looked at, so a school without sections ends with
    // empty tables and not with the rows of an earlier run.
    const QString clave = rama.Clave();
    for (const DefinicionTabla& t : tablas)
        baseDatos().execute("DELETE FROM " + validarTabla(t.nombre));
    // The list is opened once and walked again for each table, which is why the inner loop begins
    // with moveFirst.
    const ConsultaSql lista = rama.sqlSecciones(QString(), anio, false);
    db::Recordset secciones = baseDatos().openRecordset(lista.sql, lista.params);
    if (secciones.eof())
        return false;
    // Both maps are loaded in full before the loops and looked up by section, so the number of
    // these queries doesn't grow with the number of sections.
    const QHash<qint32, ConteosSeccion> conteos = conteosVazIzoz(clave, anio);
    const QHash<qint32, QHash<int, int>> edades =
        edadesPorSeccion(clave, anio, rama.tipoEducacion().toInt(), nivelEdades);
    for (const DefinicionTabla& t : tablas) {
        // The list can name a section more than once; this set holds the ones already written to
        // the current table. It starts empty for each table, because a section may belong in
        // several.
        QSet<qint32> escritas;
        for (secciones.moveFirst(); !secciones.eof(); secciones.moveNext()) {
            const qint32 id = entero(secciones, "ID_SECCION");
            // An empty niveles accepts the whole list. With levels given, a section of another
            // level is passed over here and is left to whichever definition names its level.
            if ((!t.niveles.isEmpty() && !t.niveles.contains(entero(secciones, "CT_NIVEL"))) || escritas.contains(id))
                continue;
            const ConteosSeccion c = conteos.value(id);
            int alumnos = c.alumnos;
            // The counts bring women and a total, so boys come by subtraction: 25 students with 11
            // women give 14. The repeater and re-enrolled columns further down are worked out the
            // same way.
            int varones = c.alumnos - c.mujeres;
            if (t.tipeados)
                if (const auto tipeado = t.tipeados(secciones)) {
                    // The typed numbers replace both totals, but the age bands still come from
                    // registered students, so such a row can show 30 students and zeros in its
                    // bands.
                    alumnos = tipeado->first;
                    varones = tipeado->second;
                }
            // Tested after the typed numbers are taken, so an extension with no registered
            // students is still written when its typed total is above zero. The id is recorded
            // after this test, so a skipped row doesn't block a later one of the same section.
            if (alumnos <= 0)
                continue;
            escritas.insert(id);
            // The texts go first, then totals, then bands. The order is free as far as the INSERT
            // goes, since it names its columns.
            Textos fila = t.textos(secciones);
            fila.append({"totalAlumnos", alumnos});
            fila.append({"totalVarones", varones});
            if (t.conteos != Conteos::Alumnos) {
                fila.append({"totalRepitentes", c.repitentes});
                fila.append({"totalRepitentesVarones", c.repitentes - c.repitentesMujeres});
            }
            if (t.conteos == Conteos::Reinscriptos) {
                fila.append({"totalReinscriptos", c.reinscriptos});
                fila.append({"totalReinscriptosVarones", c.reinscriptos - c.reinscriptosMujeres});
            }
            // A section with no known ages gets an empty map here, and its band columns are then
            // written as 0 and not left out.
            const QHash<QString, int> sumas = sumarBandas(t.bandas, edades.value(id));
            // A column can appear just once in an INSERT, so a band whose column is already in the
            // row is skipped.
            for (const Banda& b : t.bandas)
                if (!std::any_of(fila.cbegin(), fila.cend(), [&](const auto& f) { return f.first == b.columna; }))
                    fila.append({b.columna, sumas.value(b.columna)});
            // Names and values are filled in the same pass, which keeps the nth name beside the
            // nth positional value.
            QStringList columnas;
            db::Params valores;
            for (const auto& [columna, valor] : fila) {
                columnas << columna;
                valores.positional.append(valor);
            }
            baseDatos().execute(db::insertStatement(t.nombre, columnas), valores);
        }
    }
    // True means the list had sections, even if none had students and no row was written. The
    // Inicial case uses the answer to decide on its second table.
    return true;
}

// ---- The tables of each branch

// The level's report abbreviation, or its name when it has none.
QString abreviaturaONombre(Establecimiento& gral, const db::Recordset& rs)
{
    // Looks up the abbreviation by level alone; modalidadReporte passes level and modality
    // together.
    const QString abreviatura = gral.VazIzozBuscarAbreviatura(entero(rs, "CT_NIVEL"));
    return abreviatura.isEmpty() ? texto(rs, "nivel") : abreviatura;
}

// The modality's report abbreviation, or its name.
QString modalidadReporte(Establecimiento& gral, const db::Recordset& rs)
{
    const QString abreviatura = gral.VazIzozBuscarAbreviatura(entero(rs, "CT_NIVEL"), entero(rs, "CT_MODAL"));
    return abreviatura.isEmpty() ? texto(rs, "NOM_MODALIDAD") : abreviatura;
}

// BS and EGB share this table and differ in the level text: BS asks for the abbreviation, EGB
// writes the full name. The lambda holds gral by reference, so the definition must not outlive it;
// here it is used within the call that builds it.
DefinicionTabla tablaEGB(Establecimiento& gral, bool abreviada)
{
    return {"VAZIzoz_EGB", Bandas{{0, 5, "total5"}} + unAnio(6, 17) + Bandas{{18, INT_MAX, "total18_100"}},
            Conteos::Reinscriptos, {},
            [&gral, abreviada](const db::Recordset& rs) {
                return Textos{{"anio", texto(rs, "anio_est")},
                              {"nivel", abreviada ? abreviaturaONombre(gral, rs) : texto(rs, "nivel")},
                              {"turno", texto(rs, "ct_turno")},
                              {"seccion", texto(rs, "ct_seccion")},
                              {"tipoSeccion", texto(rs, "ct_tipo_se")}};
            },
            {}};
}

// The first band starts at 12. A student of 11 still counts in totalAlumnos but appears in no age
// column.
DefinicionTabla tablaAdultos()
{
    return {"VAZIzoz_Adultos", unAnio(12, 19) + quinquenios(20, 54) + Bandas{{55, INT_MAX, "total55_100"}},
            Conteos::Repitentes, {},
            [](const db::Recordset& rs) {
                return Textos{{"ciclo", texto(rs, "anio_est")},
                              {"nivel", texto(rs, "nivel")},
                              {"turno", texto(rs, "ct_turno")},
                              {"seccion", texto(rs, "ct_seccion")},
                              {"tipoSeccion", texto(rs, "ct_tipo_se")}};
            },
            {}};
}

// Writes caracter as the constant 2, the same value tablaCEF gives to sections that are not
// extensions.
DefinicionTabla tablaCEC()
{
    return {"VAZIzoz_CEC_CEF", bandasCentros(), Conteos::Alumnos, {},
            [](const db::Recordset& rs) {
                return Textos{{"Especialidad", texto(rs, "nivel") + " - " + texto(rs, "anio_est")},
                              {"turno", texto(rs, "ct_turno")},
                              {"caracter", 2}};
            },
            {}};
}

// Children's courses: aesthetic education names them by cycle, artistic schools by terminality.
DefinicionTabla tablaArtisticaInfantil(QList<int> niveles, const char* detalle)
{
    return {"VAZIzoz_Artistica_Infantil", quinquenios(5, 39) + Bandas{{40, INT_MAX, "total40_100"}}, Conteos::Alumnos,
            std::move(niveles),
            [detalle](const db::Recordset& rs) {
                return Textos{{"Especialidad", texto(rs, "nivel") + " - " + texto(rs, QString::fromLatin1(detalle))},
                              {"turno", texto(rs, "ct_turno")},
                              {"seccion", texto(rs, "ct_seccion")}};
            },
            {}};
}

// Takes the levels of Polimodal that neither the adult nor the vocational table claims, so a
// section goes to at most one of the three. A student of 22 lands in total20_24, one of 25 in
// total25_100.
DefinicionTabla tablaMedioPolimodal(Establecimiento& gral)
{
    return {"VAZIzoz_Medio_Polimodal",
            Bandas{{5, 11, "total5_11"}} + unAnio(12, 19) +
                Bandas{{20, 24, "total20_24"}, {25, INT_MAX, "total25_100"}},
            Conteos::Reinscriptos, {7, 43, 44, 3, 60, 63},
            [&gral](const db::Recordset& rs) {
                // Section type F is written as M; the other types pass unchanged.
                const QString tipo = texto(rs, "CT_TIPO_SE");
                return Textos{{"anio", texto(rs, "ANIO")},
                              {"nivel", gral.VazIzozBuscarAbreviatura(entero(rs, "CT_NIVEL"))},
                              {"turno", texto(rs, "CT_TURNO")},
                              {"seccion", texto(rs, "CT_SECCION")},
                              {"tipoSeccion", tipo == "F" ? QStringLiteral("M") : tipo},
                              {"modalidad", modalidadReporte(gral, rs)}};
            },
            {}};
}

// Used by CENS with no level filter and by Polimodal with five levels. The year is looked up under
// two names, ANIO and then ANIO_EST, so that one definition serves both section lists.
DefinicionTabla tablaAdultosMedio(Establecimiento& gral, QList<int> niveles)
{
    return {"VAZIzoz_Adultos_Medio_Polimodal",
            Bandas{{INT_MIN, 13, "total5_13"}} + unAnio(14, 24) + quinquenios(25, 54) +
                Bandas{{55, INT_MAX, "total55_100"}},
            Conteos::Reinscriptos, std::move(niveles),
            [&gral](const db::Recordset& rs) {
                return Textos{{"anio", textoDe(rs, {"ANIO", "ANIO_EST"})},
                              {"nivel", gral.VazIzozBuscarAbreviatura(entero(rs, "CT_NIVEL"))},
                              {"turno", texto(rs, "CT_TURNO")},
                              {"seccion", texto(rs, "CT_SECCION")},
                              {"modalidad", modalidadReporte(gral, rs)}};
            },
            {}};
}

// FP passes an empty level list and takes all its sections; Polimodal passes level 45 alone. The
// course name is read from TTPORIENTESP when the list has that field, otherwise from Especialidad.
DefinicionTabla tablaFormacionProfesional(QList<int> niveles)
{
    return {"VAZIzoz_Formacion_Profesional",
            Bandas{{INT_MIN, 12, "total0_13"}} + unAnio(13, 24) + quinquenios(25, 54) +
                Bandas{{55, INT_MAX, "total55_100"}},
            Conteos::Alumnos, std::move(niveles),
            [](const db::Recordset& rs) {
                return Textos{{"Especialidad", textoDe(rs, {"TTPORIENTESP", "Especialidad"})},
                              {"nroCurso", texto(rs, "CT_SECCION")},
                              {"turno", texto(rs, "CT_TURNO")}};
            },
            {}};
}

// Shared by the two artistic tables, which differ in level and in age bands but have the same text
// columns.
Textos textosArtistica(const db::Recordset& rs)
{
    return Textos{{"Especialidad", texto(rs, "NOM_TERMNALIDAD")},
                  {"anio", texto(rs, "ANIO_EST")},
                  {"turno", texto(rs, "CT_TURNO")},
                  {"seccion", texto(rs, "CT_SECCION")}};
}

// Limited to level 34. VazIzozDatosTAP takes level 39 and VazIzozDatosCursos level 38 from the
// same section list, so the three tables don't repeat a section.
DefinicionTabla tablaArtistica()
{
    return {"VAZIzoz_Artistica",
            Bandas{{INT_MIN, 6, "total0_7"}} + unAnio(7, 19) +
                Bandas{{20, 24, "total20_24"}, {25, INT_MAX, "total25_100"}},
            Conteos::Alumnos, {34}, textosArtistica, {}};
}

// Yearly columns begin at 10 here and at 7 in tablaArtistica; the younger ages fall together into
// the first band.
DefinicionTabla tablaArtisticaTAP()
{
    return {"VAZIzoz_Artistica_TAP",
            Bandas{{INT_MIN, 9, "total0_10"}} + unAnio(10, 19) +
                Bandas{{20, 24, "total20_24"}, {25, INT_MAX, "total25_100"}},
            Conteos::Alumnos, {39}, textosArtistica, {}};
}

// An extension in another educational service: place 4 or modality 4007.
bool esExtension(const db::Recordset& rs)
{
    // Used twice by tablaCEF: to set caracter and to decide whether the typed numbers apply. Both
    // must agree, or a row would show typed totals under the wrong caracter.
    return entero(rs, "COD_LUGAR") == 4 || entero(rs, "CT_MODAL") == 4007;
}

DefinicionTabla tablaCEF()
{
    return {"VAZIzoz_CEF", bandasCentros(), Conteos::Alumnos, {},
            [](const db::Recordset& rs) {
                // Modality 4050 takes its name from the free text OTRA_TERM, the others from the
                // modality's own name.
                QString especialidad = entero(rs, "CT_MODAL") == 4050 ? texto(rs, "OTRA_TERM") : texto(rs, "NOM_MODALIDAD");
                // Code 60 adds the section type's description, another positive code adds the
                // terminality's name, and 0 or null adds nothing, so no loose dash is left at the
                // end.
                const int terminalidad = entero(rs, "COD_terminalidad");
                if (terminalidad == 60)
                    especialidad += " - " + texto(rs, "DESCTIPSEC");
                else if (terminalidad > 0)
                    especialidad += " - " + texto(rs, "NOM_TERMNALIDAD");
                return Textos{{"ID_SECCION", entero(rs, "ID_SECCION")},
                              {"Especialidad", especialidad},
                              {"turno", texto(rs, "CT_TURNO")},
                              {"caracter", esExtension(rs) ? 1 : 2}};
            },
            [](const db::Recordset& rs) -> std::optional<QPair<int, int>> {
                // Returning nullopt keeps the registered counts. A pair, even one of zeros,
                // replaces them, and a total of 0 then leaves the section out of the table.
                if (!esExtension(rs))
                    return std::nullopt;
                return QPair<int, int>{entero(rs, "CantTotal"), entero(rs, "CantVarones")};
            }};
}

// ---- Kindergarten: its sections, and the school's children by level and age

struct GrupoEdad {
    // A level and an inclusive range of ages. Both have to match, because age 2 exists under level
    // 1 and under level 17.
    int nivel;
    int desde;
    int hasta;
};
// The order is that of the inserted rows. A child whose level and age match no entry, such as age
// 1 in level 1, is counted in none of them.
constexpr GrupoEdad kGruposInicial[] = {{1, 2, 2}, {1, 3, 3},   {1, 4, 4},   {1, 5, 5},
                                       {1, 6, 100}, {17, 0, 0}, {17, 1, 1}, {17, 2, 2}};

DefinicionTabla tablaInicial()
{
    return {"VAZIzoz_Inicial", {}, Conteos::Alumnos, {},
            [](const db::Recordset& rs) {
                QString tipo = texto(rs, "ct_tipo_se");
                if (tipo.startsWith('I'))
                    tipo = QStringLiteral("I");
                return Textos{{"ciclo", texto(rs, "anio_est")},
                              {"nivel", texto(rs, "nivel")},
                              {"turno", texto(rs, "ct_turno")},
                              {"seccion", texto(rs, "ct_seccion")},
                              {"tipoSeccion", tipo}};
            },
            {}};
}

void llenarEdadesInicial(Establecimiento& gral, const QString& clave, short anio)
{
    // Children and boys of each level and age, of open inscriptions in live sections: each
    // inscription once, with its student's age in the section read through the age table's index.
    db::Recordset rs = baseDatos().openRecordset(
        "SELECT CT_NIVEL, EDAD, COUNT(*) AS alumnos, SUM(varon) AS varones FROM (SELECT S.CT_NIVEL AS CT_NIVEL,"
        " CASE WHEN A.SEXO = 'M' THEN 1 ELSE 0 END AS varon, MIN(E.EDAD) AS EDAD"
        " FROM INSCRIPCIONES I INNER JOIN SECCIONES S ON I.ID_SECCION = S.ID_SECCION AND I.CLAVE = S.CLAVE"
        " AND I.ANIO_LECTIVO = S.ANIO_LECTIVO INNER JOIN EDADALUMNO E ON E.TIPO_DOC = I.TIPO_DOC"
        " AND E.NRO_DOC = I.NRO_DOC AND E.IDSECCION = I.ID_SECCION LEFT JOIN ALUMNO A ON A.TIPO_DOC = I.TIPO_DOC"
        " AND A.NRO_DOC = I.NRO_DOC WHERE I.CLAVE = ? AND I.ANIO_LECTIVO = ? AND I.FECHA_BAJA IS NULL"
        " AND S.FECHA_BAJA IS NULL AND S.CT_NIVEL IN (1, 17) GROUP BY I.rowid) GROUP BY CT_NIVEL, EDAD",
        {clave, anio});
    // One pair of children and boys for each group, at the same index as kGruposInicial and
    // starting at zero. The query returns rows by level and exact age, so a wide group such as 6
    // to 100 adds up several of them.
    QList<QPair<int, int>> cuentas(std::size(kGruposInicial));
    for (; !rs.eof(); rs.moveNext()) {
        if (db::isNull(rs.value("EDAD")))
            continue;  // no birth date: in no age group
        for (std::size_t g = 0; g < std::size(kGruposInicial); ++g) {
            const GrupoEdad& grupo = kGruposInicial[g];
            const int edad = entero(rs, "EDAD");
            if (grupo.nivel == entero(rs, "CT_NIVEL") && edad >= grupo.desde && edad <= grupo.hasta) {
                cuentas[g].first += entero(rs, "alumnos");
                cuentas[g].second += entero(rs, "varones");
            }
        }
    }
    // Writes a row for each group, including those with zero children, so the table has the same
    // eight rows whenever the school has sections.
    for (std::size_t g = 0; g < std::size(kGruposInicial); ++g) {
        const GrupoEdad& grupo = kGruposInicial[g];
        // The label depends on the group's lower age alone: 0 and 6 have their own wording, and a
        // group from 3 gives "3 años". A new group starting at 0 or 6 would take those words too.
        const QString ciclo = grupo.desde == 0   ? QStringLiteral("Menos de 1 año")
                              : grupo.desde == 6 ? QStringLiteral("6 años y más")
                                                 : QString::number(grupo.desde) + " años";
        baseDatos().execute(
            "INSERT INTO VAZIzoz_Inicial_Edades (nivel, ciclo, totalAlumnos, totalVarones) VALUES (?, ?, ?, ?)",
            {gral.VazIzozBuscarAbreviatura(grupo.nivel), ciclo, cuentas[g].first, cuentas[g].second});
    }
}

// ---- Printing

struct Impresion {
    // The same name serves to check that the data is current, to count rows and to look up the
    // legend, so it must match the name used when the table was filled.
    QString tabla;
    QString plantilla;
    // Asks for the text of VazIzozReferencias in the report's third formula.
    bool leyenda = false;
    // Skips the report when its table is empty. It is set where a class spreads its sections over
    // several tables, some of which may receive none.
    bool siTieneFilas = false;
};

// The order of each list is the order of printing. An empty list, as for Gral, tells
// VazIzozImprimir to use the base class.
QList<Impresion> impresiones(C clase)
{
    switch (clase) {
    case C::Inicial:
        return {{"VAZIzoz_Inicial_Edades", "vazizoz_inicial.rpt"}, {"VAZIzoz_Inicial", "vazizoz_inicial_secciones.rpt"}};
    case C::EGB:
    case C::BS:
        return {{"VAZIzoz_EGB", "vazizoz_egb.rpt"}};
    case C::EGBA:
        return {{"VAZIzoz_Adultos", "vazizoz_adultos_egb.rpt"}};
    case C::AE:
        return {{"VAZIzoz_Artistica_Infantil", "vazizoz_artistica_infantil.rpt"}};
    case C::CEC:
        return {{"VAZIzoz_CEC_CEF", "vazizoz_cec_cef.rpt"}};
    case C::CENS:
        return {{"VAZIzoz_Adultos_Medio_Polimodal", "vazizoz_adultos_medio_polimodal.rpt", true}};
    case C::FP:
        return {{"VAZIzoz_Formacion_Profesional", "vazizoz_formacion_profesional.rpt"}};
    case C::FC:
        return {{"VAZIzoz_CEF", "vazizoz_cef.rpt"}};
    case C::Polimodal:
        return {{"VAZIzoz_Medio_Polimodal", "vazizoz_medio_polimodal.rpt", true, true},
                {"VAZIzoz_Adultos_Medio_Polimodal", "vazizoz_adultos_medio_polimodal.rpt", true, true},
                {"VAZIzoz_Formacion_Profesional", "vazizoz_formacion_profesional.rpt", false, true}};
    case C::AA:
        return {{"VAZIzoz_Artistica", "vazizoz_artistica.rpt", false, true},
                {"VAZIzoz_Artistica_TAP", "vazizoz_artistica_tap.rpt", false, true},
                {"VAZIzoz_Artistica_Infantil", "vazizoz_artistica_infantil.rpt", false, true}};
    case C::Especial:
        return {{"VAZIzoz_Especial", "vazizoz_especial.rpt"},
                {"VAZIzoz_Especial_Int", "vazizoz_especial_int.rpt"},
                {"VAZIzoz_Especial_Fp", "vazizoz_especial_fp.rpt"}};
    case C::Gral:
        break;
    }
    return {};
}

}  // namespace

void EstablecimientoRama::VazIzozDatos(short anio)
{
    EstablecimientoGral& g = gral();
    switch (clase()) {
    case C::Inicial:
        // llenarTablas empties just the tables it is given, and this one is filled apart from it.
        // Emptying it first also covers the school without sections, where the age groups are not
        // written.
        baseDatos().execute(QStringLiteral("DELETE FROM VAZIzoz_Inicial_Edades"));
        if (llenarTablas(*this, anio, {tablaInicial()}))
            llenarEdadesInicial(g, Clave(), anio);
        break;
    case C::EGB:
    case C::BS:
        llenarTablas(*this, anio, {tablaEGB(g, clase() == C::BS)});
        break;
    case C::EGBA:
        llenarTablas(*this, anio, {tablaAdultos()});
        break;
    case C::CEC:
        llenarTablas(*this, anio, {tablaCEC()});
        break;
    case C::AE:
        llenarTablas(*this, anio, {tablaArtisticaInfantil({}, "ciclo")});
        break;
    case C::Polimodal:
        // The three definitions go in one call, so they share a single reading of the list, the
        // counts and the ages.
        llenarTablas(*this, anio,
                     {tablaMedioPolimodal(g), tablaAdultosMedio(g, {42, 46, 47, 48, 49}), tablaFormacionProfesional({45})});
        break;
    case C::AA:
        // Each of these calls fills and empties its own table, so one doesn't erase what another
        // wrote. Called separately, each also passes through its own propio test.
        VazIzozDatosTTP(anio);
        VazIzozDatosTAP(anio);
        VazIzozDatosCursos(anio);
        break;
    case C::CENS:
        llenarTablas(*this, anio, {tablaAdultosMedio(g, {})});
        break;
    case C::FP:
        llenarTablas(*this, anio, {tablaFormacionProfesional({})});
        break;
    case C::FC:
        // The only caller that narrows the ages query to a level, 28. The section list itself is
        // not filtered, so sections of other levels can still be written with their totals.
        llenarTablas(*this, anio, {tablaCEF()}, 28);
        break;
    case C::Gral:
    case C::Especial:
        Establecimiento::VazIzozDatos(anio);
        break;
    }
}

void EstablecimientoRama::VazIzozDatosTTP(short anio)
{
    // When propio answers no for this member, the base class does the work; the same guard opens
    // the TAP and Cursos methods.
    if (!propio(M::VazIzozDatosTTP))
        return Establecimiento::VazIzozDatosTTP(anio);
    llenarTablas(*this, anio, {tablaArtistica()});
}

void EstablecimientoRama::VazIzozDatosTAP(short anio)
{
    if (!propio(M::VazIzozDatosTAP))
        return Establecimiento::VazIzozDatosTAP(anio);
    llenarTablas(*this, anio, {tablaArtisticaTAP()});
}

void EstablecimientoRama::VazIzozDatosCursos(short anio)
{
    if (!propio(M::VazIzozDatosCursos))
        return Establecimiento::VazIzozDatosCursos(anio);
    // Shares its table with AE, whose detail comes from ciclo; here the second half of the
    // Especialidad text is the terminality's name.
    llenarTablas(*this, anio, {tablaArtisticaInfantil({38}, "NOM_TERMNALIDAD")});
}

void EstablecimientoRama::VazIzozImprimir(short anio)
{
    const QList<Impresion> lista = impresiones(clase());
    if (lista.isEmpty())
        return Establecimiento::VazIzozImprimir(anio);
    // Goes through the whole list before the first report is sent, so a check that throws stops
    // the job with nothing printed rather than halfway.
    for (const Impresion& i : lista)
        exigirGeneracionVazIzozVigente(i.tabla, Clave(), anio);
    for (const Impresion& i : lista) {
        if (i.siTieneFilas && contarRegistros(i.tabla) <= 0)
            continue;
        report::ReportControl& control = controlReporte();
        control.setFormula(0, "establecimiento = '" + Nombre() + "'");
        control.setFormula(1, "anioLectivo = " + QString::number(anio));
        // Set on each pass, to an empty text when there is no legend, so that a report doesn't
        // keep the references of the one printed before it.
        control.setFormula(2, i.leyenda ? "refe = '" + gral().VazIzozReferencias(i.tabla) + "'" : QString());
        control.setReportFileName(i.plantilla);
        imprimirReporte(kCarpeta);
    }
}
