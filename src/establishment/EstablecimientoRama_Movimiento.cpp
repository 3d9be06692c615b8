// The end-of-year movement as each branch offers it: the entry and end-of-year conditions of a
// section's level and year of study, the movement window adjusted for the branch, and the
// chooser between the ordinary movement and that of students in compensation.
#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "establishment/AbridoresEstablecimiento.h"
#include "establishment/EstablecimientoGral.h"
#include "establishment/EstablecimientoRama.h"
#include "platform/db/Recordset.h"

namespace {

using C = ClaseEstablecimiento;
using M = Miembro;

// The movement window of each branch: the destination frame is chosen elsewhere.
struct FilaMovimiento {
    C clase;
    bool anioDestinoLibre;  // the user may type the target year
    const char* alumnos;    // nullptr: the window's own captions
    // Passed to palabraSeccion as its second argument when the students' captions are made.
    bool conArticulo;
    bool elige;             // the chooser asks first
};

// One row per class; Gral has none. The first row has a second duty as filaMovimiento's answer for
// a class not found, so it should stay one that changes nothing in the window's captions or target
// year.
constexpr FilaMovimiento kMovimiento[] = {
    {C::Inicial, false, nullptr, false, false},   {C::CEC, false, nullptr, false, false},
    {C::CENS, false, nullptr, false, false},      {C::FC, false, nullptr, false, false},
    {C::AA, true, nullptr, false, false},         {C::AE, true, "Alumnos en ", false, false},
    {C::FP, true, "Alumnos en ", true, false},    {C::Especial, true, "Alumnos de ", true, false},
    {C::EGB, false, nullptr, false, true},        {C::BS, false, nullptr, false, true},
    {C::EGBA, true, nullptr, false, true},        {C::Polimodal, false, "Alumnos de ", true, true},
};

const FilaMovimiento& filaMovimiento(C clase)
{
    for (const FilaMovimiento& f : kMovimiento)
        if (f.clase == clase)
            return f;
    return kMovimiento[0];
}

}  // namespace

// ---- The lists of each branch

ConsultaSql EstablecimientoRama::estadosAnuales(qint32 codigoNivel, qint32 anioEstudio)
{
    const qint32 tipo = tipoEducacion().toInt();
    const C c = clase();
    // These classes have one list for all years of study, Polimodal only at level 45 and AA only
    // at 38, so the first-year test below is skipped for them.
    if (c == C::AE || c == C::FP || c == C::FC || c == C::Especial || (c == C::Polimodal && codigoNivel == 45) ||
        (c == C::AA && codigoNivel == 38))
        return listaAnual(tipo, codigoNivel);
    const bool primero = anioEstudio == gral().primeranio(tipo, codigoNivel);
    if (primero)
        return gral().estadosAnualesPrimerAnio(static_cast<short>(tipo), codigoNivel);
    // Comes after the first-year test, so Inicial and CEC also get the special list in their first
    // year and listaAnual only in the others.
    if (c == C::Inicial || c == C::CEC)
        return listaAnual(tipo, codigoNivel);
    return gral().estadosAnuales(tipo, codigoNivel);
}

ConsultaSql EstablecimientoRama::estadosPromocion(qint32 codigoNivel, short anioEstudio, short ciclo)
{
    const qint32 tipo = tipoEducacion().toInt();
    // The level of the list is a separate argument because CENS looks up its list by the branch's
    // level and not by the one the last year was tested on.
    const auto porUltimoAnio = [&](bool ultimo, qint32 nivelLista) {
        return ultimo ? gral().estadosPromocionUltimoAnio(tipo, nivelLista) : gral().estadosPromocion(tipo, nivelLista);
    };
    const bool ultimo = anioEstudio == gral().ultimoAnio(tipo, codigoNivel);
    switch (clase()) {
    case C::AE:
        return gral().estadosPromocion(tipo, codigoNivel);
    case C::FP:
        return listaPromocion(tipo, codigoNivel);
    case C::CENS:
        // The test is made on the given level, the list for the branch's own.
        return porUltimoAnio(ultimo, nivel().toInt());
    case C::Inicial:
        // At level 17 the list is narrowed to a single state: ID_ESTADO 10 in the last year of
        // study, 8 in any other.
        if (codigoNivel == 17)
            return listaPromocion(tipo, codigoNivel,
                                  ultimo ? QStringLiteral(" AND ESTADOS_PROMOCION.ID_ESTADO = 10")
                                         : QStringLiteral(" AND ESTADOS_PROMOCION.ID_ESTADO = 8"),
                                  false);
        return porUltimoAnio(ultimo, codigoNivel);
    // The result in ultimo is not used for this class: its last year is read again from the ee_
    // tables. Level 1 passes the cycle to that search, level 6 does not, and levels other than 1,
    // 6 and 20 get one list with no last-year variant.
    case C::Especial: {
        // Level 20 compares the cycle, not the year of study.
        if (codigoNivel == 1)
            return porUltimoAnio(anioEstudio == ultimoAnio(codigoNivel, QStringLiteral("ee_ANIOS_ESTUDIO"),
                                                           QStringLiteral("CT_ANO_ES"), ciclo),
                                 codigoNivel);
        if (codigoNivel == 6)
            return porUltimoAnio(anioEstudio == ultimoAnio(codigoNivel, QStringLiteral("ee_ANIOS_ESTUDIO"),
                                                           QStringLiteral("CT_ANO_ES")),
                                 codigoNivel);
        if (codigoNivel == 20)
            return porUltimoAnio(ciclo == ultimoAnio(codigoNivel, QStringLiteral("ee_CICLOS"),
                                                     QStringLiteral("codciclo")),
                                 codigoNivel);
        return listaPromocion(tipo, codigoNivel);
    }
    case C::Gral:
    case C::EGB:
    case C::BS:
    case C::EGBA:
    case C::CEC:
    case C::Polimodal:
    case C::AA:
    case C::FC:
        break;
    }
    return porUltimoAnio(ultimo, codigoNivel);
}

