#include "sections/RegistroSecciones.h"

#include "core/AbridorVentanas.h"
#include "core/AjustesVentana.h"
#include "platform/db/Recordset.h"
#include "sections/F_ED_FISICA.h"
#include "sections/F_CEC.h"
#include "sections/F_ED_ARTIST_INFANT.h"
#include "sections/F_ED_INICIAL.h"
#include "sections/F_EGB_ADULTOS.h"
#include "sections/F_EGB_ALTA_MOD.h"
#include "sections/F_ESB_ALTA_MOD.h"
#include "sections/F_LISTA_OTRAS_TERM.h"
#include "sections/F_SELECCIONAR_SECCIONES.h"
#include "sections/F_VER_SECCIONES.h"

#include <QApplication>
#include <QVariantMap>

Q_DECLARE_METATYPE(db::Recordset*)

namespace {

QVariant argumento(const QVariantList& argumentos, int i)
{
    return i < argumentos.size() ? argumentos.at(i) : QVariant();
}

// A picker's choice as its entry answers it: the section id and its description, or Empty
// when the picker was closed without one.
class EleccionSeccion {
public:
    explicit EleccionSeccion(F_SELECCIONAR_SECCIONES& selector)
    {
        QObject::connect(&selector, &F_SELECCIONAR_SECCIONES::seleccionarSeccion, &selector,
                         [this](qint32 id) { eleccion_.insert(QStringLiteral("idSeccion"), id); });
        QObject::connect(&selector, &F_SELECCIONAR_SECCIONES::caracteristicaSeccion, &selector,
                         [this](const QString& texto) { eleccion_.insert(QStringLiteral("caracteristica"), texto); });
    }
    QVariant respuesta(const QVariantMap& extra = {}) const
    {
        if (eleccion_.isEmpty())
            return {};
        QVariantMap r = eleccion_;
        r.insert(extra);
        return r;
    }

private:
    QVariantMap eleccion_;
};

// Runs a picker entry on a new picker, over the active window, and answers its choice.
EntradaVentana entradaSelector(std::function<QVariantMap(F_SELECCIONAR_SECCIONES&, const QVariantList&)> abrir)
{
    return [abrir](const QVariantList& a) -> QVariant {
        F_SELECCIONAR_SECCIONES selector(QApplication::activeWindow());
        EleccionSeccion eleccion(selector);
        const QVariantMap extra = abrir(selector, a);
        return eleccion.respuesta(extra);
    };
}

// A branch's section form: "abrirAgregar" and "abrirModificar" (section id) on a new instance.
template <class Formulario>
void registrarFormulario(const QString& nombre)
{
    registrarVentana(nombre + ".abrirAgregar", [](const QVariantList&) {
        Formulario formulario(QApplication::activeWindow());
        formulario.abrirAgregar();
        return QVariant();
    });
    registrarVentana(nombre + ".abrirModificar", [](const QVariantList& a) {
        Formulario formulario(QApplication::activeWindow());
        formulario.abrirModificar(argumento(a, 0).toInt());
        return QVariant();
    });
}

}  // namespace

