/*
 * Validates what was entered about a post's situation and its links to sections, and returns the
 * first failure or nullopt when all is in order. The date is checked first; then a post without
 * links is judged by its general fields, and one with links by each link's own. Posts with hours
 * also need complete links whose hours add up to the post's. Each failure carries the control to
 * focus and, where it concerns a link, its index, so the order of the checks decides what the user
 * is asked to correct first.
 */
#include "staff/VinculosCargo.h"

#include "core/General.h"
#include "staff/EstablecimientoPofa.h"

#include <QtGlobal>

namespace {

FalloVinculacion fallo(const QString& mensaje, const char* control, int vinculo = -1)
{
    return {mensaje, QString::fromLatin1(control), vinculo};
}

const QString kPasoA = QStringLiteral("Debe especificar el establecmiento al que pasó el cargo");
const QString kProvieneDe = QStringLiteral("Debe especificar el establecimiento del que proviene el cargo");

}  // namespace

bool necesitaPasoA(int posicion)
{
    // Positions count from 0, while a link's Id_Laboral counts from 1 with 0 for none. Callers
    // holding an Id_Laboral subtract 1: the value 5 is position 4, which needs the school.
    return posicion == 4 || posicion == 5 || posicion == 8 || posicion == 9;
}

bool necesitaProvieneDe(int posicion)
{
    return posicion == 6 || posicion == 7 || posicion == 10 || posicion == 11;
}

QString claveEstablecimiento(const QString& codigo)
{
    // A blank code and "<NINGUNO>" in any case both become one space, and " 123 " becomes "123".
    // comprobarVinculos compares with that space to detect that no school was chosen.
    const QString c = codigo.trimmed();
    return c.isEmpty() || c.compare(QLatin1String("<NINGUNO>"), Qt::CaseInsensitive) == 0 ? QStringLiteral(" ") : c;
}

