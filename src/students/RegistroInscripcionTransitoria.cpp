#include "students/RegistroInscripcionTransitoria.h"

#include "core/AbridorVentanas.h"
#include "platform/db/Recordset.h"
#include "students/F_ALUMNOS_POR_OF_EDUCATIVA.h"
#include "students/F_INSCRIPCION_TRANSITORIA.h"

#include <QApplication>

Q_DECLARE_METATYPE(db::Recordset*)

void registrarInscripcionTransitoria()
{
    registrarVentana(QStringLiteral("F_INSCRIPCION_TRANSITORIA.mostrar"), [](const QVariantList&) {
        F_INSCRIPCION_TRANSITORIA ventana(QApplication::activeWindow());
        ventana.mostrar();
        return QVariant();
    });
    // The offer travels as a pointer to the offers window's record set, positioned on it.
    registrarVentana(QStringLiteral("F_ALUMNOS_POR_OF_EDUCATIVA.abrir"), [](const QVariantList& a) {
        auto* oferta = a.value(0).value<db::Recordset*>();
        if (!oferta)
            return QVariant();
        F_ALUMNOS_POR_OF_EDUCATIVA ventana(QApplication::activeWindow());
        ventana.abrir(*oferta, a.value(1).toString());
        return QVariant();
    });
}
