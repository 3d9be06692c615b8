/*
 * Turns the captions and conditions picked by the user into one SELECT with bound values. A
 * caption leads through kCamposPlanilla to a table and column, the column's type to a Clase, and
 * the Clase decides which conditions fit, how a typed value is checked and what is bound. Call
 * validarCondicion on each condition before sqlPlanilla, which does not check them again, and
 * prepararPlanilla before running the SELECT, which joins the states and ages it rebuilds.
 */
#include "students/ConsultaPlanilla.h"

#include "core/General.h"
#include "data/Mdb.h"
#include "data/Mod_Estado.h"
#include "data/consultasEdades.h"

#include <QDate>

// The caption is the key of an entry: indiceCampo takes the first match, so captions must stay
// unique. It also goes between double quotes as a column alias, so it cannot hold one itself. A
// list shorter than 26 entries still compiles and leaves null pointers at the end.
const std::array<CampoPlanilla, 26> kCamposPlanilla{{
    {"Apellidos", "ALUMNO", "APELLIDOS"},
    {"Nombres", "ALUMNO", "NOMBRES"},
    {"Tipo de documento", "ALUMNO", "TIPO_DOC"},
    {"Número de documento", "ALUMNO", "NRO_DOC"},
    {"Sexo", "ALUMNO", "SEXO"},
    {"Fecha de nacimiento", "ALUMNO", "FECHA_NAC"},
    {"Edad", "edadAlumno", "edad"},
    {"Lugar de nacimiento", "ALUMNO", "LUGAR_NAC"},
    {"Nacionalidad", "ALUMNO", "NACIONALIDAD"},
    {"Lengua hablada", "ALUMNO", "LENGUA_HABLADA"},
    {"Calle", "ALUMNO", "DOMI1_CALLE"},
    {"Número", "ALUMNO", "DOMI1_NRO"},
    {"Piso", "ALUMNO", "DOMI1_PISO"},
    {"Torre", "ALUMNO", "DOMI1_TORRE"},
    {"Departamento", "ALUMNO", "DOMI1_DPTO"},
    {"Teléfono", "ALUMNO", "TELEFONO1"},
    {"E-mail", "ALUMNO", "EMAIL"},
    {"Código postal", "ALUMNO", "COD_POSTAL"},
    {"Localidad", "ALUMNO", "LOCALIDAD"},
    {"Cantidad de hermanos", "ALUMNO", "CANT_HNOS"},
    {"Cantidad de hermanos en la escuela", "INSCRIPCIONES", "HNOS_EN_ESC"},
    {"Condición del alumno", "ESTADO", "DESCR_ESTADO"},
    {"Fecha de inscripción", "INSCRIPCIONES", "FECHA_DESDE"},
    {"Tipo de baja", "INSCRIPCIONES", "TIPO_BAJA"},
    {"Motivo de Baja", "INSCRIPCIONES", "MOTIVO"},
    {"Fecha de Baja", "INSCRIPCIONES", "FECHA_BAJA"},
}};

