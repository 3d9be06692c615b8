/*
 * Opens the temporary-inscription windows by name: the offers, the students of one offer, and the
 * file of a temporary student. An offer reaches these entries in two forms, as a pointer to a
 * record set or as seven separate codes that claveOferta gathers into one key. The codes take up a
 * fixed run of positions, so the arguments after them depend on where the run starts.
 */
#include "students/RegistroInscripcionTransitoria.h"

#include "core/AbridorVentanas.h"
#include "platform/db/Recordset.h"
#include "students/F_ALUMNOS_FLIA_TRANSITORIO.h"
#include "students/F_ALUMNOS_POR_OF_EDUCATIVA.h"
#include "students/F_INSCRIPCION_TRANSITORIA.h"

#include <QApplication>

// Lets a QVariant carry the record-set pointer. The macro has to stand at global scope and ahead
// of the value<db::Recordset*>() call below. Only the address is carried, so the record set must
// outlive the call.
Q_DECLARE_METATYPE(db::Recordset*)

namespace {

// The offer's codes from the arguments, from `desde` on: type, level, year, shift, modality,
// terminality (Null none) and cycle.
ClaveOferta claveOferta(const QVariantList& a, int desde)
{
    // QList::value gives an invalid QVariant past the end, so a short list leaves codes at 0 or
    // empty instead of failing.
    ClaveOferta c;
    c.tipoEducacion = static_cast<short>(a.value(desde).toInt());
    c.nivel = static_cast<short>(a.value(desde + 1).toInt());
    c.anioEstudio = static_cast<short>(a.value(desde + 2).toInt());
    c.turno = a.value(desde + 3).toString();
    c.modalidad = a.value(desde + 4).toInt();
    const QVariant terminalidad = a.value(desde + 5);
    // Without this test a null or missing terminality would become 0 through toInt and could pass
    // for a code; -1 marks that there is none.
    c.terminalidad = terminalidad.isNull() || !terminalidad.isValid() ? -1 : terminalidad.toInt();
    c.ciclo = static_cast<short>(a.value(desde + 6).toInt());
    return c;
}

}  // namespace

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
        // A missing argument or one of another type gives a null pointer, which must not be
        // dereferenced below; no window opens then.
        if (!oferta)
            return QVariant();
        F_ALUMNOS_POR_OF_EDUCATIVA ventana(QApplication::activeWindow());
        ventana.abrir(*oferta, a.value(1).toString());
        return QVariant();
    });
    registrarVentana(QStringLiteral("F_ALUMNOS_FLIA_TRANSITORIO.abrirAgregar"), [](const QVariantList& a) {
        F_ALUMNOS_FLIA_TRANSITORIO ficha(QApplication::activeWindow());
        // The offer fills positions 1 to 7, which puts the settings at 8.
        ficha.abrirAgregar(a.value(0).toString(), claveOferta(a, 1), a.value(8).value<AjustesVentana>());
        return QVariant();
    });
    registrarVentana(QStringLiteral("F_ALUMNOS_FLIA_TRANSITORIO.abrirModificar"), [](const QVariantList& a) {
        F_ALUMNOS_FLIA_TRANSITORIO ficha(QApplication::activeWindow());
        // Three texts come first, so the offer fills positions 3 to 9 and the settings move to 10.
        ficha.abrirModificar(a.value(0).toString(), a.value(1).toString(), a.value(2).toString(), claveOferta(a, 3),
                             a.value(10).value<AjustesVentana>());
        return QVariant();
    });
}
