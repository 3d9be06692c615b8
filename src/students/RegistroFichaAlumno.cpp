/*
 * Opens the student file by name, for adding, adding a temporary student, modifying or searching
 * first. The entries differ in how many arguments come before the window settings, so the index of
 * the settings changes from one to the next: 1, 5 and 2. The file window is a local of its entry
 * and the answer is always an empty QVariant.
 */
#include "students/RegistroFichaAlumno.h"

#include "core/AbridorVentanas.h"
#include "core/AjustesVentana.h"
#include "students/F_ALUMNO_FLIA.h"

#include <QApplication>

namespace {

// Reads past the end of the list as an invalid QVariant, so settings that were not passed become
// default-constructed ones.
QVariant argumentoAlumnos(const QVariantList& argumentos, int i)
{
    return i < argumentos.size() ? argumentos.at(i) : QVariant();
}

}  // namespace

void registrarFichaAlumno()
{
    // The student file: the branch's settings come last.
    registrarVentana(QStringLiteral("F_ALUMNO_FLIA.abrirAgregar"), [](const QVariantList& a) {
        F_ALUMNO_FLIA ficha(QApplication::activeWindow());
        ficha.abrirAgregar(argumentoAlumnos(a, 0).toInt(), argumentoAlumnos(a, 1).value<AjustesVentana>());
        return QVariant();
    });
    registrarVentana(QStringLiteral("F_ALUMNO_FLIA.abrirAgregarTransitorio"), [](const QVariantList& a) {
        F_ALUMNO_FLIA ficha(QApplication::activeWindow());
        // Argument 4 is handed on as a QVariant, without conversion, so the method can still tell
        // a null or missing value from a real one. The others lose that difference in toInt or
        // toString.
        ficha.abrirAgregarTransitorio(argumentoAlumnos(a, 0).toInt(), argumentoAlumnos(a, 1).toString(),
                                      argumentoAlumnos(a, 2).toString(), argumentoAlumnos(a, 3).toString(),
                                      argumentoAlumnos(a, 4), argumentoAlumnos(a, 5).value<AjustesVentana>());
        return QVariant();
    });
    registrarVentana(QStringLiteral("F_ALUMNO_FLIA.abrirModificar"), [](const QVariantList& a) {
        F_ALUMNO_FLIA ficha(QApplication::activeWindow());
        ficha.abrirModificar(argumentoAlumnos(a, 0).toInt(), argumentoAlumnos(a, 1).toInt(),
                             argumentoAlumnos(a, 2).value<AjustesVentana>());
        return QVariant();
    });
    registrarVentana(QStringLiteral("F_ALUMNO_FLIA.abrirBuscar"), [](const QVariantList&) {
        // Static, so the search comes before any file window exists and this entry builds none.
        F_ALUMNO_FLIA::abrirBuscar();
        return QVariant();
    });
}
