/*
 * Runs the main window for a school's sections: a grid, a column of action buttons and a strip of
 * read-only counts. abrir fills the window through Form_Activate and then blocks in the modal
 * loop. A row change leads to actualizarFilaSeleccionada, which recounts the section's students
 * and decides which buttons are enabled. Buttons that open another window go through abrirDesde,
 * which activates again afterwards, while a closing reloads just the list and the section counts.
 * The sort field and direction are kept in campoOrden_ and orden_, so they survive those reloads.
 * Differences between kinds of school are left to the current establishment.
 */
#include "sections/F_VER_SECCIONES.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/ValidacionesPersona.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "data/consultasInscripciones.h"
#include "data/consultasSecciones.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "establishment/SintesisSecciones.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/SqlModels.h"
#include "sections/ControlesSecciones.h"
#include "sections/GrillaSeccionesVentana.h"
#include "sections/ImpresionSecciones.h"
#include "abridores/AbridoresAlumnos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kAyuda = paginaAyuda(PaginaAyuda::Secciones);

// Makes a locked, right-aligned box for a count. The width is that of caracteres zeros in the
// box's own font plus 16 pixels: with digits 8 pixels wide, the default 5 gives 40 + 16 = 56.
QLineEdit* crearCaja(const char* nombre, QWidget* padre, int caracteres = 5)
{
    QLineEdit* caja = crearTexto(nombre, 0, padre);
    bloquearCaja(caja);
    caja->setAlignment(Qt::AlignRight);
    caja->setFixedWidth(caja->fontMetrics().horizontalAdvance(QString(caracteres, '0')) + 16);
    return caja;
}

QLabel* crearEtiqueta(const char* nombre, const QString& texto, QWidget* padre)
{
    auto* etiqueta = new QLabel(texto, padre);
    // Column headings and similar fixed labels pass a null name and stay without an object name,
    // so they cannot be found by name later.
    if (nombre)
        etiqueta->setObjectName(QString::fromLatin1(nombre));
    return etiqueta;
}

QString numero(int valor)
{
    return QString::number(valor);
}

}  // namespace

