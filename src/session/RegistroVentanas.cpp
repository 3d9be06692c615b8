#include "session/RegistroVentanas.h"

#include "audit/RegistroAuditoria.h"
#include "core/AbridorVentanas.h"
#include "data/TitulosCampos.h"
#include "exchange/RegistroIntercambio.h"
#include "history/RegistroHistorico.h"
#include "reports/RegistroReportes.h"
#include "sections/RegistroSecciones.h"
#include "session/frm_buscar.h"
#include "staff/RegistroPofa.h"
#include "statistics/RegistroEstadisticas.h"
#include "students/RegistroAlumnos.h"

#include <QApplication>

void registrarVentanas()
{
    quitarVentanas();
    registrarTitulosCampos();
    // The establishment search answers the chosen key, or Empty when closed without one.
    registrarVentana(QStringLiteral("frm_buscar.abrir"), [](const QVariantList&) -> QVariant {
        frm_buscar buscador(QApplication::activeWindow());
        QVariant clave;
        QObject::connect(&buscador, &frm_buscar::ClaveSeleccionada, &buscador,
                         [&clave](const QString& elegida) { clave = elegida; });
        buscador.abrir();
        return clave;
    });
    // Each windows folder registers its own entries.
    registrarVentanasSecciones();
    registrarVentanasAlumnos();
    registrarVentanasAuditoria();
    registrarVentanasHistorico();
    registrarVentanasEstadisticas();
    registrarVentanasReportes();
    registrarVentanasPofa();
    registrarVentanasIntercambio();
}
