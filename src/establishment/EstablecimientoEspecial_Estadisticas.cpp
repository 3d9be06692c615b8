// Statistics of a special-education school: students by area, level, cycle, sex and age, the
// three tables by age and the eight summaries.

#include "core/Mdb_TolkReportes.h"
#include "core/Reporte.h"
#include "data/Mdb.h"
#include "data/consultasEdades.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoEspecial.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <span>

namespace {

// The early levels of the pedagogical area are told apart by cycle.
bool porCiclo(short area, short nivel)
{
    return area == 1 && nivel == 1;
}

// Open inscriptions of the school and year in live sections whose area, level and cycle are a
// row of ee_CICLOS; the student counts once in each group.
const QString kInscripcionesNivel = QStringLiteral(
    " FROM INSCRIPCIONES"
    " INNER JOIN SECCIONES ON SECCIONES.ID_SECCION = INSCRIPCIONES.ID_SECCION"
    " AND SECCIONES.CLAVE = INSCRIPCIONES.CLAVE AND SECCIONES.ANIO_LECTIVO = INSCRIPCIONES.ANIO_LECTIVO"
    " INNER JOIN ee_CICLOS ON ee_CICLOS.CODAREA = SECCIONES.CT_MODAL AND ee_CICLOS.CT_NIVEL = SECCIONES.CT_NIVEL"
    " AND ee_CICLOS.CODCICLO = SECCIONES.CODCICLO"
    " INNER JOIN ALUMNO ON ALUMNO.TIPO_DOC = INSCRIPCIONES.TIPO_DOC AND ALUMNO.NRO_DOC = INSCRIPCIONES.NRO_DOC");
const QString kCondicionNivel = QStringLiteral(
    " WHERE INSCRIPCIONES.CLAVE = ? AND INSCRIPCIONES.ANIO_LECTIVO = ? AND INSCRIPCIONES.FECHA_BAJA IS NULL"
    " AND SECCIONES.FECHA_BAJA IS NULL");
const QString kAlumno = QStringLiteral("INSCRIPCIONES.TIPO_DOC || '|' || INSCRIPCIONES.NRO_DOC");

// Students and boys of one level row, and of each age among them.
struct Cuenta {
    int total = 0;
    int varones = 0;
    QHash<int, int> porEdad;
};

// Counts by level and cycle.
using Cuentas = QHash<QPair<int, int>, Cuenta>;

// The counts by area, level and cycle (0 where the cycle does not tell rows apart) of the
// school's rows that `filtro` (" AND ..." over ee_CICLOS, with its values) keeps, in one pass
// for all of them. With `conEdades` the ages are read from EDADALUMNO through its index.
QHash<int, Cuentas> contarAreas(const QString& clave, short anio, const QString& filtro, const db::Params& valores,
                                bool conEdades)
{
    const QString columnas = QStringLiteral(
        "ee_CICLOS.CODAREA, ee_CICLOS.CT_NIVEL, CASE WHEN ee_CICLOS.CODAREA = 1 AND ee_CICLOS.CT_NIVEL = 1"
        " THEN ee_CICLOS.CODCICLO ELSE 0 END");
    const QString condicion = kCondicionNivel + filtro;
    db::Params params{clave, anio};
    params.positional += valores.positional;
    QHash<int, Cuentas> cuentas;
    db::Recordset r = baseDatos().openRecordset(
        "SELECT " + columnas + ", count(DISTINCT " + kAlumno + "), count(DISTINCT CASE WHEN ALUMNO.SEXO = 'M' THEN " +
            kAlumno + " END)" + kInscripcionesNivel + condicion + " GROUP BY 1, 2, 3",
        params);
    for (; !r.eof(); r.moveNext()) {
        Cuenta& c = cuentas[r.value(0).toInt()][{r.value(1).toInt(), r.value(2).toInt()}];
        c.total = r.value(3).toInt();
        c.varones = r.value(4).toInt();
    }
    if (!conEdades)
        return cuentas;
    // A student has one age, whatever his rows in EDADALUMNO: each age counts him once. One
    // without a birth date has no age and counts in the totals only.
    r = baseDatos().openRecordset("SELECT " + columnas + ", E.EDAD, count(DISTINCT " + kAlumno + ")" +
                                      kInscripcionesNivel +
                                      " INNER JOIN EDADALUMNO AS E ON E.TIPO_DOC = INSCRIPCIONES.TIPO_DOC"
                                      " AND E.NRO_DOC = INSCRIPCIONES.NRO_DOC" +
                                      condicion + " AND E.EDAD IS NOT NULL GROUP BY 1, 2, 3, 4",
                                  params);
    for (; !r.eof(); r.moveNext())
        cuentas[r.value(0).toInt()][{r.value(1).toInt(), r.value(2).toInt()}].porEdad[r.value(3).toInt()] +=
            r.value(4).toInt();
    return cuentas;
}

// The counts of the area by level and cycle; `nivel` -1: every level of the area.
Cuentas contarNivel(const QString& clave, short anio, short area, short nivel, short ciclo, bool conEdades)
{
    QString filtro = QStringLiteral(" AND ee_CICLOS.CODAREA = ?");
    db::Params valores{area};
    if (nivel != -1) {
        filtro += " AND ee_CICLOS.CT_NIVEL = ?";
        valores.positional.append(nivel);
    }
    if (porCiclo(area, nivel) && ciclo != -1) {
        filtro += " AND ee_CICLOS.CODCICLO = ?";
        valores.positional.append(ciclo);
    }
    return contarAreas(clave, anio, filtro, valores, conEdades).value(area);
}

// The counts of one level (and cycle) of the area.
Cuenta cuentaDe(const QString& clave, short anio, short area, short nivel, short ciclo, bool conEdades)
{
    const int cicloFila = porCiclo(area, nivel) ? ciclo : 0;
    return contarNivel(clave, anio, area, nivel, ciclo, conEdades).value({nivel, cicloFila});
}

// Ages that are summed into one column.
struct Banda {
    int desde;
    int hasta;
    const char* columna;
};

// A table by age: the single-year columns "total<age>" from `primera` to 19, and the bands.
struct TablaEdades {
    const char* tabla;
    int primera;
    std::span<const Banda> bandas;
};

constexpr Banda kBandasPedagogica[] = {{20, 100, "total20_100"}};
constexpr Banda kBandasIntegracion[] = {{20, 24, "total20_24"}, {25, 29, "total25_29"}, {30, 100, "total30_100"}};
constexpr Banda kBandasLaboral[] = {
    {0, 5, "total0_5"}, {20, 24, "total20_24"}, {25, 29, "total25_29"}, {30, 100, "total30_100"}};
constexpr int kUltimaSimple = 19;

const TablaEdades kPedagogica{"VAZIzoz_Especial", 0, kBandasPedagogica};
const TablaEdades kIntegracion{"VAZIzoz_Especial_Int", 3, kBandasIntegracion};
const TablaEdades kLaboral{"VAZIzoz_Especial_Fp", 6, kBandasLaboral};

const TablaEdades& tablaDelArea(short area)
{
    if (area == 4)
        return kIntegracion;
    if (area == 5)
        return kLaboral;
    return kPedagogica;
}

// The label of a level row; Null for a level or cycle without one.
QVariant etiqueta(short area, int nivel, int ciclo)
{
    struct Etiqueta {
        short area;
        int nivel;
        int ciclo;  // -1: any
        const char* texto;
    };
    static constexpr Etiqueta kEtiquetas[] = {
        {1, 1, 1, "Maternal"},
        {1, 1, 2, "Inicial"},
        {1, 6, -1, "ED. PRIMARIA"},
        {1, 65, -1, "ED. SECUNDARIA"},
        {5, 20, -1, "Talleres y otras act."},
        {4, 1, -1, "Inicial"},
        {4, 7, -1, "Polimodal"},
        {4, 51, -1, "Otra Oferta Educativa"},
        {4, 52, -1, "Residencia Laboral/Pas./Art."},
        {4, 61, -1, "EGB 3"},
        {4, 62, -1, "ED. PRIMARIA"},
        {4, 65, -1, "ED. SECUNDARIA"},
    };
    for (const Etiqueta& e : kEtiquetas)
        if (e.area == area && e.nivel == nivel && (e.ciclo == -1 || e.ciclo == ciclo))
            return QString::fromUtf8(e.texto);
    return {};
}

// Adds the rows of one area and level (integration: every level) with the area's counts.
void agregarFilasNivel(EstablecimientoEspecial& e, short anio, short area, short nivel, short ciclo,
                       const Cuentas& cuentas)
{
    const ConsultaSql lista = area == 4 ? e.sqlNivelInt(QString(), anio, area, nivel, ciclo)
                                        : e.sqlNivel(QString(), anio, area, nivel, ciclo);
    if (lista.sql.isEmpty())
        return;
    const bool ciclos = porCiclo(area, nivel);
    const TablaEdades& t = tablaDelArea(area);

    QStringList columnas{"nivel", "total", "varones", "codarea", "ctnivel", "codciclo"};
    for (int edad = t.primera; edad <= kUltimaSimple; ++edad)
        columnas << "total" + QString::number(edad);
    for (const Banda& b : t.bandas)
        columnas << b.columna;
    const QString insercion = db::insertStatement(t.tabla, columnas);

    for (db::Recordset r = baseDatos().openRecordset(lista.sql, lista.params); !r.eof(); r.moveNext()) {
        const int nivelFila = r.value(1).toInt();
        const int cicloFila = ciclos ? r.value("CODCICLO").toInt() : 0;
        const Cuenta c = cuentas.value({nivelFila, cicloFila});
        db::Params valores{etiqueta(area, nivelFila, cicloFila), c.total, c.varones, area, nivelFila, cicloFila};
        for (int edad = t.primera; edad <= kUltimaSimple; ++edad)
            valores.positional.append(c.porEdad.value(edad));
        for (const Banda& b : t.bandas) {
            int suma = 0;
            for (int edad = b.desde; edad <= b.hasta; ++edad)
                suma += c.porEdad.value(edad);
            valores.positional.append(suma);
        }
        baseDatos().execute(insercion, valores);
    }
}

// The ages of the school's students of the year on 30 June.
void calcularEdades(const QString& clave, short anio)
{
    calcularEdadesAlumnos(clave, QDate(anio, 6, 30), anio);
}

struct Listado {
    void (*construir)(const QString&, short);
    const char* plantilla;
};

void imprimirListado(EstablecimientoEspecial& e, const Listado& listado)
{
    // A failed build raises; nothing is printed then.
    listado.construir(e.Clave(), retornarAnioLectivo());
    asignarFormulasEstablecimiento({e.Clave(), e.Nombre(), e.distrito(), e.localidad(), e.numero(), e.Rama()});
    controlReporte().setReportFileName(QString::fromLatin1(listado.plantilla));
    imprimirReporte(QString());
}

}  // namespace

