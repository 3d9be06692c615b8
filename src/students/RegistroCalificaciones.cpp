/*
 * Binds text names to functions that open the grade windows, so that callers need only the name
 * and a list of loose arguments. registrarCalificaciones has to run before any of these names is
 * asked for. Each entry builds its window as a local over the active one, unpacks the arguments by
 * position and answers an empty QVariant. The window is destroyed when the entry returns, so its
 * opening method has to last as long as the window is in use.
 */
#include "students/RegistroCalificaciones.h"

#include "core/AbridorVentanas.h"
#include "students/F_CALIFIC_EGB.h"
#include "students/F_CALIFIC_EGB_SECCION.h"
#include "students/F_PLANILLA.h"

#include <QApplication>
#include <QVariantMap>

namespace {

// Reads an optional argument: past the end of the list it gives an invalid QVariant, which toInt
// turns into 0. Only the upper bound is checked, so i must not be negative.
QVariant argumento(const QVariantList& argumentos, int i)
{
    return i < argumentos.size() ? argumentos.at(i) : QVariant();
}

}  // namespace

void registrarCalificaciones()
{
    registrarVentana(QStringLiteral("F_CALIFIC_EGB.abrir"), [](const QVariantList& a) {
        F_CALIFIC_EGB ventana(QApplication::activeWindow());
        // The section goes first and the inscription second, the same order the search entry below
        // uses.
        ventana.abrir(argumento(a, 0).toInt(), argumento(a, 1).toInt());
        return QVariant();
    });
    registrarVentana(QStringLiteral("F_CALIFIC_EGB.abrirHistorico"), [](const QVariantList& a) {
        F_CALIFIC_EGB ventana(QApplication::activeWindow());
        ventana.abrirHistorico(argumento(a, 0).toInt(), argumento(a, 1).toInt());
        return QVariant();
    });
    registrarVentana(QStringLiteral("F_CALIFIC_EGB_SECCION.abrir"), [](const QVariantList& a) {
        F_CALIFIC_EGB_SECCION ventana(QApplication::activeWindow());
        ventana.abrir(argumento(a, 0).toInt());
        return QVariant();
    });
    registrarVentana(QStringLiteral("F_CALIFIC_EGB_SECCION.abrirHistorico"), [](const QVariantList& a) {
        F_CALIFIC_EGB_SECCION ventana(QApplication::activeWindow());
        ventana.abrirHistorico(argumento(a, 0).toInt());
        return QVariant();
    });
    registrarVentana(QStringLiteral("F_PLANILLA.abrir"), [](const QVariantList&) {
        F_PLANILLA ventana(QApplication::activeWindow());
        ventana.abrir();
        return QVariant();
    });
    // A student of the working year found by the search.
    registrarVentana(QStringLiteral("F_CALIFIC_EGB.abrirBuscar"), [](const QVariantList&) {
        // The name must match the one registered for the search, and the keys read below must
        // match those it answers. A search closed without a choice gives an empty map, and then no
        // grade window opens.
        const QVariantMap eleccion = abrirVentana(QStringLiteral("F_BUSCAR_ALUMNOS.abrirCalificaciones")).toMap();
        if (!eleccion.isEmpty()) {
            F_CALIFIC_EGB ventana(QApplication::activeWindow());
            ventana.abrir(eleccion.value(QStringLiteral("id_seccion")).toInt(),
                          eleccion.value(QStringLiteral("id_inscripcion")).toInt());
        }
        return QVariant();
    });
}