namespace {

// The order matters: the first six go with kOperadores by position, the first eight are offered
// for every type, and the last two, built on LIKE, are for text alone.
const QStringList kCondiciones{"Igual que",    "Mayor que",   "Menor que",     "Mayor o igual que",
                               "Menor o igual que", "Distinto de", "Es nulo",  "Distinto de nulo",
                               "Que contenga", "Comenzado con"};
// Indexed by the position in kCondiciones: "Menor o igual que" is at 4 and gives <=.
const char* const kOperadores[] = {"=", ">", "<", ">=", "<=", "<>"};

enum class Clase { Texto, Entero, Decimal, Fecha, Ninguna };

// A name not listed here, the empty one of an unreadable column included, gives Ninguna;
// validarCondicion then accepts only the two null conditions for the field.
Clase claseTipo(const QString& tipo)
{
    if (tipo == "dbText" || tipo == "dbMemo" || tipo == "dbChar")
        return Clase::Texto;
    if (tipo == "dbByte" || tipo == "dbInteger" || tipo == "dbLong" || tipo == "dbBigInt")
        return Clase::Entero;
    if (tipo == "dbSingle" || tipo == "dbDouble" || tipo == "dbCurrency" || tipo == "dbDecimal" ||
        tipo == "dbNumeric" || tipo == "dbFloat")
        return Clase::Decimal;
    if (tipo == "dbDate" || tipo == "dbTimeStamp")
        return Clase::Fecha;
    return Clase::Ninguna;
}

QString columnaCampo(const CampoPlanilla& c)
{
    return QStringLiteral("\"%1\".\"%2\"").arg(QLatin1String(c.tabla), QLatin1String(c.columna));
}

QDate fechaTipeada(const QString& valor)
{
    return esFechaCompleta(valor) && esFechaValida(valor) ? QDate::fromString(valor, QStringLiteral("dd/MM/yyyy"))
                                                          : QDate();
}

// The value bound for the condition, of the field's class.
QVariant valorCondicion(const QString& valor, Clase clase)
{
    switch (clase) {
    case Clase::Entero:
        return valor.trimmed().toLongLong();
    case Clase::Decimal:
        // The Argentine locale reads the comma as the decimal sign: "12,5" is bound as 12.5.
        return QLocale(QLocale::Spanish, QLocale::Argentina).toDouble(valor.trimmed());
    case Clase::Fecha:
        // ISO text matches what date() gives for the column in sqlPlanilla: "05/03/2010" is bound
        // as "2010-03-05", and in that form text order is date order.
        return fechaTipeada(valor.trimmed()).toString(Qt::ISODate);
    default:
        return valor;
    }
}

}  // namespace

// The result can index the catalogue unchecked, since an unknown caption answers with the entry of
// "Apellidos". Captions are read as UTF-8 because several carry accents.
int indiceCampo(const QString& titulo)
{
    for (std::size_t i = 0; i < kCamposPlanilla.size(); ++i)
        if (titulo == QString::fromUtf8(kCamposPlanilla[i].titulo))
            return int(i);
    return 0;
}

QString tipoCampo(const QString& titulo)
{
    const CampoPlanilla& c = kCamposPlanilla[indiceCampo(titulo)];
    return retornarTipoCampo(QLatin1String(c.tabla), QLatin1String(c.columna)).toString();
}

QStringList condicionesTipo(const QString& tipo)
{
    return claseTipo(tipo) == Clase::Texto ? kCondiciones : kCondiciones.mid(0, 8);
}

bool condicionSinValor(const QString& condicion)
{
    return condicion == QStringLiteral("Es nulo") || condicion == QStringLiteral("Distinto de nulo");
}

QString validarCondicion(const CondicionPlanilla& condicion)
{
    const QString tipo = tipoCampo(condicion.campo);
    const Clase clase = claseTipo(tipo);
    if (!condicionesTipo(tipo).contains(condicion.condicion))
        return QStringLiteral("La condición \"%1\" no se puede usar con el campo \"%2\".")
            .arg(condicion.condicion, condicion.campo);
    // Must come before the checks of the value: these two conditions use none, so an empty one is
    // no error.
    if (condicionSinValor(condicion.condicion))
        return {};
    const QString valor = condicion.valor.trimmed();
    bool ok = false;
    switch (clase) {
    case Clase::Texto:
        return {};
    case Clase::Fecha:
        return fechaTipeada(valor).isValid() ? QString() : QStringLiteral("El valor de fecha ingresado no es válido.");
    case Clase::Entero: {
        const qlonglong numero = valor.toLongLong(&ok);
        // A byte has a range besides being a number: "300" converts well, yet is refused.
        if (tipo == "dbByte")
            return ok && numero >= 0 && numero <= 255 ? QString() : QStringLiteral("El valor debe estar entre 0 y 255.");
        return ok ? QString() : QStringLiteral("El valor debe ser un número entero.");
    }
    case Clase::Decimal:
        // Only ok is wanted here; the locale must be the one of valorCondicion, so that the number
        // accepted is the number bound.
        QLocale(QLocale::Spanish, QLocale::Argentina).toDouble(valor, &ok);
        return ok ? QString() : QStringLiteral("El valor debe ser un número.");
    case Clase::Ninguna:
        break;
    }
    return QStringLiteral("No se pueden definir condiciones sobre el campo \"%1\".").arg(condicion.campo);
}

