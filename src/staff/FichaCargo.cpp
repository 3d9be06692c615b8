/*
 * Turns snapshots of the teacher card into decisions without touching a control: which lists to
 * reload, clear or enable, which check fails first, and which values a post is stored with.
 * `actualizarCombos` and `comprobarCargo` ask `EstablecimientoPofa` for list queries and for
 * duplicates; the other functions depend on their arguments alone. `revistasDe`, `codigoRevista`,
 * `posicionRevista` and `valoresCargo` share one order of revista positions, so a change to it
 * must be made in all four. `valoresCargo` converts without refusing anything, so `comprobarCargo`
 * has to run before it.
 */
#include "staff/FichaCargo.h"

#include "core/General.h"
#include "core/ValidacionesPersona.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Value.h"
#include "staff/EstablecimientoPofa.h"

#include <QDate>

namespace {

bool porHoras(const QString& tipo)
{
    return tipo == QLatin1String("H") || tipo == QLatin1String("M");
}

// The combo's placeholder entry counts as no choice, in upper or lower case and with blanks around
// it.
bool vacioONinguno(const QString& codigo, const char* ninguno)
{
    const QString t = codigo.trimmed();
    return t.isEmpty() || t.compare(QLatin1String(ninguno), Qt::CaseInsensitive) == 0;
}

FalloFicha fallo(const QString& mensaje, const char* control)
{
    return {mensaje, QString::fromLatin1(control)};
}

}  // namespace

// The entries of `lista` are compared untrimmed, so it must be written without spaces: "A, B"
// would not match "B".
bool ramaListada(const QString& rama, const QString& lista)
{
    const QString codigo = rama.trimmed();
    return codigo.isEmpty() || lista.split(',').contains(codigo, Qt::CaseInsensitive);
}

// Positions in these lists are what the card passes on as `revista`, so their order has to match
// the codes in `codigoRevista`.
QStringList revistasDe(const QString& regimen)
{
    if (regimen == QLatin1String("D"))
        return {QStringLiteral("TITULAR"), QStringLiteral("SUPLENTE"), QStringLiteral("PROVISIONAL")};
    return {QStringLiteral("TITULAR"), QStringLiteral("REEMPLAZANTE"), QStringLiteral("MENSUALIZADO"),
            QStringLiteral("TEMPORARIO")};
}

// The same letter means different things by regime: "S" is position 1 (SUPLENTE) for "D" but
// position 3 (TEMPORARIO) otherwise. A position outside the list, -1 included, gives an empty
// code.
QString codigoRevista(const QString& regimen, int posicion)
{
    static const QStringList docente = {"T", "S", "P"};
    static const QStringList administrativo = {"T", "R", "M", "S"};
    const QStringList& codigos = regimen == QLatin1String("D") ? docente : administrativo;
    return posicion >= 0 && posicion < codigos.size() ? codigos.at(posicion) : QString();
}

// Inverse of `codigoRevista` for known codes. A non-null code that is not recognised falls to the
// last position, 3 for "A" and 2 for the other regimes.
int posicionRevista(const QString& regimen, const QVariant& codigo)
{
    if (db::isNull(codigo) || regimen.isEmpty())
        return -1;
    const QString c = db::toText(codigo).trimmed().toUpper();
    if (regimen == QLatin1String("A"))
        return c == "T" ? 0 : c == "R" ? 1 : c == "M" ? 2 : 3;
    return c == "T" ? 0 : c == "S" ? 1 : 2;
}

