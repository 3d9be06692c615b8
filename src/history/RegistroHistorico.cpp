#include "history/RegistroHistorico.h"

#include "core/AbridorVentanas.h"
#include "history/Form_AlumnosHistorico.h"
#include "history/Form_SeccionesHistorico.h"
#include "history/form_SaeHistorico.h"
#include "history/form_estados_inscripcionHistorial.h"

#include <QApplication>

namespace {

QVariant argumento(const QVariantList& argumentos, int i)
{
    return i < argumentos.size() ? argumentos.at(i) : QVariant();
}

}  // namespace

void registrarVentanasHistorico()
{
    registrarVentana(QStringLiteral("Form_SeccionesHistorico.abrir"), [](const QVariantList& a) {
        Form_SeccionesHistorico ventana(QApplication::activeWindow());
        ventana.abrir(argumento(a, 0).value<AjustesVentana>());
        return QVariant();
    });
    registrarVentana(QStringLiteral("Form_AlumnosHistorico.abrir"), [](const QVariantList& a) {
        Form_AlumnosHistorico ventana(QApplication::activeWindow());
        ventana.abrir(argumento(a, 0).toInt(), argumento(a, 1).toBool(), argumento(a, 2).value<AjustesVentana>());
        return QVariant();
    });
    registrarVentana(QStringLiteral("form_SaeHistorico.abrir"), [](const QVariantList& a) {
        form_SaeHistorico ventana(QApplication::activeWindow());
        ventana.abrir(argumento(a, 0).toInt(), argumento(a, 1).toString(), argumento(a, 2).toString());
        return QVariant();
    });
    registrarVentana(QStringLiteral("form_estados_inscripcionHistorial.abrir"), [](const QVariantList& a) {
        form_estados_inscripcionHistorial ventana(QApplication::activeWindow());
        ventana.abrir(argumento(a, 0).toInt(), argumento(a, 1).toString());
        return QVariant();
    });
}
