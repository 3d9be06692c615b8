/*
 * Offers the food service, document change and health sheet windows under text names. Arguments
 * arrive as a positional list and are converted here, so the windows themselves keep typed
 * parameters. Where an entry builds a window, it is a local that is gone when the entry returns,
 * and no entry hands back a result.
 */
#include "students/RegistroDatosAlumno.h"

#include "core/AbridorVentanas.h"
#include "students/F_ALUMNO_SAE.h"
#include "students/F_CAMBIAR_DOCUMENTO.h"
#include "students/F_FICHA_SALUD.h"
#include "students/F_SAE_Alumnos.h"

#include <QApplication>

namespace {

// Lets callers leave out trailing arguments: an index past the end gives an invalid QVariant, read
// as 0 or an empty text.
QVariant argumento(const QVariantList& argumentos, int i)
{
    return i < argumentos.size() ? argumentos.at(i) : QVariant();
}

}  // namespace

void registrarDatosAlumno()
{
    registrarVentana(QStringLiteral("F_ALUMNO_SAE.abrir"), [](const QVariantList& a) {
        F_ALUMNO_SAE ventana(QApplication::activeWindow());
        ventana.abrir(argumento(a, 0).toInt());
        return QVariant();
    });
    registrarVentana(QStringLiteral("F_ALUMNO_SAE.abrirBuscar"), [](const QVariantList&) {
        F_ALUMNO_SAE ventana(QApplication::activeWindow());
        ventana.abrirBuscar();
        return QVariant();
    });
    registrarVentana(QStringLiteral("F_CAMBIAR_DOCUMENTO.BuscarAlumno"), [](const QVariantList&) {
        // A static method, so no window is built here and no parent is passed; the method sees to
        // its own windows.
        F_CAMBIAR_DOCUMENTO::BuscarAlumno();
        return QVariant();
    });
    registrarVentana(QStringLiteral("F_FICHA_SALUD.abrir"), [](const QVariantList& a) {
        F_FICHA_SALUD ventana(QApplication::activeWindow());
        // Three texts and then a number: with only two arguments given, the third text is empty
        // and the number is 0.
        ventana.abrir(argumento(a, 0).toString(), argumento(a, 1).toString(), argumento(a, 2).toString(),
                      argumento(a, 3).toInt());
        return QVariant();
    });
    registrarVentana(QStringLiteral("F_SAE_Alumnos.abrir"), [](const QVariantList& a) {
        F_SAE_Alumnos ventana(QApplication::activeWindow());
        ventana.abrir(argumento(a, 0).toInt(), argumento(a, 1).toInt());
        return QVariant();
    });
}
