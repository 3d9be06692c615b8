/*
 * Makes the windows on student conditions, graduates and students in compensation available by
 * name. Each entry converts its positional arguments to the types the window expects, runs the
 * window as a local over the active one and answers an empty QVariant. Callers must keep to the
 * argument order, because a value of the wrong kind is converted to a default rather than
 * reported.
 */
#include "students/RegistroCondicionesAlumnos.h"

#include "core/AbridorVentanas.h"
#include "core/AjustesVentana.h"
#include "students/F_ESTADOS_INSCR.h"
#include "students/F_VER_ALUM_EN_COMPENSACION.h"
#include "students/F_VER_EGRESADOS.h"

#include <QApplication>

namespace {

// Gives an invalid QVariant when the list is shorter than expected, so a left-out argument becomes
// 0, an empty text or default settings, depending on the conversion applied to it.
QVariant argumento(const QVariantList& argumentos, int i)
{
    return i < argumentos.size() ? argumentos.at(i) : QVariant();
}

}  // namespace

void registrarCondicionesAlumnos()
{
    // {idInscripcion, nivel, anioEstudio, apellido y nombre}
    registrarVentana(QStringLiteral("F_ESTADOS_INSCR.abrir"), [](const QVariantList& a) {
        F_ESTADOS_INSCR ventana(QApplication::activeWindow());
        // QVariant has no conversion to short of its own, so the year is read as int and narrowed;
        // it has to fit in 16 bits.
        ventana.abrir(argumento(a, 0).toInt(), argumento(a, 1).toInt(), short(argumento(a, 2).toInt()),
                      argumento(a, 3).toString());
        return QVariant();
    });
    registrarVentana(QStringLiteral("F_ESTADOS_INSCR.abrirBuscar"), [](const QVariantList&) {
        F_ESTADOS_INSCR ventana(QApplication::activeWindow());
        ventana.abrirBuscar();
        return QVariant();
    });
    // {idInscripcion, apellido y nombre, AjustesVentana}
    registrarVentana(QStringLiteral("F_ESTADOS_INSCR.abrirEgresadosPendiente"), [](const QVariantList& a) {
        F_ESTADOS_INSCR ventana(QApplication::activeWindow());
        // Without a third argument, value gives a default-constructed AjustesVentana, so the
        // method still receives settings.
        ventana.abrirEgresadosPendiente(argumento(a, 0).toInt(), argumento(a, 1).toString(),
                                        argumento(a, 2).value<AjustesVentana>());
        return QVariant();
    });
    // {AjustesVentana}
    registrarVentana(QStringLiteral("F_VER_EGRESADOS.mostrar"), [](const QVariantList& a) {
        F_VER_EGRESADOS ventana(QApplication::activeWindow());
        // The settings go on before mostrar, since they would come too late once the window has
        // been shown and closed.
        aplicarAjustes(&ventana, argumento(a, 0).value<AjustesVentana>());
        ventana.mostrar();
        return QVariant();
    });
    registrarVentana(QStringLiteral("F_VER_ALUM_EN_COMPENSACION.mostrar"), [](const QVariantList&) {
        F_VER_ALUM_EN_COMPENSACION ventana(QApplication::activeWindow());
        ventana.mostrar();
        return QVariant();
    });
}