F_VER_SECCIONES::F_VER_SECCIONES(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_VER_SECCIONES"));
    setWindowTitle(tituloPrograma());

    Dt_secciones = new ui::SqlQueryModel(baseDatos(), this);
    DBG_SECCIONES = new ui::DataGrid(this);
    DBG_SECCIONES->setObjectName(QStringLiteral("DBG_SECCIONES"));
    DBG_SECCIONES->setModel(Dt_secciones);
    // Clickable headings are what make sectionClicked arrive. The arrow stays hidden until the
    // first heading click, because until then campoOrden_ is empty and no column has been chosen
    // for sorting.
    DBG_SECCIONES->horizontalHeader()->setSectionsClickable(true);
    DBG_SECCIONES->horizontalHeader()->setSortIndicatorShown(false);

    auto* centro = new QHBoxLayout;
    centro->addWidget(DBG_SECCIONES, 1);
    centro->addWidget(construirBotones());
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(construirEncabezado());
    capa->addLayout(centro, 1);
    capa->addWidget(construirCantidades());
    resize(980, 640);

    // The builders above must have run by now, since they create the buttons and the pointers are
    // null before that. Each pass links one button to the previous one, so the list order is the
    // Tab order.
    setTabOrder(DBG_SECCIONES, BTN_DAR_ALTA);
    QWidget* anterior = BTN_DAR_ALTA;
    for (QWidget* boton : {BTN_MODIFIC, BTN_DAR_BAJA, BTN_IMPR_SECC, BTN_IMPR_RESUM, BTN_VER_ALUMN,
                           BTN_PROMOCIONAR, BTN_REUBICAR, BTN_CALIF_ASIST, BTN_CERRAR, btn_SAE, BTN_AYUDA}) {
        setTabOrder(anterior, boton);
        anterior = boton;
    }

    // Must follow setModel, which is what gives the grid the selection model watched here.
    connect(DBG_SECCIONES->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { actualizarFilaSeleccionada(); });
    connect(DBG_SECCIONES->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int columna) { ejecutarAccion([&] { DBG_SECCIONES_HeadClick(columna); }); });
    connect(BTN_DAR_ALTA, &QPushButton::clicked, this,
            [this] { abrirDesde([] { establecimientoActual().altaSeccion(); }); });
    connect(BTN_MODIFIC, &QPushButton::clicked, this, [this] {
        if (const qint32 id = seccionElegida(); id >= 0)
            abrirDesde([id] { establecimientoActual().ModificarSeccion(id); });
    });
    connect(BTN_DAR_BAJA, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { BTN_DAR_BAJA_Click(); }); });
    connect(BTN_VER_ALUMN, &QPushButton::clicked, this, [this] {
        const qint32 id = seccionElegida();
        if (id < 0)
            return;
        // Read from the current row before the other window opens, and captured by value with the
        // id, so both describe the section that was clicked.
        const short nivel = short(campoFilaActual(*DBG_SECCIONES, QStringLiteral("ct_nivel")).toInt());
        abrirDesde([id, nivel] {
            // When this answers true the students window is not opened; the list is still
            // refreshed, because abrirDesde activates after either outcome.
            if (!avisarSeccionOtroServicio(id))
                establecimientoActual().abrirAlumnos(id, nivel);
        });
    });
    connect(BTN_PROMOCIONAR, &QPushButton::clicked, this, [this] {
        if (const qint32 id = seccionElegida(); id >= 0)
            abrirDesde([id] { establecimientoActual().abrirMovimientoAlumnos(id); });
    });
    // Relocation and food service take no inscription preselected (-1); grades take the section.
    const std::pair<QPushButton*, std::function<void(qint32)>> abridores[] = {
        {BTN_REUBICAR, [](qint32 id) { abridoresAlumnos().F_Reubicar_Alumnos.abrir(id, -1); }},
        {btn_SAE, [](qint32 id) { abridoresAlumnos().F_SAE_Alumnos.abrir(id, -1); }},
        {BTN_CALIF_ASIST, [](qint32 id) { abridoresAlumnos().F_CALIFIC_EGB_SECCION.abrir(id); }},
    };
    for (const auto& [boton, abrir] : abridores) {
        // The opener is copied into the connection, because the table is local to the constructor
        // and is gone by the time a button is clicked. A further window that takes just the
        // section id needs only a new row in the table.
        connect(boton, &QPushButton::clicked, this, [this, abrir] {
            if (const qint32 id = seccionElegida(); id >= 0)
                abrirDesde([id, abrir] { abrir(id); });
        });
    }
    connect(BTN_IMPR_SECC, &QPushButton::clicked, this, [this] { imprimir(true); });
    connect(BTN_IMPR_RESUM, &QPushButton::clicked, this, [this] { imprimir(false); });
    connect(BTN_CERRAR, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* F_VER_SECCIONES::construirEncabezado()
{
    auto* panel = new QWidget(this);
    auto* capa = new QGridLayout(panel);
    capa->setContentsMargins(0, 0, 0, 0);
    lblSeccionesEstablecimiento =
        crearTitulo("lblSeccionesEstablecimiento", QStringLiteral("SECCIONES DEL ESTABLECIMIENTO"), panel);
    titularConEncabezado(this, lblSeccionesEstablecimiento);
    capa->addWidget(lblSeccionesEstablecimiento, 0, 0, 1, 4);
    agregarDatosEscuela(*capa, 1, TX_NOM_ESC, TX_ANIO_LECTIVO);
    return panel;
}

QWidget* F_VER_SECCIONES::construirCantidades()
{
    auto* panel = new QWidget(this);
    auto* capa = new QHBoxLayout(panel);
    capa->setContentsMargins(0, 0, 0, 0);

    auto* FrmSeccion = new QGroupBox(QStringLiteral("Secciones"), panel);
    FrmSeccion->setObjectName(QStringLiteral("FrmSeccion"));
    TxtIndSec = crearCaja("TxtIndSec", FrmSeccion);
    TxtMulSec = crearCaja("TxtMulSec", FrmSeccion);
    TxtTotalSec = crearCaja("TxtTotalSec", FrmSeccion);
    auto* secciones = new QGridLayout(FrmSeccion);
    secciones->addWidget(crearEtiqueta("LblSecInd", QStringLiteral("Independientes "), FrmSeccion), 0, 0);
    secciones->addWidget(TxtIndSec, 0, 1);
    secciones->addWidget(crearEtiqueta("LblSecMul", QStringLiteral("Múltiples "), FrmSeccion), 1, 0);
    secciones->addWidget(TxtMulSec, 1, 1);
    secciones->addWidget(crearEtiqueta("LblSecTotal", QStringLiteral("Total"), FrmSeccion), 2, 0);
    secciones->addWidget(TxtTotalSec, 2, 1);

    auto* FrmMatricula = new QGroupBox(QStringLiteral("Matrícula"), panel);
    FrmMatricula->setObjectName(QStringLiteral("FrmMatricula"));
    TX_CANT_TOT_SECC = crearCaja("TX_CANT_TOT_SECC", FrmMatricula);
    TX_CANT_MUJ_SECC = crearCaja("TX_CANT_MUJ_SECC", FrmMatricula);
    TX_CANT_VAR_SECC = crearCaja("TX_CANT_VAR_SECC", FrmMatricula);
    TX_CANT_TOT_ESTAB = crearCaja("TX_CANT_TOT_ESTAB", FrmMatricula);
    TX_CANT_MUJ_ESTAB = crearCaja("TX_CANT_MUJ_ESTAB", FrmMatricula);
    TX_CANT_VAR_ESTAB = crearCaja("TX_CANT_VAR_ESTAB", FrmMatricula);
    auto* matricula = new QGridLayout(FrmMatricula);
    const char* columnas[] = {"Total", "Mujeres", "Varones"};
    // Headings start in grid column 1, because column 0 holds the row captions; the boxes added
    // below follow the same order of total, women and men.
    for (int i = 0; i < 3; ++i)
        matricula->addWidget(crearEtiqueta(nullptr, QString::fromUtf8(columnas[i]), FrmMatricula), 0, i + 1,
                             Qt::AlignHCenter);
    matricula->addWidget(crearEtiqueta("LblParticularSec", QStringLiteral("Alumnos de la Sección"), FrmMatricula),
                         1, 0);
    matricula->addWidget(TX_CANT_TOT_SECC, 1, 1);
    matricula->addWidget(TX_CANT_MUJ_SECC, 1, 2);
    matricula->addWidget(TX_CANT_VAR_SECC, 1, 3);
    matricula->addWidget(crearEtiqueta(nullptr, QStringLiteral("Matrícula Total"), FrmMatricula), 2, 0);
    matricula->addWidget(TX_CANT_TOT_ESTAB, 2, 1);
    matricula->addWidget(TX_CANT_MUJ_ESTAB, 2, 2);
    matricula->addWidget(TX_CANT_VAR_ESTAB, 2, 3);

    FrmCantInscrip = new QGroupBox(QStringLiteral("Cantidad de inscripciones por área"), panel);
    FrmCantInscrip->setObjectName(QStringLiteral("FrmCantInscrip"));
    TX_CANT_PEDA = crearCaja("TX_CANT_PEDA", FrmCantInscrip);
    TX_CANT_PREOCU = crearCaja("TX_CANT_PREOCU", FrmCantInscrip);
    TX_CANT_FORPROF = crearCaja("TX_CANT_FORPROF", FrmCantInscrip);
    TX_CANT_INTEG = crearCaja("TX_CANT_INTEG", FrmCantInscrip);
    auto* areas = new QGridLayout(FrmCantInscrip);
    const struct {
        const char* titulo;
        QLineEdit* caja;
    } filasAreas[] = {{"Pedagógica", TX_CANT_PEDA},
                      {"Pre-Ocupacional", TX_CANT_PREOCU},
                      {"Formación Prof.", TX_CANT_FORPROF},
                      {"Integración", TX_CANT_INTEG}};
    int fila = 0;
    // Two areas per row, each taking a caption column and a box column. Index 1 goes to row 0,
    // columns 2 and 3; index 2 goes to row 1, columns 0 and 1.
    for (const auto& a : filasAreas) {
        areas->addWidget(crearEtiqueta(nullptr, QString::fromUtf8(a.titulo), FrmCantInscrip), fila / 2,
                         (fila % 2) * 2);
        areas->addWidget(a.caja, fila / 2, (fila % 2) * 2 + 1);
        ++fila;
    }
    // Starts hidden; Form_Activate shows it once the establishment has answered with counts per
    // area.
    FrmCantInscrip->setVisible(false);

    capa->addWidget(FrmSeccion);
    capa->addWidget(FrmMatricula);
    capa->addWidget(FrmCantInscrip);
    capa->addStretch();
    return panel;
}

QWidget* F_VER_SECCIONES::construirBotones()
{
    auto* panel = new QWidget(this);
    auto* capa = new QVBoxLayout(panel);
    capa->setContentsMargins(0, 0, 0, 0);
    BTN_DAR_ALTA = crearBoton("BTN_DAR_ALTA", QStringLiteral("&Dar de Alta"), panel);
    BTN_MODIFIC = crearBoton("BTN_MODIFIC", QStringLiteral("&Modificar"), panel);
    BTN_DAR_BAJA = crearBoton("BTN_DAR_BAJA", QStringLiteral("Dar de &Baja"), panel);
    BTN_IMPR_SECC = crearBoton("BTN_IMPR_SECC", QStringLiteral("Imprimir &Sección"), panel);
    BTN_IMPR_RESUM = crearBoton("BTN_IMPR_RESUM", QStringLiteral("&Imprimir Síntesis"), panel);
    BTN_VER_ALUMN = crearBoton("BTN_VER_ALUMN", QStringLiteral("&Alumnos"), panel);
    BTN_PROMOCIONAR = crearBoton("BTN_PROMOCIONAR", QStringLiteral("Mo&vimiento alumnos"), panel);
    BTN_REUBICAR = crearBoton("BTN_REUBICAR", QStringLiteral("&Reubicar alumnos"), panel);
    BTN_CALIF_ASIST = crearBoton("BTN_CALIF_ASIST", QStringLiteral("Ca&lif. y asistencia"), panel);
    BTN_CERRAR = crearBoton("BTN_CERRAR", QStringLiteral("&Cerrar"), panel);
    btn_SAE = crearBoton("btn_SAE", QStringLiteral("SA&E"), panel);
    BTN_AYUDA = crearBotonAyuda(kAyuda, panel);
    // Hidden by default but still laid out, linked in the Tab order and enabled or disabled with
    // the others, so making it visible is enough to bring it into use.
    BTN_CALIF_ASIST->setVisible(false);


    // The order here is the order from top to bottom; keep it in step with the Tab list in the
    // constructor.
    for (QPushButton* boton : {BTN_DAR_ALTA, BTN_MODIFIC, BTN_DAR_BAJA, BTN_IMPR_SECC, BTN_IMPR_RESUM, BTN_VER_ALUMN,
                               BTN_PROMOCIONAR, BTN_REUBICAR, BTN_CALIF_ASIST, BTN_CERRAR, btn_SAE, BTN_AYUDA})
        capa->addWidget(boton);
    capa->addStretch();
    return panel;
}

void F_VER_SECCIONES::abrir(const AjustesVentana& ajustes)
{
    mostrarDatosEscuela(TX_NOM_ESC, TX_ANIO_LECTIVO);
    // The settings come before liberarLetra, which has to work on the final caption. Form_Activate
    // has to precede runModal, which returns only when the window closes.
    aplicarAjustes(this, ajustes);
    liberarLetra(BTN_IMPR_SECC);  // "Imprimir &" and the branch's word
    Form_Activate();
    DBG_SECCIONES->setFocus();
    ui::DialogService::instance().runModal(*this);
}

void F_VER_SECCIONES::Form_Activate()
{
    ejecutarAccion([this] { cargarLista(); });
    ejecutarAccion([this] {
        Establecimiento& e = establecimientoActual();
        const short anio = retornarAnioLectivo();
        // Cleared before counting, so a count that throws leaves these boxes blank instead of
        // showing the figures of the previous activation.
        for (QLineEdit* caja : {TX_CANT_MUJ_ESTAB, TX_CANT_TOT_ESTAB, TX_CANT_VAR_ESTAB})
            caja->clear();
        // The pair arrives as total first, women second. With 30 and 18 the boxes show 30, 18 and
        // 12.
        const auto [total, mujeres] = contarInscriptosPorSexoEstablecimiento(e.Clave(), anio);
        TX_CANT_MUJ_ESTAB->setText(numero(mujeres));
        TX_CANT_TOT_ESTAB->setText(numero(total));
        // Boys are never counted: a student whose sex is not "F" counts as one.
        TX_CANT_VAR_ESTAB->setText(numero(total - mujeres));
        // The summary depends on the enrolment of the whole school, not on the selected section,
        // so its button is set here as well as in imprimir.
        BTN_IMPR_RESUM->setEnabled(total != 0);
    });
    ejecutarAccion([this] { mostrarCantidades(); });
    ejecutarAccion([this] {
        const QVariant areas = establecimientoActual().cantidadInscripciones(retornarAnioLectivo());
        // An establishment that keeps no counts per area answers with something else, and the
        // group is then left as it is.
        if (!areas.canConvert<InscripcionesPorArea>())
            return;
        const auto a = areas.value<InscripcionesPorArea>();
        TX_CANT_PEDA->setText(numero(a.pedagogica));
        TX_CANT_PREOCU->setText(numero(a.preOcupacional));
        TX_CANT_INTEG->setText(numero(a.integracion));
        TX_CANT_FORPROF->setText(numero(a.formacionProfesional));
        FrmCantInscrip->setVisible(true);
    });
}

// The counts of the branch: a count it does not show leaves its box as it is.
void F_VER_SECCIONES::mostrarCantidades()
{
    const CantidadesSecciones c = establecimientoActual().cantidadSecciones(retornarAnioLectivo());
    // The tests ask whether a count is present, not whether it is above zero: a count of 0 is
    // written as 0.
    if (c.independientes)
        TxtIndSec->setText(numero(*c.independientes));
    if (c.multiples)
        TxtMulSec->setText(numero(*c.multiples));
    if (c.total)
        TxtTotalSec->setText(numero(*c.total));
}

// The list of live sections, sorted first by the heading last clicked. The selected section
// stays selected when it is still listed; else the first row is.
void F_VER_SECCIONES::cargarLista()
{
    // Both are read before the reload, which replaces the rows they refer to. With no current cell
    // the column is -1, and qMax turns that into 0.
    const qint32 seleccionada = idSeccionActual(*DBG_SECCIONES);
    const int columna = qMax(0, DBG_SECCIONES->currentIndex().column());
    {
        // Reloading and moving the current row would fire currentRowChanged for passing states,
        // each with its own student counts. Signals stay blocked to the end of this block, and the
        // call after it updates once for the final row.
        const QSignalBlocker silencio(DBG_SECCIONES->selectionModel());
        cargarGrillaSecciones(*Dt_secciones, establecimientoActual().sqlSecciones(
                                                 QString(), retornarAnioLectivo(), false, campoOrden_, orden_));
        // Row 0 is the fallback, or -1 for an empty list. With ids 12, 15 and 20 and 15 selected
        // before, the search gives row 1; if 15 has since been closed, row 0 stays.
        int fila = Dt_secciones->rowCount() > 0 ? 0 : -1;
        if (seleccionada >= 0) {
            for (int i = 0; i < Dt_secciones->totalRowCount(); ++i) {
                if (Dt_secciones->value(i, QStringLiteral("ID_SECCION")).toInt() == seleccionada) {
                    fila = i;
                    break;
                }
            }
        }
        DBG_SECCIONES->setCurrentRow(fila);
        // Puts the cursor back in its former column; if that column is hidden, the cell chosen by
        // setCurrentRow stands.
        if (fila >= 0 && !DBG_SECCIONES->isColumnHidden(columna))
            DBG_SECCIONES->setCurrentIndex(Dt_secciones->index(fila, columna));
    }
    actualizarFilaSeleccionada();
}

void F_VER_SECCIONES::actualizarFilaSeleccionada()
{
    // Without a row there is no id to count with, so the section's boxes are emptied and the
    // function ends before the queries.
    if (Dt_secciones->rowCount() < 1 || DBG_SECCIONES->currentRow() < 0) {
        for (QLineEdit* caja : {TX_CANT_MUJ_SECC, TX_CANT_TOT_SECC, TX_CANT_VAR_SECC})
            caja->clear();
        for (QPushButton* boton : {BTN_DAR_BAJA, BTN_MODIFIC, BTN_VER_ALUMN, BTN_CALIF_ASIST, BTN_PROMOCIONAR,
                                   BTN_IMPR_SECC, BTN_REUBICAR})
            boton->setEnabled(false);
        return;
    }
    Establecimiento& e = establecimientoActual();
    const short anio = retornarAnioLectivo();
    qint32 id = -1;
    short lugar = 0;
    intentarPaso([&] {
        id = idSeccionActual(*DBG_SECCIONES);
        lugar = short(campoFilaActual(*DBG_SECCIONES, QStringLiteral("COD_LUGAR")).toInt());
    });
    // Declared outside the step because conAlumnos is derived from it. It stays 0 until the count
    // has been obtained, so a section without a count is treated as one without students.
    int total = 0;
    intentarPaso([&] {
        const int mujeres = e.ContarAlumnosMujSeccion(id, anio, lugar);
        total = e.ContarAlumnosTotSeccion(id, anio, lugar);
        TX_CANT_MUJ_SECC->setText(numero(mujeres));
        TX_CANT_TOT_SECC->setText(numero(total));
        TX_CANT_VAR_SECC->setText(numero(total - mujeres));
    });
    // These do not depend on the students. Closing in particular stays available, and
    // BTN_DAR_BAJA_Click asks for an impediment when it is pressed.
    for (QPushButton* boton : {BTN_MODIFIC, BTN_VER_ALUMN, BTN_DAR_BAJA, BTN_PROMOCIONAR})
        boton->setEnabled(true);
    bool conAlumnos = total > 0;
    // A physical-education group held in another educational service keeps no students here.
    intentarPaso([&] {
        if (e.OtroServEducativo(id, 0, true))
            conAlumnos = false;
    });
    // Must come after the loop above: BTN_PROMOCIONAR is in both, and its final state is the one
    // set here, enabled only with students.
    for (QPushButton* boton : {BTN_REUBICAR, BTN_CALIF_ASIST, BTN_IMPR_SECC, btn_SAE, BTN_PROMOCIONAR})
        boton->setEnabled(conAlumnos);
}

void F_VER_SECCIONES::DBG_SECCIONES_HeadClick(int columna)
{
    const QString campo = Dt_secciones->columnFormat(columna).field;
    // Clicking the same heading again reverses the order and a different heading starts ascending.
    // Three clicks on one heading give 0, 1, 0; a click on another then gives 0.
    orden_ = (campo == campoOrden_ && orden_ != 1) ? 1 : 0;
    campoOrden_ = campo;
    {
        // Dropping the current cell makes cargarLista find no former section, so a new sort starts
        // at the first row. It is done silently, or the row buttons would be updated for a moment
        // without a row.
        const QSignalBlocker silencio(DBG_SECCIONES->selectionModel());
        DBG_SECCIONES->setCurrentIndex(QModelIndex());
    }
    cargarLista();
    // The arrow is set after the reload and only reports the order; the sorting itself is done by
    // the query that cargarLista builds from campoOrden_ and orden_.
    DBG_SECCIONES->horizontalHeader()->setSortIndicatorShown(true);
    DBG_SECCIONES->horizontalHeader()->setSortIndicator(columna, orden_ == 0 ? Qt::AscendingOrder
                                                                             : Qt::DescendingOrder);
    // cargarLista left the cursor in column 0, since there was no current cell to remember. Moving
    // it along the same row to the clicked column brings no row change, so the students are not
    // counted again.
    const int fila = DBG_SECCIONES->currentRow();
    if (fila >= 0)
        DBG_SECCIONES->setCurrentIndex(Dt_secciones->index(fila, columna));
}

qint32 F_VER_SECCIONES::seccionElegida()
{
    const qint32 id = idSeccionActual(*DBG_SECCIONES);
    if (id < 0)
        ejecutarAccion([] { avisarSinSecciones(); });
    return id;
}

void F_VER_SECCIONES::abrirDesde(const std::function<void()>& abrirVentanaHija)
{
    // The refresh counts on the opener returning only once its window has closed; one that
    // returned at once would refresh before the user had changed anything.
    ejecutarAccion(abrirVentanaHija);
    Form_Activate();
}

void F_VER_SECCIONES::BTN_DAR_BAJA_Click()
{
    const qint32 id = seccionElegida();
    if (id < 0)
        return;
    ejecutarAccion([id] {
        // Asked before the confirmation, so the user is not asked to confirm a closing that would
        // then be refused.
        const QString impedimento = impedimentoBajaSeccion(id);
        if (!impedimento.isEmpty()) {
            mostrarError(impedimento);
            return;
        }
        if (mostrarPregunta("¿Está seguro de dar de baja " + establecimientoActual().palabraSeccion(false, true, false) +
                            " ?") != respuestaSi)
            return;
        darBajaSeccion(id);
        mostrarInformacion(kOperacionRealizada);
    });
    // The returns above leave only the lambda, so this also runs after a refusal or a No. A closed
    // section is no longer listed, and the selection then falls back to the first row.
    cargarLista();
    mostrarCantidades();
}

void F_VER_SECCIONES::imprimir(bool seccion)
{
    ejecutarAccion([this, seccion] {
        // Both prints need a current row, even though the summary does not use the id; with an
        // empty list neither starts.
        const qint32 id = seccionElegida();
        if (id < 0)
            return;
        Establecimiento& e = establecimientoActual();
        // Counted again at the click instead of relying on the button's state, which dates from
        // the last row change. The summary skips this test.
        if (seccion && contarInscriptosSeccion(id, retornarAnioLectivo()) == 0) {
            mostrarInformacion("No hay Alumnos en " + e.palabraSeccion(false, true, false));
            return;
        }
        // The former states are kept because either button may already be disabled; enabling both
        // afterwards would undo that. While printing runs, neither button can start another print.
        const bool seccionHabilitado = BTN_IMPR_SECC->isEnabled();
        const bool resumenHabilitado = BTN_IMPR_RESUM->isEnabled();
        BTN_IMPR_SECC->setEnabled(false);
        BTN_IMPR_RESUM->setEnabled(false);
        const auto restaurar = [&] {
            BTN_IMPR_SECC->setEnabled(seccionHabilitado);
            BTN_IMPR_RESUM->setEnabled(resumenHabilitado);
        };
        try {
            if (seccion)
                imprimirSeccion(id, describirSeccionGrilla(DBG_SECCIONES));
            else
                imprimirSintesisSeccion();
        } catch (...) {
            // Restores the buttons on failure too, then passes the exception on to the surrounding
            // ejecutarAccion instead of swallowing it here.
            restaurar();
            throw;
        }
        restaurar();
    });
}
