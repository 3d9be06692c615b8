/*
 * Opens the end-of-year movement window in its two modes, and the chooser that asks about the
 * earlier movement. Both modes take the same arguments, so one factory builds their entries and
 * only the method pointer differs. The chooser is the one entry here that answers something: a map
 * filled partly by its signal and partly after it has closed.
 */
#include "students/RegistroPromocionAlumnos.h"

#include "core/AbridorVentanas.h"
#include "students/F_MovimientoAnterior.h"
#include "students/F_Nuevo_Promocion_Alumnos.h"

#include <QApplication>

namespace {

// Arguments: the branch's settings, the section and the inscription (-1 or none: all).
using Modo = void (F_Nuevo_Promocion_Alumnos::*)(const AjustesVentana&, qint32, qint32);

// The method pointer is copied into the entry, so both modes share the argument handling; a new
// mode must have the signature of Modo.
EntradaVentana entradaMovimiento(Modo modo)
{
    return [modo](const QVariantList& a) {
        F_Nuevo_Promocion_Alumnos ventana(QApplication::activeWindow());
        // Without this test a missing inscription would become 0 instead of the -1 that stands for
        // all.
        const qint32 inscripcion = a.size() > 2 && a.at(2).isValid() ? a.at(2).toInt() : -1;
        (ventana.*modo)(a.value(0).value<AjustesVentana>(), a.value(1).toInt(), inscripcion);
        return QVariant();
    };
}

}  // namespace

void registrarPromocionAlumnos()
{
    registrarVentana(QStringLiteral("F_Nuevo_Promocion_Alumnos.abrir"),
                     entradaMovimiento(&F_Nuevo_Promocion_Alumnos::abrir));
    registrarVentana(QStringLiteral("F_Nuevo_Promocion_Alumnos.abrirCompensacion"),
                     entradaMovimiento(&F_Nuevo_Promocion_Alumnos::abrirCompensacion));
    // Answers {Cancelar} and, when a button closed the chooser, {compensa}.
    registrarVentana(QStringLiteral("F_MovimientoAnterior.abrir"), [](const QVariantList&) {
        F_MovimientoAnterior chooser(QApplication::activeWindow());
        QVariantMap respuesta;
        // Only the signal adds compensa. A caller should check that the key is there, since
        // reading a missing one as bool also gives false.
        QObject::connect(&chooser, &F_MovimientoAnterior::miclick,
                         [&respuesta](bool compensa) { respuesta.insert(QStringLiteral("compensa"), compensa); });
        chooser.abrir();
        // Read after abrir has returned, when the outcome is known, and before the chooser is
        // destroyed.
        respuesta.insert(QStringLiteral("Cancelar"), chooser.Cancelar());
        return QVariant(respuesta);
    });
}