std::optional<FalloVinculacion> comprobarVinculos(const DatosVinculacion& d, const EstablecimientoPofa& pofa,
                                                  const QDate& hoy)
{
    if (d.fecha.isEmpty())
        return fallo(QStringLiteral("Debe ingresar la fecha de la información"), "MSKED_FECHA_NOVEDAD");
    if (!esFechaValida(d.fecha))
        return fallo(QStringLiteral("Fecha inválida."), "MSKED_FECHA_NOVEDAD");
    // Today's date is accepted; only later ones fail. The format was checked just above, so the
    // conversion works on a valid date.
    if (QDate::fromString(d.fecha, QStringLiteral("dd/MM/yyyy")) > hoy)
        return fallo(QStringLiteral("La fecha ingresada no puede ser mayor a la actual"), "MSKED_FECHA_NOVEDAD");

    const bool sinVinculos = d.vinculos.isEmpty();
    // The general fields count only when there are no links; with links, the loop further down
    // reads the situation and schools of each one instead.
    if (sinVinculos) {
        if (necesitaPasoA(d.laboral) && claveEstablecimiento(d.pasoA) == QLatin1String(" "))
            return fallo(kPasoA, "DBC_PasoA");
        if (necesitaProvieneDe(d.laboral) && claveEstablecimiento(d.provieneDe) == QLatin1String(" "))
            return fallo(kProvieneDe, "DBC_ProvieneDe");
        if (d.frente >= 0 && d.laboral < 0)
            return fallo(QStringLiteral("Debe indicar Situación Laboral"), "CBO_SituacionLaboral");
        if (d.laboral >= 0 && d.frente < 0)
            return fallo(QStringLiteral("Debe indicar Situación Frente a Alumnos"), "CBO_SituacionFrenteAlumnado");
        if (d.frente == 2 && d.observaciones.trimmed().isEmpty())
            return fallo(QStringLiteral("Para 'ALGUNAS secciones' (Situación Frente a Alumnos) debe especificar\nun "
                                        "nombre identificatorio del grupo a cargo: por ej. Grupo Femenino Voley "),
                         "txtObservacionesSecciones");
        // The two checks before have left both situations chosen or both empty, so this catches
        // notes written with neither.
        if (!d.observaciones.trimmed().isEmpty() && d.laboral < 0 && d.frente < 0)
            return fallo(QStringLiteral("Las observaciones deben estar relacionadas con alguna sección y/o situación "
                                        "frente a alumnos"),
                         "CBO_SituacionLaboral");
        return std::nullopt;
    }

    for (int i = 0; i < d.vinculos.size(); ++i) {
        const VincularSecciones& v = d.vinculos.at(i);
        if (v.Id_Laboral == 0)
            return fallo(QStringLiteral("Debe indicar Situación Laboral"), "CBO_SituacionLaboral", i);
        if (necesitaPasoA(v.Id_Laboral - 1) && v.ClavePasoA.trimmed().isEmpty())
            return fallo(kPasoA, "DBC_PasoA", i);
        if (necesitaProvieneDe(v.Id_Laboral - 1) && v.ClaveProvieneDe.trimmed().isEmpty())
            return fallo(kProvieneDe, "DBC_ProvieneDe", i);
    }

    // A post by position has no hours to share out, so the only further rule is that a section
    // appears once.
    if (d.horasCargo <= 0) {
        for (int i = 0; i < d.vinculos.size(); ++i)
            for (int j = i + 1; j < d.vinculos.size(); ++j)
                if (d.vinculos.at(i).ID_SECCION == d.vinculos.at(j).ID_SECCION)
                    return fallo(QStringLiteral("Sección repetida"), "LB_SeccionesSeleccion", i);
        return std::nullopt;
    }

    // What makes two links the same: section, career and area where the year has areas, otherwise
    // section and hours. Without areas, section 12 with 4 hours and again with 6 are two links
    // ("12|4" and "12|6"), but twice with 4 is a repetition.
    const auto clave = [](const VincularSecciones& v, bool porArea) {
        return porArea ? QStringLiteral("%1|%2|%3").arg(v.ID_SECCION).arg(v.Carrera.trimmed(), v.AreaAsignatura.trimmed())
                       : QStringLiteral("%1|%2").arg(v.ID_SECCION).arg(v.HorasModulos);
    };
    double suma = 0;
    for (int i = 0; i < d.vinculos.size(); ++i) {
        const VincularSecciones& v = d.vinculos.at(i);
        // Text that is not a number gives year 0. The year is read per link because one post may
        // be tied to sections of different years.
        const short anio = short(v.Anio.trimmed().toInt());
        const bool hayCarreras = pofa.correspondeCarrera(d.rama, anio);
        const bool hayAreas = pofa.correspondeArea(d.rama, anio);
        if (v.HorasModulos == 0)
            return fallo(QStringLiteral("Debe indicar la cantidad de horas/módulos afectadas al cargo"), "mskHoras", i);
        if (hayCarreras && v.Carrera.trimmed().isEmpty())
            return fallo(QStringLiteral("Debe indicar Carrera"), "DBC_Carrera", i);
        if (hayAreas && v.AreaAsignatura.trimmed().isEmpty())
            return fallo(QStringLiteral("Debe indicar Area/Asignatura"), "DBC_AreaAsignatura", i);
        // Only later links are compared, as earlier pairs were covered in previous turns. Both
        // keys follow the rule of this link's year.
        for (int j = i + 1; j < d.vinculos.size(); ++j)
            if (clave(v, hayAreas) == clave(d.vinculos.at(j), hayAreas))
                return fallo(QStringLiteral("Sección repetida con igual hs./mód., carrera o asignatura"),
                             "LB_SeccionesSeleccion", i);
        suma += v.HorasModulos;
    }
    // The tolerance absorbs the rounding of decimal sums, so links of 2.5 and 1.5 match a post of
    // 4. The mismatch belongs to the whole set, and the first link is named just to place the
    // focus.
    if (qAbs(suma - d.horasCargo) > 0.001)
        return fallo(QStringLiteral("El total de horas/módulos vinculados debe coincidir con el del cargo base"),
                     "mskHoras", 0);
    return std::nullopt;
}