void prepararPlanilla(const QString& clave, short anio, qint32 idSeccion)
{
    // The states are recalculated by school and year whatever the section; only the ages below are
    // narrowed to it.
    calcularUltimosEstados(clave, anio);
    // The whole school is read in the order of its students' documents (idxInscripcionesDocumentos),
    // each birth date from idxAlumnoSexoNacimiento next to the one before, and the ages go into
    // their index in that order: a large school costs what its size does. Only inscriptions with
    // both parts of the document meet a student.
    const bool escuela = idSeccion == 0;
    ConsultaSql origen{
        QStringLiteral("SELECT ALUMNO.TIPO_DOC, ALUMNO.NRO_DOC, ALUMNO.FECHA_NAC, INSCRIPCIONES.ID_SECCION, "
                       "INSCRIPCIONES.ANIO_LECTIVO FROM INSCRIPCIONES ") +
            (escuela ? QStringLiteral("INDEXED BY idxInscripcionesDocumentos INNER JOIN ALUMNO INDEXED BY "
                                      "idxAlumnoSexoNacimiento ")
                     : QStringLiteral("INNER JOIN ALUMNO ")) +
            "ON INSCRIPCIONES.NRO_DOC = ALUMNO.NRO_DOC AND INSCRIPCIONES.TIPO_DOC = ALUMNO.TIPO_DOC "
            "WHERE INSCRIPCIONES.ANIO_LECTIVO = ? AND INSCRIPCIONES.CLAVE = ?",
        {anio, clave}};
    if (escuela) {
        // In SQL, NULL joined to a text gives NULL, so one test drops the rows where either part
        // is missing.
        origen.sql += QStringLiteral(" AND INSCRIPCIONES.TIPO_DOC || INSCRIPCIONES.NRO_DOC IS NOT NULL");
    } else {
        origen.sql += QStringLiteral(" AND INSCRIPCIONES.ID_SECCION = ?");
        origen.params.positional << idSeccion;
    }
    // A student born on 15/07/2004 counts as 5 in 2010, as the birthday falls after 30 June.
    llenarEdadAlumno(origen, QDate(anio, 6, 30));
}

