/*
 * Registers the tutor windows by name: a student's tutors, the list to pick a tutor from and the
 * change of a tutor's document. The list alone returns a result, collected from its signal while
 * it runs and answered as a map. The other two entries answer an empty QVariant.
 */
#include "students/RegistroTutores.h"

#include "core/AbridorVentanas.h"
#include "students/F_CAMBIAR_DOCUMENTO_FLIARES.h"
#include "students/F_TUTORES_ALUM.h"
#include "students/F_VER_LISTA_FLIARES.h"

#include <QApplication>
#include <QVariantMap>

namespace {

// Gives an invalid QVariant past the end of the list, so a missing text arrives as an empty one.
QVariant argumento(const QVariantList& argumentos, int i)
{
    return i < argumentos.size() ? argumentos.at(i) : QVariant();
}

}  // namespace

void registrarTutores()
{
    // {tipo de documento, número, texto del alumno}
    registrarVentana(QStringLiteral("F_TUTORES_ALUM.abrir"), [](const QVariantList& a) {
        F_TUTORES_ALUM ventana(QApplication::activeWindow());
        ventana.abrir(argumento(a, 0).toString(), argumento(a, 1).toString(), argumento(a, 2).toString());
        return QVariant();
    });
    // Answers {tipo_doc, nro_doc, apellido, nombre} of the chosen tutor, or Empty.
    registrarVentana(QStringLiteral("F_VER_LISTA_FLIARES.abrir"), [](const QVariantList&) -> QVariant {
        F_VER_LISTA_FLIARES lista(QApplication::activeWindow());
        QVariant eleccion;
        // Must be connected before lista.abrir, as the choice arrives during that call. If nothing
        // is chosen, eleccion stays invalid.
        QObject::connect(&lista, &F_VER_LISTA_FLIARES::seleccionarTutor, &lista,
                         [&eleccion](const QString& tipoDoc, const QString& nroDoc, const QString& apellido,
                                     const QString& nombre) {
                             // The document keys, surname and name are spelled as in the student
                             // search's map, but there is no inscription or section here.
                             eleccion = QVariantMap{{QStringLiteral("tipo_doc"), tipoDoc},
                                                    {QStringLiteral("nro_doc"), nroDoc},
                                                    {QStringLiteral("apellido"), apellido},
                                                    {QStringLiteral("nombre"), nombre}};
                         });
        lista.abrir();
        return eleccion;
    });
    registrarVentana(QStringLiteral("F_CAMBIAR_DOCUMENTO_FLIARES.BuscarFliar"), [](const QVariantList&) {
        // A static call that needs no window from this entry and takes no arguments.
        F_CAMBIAR_DOCUMENTO_FLIARES::BuscarFliar();
        return QVariant();
    });
}
