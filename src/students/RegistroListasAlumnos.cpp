/*
 * Registers the windows that list students, two of which hand a choice back to the caller. For the
 * search and the inscription picker, a signal fills a local QVariant while the window runs, and
 * the entry returns it afterwards as a map with fixed text keys. Other entries read those keys by
 * name, so a key can't be renamed here alone. A window closed without a choice leaves the QVariant
 * invalid, which callers see as an empty map.
 */
#include "students/RegistroListasAlumnos.h"

#include "core/AbridorVentanas.h"
#include "core/AjustesVentana.h"
#include "students/F_ALUMNOS_POR_SECCION.h"
#include "students/F_BUSCAR_ALUMNOS.h"
#include "students/F_SELECCIONAR_INSCRIPCIONES.h"

#include <QApplication>
#include <QVariantMap>

namespace {

// Covers lists shorter than expected: the invalid QVariant it gives reads as 0, an empty text or
// default settings.
QVariant argumento(const QVariantList& argumentos, int i)
{
    return i < argumentos.size() ? argumentos.at(i) : QVariant();
}

// Runs a search entry on a new search, over the active window, and answers the chosen
// inscription as its event carries it, or Empty when the search closed without one. The caller
// acts on it once the search has closed.
EntradaVentana entradaBusqueda(std::function<void(F_BUSCAR_ALUMNOS&, const QVariantList&)> abrir)
{
    // abrir is captured by copy because the entry is called long after this function has returned.
    return [abrir](const QVariantList& a) -> QVariant {
        F_BUSCAR_ALUMNOS busqueda(QApplication::activeWindow());
        QVariant eleccion;
        // Connected before the search opens, or a choice made while it runs would be lost. The
        // lambda writes to the local eleccion by reference, which works because the search lives
        // no longer than this call. If the signal came more than once, the last choice would win.
        QObject::connect(&busqueda, &F_BUSCAR_ALUMNOS::buscar, &busqueda,
                         [&eleccion](qint32 idInscripcion, qint32 idSeccion, const QString& tipoDoc,
                                     const QString& nroDoc, const QString& apellido, const QString& nombre,
                                     qint32 nivel, short anioEstudio, short ciclo) {
                             // F_CALIFIC_EGB.abrirBuscar reads id_seccion and id_inscripcion from
                             // this map.
                             eleccion = QVariantMap{{QStringLiteral("id_inscripcion"), idInscripcion},
                                                    {QStringLiteral("id_seccion"), idSeccion},
                                                    {QStringLiteral("tipo_doc"), tipoDoc},
                                                    {QStringLiteral("nro_doc"), nroDoc},
                                                    {QStringLiteral("apellido"), apellido},
                                                    {QStringLiteral("nombre"), nombre},
                                                    {QStringLiteral("nivel"), nivel},
                                                    {QStringLiteral("anio_estudio"), anioEstudio},
                                                    {QStringLiteral("ciclo"), ciclo}};
                         });
        // Has to last until the search has closed, as eleccion is returned right after it.
        abrir(busqueda, a);
        return eleccion;
    };
}

}  // namespace

void registrarListasAlumnos()
{
    // Here the settings come first and the number second, unlike the student file entries, which
    // take their settings last.
    registrarVentana(QStringLiteral("F_ALUMNOS_POR_SECCION.abrir"), [](const QVariantList& a) {
        F_ALUMNOS_POR_SECCION ventana(QApplication::activeWindow());
        ventana.abrir(argumento(a, 0).value<AjustesVentana>(), argumento(a, 1).toInt());
        return QVariant();
    });

    // The search answers {id_inscripcion, id_seccion, tipo_doc, nro_doc, apellido, nombre,
    // nivel, anio_estudio, ciclo} when a student was chosen.
    const std::pair<const char*, void (F_BUSCAR_ALUMNOS::*)()> busquedas[] = {
        {"abrirModificarAlumno", &F_BUSCAR_ALUMNOS::abrirModificarAlumno},
        {"abrirReubicarAlumno", &F_BUSCAR_ALUMNOS::abrirReubicarAlumno},
        {"abrirBajaAlumno", &F_BUSCAR_ALUMNOS::abrirBajaAlumno},
        {"abrirCambiarDocumentoAlumno", &F_BUSCAR_ALUMNOS::abrirCambiarDocumentoAlumno},
        {"abrirPromocionarAlumno", &F_BUSCAR_ALUMNOS::abrirPromocionarAlumno},
        {"abrirCargarSAE", &F_BUSCAR_ALUMNOS::abrirCargarSAE},
        {"abrirCalificaciones", &F_BUSCAR_ALUMNOS::abrirCalificaciones},
        {"abrirCondicion", &F_BUSCAR_ALUMNOS::abrirCondicion},
    };
    // Builds one entry per row, so the first row becomes "F_BUSCAR_ALUMNOS.abrirModificarAlumno".
    // A new purpose without arguments needs only a new row. The method pointer is captured by
    // value because the table is gone once this function returns, while the entries stay
    // registered.
    for (const auto& [nombre, metodo] : busquedas)
        registrarVentana("F_BUSCAR_ALUMNOS." + QString::fromLatin1(nombre),
                         entradaBusqueda([metodo](F_BUSCAR_ALUMNOS& b, const QVariantList&) { (b.*metodo)(); }));
    // Any other purpose: the caption comes first.
    registrarVentana(QStringLiteral("F_BUSCAR_ALUMNOS.mostrar"),
                     entradaBusqueda([](F_BUSCAR_ALUMNOS& b, const QVariantList& a) {
                         // The only search entry that uses its arguments; without one the caption
                         // is an empty text.
                         b.mostrar(argumento(a, 0).toString());
                     }));

    // Answers {id_inscripcion, id_seccion, ct_nivel, ct_ano_es, codciclo}, or Empty.
    registrarVentana(QStringLiteral("F_SELECCIONAR_INSCRIPCIONES.abrir"), [](const QVariantList& a) -> QVariant {
        F_SELECCIONAR_INSCRIPCIONES selector(QApplication::activeWindow());
        QVariant eleccion;
        QObject::connect(&selector, &F_SELECCIONAR_INSCRIPCIONES::seleccionarInscripcion, &selector,
                         [&eleccion](qint32 idInscripcion, qint32 idSeccion, qint32 nivel, short anio, short ciclo) {
                             // Level, year and cycle have other keys here than in the search's
                             // answer (ct_nivel against nivel, for example), so code that reads
                             // one map can't simply take the other.
                             eleccion = QVariantMap{{QStringLiteral("id_inscripcion"), idInscripcion},
                                                    {QStringLiteral("id_seccion"), idSeccion},
                                                    {QStringLiteral("ct_nivel"), nivel},
                                                    {QStringLiteral("ct_ano_es"), anio},
                                                    {QStringLiteral("codciclo"), ciclo}};
                         });
        // The connection above has to be in place by now, since the choice is made during this
        // call.
        selector.abrir(argumento(a, 0).toString(), argumento(a, 1).toString());
        return eleccion;
    });
}