// The steps run in a fixed order, each for its own origins. The enabling rules read the year as
// it stands when they are applied, so a year the cascade clears leaves career and area disabled.
ResultadoCascada actualizarCombos(const EntradaCascada& e, const EstablecimientoPofa& pofa)
{
    ResultadoCascada r;
    const bool docente = e.regimen == QLatin1String("D");
    const bool administrativo = e.regimen == QLatin1String("A");
    // Type and year are copied because the steps below change them, and the rules must then see
    // the new values instead of the ones in `e`.
    QString tipo = e.tipo;
    int anio = e.anio;
    // Captures by reference, so each call judges the current `tipo` and `anio` and overwrites the
    // three flags of an earlier call.
    const auto habilitarPorReglas = [&] {
        const bool horas = porHoras(tipo) && !administrativo;
        r.anioHabilitado = horas && ramaListada(e.rama, "A,B,I,M,P");
        r.carreraHabilitada = horas && ramaListada(e.rama, "A,I,M") && anio > 0;
        r.areaHabilitada = horas && ramaListada(e.rama, "A,B,I,M,P") && anio > 0;
    };
    const auto limpiarAnio = [&] {
        r.limpiarAnio = true;
        anio = 0;
    };

    if (e.origen == QLatin1String("RE")) {
        r.revistas = revistasDe(e.regimen);
        r.administrativo = administrativo;
        if (administrativo) {
            r.limpiarCargoBase = true;
            r.limpiarFuncion = true;
            tipo = QStringLiteral("C");
        }
        limpiarAnio();
        r.limpiarCarrera = true;
        r.limpiarArea = true;
        habilitarPorReglas();
    }
    if (e.origen == QLatin1String("RB") || e.origen == QLatin1String("R")) {
        // The functions offered depend on the revista, except for the administrative regime, which
        // passes "*" whatever is selected.
        const QString revista = administrativo ? QStringLiteral("*") : codigoRevista(e.regimen, e.revista);
        r.funciones = pofa.retornarCargosRama(e.rama, e.dependencia, revista);
        r.limpiarFuncion = true;
        if (e.origen == QLatin1String("RB")) {
            // The base posts are asked for with an empty revista, so a revista change ("R") leaves
            // them alone and only a branch change reloads them.
            r.cargosBase = pofa.retornarCargosRama(e.rama, e.dependencia, QString());
            r.limpiarCargoBase = true;
        }
        habilitarPorReglas();
        // The first pass tells whether a year applies at all; if so it is cleared and the rules
        // run again on year 0. With type "H", branch "A" and year 3, the first pass enables all
        // three controls and the second leaves only the year enabled. The `*` reads the flag's
        // value, which the call above has just set.
        if (*r.anioHabilitado) {
            limpiarAnio();
            habilitarPorReglas();
        }
        r.limpiarCarrera = *r.carreraHabilitada;
        r.limpiarArea = *r.areaHabilitada;
    }
    if (e.origen == QLatin1String("O")) {
        habilitarPorReglas();
        // In branches "B" and "P" the areas follow directly from the year. In "A", "I" and "M" the
        // year reloads the careers further down, and choosing a career then brings the areas
        // through origin "C".
        if (*r.areaHabilitada && ramaListada(e.rama, "B,P"))
            r.areas = pofa.retornarAreasAsignaturas(e.rama, short(anio));
    }
    if (e.origen == QLatin1String("C")) {
        // With a career chosen the areas are those of that career; without one, those of the
        // branch and year. No enabling flag is set here, so the controls stay enabled or disabled
        // as they were.
        r.areas = e.carrera.trimmed().isEmpty()
                      ? pofa.retornarAreasAsignaturas(e.rama, short(anio))
                      : pofa.retornarCarreraAreasAsignaturas(e.rama, e.carrera.trimmed(), short(anio));
        r.limpiarArea = true;
    }
    if (e.origen == QLatin1String("TB") && docente)
        habilitarPorReglas();
    const bool refrescaCarreras = (e.origen == QLatin1String("RE") && docente) || e.origen == QLatin1String("RB") ||
                                  e.origen == QLatin1String("O") || (e.origen == QLatin1String("TB") && docente);
    // Reloading the careers drops the selected career's context, so the area chosen under it is
    // cleared too.
    if (refrescaCarreras && r.carreraHabilitada.value_or(false)) {
        r.carreras = pofa.retornarCarrerasPorRamaAnio(e.rama, short(anio));
        r.limpiarArea = true;
    }
    // A disabled year must not keep a value: changing a teaching post from "H" to "C" with year 3
    // disables the year and clears it. An unset flag means that no rule ran, and the year is then
    // left alone.
    if (r.anioHabilitado.has_value() && !*r.anioHabilitado)
        r.limpiarAnio = true;
    return r;
}

