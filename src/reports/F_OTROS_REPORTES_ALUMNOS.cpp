/*
 * Lets the user pick one of five listings and a scope, rebuilds a work table for them and prints a
 * report from it. The scope is either CHK_TODOS ticked or a section held in idSeccion_, whose text
 * in TX_SECCION is set and dropped with it; both feed the state of BTN_VISUALIZAR. visualizar
 * checks that a listing is chosen and locks the buttons, then listar rebuilds the table, and the
 * shared report control is set up and printed last.
 */
#include "reports/F_OTROS_REPORTES_ALUMNOS.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/CursorEspera.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/Reporte.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "data/Mdb_TolkReportesTablas.h"
#include "data/consultasHistorico.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/ui/DialogService.h"
#include "reports/ControlesListados.h"
#include "reports/TablasListados.h"
#include "abridores/AbridoresSecciones.h"
#include "sections/ControlesSecciones.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The one work table of all five listings: each run replaces what the last one left, so a row
// count speaks for the current listing alone.
const QString kTabla = QStringLiteral("REPORTE_DATOS_ALUMNOS");

QRadioButton* crearOpcion(const char* nombre, const QString& texto, QWidget* padre)
{
    auto* opcion = new QRadioButton(texto, padre);
    opcion->setObjectName(QString::fromLatin1(nombre));
    return opcion;
}

}  // namespace

F_OTROS_REPORTES_ALUMNOS::F_OTROS_REPORTES_ALUMNOS(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_OTROS_REPORTES_ALUMNOS"));
    setWindowTitle(tituloPrograma());

    auto* escuela = new QGridLayout;
    auto* datos = new QWidget(this);
    datos->setLayout(escuela);
    escuela->setContentsMargins(0, 0, 0, 0);
    agregarDatosEscuela(*escuela, 0, TX_NOM_ESC, TX_ANIO_LECTIVO);

    auto* listados = new QGroupBox(QStringLiteral("Seleccione el listado que desea crear"), this);
    optTutores = crearOpcion("optTutores", QStringLiteral("&Familiares/Tutores"), listados);
    optSalud = crearOpcion("optSalud", QStringLiteral("Datos de s&alud"), listados);
    optSae = crearOpcion("optSae", QStringLiteral("Datos del servicio alimentario escolar (SA&E)"), listados);
    optListadoA = crearOpcion("optListadoA", QStringLiteral("Listado \"A\" (Co&misión Mixta de Salud y Educación)"),
                              listados);
    optOtrosDatos = crearOpcion("optOtrosDatos", QStringLiteral("&Otros datos"), listados);
    auto* capaListados = new QVBoxLayout(listados);
    for (QRadioButton* o : {optTutores, optSalud, optSae, optListadoA, optOtrosDatos})
        capaListados->addWidget(o);

    frmSeccion = new QGroupBox(QStringLiteral("Selecciones el alcance del listado (por sección o todos los alumnos)"),
                               this);
    BTN_SELECCIONAR = crearBoton("BTN_SELECCIONAR", QStringLiteral("&Seleccionar Sección"), frmSeccion);
    TX_SECCION = crearTexto("TX_SECCION", 0, frmSeccion);
    TX_SECCION->setToolTip(QStringLiteral("Detalle de la sección seleccionada"));
    TX_SECCION->setPlaceholderText(QStringLiteral("Detalle de la sección seleccionada"));
    bloquearCaja(TX_SECCION);
    auto* capaSeccion = new QHBoxLayout(frmSeccion);
    capaSeccion->addWidget(BTN_SELECCIONAR);
    capaSeccion->addWidget(TX_SECCION, 1);
    CHK_TODOS = new QCheckBox(QStringLiteral("&Listar todos los alumnos del establecimiento"), this);
    CHK_TODOS->setObjectName(QStringLiteral("CHK_TODOS"));

    const PieListado pie = crearPieListado(paginaAyuda(PaginaAyuda::InformacionAdicional), this);
    BTN_VISUALIZAR = pie.visualizar;
    BTN_VISUALIZAR->setEnabled(false);
    BTN_CERRAR = pie.cerrar;

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(crearTitulo("lblTitulo", QStringLiteral("LISTADOS INFORMACION ADICIONAL"), this));
    capa->addWidget(datos);
    capa->addWidget(listados);
    capa->addWidget(frmSeccion);
    capa->addWidget(CHK_TODOS);
    capa->addLayout(pie.capa);
    resize(640, sizeHint().height());

    ordenarTab({optTutores, optSalud, optSae, optListadoA, optOtrosDatos, BTN_SELECCIONAR, CHK_TODOS, BTN_VISUALIZAR,
                BTN_CERRAR, pie.ayuda});
    connect(CHK_TODOS, &QCheckBox::toggled, this, &F_OTROS_REPORTES_ALUMNOS::cambiarAlcance);
    // A text in TX_SECCION stands for a chosen section. CHK_TODOS is asked as well because ticking
    // it empties the box while the scope stays valid.
    connect(TX_SECCION, &QLineEdit::textChanged, this,
            [this](const QString& texto) { BTN_VISUALIZAR->setEnabled(CHK_TODOS->isChecked() || !texto.isEmpty()); });
    connect(BTN_SELECCIONAR, &QPushButton::clicked, this, &F_OTROS_REPORTES_ALUMNOS::seleccionarSeccion);
    connect(BTN_VISUALIZAR, &QPushButton::clicked, this, &F_OTROS_REPORTES_ALUMNOS::visualizar);
}

