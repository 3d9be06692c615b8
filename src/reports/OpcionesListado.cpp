/*
 * Builds a dialog of numbered radio buttons from a list of captions and functions, and runs the
 * function of the chosen one. The two subclasses only supply data: a heading, a frame caption and
 * the options, most of them wrapped by miembro() around a member function of the establishment.
 * Button ids equal positions in opciones_, so visualizar() goes straight from the checked id to
 * the function to call. The window stays open after a listing, since nothing in visualizar()
 * closes it.
 */
#include "reports/OpcionesListado.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/CursorEspera.h"
#include "core/PaginasAyuda.h"
#include "core/VersionPrograma.h"
#include "establishment/EstablecimientoActual.h"
#include "establishment/SintesisSecciones.h"
#include "platform/ui/DialogService.h"
#include "reports/ControlesListados.h"
#include "sections/ControlesSecciones.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The list needs at least one entry, because button(0) is used without a test here and in abrir().
// The parameter is moved into opciones_ before the body runs, so the body must read the member.
OpcionesListado::OpcionesListado(const char* nombre, const QString& titulo, const QString& marco,
                                 QList<Opcion> opciones, QWidget* parent)
    : QDialog(parent), opciones_(std::move(opciones))
{
    setObjectName(QString::fromLatin1(nombre));
    auto* capa = new QVBoxLayout(this);
    if (!titulo.isEmpty())
        capa->addWidget(crearTitulo("lblTitulo", titulo, this));
    auto* marcoOpciones = new QGroupBox(marco, this);
    auto* capaOpciones = new QVBoxLayout(marcoOpciones);
    grupo_ = new QButtonGroup(this);
    QList<QWidget*> tab;
    for (int i = 0; i < opciones_.size(); ++i) {
        // The caption gets its position counted from 1 as access key: index 0 gives "&1 ", reached
        // with Alt+1. Only the first digit follows the ampersand, so a tenth option would share
        // the key of the first.
        auto* opcion = new QRadioButton(QStringLiteral("&%1 ").arg(i + 1) + opciones_.at(i).texto, marcoOpciones);
        opcion->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        // The id is the index counted from 0, so Option3 has id 2 and runs opciones_.at(2).
        grupo_->addButton(opcion, i);
        capaOpciones->addWidget(opcion);
        tab << opcion;
    }
    grupo_->button(0)->setChecked(true);
    const PieListado pie = crearPieListado(paginaAyuda(PaginaAyuda::ListadosDeRama), this);
    BTN_VISUALIZAR = pie.visualizar;
    BTN_CERRAR = pie.cerrar;
    capa->addWidget(marcoOpciones);
    capa->addLayout(pie.capa);

    // Arrows move among the options; Tab goes on to the buttons.
    QWidget::setTabOrder(grupo_->button(0), BTN_VISUALIZAR);
    QWidget::setTabOrder(BTN_VISUALIZAR, BTN_CERRAR);
    QWidget::setTabOrder(BTN_CERRAR, pie.ayuda);
    connect(BTN_VISUALIZAR, &QPushButton::clicked, this, &OpcionesListado::visualizar);
}

void OpcionesListado::abrir()
{
    grupo_->button(0)->setFocus();
    ui::DialogService::instance().runModal(*this);
}

void OpcionesListado::visualizar()
{
    // checkedId() is -1 when no button is checked, an index that at() does not accept.
    const int elegida = grupo_->checkedId();
    if (elegida < 0)
        return;
    ejecutarAccion([&] {
        // Local to the lambda, so it is destroyed when the listing returns or throws, before
        // ejecutarAccion carries on.
        CursorEspera espera;
        opciones_.at(elegida).listar();
    });
}

namespace {

// An option that calls a member of the current establishment.
OpcionesListado::Opcion miembro(const QString& texto, void (Establecimiento::*listar)())
{
    // Only the member pointer is captured: establecimientoActual() is asked when the option runs,
    // not when the window is built.
    return {texto, [listar] { (establecimientoActual().*listar)(); }};
}

}  // namespace

// The empty title leaves out the heading label. The last option calls a free function, so it is
// written as a plain Opcion instead of going through miembro().
F_Reportes_CEF::F_Reportes_CEF(QWidget* parent)
    : OpcionesListado("F_Reportes_CEF", QString(), QStringLiteral("Listados"),
                      {miembro(QStringLiteral("Cantidad de inscripciones por alumno por 'Oferta Educativa'"),
                               &Establecimiento::ALUMNOS_X_OFERTA),
                       miembro(QStringLiteral("Cantidad de inscripciones por alumno de la Oferta Gimnasia por "
                                              "Especialidad"),
                               &Establecimiento::ALUMNOS_X_GIMN),
                       miembro(QStringLiteral("Cantidad de inscripciones por alumno de la Oferta Deporte por "
                                              "Especialidad"),
                               &Establecimiento::ALUMNOS_X_DEPOR),
                       miembro(QStringLiteral("Planilla 1"), &Establecimiento::PLANILLA_1),
                       {QStringLiteral("Síntesis de grupos del CEF"), [] { imprimirSintesisSeccion(); }}},
                      parent)
{
    setWindowTitle(QStringLiteral("  Listados Impresos del establecimiento de Educación Física"));
}

F_Reportes_Especial::F_Reportes_Especial(QWidget* parent)
    : OpcionesListado(
          "F_Reportes_Especial", QStringLiteral("RESUMENES VARIOS"), QStringLiteral("Resúmenes"),
          {miembro(QStringLiteral("Cantidad de inscripciones por alumno y total de alumnos del establecimiento"),
                   &Establecimiento::Imprimir_Listado1),
           miembro(QStringLiteral("Cantidad de alumnos del Area 'Pedagógica' por Discapacidad y Nivel"),
                   &Establecimiento::Imprimir_Listado2),
           miembro(QStringLiteral("Alumnos del Area 'Pedagógica' con atención domiciliaria"),
                   &Establecimiento::Imprimir_Listado3),
           miembro(QStringLiteral("Alumnos del Area 'Pedagógica' con atención hospitalaria"),
                   &Establecimiento::Imprimir_Listado4),
           miembro(QStringLiteral("Cantidad de alumnos del Area 'Pre-Ocupacional' por Discapacidad y Nivel"),
                   &Establecimiento::Imprimir_Listado5),
           miembro(QStringLiteral("Cantidad de alumnos del Area 'Formación Laboral' por Discapacidad y Ciclo"),
                   &Establecimiento::Imprimir_Listado6),
           miembro(QStringLiteral("Cantidad de alumnos del Area 'Integración' por Discapacidad, Nivel y Ciclo/Año"),
                   &Establecimiento::Imprimir_Listado7),
           miembro(QStringLiteral("Alumnos integrados según Tipo de Atención y Lugar de Dictado de Clases"),
                   &Establecimiento::Imprimir_Listado8)},
          parent)
{
    setWindowTitle(tituloPrograma());
}