std::optional<FalloFicha> comprobarDocente(const DatosDocenteFicha& d, short anioLectivo)
{
    // Human resources records (`rrhh`) may lack surname, sex and birth date, but the document
    // length and any date given are still checked below.
    if (!d.rrhh) {
        if (d.documento.trimmed().size() < 8)
            return fallo(kVerifiqueDocDocente, "MSKED_DOCUMENTO");
        if (d.apellido.trimmed().isEmpty())
            return fallo(QStringLiteral("Debe ingresar el apellidos y nombres del docente"), "TX_Apellido");
        if (d.sexo == 0)
            return fallo(QStringLiteral("Debe indicar el sexo del docente"), "cb_sexo");
        if (d.fechaNac.isEmpty())
            return fallo(QStringLiteral("Debe ingresar la fecha de nacimiento del docente"), "MSKED_FECHA_NACIMIENTO");
    }
    // Same minimum of eight characters as above, reached only with `rrhh` set, because other short
    // documents have already returned.
    if (d.documento.trimmed().size() <= 7)
        return fallo(QStringLiteral("Para documentos menores a 10 millones, anteponer F o M según el sexo."),
                     "MSKED_DOCUMENTO");
    if (d.fechaNac.isEmpty())
        return std::nullopt;
    if (!esFechaValida(d.fechaNac))
        return fallo(kFechaNacimientoInvalida, "MSKED_FECHA_NACIMIENTO");
    // Reads the year from the last four characters, which relies on the date having passed
    // `esFechaValida`. A birth within the school year itself is accepted; only a later year fails.
    if (d.fechaNac.right(4).toInt() > anioLectivo)
        return fallo(kNacimientoDespuesDelAnio, "MSKED_FECHA_NACIMIENTO");
    return std::nullopt;
}

// Returns the first failure in the order of the checks. With `rrhh` set, only the function is
// required.
std::optional<FalloFicha> comprobarCargo(const DatosCargoFicha& d, const EstablecimientoPofa& pofa)
{
    if (!d.rrhh) {
        const QString secuencia = d.secuencia.trimmed();
        if (secuencia.size() < 3)
            return fallo(QStringLiteral("Verifique la secuencia. Debe completar con ceros a la izquierda."),
                         "TX_Secuencia");
        if (secuencia.size() > 3)
            return fallo(QStringLiteral("Verifique la secuencia. El máximo permitido es de tres dígitos."),
                         "TX_Secuencia");
        if (secuencia == QLatin1String("000"))
            return fallo(QStringLiteral("Debe ingresar el número de secuencia"), "TX_Secuencia");
        // Looked up only while the sequence can be edited, and after its format checks, so the
        // query gets exactly three characters.
        if (d.secuenciaEditable && pofa.siExisteSecuencia(d.documento.trimmed(), secuencia))
            return fallo(QStringLiteral("Ya existe un cargo con secuencia %1\n para el documento %2")
                             .arg(secuencia, d.documento.trimmed()),
                         "TX_Secuencia");
        if (d.revista < 0)
            return fallo(QStringLiteral("Debe indicar la revista"), "cbo_revista");
        if (d.regimen.isEmpty())
            return fallo(QStringLiteral("Debe indicar el régimen estatutario"), "cbo_reg_estat");
        if (vacioONinguno(d.rama, "<NINGUNA>"))
            return fallo(QStringLiteral("Debe indicar la rama"), "DBC_rama");
        const bool administrativo = d.regimen == QLatin1String("A");
        if (administrativo) {
            const QString categoria = d.categoria.trimmed();
            if (categoria.size() > 2)
                return fallo(QStringLiteral("Verifique la categoría. El máximo permitido es de 2 dígitos."),
                             "TXT_Categoria");
            // `toInt` gives 0 for text that is not a number, so "ab" is reported as missing, like
            // "0" or "00". The range check after it then handles values such as "32" or "-5".
            if (categoria.isEmpty() || categoria.toInt() == 0)
                return fallo(QStringLiteral("Debe ingresar la categoría"), "TXT_Categoria");
            if (categoria.toInt() < 1 || categoria.toInt() > 31)
                return fallo(QStringLiteral("La categoría debe estar entre 1 y 31"), "TXT_Categoria");
            if (d.horas.contains('_'))
                return fallo(QStringLiteral("Debe completar régimen horario"), "mskHoras");
            if (d.horas == QLatin1String("00"))
                return fallo(QStringLiteral("Debe ingresar régimen horario"), "mskHoras");
        } else {
            if (vacioONinguno(d.cargoBase, "<NINGUNO>"))
                return fallo(QStringLiteral("Debe indicar el cargo"), "DBC_Cargo_Base");
            // Hours are demanded only for types "H" and "M"; a post of type "C" passes with
            // "00,00". An empty type also gets past here and is refused by the type check below.
            if (porHoras(d.tipo) && d.horas.contains('_'))
                return fallo(QStringLiteral("Debe completar horas/módulos"), "mskHoras");
            if (porHoras(d.tipo) && d.horas == QLatin1String("00,00"))
                return fallo(QStringLiteral("Debe ingresar horas/módulos"), "mskHoras");
        }
        if (vacioONinguno(d.turno, "<NINGUNO>"))
            return fallo(QStringLiteral("Debe indicar turno"), "DBC_Turnos");
        if (d.tipo.isEmpty())
            return fallo(QStringLiteral("Debe indicar tipo"), "cbo_CHM");
    }
    if (d.funcion.trimmed().isEmpty())
        return fallo(QStringLiteral("Debe indicar la función que desempeña"), "DBC_Cargo_Interino");
    return std::nullopt;
}