void F_OTROS_REPORTES_ALUMNOS::abrir()
{
    mostrarDatosEscuela(TX_NOM_ESC, TX_ANIO_LECTIVO);
    optTutores->setFocus();
    ui::DialogService::instance().runModal(*this);
}

void F_OTROS_REPORTES_ALUMNOS::cambiarAlcance()
{
    const bool todos = CHK_TODOS->isChecked();
    frmSeccion->setEnabled(!todos);
    if (todos) {
        // Text and id are dropped together so that neither outlives the other. Unticking later
        // brings no section back: the user has to select one again.
        TX_SECCION->clear();
        idSeccion_ = -1;
    }
    // When CHK_TODOS is unticked the box is empty, since ticking cleared it, so there is no scope
    // and the button goes off until a section is selected.
    BTN_VISUALIZAR->setEnabled(todos);
}

void F_OTROS_REPORTES_ALUMNOS::seleccionarSeccion()
{
    ejecutarAccion([&] {
        const std::optional<SeccionElegida> eleccion = abridoresSecciones().F_SELECCIONAR_SECCIONES.abrir(false, -1);
        if (!eleccion)
            return;
        const qint32 id = eleccion->idSeccion;
        const short anio = retornarAnioLectivo();
        Establecimiento& e = establecimientoActual();
        // The count comes before anything is stored: a section with no pupils enrolled in the
        // working year is refused and the earlier choice, if there was one, stays.
        if (contarInscripcionesSeccion(id, anio) > 0) {
            // Set before the text, because setText fires textChanged and that enables
            // BTN_VISUALIZAR; by then the id is already the new one.
            idSeccion_ = id;
            TX_SECCION->setText(e.textoSeccion(id, anio));
            TX_SECCION->setCursorPosition(0);
        } else {
            mostrarInformacion("No hay alumnos inscriptos en " + e.palabraSeccion(false, true, false) + ".");
        }
    });
}

