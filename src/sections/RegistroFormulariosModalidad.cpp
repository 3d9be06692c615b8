/*
 * Registers two named entries for each form, one to add a section and one to modify it, so that a
 * caller can open the form by text without including its header. Each call builds its own form on
 * the stack, over the window active at that moment, and destroys it on return.
 */
#include "sections/RegistroSecciones.h"

#include "core/AbridorVentanas.h"
#include "sections/F_ED_ESPECIAL.h"
#include "sections/F_FORMACION_PROFESIONAL.h"
#include "sections/F_POLIMODAL.h"
#include "sections/FormularioSeccionModalidad.h"

#include <QApplication>

namespace {

// The two entries of a section form: "<window>.abrirAgregar" and "<window>.abrirModificar"(id).
template <class Formulario>
void registrarFormulario(const QString& ventana)
{
    registrarVentana(ventana + ".abrirAgregar", [](const QVariantList&) {
        Formulario formulario(QApplication::activeWindow());
        formulario.abrirAgregar();
        return QVariant();
    });
    registrarVentana(ventana + ".abrirModificar", [](const QVariantList& a) {
        Formulario formulario(QApplication::activeWindow());
        // A missing argument gives an invalid QVariant, which becomes id 0.
        formulario.abrirModificar(a.value(0).toInt());
        return QVariant();
    });
}

}  // namespace

void registrarFormulariosModalidad()
{
    // The text is the prefix callers use, as in "F_POLIMODAL.abrirAgregar", so it must stay in
    // step with them.
    registrarFormulario<F_POLIMODAL>(QStringLiteral("F_POLIMODAL"));
    registrarFormulario<F_MEDIA_ARTISTICA>(QStringLiteral("F_MEDIA_ARTISTICA"));
    registrarFormulario<F_CENS>(QStringLiteral("F_CENS"));
    registrarFormulario<F_FORMACION_PROFESIONAL>(QStringLiteral("F_FORMACION_PROFESIONAL"));
    registrarFormulario<F_ED_ESPECIAL>(QStringLiteral("F_ED_ESPECIAL"));
}