ConsultaSql EstablecimientoRama::estadosPromocionFinal(qint32 codigoNivel, short anioEstudio, short ciclo)
{
    if (!propio(M::estadosPromocionFinal))
        return Establecimiento::estadosPromocionFinal(codigoNivel, anioEstudio, ciclo);
    const qint32 tipo = tipoEducacion().toInt();
    // The cycle plays no part here; only the year of study decides between the two lists.
    return anioEstudio == gral().ultimoAnio(tipo, codigoNivel) ? gral().estadosPromocionFinalUltimoAnio(tipo, codigoNivel)
                                                                 : gral().estadosPromocionFinal(tipo, codigoNivel);
}

// ---- The movement window

AjustesVentana EstablecimientoRama::ajustesMovimiento(qint32 idSeccion)
{
    const FilaMovimiento& fila = filaMovimiento(clase());
    bool marcoEgb = false;
    if (clase() == C::EGB) {
        // Above the fifth year the students may pass out to another school.
        const ConsultaSql seccion = sqlSeccion(idSeccion, retornarAnioLectivo(), false);
        db::Recordset rs = baseDatos().openRecordset(seccion.sql, seccion.params);
        // A section that is not found leaves the flag false, and so the ordinary frame. Year 5
        // gives frmDestino, year 6 gives frmDestinoEGB.
        marcoEgb = !rs.eof() && rs.value(QStringLiteral("ct_ano_es")).toInt() > 5;
    }
    AjustesVentana ajustes;
    // The two frames are always set to opposite states, so exactly one of them is made visible.
    ajustes.visible(QStringLiteral("frmDestino"), !marcoEgb).visible(QStringLiteral("frmDestinoEGB"), marcoEgb);
    if (fila.anioDestinoLibre)
        ajustes.habilitado(QStringLiteral("TX_anioLectivoDestino"), true);
    // Without a text in the row the window keeps its own captions; AE, FP, Especial and Polimodal
    // have theirs rebuilt around the branch's word for a section.
    if (fila.alumnos) {
        const QString palabra = palabraSeccion(false, false, false);
        const QString alumnos = QString::fromUtf8(fila.alumnos) + palabraSeccion(false, fila.conArticulo, false);
        ajustes.texto(QStringLiteral("L_TituloSeccionOrigen"), palabra + " de origen")
            .texto(QStringLiteral("L_TituloAlumnosOrigen"), alumnos + " de origen:")
            .texto(QStringLiteral("BTN_seccionesDestino"), "&" + palabraSeccion(true, false, false) + " existentes")
            .texto(QStringLiteral("L_TituloSeccionDestino"), palabra + " de destino")
            .texto(QStringLiteral("L_TituloAlumnosDestino"), alumnos + " de destino:")
            .texto(QStringLiteral("L_tituloSeccionesExistentes"),
                   "Seleccione " + palabraSeccion(false, true, false) + " donde inscribirá a los alumnos");
    }
    return ajustes;
}

// The last argument is ignored. Classes whose row does not ask open the ordinary movement at once;
// for the others the chooser's answer goes into compensa_, which then selects the opener.
void EstablecimientoRama::abrirMovimientoAlumnos(qint32 idSeccion, qint32 idInscripcion, bool)
{
    if (!propio(M::abrirMovimientoAlumnos))
        return Establecimiento::abrirMovimientoAlumnos(idSeccion, idInscripcion);
    // Worked out before the chooser appears, so both kinds of movement get the same settings.
    const AjustesVentana ajustes = ajustesMovimiento(idSeccion);
    auto& movimiento = abridoresEstablecimiento().F_Nuevo_Promocion_Alumnos;
    if (!filaMovimiento(clase()).elige) {
        movimiento.abrir(ajustes, idSeccion, idInscripcion);
        return;
    }
    const std::optional<MovimientoElegido> eleccion = abridoresEstablecimiento().F_MovimientoAnterior.abrir();
    // Closing the chooser without an answer opens nothing and leaves compensa_ as it was.
    if (!eleccion)
        return;
    // Must run before the next line, which picks the opener from compensa_.
    fMovAnt_miclick(eleccion->compensa);
    (compensa_ ? movimiento.abrirCompensacion : movimiento.abrir)(ajustes, idSeccion, idInscripcion);
}

// Goes straight to the compensation movement: the chooser is not shown and compensa_ is neither
// read nor changed.
void EstablecimientoRama::abrirMovimientoAlumnosCompensacion(qint32 idSeccion, qint32 idInscripcion)
{
    if (!propio(M::abrirMovimientoAlumnosCompensacion))
        return Establecimiento::abrirMovimientoAlumnosCompensacion(idSeccion, idInscripcion);
    abridoresEstablecimiento().F_Nuevo_Promocion_Alumnos.abrirCompensacion(ajustesMovimiento(idSeccion), idSeccion,
                                                                   idInscripcion);
}

void EstablecimientoRama::fMovAnt_miclick(bool compensa)
{
    if (!propio(M::fMovAnt_miclick))
        return Establecimiento::fMovAnt_miclick(compensa);
    // Kept in the object, so the choice outlasts the call until the next one replaces it.
    compensa_ = compensa;
}