void F_OTROS_REPORTES_ALUMNOS::visualizar()
{
    if (!(optTutores->isChecked() || optSalud->isChecked() || optSae->isChecked() || optListadoA->isChecked() ||
          optOtrosDatos->isChecked())) {
        mostrarError(QStringLiteral("Debe seleccionar el informe que desea crear."));
        return;
    }
    // The buttons stay locked while the report is made, so a second press cannot start another run
    // over the same table.
    for (QPushButton* b : {BTN_VISUALIZAR, BTN_SELECCIONAR, BTN_CERRAR})
        b->setEnabled(false);
    ejecutarAccion([&] {
        CursorEspera espera;
        // Draws the locked buttons now; a scheduled paint would wait until the work gives control
        // back to the event loop.
        repaint();
        listar();
    });
    // With CHK_TODOS ticked, BTN_SELECCIONAR stays grey in spite of this call, because its group
    // box is disabled.
    for (QPushButton* b : {BTN_VISUALIZAR, BTN_SELECCIONAR, BTN_CERRAR})
        b->setEnabled(true);
}

void F_OTROS_REPORTES_ALUMNOS::listar()
{
    Establecimiento& e = establecimientoActual();
    // The id -1 asks for the whole school: with CHK_TODOS ticked id is -1, with section 12
    // selected it is 12.
    const qint32 id = CHK_TODOS->isChecked() ? -1 : idSeccion_;
    if (optListadoA->isChecked()) {
        // The listing replaces the table itself, once its rows are made.
        reconstruirTablas({kTabla}, [&] { e.listadoA(id); });
        if (contarRegistros(kTabla) == 0) {
            mostrarInformacion(QStringLiteral("No hay datos para reportar en el listado A."));
            return;
        }
        // This listing fills two formulas, the school's name and the year, so it prints by itself
        // instead of going through imprimir, which fills one.
        controlReporte().setFormula(0, "establecimiento = '" + e.Nombre() + "'");
        controlReporte().setFormula(1, "anioLectivo = '" + QString::number(retornarAnioLectivo()) + "'");
        controlReporte().setReportFileName(e.reporteListadoSalud());
        imprimirReporte(QString());
        return;
    }
    // The members' texts read the school's checked columns: only the computed ones are checked.
    const auto rehacer = [&](const std::function<ConsultaSql()>& consulta) {
        rehacerTablaListado(kTabla, consulta, db::Database::CheckValues::computed);
    };
    if (optTutores->isChecked()) {
        // For the whole school the tutors are gathered section by section for this school and
        // year; the health, food service and other data listings hand -1 to their query instead.
        if (id == -1)
            rehacerTablaListadoPorSecciones(kTabla, [&](qint32 seccion) { return e.alumnoTutores(seccion); }, e.Clave(),
                                            retornarAnioLectivo());
        else
            rehacer([&] { return e.alumnoTutores(id); });
        imprimir(e.reporteAlumnoTutores());
    } else if (optSalud->isChecked()) {
        rehacer([&] { return e.alumnoSalud(id); });
        imprimir(e.reporteAlumnoSalud());
    } else if (optSae->isChecked()) {
        rehacer([&] { return e.alumnoSae(id); });
        // Counted after the rebuild, so zero means this listing found no pupils in the scope, and
        // a message takes the place of an empty report.
        if (contarRegistros(kTabla) == 0)
            mostrarInformacion(QStringLiteral("No hay alumnos con datos sobre el servicio alimentario escolar."));
        else
            imprimir(e.reporteAlumnosSae());
    } else {
        // What is left is optOtrosDatos: visualizar has already refused a run with no option
        // chosen.
        rehacer([&] { return e.alumnoOtrosDatos(id); });
        if (contarRegistros(kTabla) == 0)
            mostrarInformacion(QStringLiteral("No hay 'otros datos' para reportar de los alumnos."));
        else
            imprimir(e.reporteAlumnosOtrosDatos());
    }
}

void F_OTROS_REPORTES_ALUMNOS::imprimir(const QString& plantilla)
{
    // Slot 0 takes a name and a quoted value in one text, as in anioLectivo = '2024' for the year
    // 2024.
    controlReporte().setFormula(0, "anioLectivo = '" + QString::number(retornarAnioLectivo()) + "'");
    controlReporte().setReportFileName(plantilla);
    imprimirReporte(QString());
}
