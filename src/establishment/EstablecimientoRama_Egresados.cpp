/*
 * Opens two windows about graduates for a branch, building the settings of each just before it is
 * shown; where propio() denies the member to the branch, the call goes to the base class
 * unchanged.
 */
#include "establishment/EstablecimientoRama.h"

#include "core/AjustesVentana.h"
#include "establishment/AbridoresEstablecimiento.h"
#include "establishment/ConfigurarMenu.h"

using M = Miembro;

void EstablecimientoRama::abrirEgresadosPendientes()
{
    if (!propio(M::abrirEgresadosPendientes))
        return Establecimiento::abrirEgresadosPendientes();
    const AjustesVentana ajustes =
        AjustesVentana().texto(QStringLiteral("L_TITULO"), tituloEgresadosPendientes(clase()));
    abridoresEstablecimiento().F_VER_EGRESADOS.mostrar(ajustes);
}

void EstablecimientoRama::abrirCondicionEgresado(qint32 idInscripcion, const QString& apenom)
{
    if (!propio(M::abrirCondicionEgresado))
        return Establecimiento::abrirCondicionEgresado(idInscripcion, apenom);
    // A graduate's condition is not changed there: only his pending areas are approved.
    const AjustesVentana ajustes = AjustesVentana().visible(QStringLiteral("BTN_AGREGAR_ESTADO"), false);
    // The button for adding a state is hidden through the settings, so they must reach the opener
    // together with the inscription.
    abridoresEstablecimiento().F_ESTADOS_INSCR.abrirEgresadosPendiente(idInscripcion, apenom, ajustes);
}