// Works on hundredths padded to four digits: 7.5 gives 750, "0750", then "07,50". Rounding keeps a
// product just under a whole number from losing a hundredth. The hours must be non-negative and
// below 100, since a fifth digit would be dropped between the two halves.
QString horasEnCaja(double horas)
{
    const QString h = QStringLiteral("%1").arg(qRound(horas * 100), 4, 10, QChar('0'));
    return h.left(2) + ',' + h.right(2);
}

CargoPofa valoresCargo(const DatosCargoFicha& d, qint32 idDocente, const QString& clave)
{
    // A blank is stored as a single space, so code reading these fields back must trim before
    // testing for empty.
    const auto oBlanco = [](const QString& t) { return t.trimmed().isEmpty() ? QStringLiteral(" ") : t.trimmed(); };
    CargoPofa c;
    c.Id_Docente = idDocente;
    c.documento = d.documento.trimmed();
    c.secuencia = d.secuencia.trimmed();
    c.Estado = QStringLiteral("A");
    c.cb_clave = clave;
    // A post without regime is stored as "A", in line with `revistasDe`, which gives it the
    // administrative list.
    c.reg_estat = d.regimen == QLatin1String("D") ? QStringLiteral("D") : QStringLiteral("A");
    if (d.revista == 0)
        c.revista = QStringLiteral("T");
    else if (c.reg_estat == QLatin1String("A"))
        c.revista = d.revista == 1 ? QStringLiteral("R") : d.revista == 2 ? QStringLiteral("M") : QStringLiteral("S");
    else
        c.revista = d.revista == 1 ? QStringLiteral("S") : QStringLiteral("P");
    c.cb_rama = oBlanco(d.rama);
    bool numero = false;
    // Only the success flag matters here: a category that is not a number becomes "0", and a valid
    // one keeps its text, so "07" stays "07".
    d.categoria.trimmed().toInt(&numero);
    const QString categoria = numero ? d.categoria.trimmed() : QStringLiteral("0");
    if (c.reg_estat == QLatin1String("A")) {
        // `cb_cargo` holds the category for regime "A" and the base post for "D", so it can only
        // be read together with `reg_estat`. Category "0" is stored as a space.
        c.cb_cargo = categoria == QLatin1String("0") ? QStringLiteral(" ") : categoria;
        c.cb_regHora = d.horas == QLatin1String("00") ? QStringLiteral("00")
                                                      : QStringLiteral("%1").arg(d.horas.toInt(), 2, 10, QChar('0'));
    } else {
        c.cb_cargo = oBlanco(d.cargoBase);
        // Drops the comma of the box's text, "12,50" becoming "1250", and needs the five-character
        // form that `horasEnCaja` produces.
        c.CB_HORAS = d.horas == QLatin1String("00,00") ? QStringLiteral("0000") : d.horas.left(2) + d.horas.right(2);
    }
    c.cb_turno = d.turno;
    c.cb_chm = d.tipo == QLatin1String("C") ? QStringLiteral("C")
               : d.tipo == QLatin1String("H") ? QStringLiteral("H")
                                              : QStringLiteral("M");
    c.ci_cargo = oBlanco(d.funcion);
    c.Carrera = oBlanco(d.carrera);
    c.AreaAsignatura = oBlanco(d.area);
    c.Anio = short(d.anio);
    c.RRHH = d.rrhh;
    return c;
}