ConsultaSql sqlPlanilla(const QString& clave, short anio, qint32 idSeccion, const QStringList& campos,
                        const QList<CondicionPlanilla>& condiciones)
{
    // Every ? of the final SELECT is in this filter, so its values can be returned as they are; a
    // ? added to the text needs its value appended in the same step, or the later ones shift.
    ConsultaSql filtro{"WHERE INSCRIPCIONES.CLAVE = ? AND INSCRIPCIONES.ANIO_LECTIVO = ?", {clave, anio}};
    if (idSeccion != 0) {
        filtro.sql += QStringLiteral(" AND INSCRIPCIONES.ID_SECCION = ?");
        filtro.params.positional << idSeccion;
    }
    for (const CondicionPlanilla& c : condiciones) {
        const Clase clase = claseTipo(tipoCampo(c.campo));
        QString columna = columnaCampo(kCamposPlanilla[indiceCampo(c.campo)]);
        // date() drops a time of day stored with the date, which would make "Igual que" miss;
        // date(NULL) is still NULL, so the null conditions hold.
        if (clase == Clase::Fecha)
            columna = "date(" + columna + ")";
        const int i = int(kCondiciones.indexOf(c.condicion));
        if (c.condicion == QStringLiteral("Es nulo")) {
            filtro.sql += " AND " + columna + " IS NULL";
        } else if (c.condicion == QStringLiteral("Distinto de nulo")) {
            filtro.sql += " AND NOT " + columna + " IS NULL";
        } else if (c.condicion == QStringLiteral("Que contenga")) {
            filtro.sql += " AND " + columna + " LIKE ?";
            // The wildcards travel in the bound value: "mar" becomes "%mar%". An empty value gives
            // "%%", met by the rows whose column is not NULL.
            filtro.params.positional << "%" + c.valor + "%";
        } else if (c.condicion == QStringLiteral("Comenzado con")) {
            filtro.sql += " AND " + columna + " LIKE ?";
            filtro.params.positional << c.valor + "%";
        } else if (i >= 0 && i < 6) {
            filtro.sql += " AND " + columna + " " + QLatin1String(kOperadores[i]) + " ?";
            filtro.params.positional << valorCondicion(c.valor, clase);
        }
    }

    QStringList columnas;
    // Without both document captions only the listed values tell rows apart, so two students who
    // share them all come out as one row.
    if (!campos.contains(QStringLiteral("Tipo de documento")) || !campos.contains(QStringLiteral("Número de documento"))) {
        for (const QString& titulo : campos)
            columnas << columnaCampo(kCamposPlanilla[indiceCampo(titulo)]) + " AS \"" + titulo + "\"";
        return {"SELECT DISTINCT " + columnas.join(", ") +
                    " FROM edadAlumno INNER JOIN (ESTADO INNER JOIN (UltimoEstadoAlumno INNER JOIN (ALUMNO INNER JOIN "
                    "INSCRIPCIONES ON ALUMNO.TIPO_DOC = INSCRIPCIONES.TIPO_DOC AND ALUMNO.NRO_DOC = INSCRIPCIONES.NRO_DOC) "
                    "ON UltimoEstadoAlumno.ID_INSCRIPCION = INSCRIPCIONES.ID_INSCRIPCION) "
                    "ON ESTADO.ID_ESTADO = UltimoEstadoAlumno.ID_ESTADO) "
                    "ON edadAlumno.TIPO_DOC = ALUMNO.TIPO_DOC AND edadAlumno.NRO_DOC = ALUMNO.NRO_DOC " +
                    filtro.sql,
                filtro.params};
    }
    // The student's document is listed: it tells his rows apart, so the rows are told apart
    // narrow, by his row and the other values, and his columns are read once per row listed,
    // in the order the rows were found. Same tables in the same order, unnested so that his
    // row can be named.
    QStringList distintas{QStringLiteral("ALUMNO.rowid AS FILA_ALUMNO")};
    for (const QString& titulo : campos) {
        const CampoPlanilla& c = kCamposPlanilla[indiceCampo(titulo)];
        QString columna = columnaCampo(c);
        if (qstrcmp(c.tabla, "ALUMNO") != 0) {
            // The list starts with the row id, so the names run C1, C2 and on. With "Tipo de
            // documento", "Número de documento" and "Edad" chosen, the first two are read from
            // ALUMNO outside and the age comes as FILAS.C1; columnas keeps the order of the
            // captions.
            const QString nombre = "C" + QString::number(distintas.size());
            distintas << columna + " AS " + nombre;
            columna = "FILAS." + nombre;
        }
        columnas << columna + " AS \"" + titulo + "\"";
    }
    // SQLite does not reorder the tables of a CROSS JOIN, so FILAS is walked first and each
    // student is fetched by rowid. The filter stays inside, where INSCRIPCIONES and the other
    // tables can still be named.
    return {"SELECT " + columnas.join(", ") + " FROM (SELECT DISTINCT " + distintas.join(", ") +
                " FROM edadAlumno INNER JOIN ESTADO INNER JOIN UltimoEstadoAlumno INNER JOIN ALUMNO INNER JOIN "
                "INSCRIPCIONES ON ALUMNO.TIPO_DOC = INSCRIPCIONES.TIPO_DOC AND ALUMNO.NRO_DOC = INSCRIPCIONES.NRO_DOC "
                "AND UltimoEstadoAlumno.ID_INSCRIPCION = INSCRIPCIONES.ID_INSCRIPCION "
                "AND ESTADO.ID_ESTADO = UltimoEstadoAlumno.ID_ESTADO "
                "AND edadAlumno.TIPO_DOC = ALUMNO.TIPO_DOC AND edadAlumno.NRO_DOC = ALUMNO.NRO_DOC " +
                filtro.sql + ") AS FILAS CROSS JOIN ALUMNO ON ALUMNO.rowid = FILAS.FILA_ALUMNO",
            filtro.params};
}