void registrarVentanasSecciones()
{
    registrarFormulariosModalidad();
    registrarVentana(QStringLiteral("F_VER_SECCIONES.abrir"), [](const QVariantList& a) {
        F_VER_SECCIONES ventana(QApplication::activeWindow());
        ventana.abrir(argumento(a, 0).value<AjustesVentana>());
        return QVariant();
    });

    registrarVentana(QStringLiteral("F_ED_INICIAL.abrirNuevo"), [](const QVariantList&) {
        F_ED_INICIAL formulario(QApplication::activeWindow());
        formulario.abrirNuevo();
        return QVariant();
    });
    registrarVentana(QStringLiteral("F_ED_INICIAL.abrirModificar"), [](const QVariantList& a) {
        F_ED_INICIAL formulario(QApplication::activeWindow());
        formulario.abrirModificar(argumento(a, 0).toInt());
        return QVariant();
    });

    registrarVentana(QStringLiteral("F_ED_FISICA.abrirNuevo"), [](const QVariantList&) {
        F_ED_FISICA formulario(QApplication::activeWindow());
        formulario.abrirNuevo();
        return QVariant();
    });
    registrarVentana(QStringLiteral("F_ED_FISICA.abrirModificar"), [](const QVariantList& a) {
        F_ED_FISICA formulario(QApplication::activeWindow());
        formulario.abrirModificar(argumento(a, 0).toInt());
        return QVariant();
    });

    registrarFormulario<F_EGB_ALTA_MOD>(QStringLiteral("F_EGB_ALTA_MOD"));
    registrarFormulario<F_ESB_ALTA_MOD>(QStringLiteral("F_ESB_ALTA_MOD"));
    registrarFormulario<F_EGB_ADULTOS>(QStringLiteral("F_EGB_ADULTOS"));
    registrarFormulario<F_CEC>(QStringLiteral("F_CEC"));
    registrarFormulario<F_ED_ARTIST_INFANT>(QStringLiteral("F_ED_ARTIST_INFANT"));

    // Pickers answer {idSeccion, caracteristica} when a section was chosen.
    registrarVentana(QStringLiteral("F_SELECCIONAR_SECCIONES.abrir"),
                     entradaSelector([](F_SELECCIONAR_SECCIONES& s, const QVariantList& a) {
                         short anio = short(argumento(a, 1).toInt());
                         s.abrir(argumento(a, 0).toBool(), anio);
                         return QVariantMap{{QStringLiteral("anioLectivo"), anio}};
                     }));
    registrarVentana(QStringLiteral("F_SELECCIONAR_SECCIONES.abrir3Ciclo"),
                     entradaSelector([](F_SELECCIONAR_SECCIONES& s, const QVariantList& a) {
                         s.abrir3Ciclo(short(argumento(a, 0).toInt()), argumento(a, 1).toBool());
                         return QVariantMap();
                     }));
    registrarVentana(QStringLiteral("F_SELECCIONAR_SECCIONES.abrirReubicar"),
                     entradaSelector([](F_SELECCIONAR_SECCIONES& s, const QVariantList& a) {
                         s.abrirReubicar(argumento(a, 0).toInt());
                         return QVariantMap();
                     }));
    registrarVentana(QStringLiteral("F_SELECCIONAR_SECCIONES.abrirPromocion"),
                     entradaSelector([](F_SELECCIONAR_SECCIONES& s, const QVariantList& a) {
                         s.abrirPromocion(argumento(a, 0).toInt(), short(argumento(a, 1).toInt()),
                                          short(argumento(a, 2).toInt()), short(argumento(a, 3).toInt()),
                                          short(argumento(a, 4).toInt()));
                         return QVariantMap();
                     }));
    // The offer travels as a pointer to the caller's record set, which the establishment may move.
    registrarVentana(QStringLiteral("F_SELECCIONAR_SECCIONES.abrirInscripcionTransitoria"),
                     entradaSelector([](F_SELECCIONAR_SECCIONES& s, const QVariantList& a) {
                         if (auto* oferta = argumento(a, 1).value<db::Recordset*>())
                             s.abrirInscripcionTransitoria(short(argumento(a, 0).toInt()), *oferta);
                         return QVariantMap();
                     }));
    // Also answers {mostrado: false} when there was no TPP section to show.
    registrarVentana(QStringLiteral("F_SELECCIONAR_SECCIONES.abrirTPP"), [](const QVariantList& a) -> QVariant {
        F_SELECCIONAR_SECCIONES selector(QApplication::activeWindow());
        EleccionSeccion eleccion(selector);
        const bool mostrado = selector.abrirTPP(short(argumento(a, 0).toInt()), short(argumento(a, 1).toInt()));
        const QVariant elegida = eleccion.respuesta({{QStringLiteral("mostrado"), mostrado}});
        return elegida.isValid() ? elegida : QVariant(QVariantMap{{QStringLiteral("mostrado"), mostrado}});
    });

    // Answers the chosen text ("" when accepted with none chosen), or Empty when cancelled.
    registrarVentana(QStringLiteral("F_LISTA_OTRAS_TERM.Mostrar"), [](const QVariantList& a) -> QVariant {
        F_LISTA_OTRAS_TERM lista(QApplication::activeWindow());
        QVariant texto;
        QObject::connect(&lista, &F_LISTA_OTRAS_TERM::AceptarOtraTerminalidad, &lista,
                         [&texto](const QString& t) { texto = t; });
        lista.modalidad(argumento(a, 0).toInt());
        lista.Mostrar();
        return texto;
    });
}