short EstablecimientoEspecial::cantidadAluPorNivel(const QString& clave, short anio, short CodArea, short ctnivel,
                                                   short codciclo)
{
    return static_cast<short>(cuentaDe(clave, anio, CodArea, ctnivel, codciclo, false).total);
}

short EstablecimientoEspecial::cantidadAluVarones(const QString& clave, short anio, short CodArea, short ctnivel,
                                                  short codciclo)
{
    return static_cast<short>(cuentaDe(clave, anio, CodArea, ctnivel, codciclo, false).varones);
}

short EstablecimientoEspecial::cantidadAluPorEdad(const QString& clave, short anio, short CodArea, short ctnivel,
                                                  short edadInicio, short edadFin, short codciclo)
{
    calcularEdades(Clave(), anio);
    const Cuenta c = cuentaDe(clave, anio, CodArea, ctnivel, codciclo, true);
    int n = 0;
    for (int edad = edadInicio; edad <= edadFin; ++edad)
        n += c.porEdad.value(edad);
    return static_cast<short>(n);
}

void EstablecimientoEspecial::VazIzozNivel(short anio, short CodArea, short ctnivel, short codciclo)
{
    db::Transaction transaccion(baseDatos());
    calcularEdades(Clave(), anio);
    agregarFilasNivel(*this, anio, CodArea, ctnivel, codciclo,
                      contarNivel(Clave(), anio, CodArea, CodArea == 4 ? -1 : ctnivel, -1, true));
    transaccion.commit();
}

