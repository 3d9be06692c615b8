#include "reports/RegistroReportes.h"

#include "core/AbridorVentanas.h"
#include "reports/F_OTROS_REPORTES_ALUMNOS.h"
#include "reports/F_REPORTES_ADICIONALES.h"
#include "reports/OpcionesListado.h"

#include <QApplication>

void registrarVentanasReportes()
{
    registrarVentana(QStringLiteral("F_REPORTES_ADICIONALES.abrir"), [](const QVariantList&) {
        F_REPORTES_ADICIONALES ventana(QApplication::activeWindow());
        ventana.abrir();
        return QVariant();
    });
    registrarVentana(QStringLiteral("F_OTROS_REPORTES_ALUMNOS.abrir"), [](const QVariantList&) {
        F_OTROS_REPORTES_ALUMNOS ventana(QApplication::activeWindow());
        ventana.abrir();
        return QVariant();
    });
    registrarVentana(QStringLiteral("F_Reportes_CEF.abrir"), [](const QVariantList&) {
        F_Reportes_CEF ventana(QApplication::activeWindow());
        ventana.abrir();
        return QVariant();
    });
    registrarVentana(QStringLiteral("F_Reportes_Especial.abrir"), [](const QVariantList&) {
        F_Reportes_Especial ventana(QApplication::activeWindow());
        ventana.abrir();
        return QVariant();
    });
}
