/*
 * Makes the withdrawal, relocation and definitive graduates windows reachable by name. The first
 * two can be opened with the student's data as arguments or through abrirBuscar, which takes none.
 * Each entry runs its window as a local over the active one and answers an empty QVariant, so a
 * caller learns nothing from it about what the user did.
 */
#include "students/RegistroMovimientosAlumnos.h"

#include "core/AbridorVentanas.h"
#include "students/F_Motivo_Baja.h"
#include "students/F_Reubicar_Alumnos.h"
#include "students/F_VER_EGRESADOS_DEFINITIVOS.h"

#include <QApplication>

namespace {

// An index past the end gives an invalid QVariant, which the relocation entry below tells apart
// from a real 0 with isValid.
QVariant argumento(const QVariantList& argumentos, int i)
{
    return i < argumentos.size() ? argumentos.at(i) : QVariant();
}

}  // namespace

void registrarMovimientosAlumnos()
{
    registrarVentana(QStringLiteral("F_Motivo_Baja.abrir"), [](const QVariantList& a) {
        F_Motivo_Baja ventana(QApplication::activeWindow());
        ventana.abrir(argumento(a, 0).toInt(), argumento(a, 1).toString());
        return QVariant();
    });
    registrarVentana(QStringLiteral("F_Motivo_Baja.abrirBuscar"), [](const QVariantList&) {
        F_Motivo_Baja ventana(QApplication::activeWindow());
        ventana.abrirBuscar();
        return QVariant();
    });
    registrarVentana(QStringLiteral("F_Reubicar_Alumnos.abrir"), [](const QVariantList& a) {
        F_Reubicar_Alumnos ventana(QApplication::activeWindow());
        // A missing second argument becomes -1, not the 0 that toInt alone would give: {12} calls
        // abrir(12, -1), while {12, 5} calls abrir(12, 5).
        ventana.abrir(argumento(a, 0).toInt(), argumento(a, 1).isValid() ? argumento(a, 1).toInt() : -1);
        return QVariant();
    });
    registrarVentana(QStringLiteral("F_Reubicar_Alumnos.abrirBuscar"), [](const QVariantList&) {
        F_Reubicar_Alumnos ventana(QApplication::activeWindow());
        ventana.abrirBuscar();
        return QVariant();
    });
    registrarVentana(QStringLiteral("F_VER_EGRESADOS_DEFINITIVOS.mostrar"), [](const QVariantList&) {
        F_VER_EGRESADOS_DEFINITIVOS ventana(QApplication::activeWindow());
        ventana.mostrar();
        return QVariant();
    });
}