void EstablecimientoEspecial::VazIzozDatos(short anio)
{
    struct Nivel {
        short area;
        short nivel;
        short ciclo;
    };
    static constexpr Nivel kNiveles[] = {{1, 1, 1}, {1, 6, 0}, {1, 65, 0}, {4, 1, 1}, {5, 20, 1}};

    db::Transaction transaccion(baseDatos());
    calcularEdades(Clave(), anio);
    for (const TablaEdades* t : {&kPedagogica, &kIntegracion, &kLaboral})
        baseDatos().execute(QStringLiteral("DELETE FROM ") + t->tabla);
    // Every area's counts in one pass; the ages are read from EDADALUMNO as it stands.
    const QHash<int, Cuentas> cuentas = contarAreas(Clave(), anio, QString(), {}, true);
    for (const Nivel& n : kNiveles)
        agregarFilasNivel(*this, anio, n.area, n.nivel, n.ciclo, cuentas.value(n.area));
    transaccion.commit();
}

void EstablecimientoEspecial::Imprimir_Listado1()
{
    imprimirListado(*this, {generarReporteConInscripcion, "rpt_alumnos_area_esp.rpt"});
}

void EstablecimientoEspecial::Imprimir_Listado2()
{
    imprimirListado(*this, {generarReporteDiscapacidad, "rpt_alumnos_pexdisxni_esp.rpt"});
}

void EstablecimientoEspecial::Imprimir_Listado3()
{
    imprimirListado(*this, {generarMatrizL3, "rpt_l3_esp.rpt"});
}

void EstablecimientoEspecial::Imprimir_Listado4()
{
    imprimirListado(*this, {generarMatrizL4, "rpt_l4_esp.rpt"});
}

void EstablecimientoEspecial::Imprimir_Listado5()
{
    imprimirListado(*this, {generarMatrizL5, "rpt_l5_esp.rpt"});
}

void EstablecimientoEspecial::Imprimir_Listado6()
{
    imprimirListado(*this, {generarMatrizL6, "rpt_l6_esp.rpt"});
}

void EstablecimientoEspecial::Imprimir_Listado7()
{
    imprimirListado(*this, {generarMatrizL7, "rpt_l7_esp.rpt"});
}

void EstablecimientoEspecial::Imprimir_Listado8()
{
    imprimirListado(*this, {generarMatrizL8, "rpt_l8_esp.rpt"});
}

void EstablecimientoEspecial::ReporteEdad()
{
    controlReporte().setReportFileName(QStringLiteral("vazizoz_especial.rpt"));
}
