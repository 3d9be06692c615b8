/*
 * Walks the user through four stacked pages that set the scope, columns and conditions of a
 * student list, then runs the resulting query into a grid and exports it to Excel. The step from
 * scope to columns drops the old result and prepares the data for the chosen school, year and
 * section, so it has to succeed before a query is built. The widgets themselves hold the choices:
 * the columns and conditions are read back from the list and the table when the query is put
 * together. The query shown is kept in resultado_, and the export runs that copy.
 */
#include "students/F_PLANILLA.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/General.h"
#include "core/MOD_EXPORTAR_EXCEL.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyHooks.h"
#include "platform/ui/SqlModels.h"
#include "abridores/AbridoresSecciones.h"
#include "sections/ControlesSecciones.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString kAyuda = paginaAyuda(PaginaAyuda::ListadosPersonalizados);

// Passing a companion makes the ampersand in the text a keyboard shortcut: with "&Título" and
// TxtTitulo, Alt+T moves the focus to that box. Labels without a companion should carry no
// ampersand, since Qt would then show it as text.
QLabel* etiqueta(const QString& texto, QWidget* padre, QWidget* companero = nullptr)
{
    auto* l = new QLabel(texto, padre);
    l->setWordWrap(true);
    if (companero)
        l->setBuddy(companero);
    return l;
}

// The number of titles fixes the number of columns, so GrCampos gets one and GrCondicion three.
// Cells can't be edited and one whole row is selected at a time, which lets the handlers work from
// currentRow alone.
QTableWidget* crearGrilla(const char* nombre, const QStringList& titulos, QWidget* padre)
{
    auto* g = new QTableWidget(0, int(titulos.size()), padre);
    g->setObjectName(QLatin1String(nombre));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->horizontalHeader()->setStretchLastSection(true);
    g->verticalHeader()->setVisible(false);
    return g;
}

}  // namespace

// The pages must be built before ordenarTab and the connections, because the construirPaso methods
// are what fill the member pointers used there. Handlers that reach the database or another window
// are connected through ejecutarAccion, or call it inside themselves.
F_PLANILLA::F_PLANILLA(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_PLANILLA"));
    setWindowTitle(tituloPrograma());

    auto* encabezado = new QGridLayout;
    encabezado->addWidget(crearTitulo("L_TITULO", QStringLiteral("LISTADOS PERSONALIZADOS"), this), 0, 0, 1, 4);
    agregarDatosEscuela(*encabezado, 1, TX_NOM_ESC, TX_ANIO_LECTIVO);

    // The order in which the pages are added gives their index: 0 instructions, 1 scope, 2
    // columns, 3 conditions. The navigation handlers pass these numbers to setCurrentIndex, so a
    // page inserted in between means changing them too.
    pasos = new QStackedWidget(this);
    pasos->addWidget(construirPaso0());
    pasos->addWidget(construirPaso1());
    pasos->addWidget(construirPaso2());
    pasos->addWidget(construirPaso3());
    // The fixed height leaves the extra space of a resized window to the result grid, which is
    // added below with a stretch of 1.
    pasos->setFixedHeight(250);

    TxtTitulo = crearTexto("TxtTitulo", 0, this);
    auto* titulo = new QHBoxLayout;
    titulo->addWidget(etiqueta(QStringLiteral("&Título"), this, TxtTitulo));
    titulo->addWidget(TxtTitulo, 1);

    DtResultado = new ui::SqlQueryModel(baseDatos(), this);
    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(DtResultado);

    BTN_ASENTAR_PLANILLA = crearBoton("BTN_ASENTAR_PLANILLA", QStringLiteral("&Visualizar"), this);
    BTN_CERRAR = crearBoton("BTN_CERRAR", QStringLiteral("&Cerrar"), this);
    BTN_AYUDA = crearBotonAyuda(kAyuda, this);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    for (QPushButton* b : {BTN_ASENTAR_PLANILLA, BTN_CERRAR, BTN_AYUDA})
        botones->addWidget(b);

    auto* capa = new QVBoxLayout(this);
    capa->addLayout(encabezado);
    capa->addWidget(pasos);
    capa->addLayout(titulo);
    capa->addWidget(DBGrid1, 1);
    capa->addLayout(botones);
    resize(960, 680);

    ordenarTab({btn_paso1, chk_todos, BtnSelSeccion, btn_paso2, LST_DATOS_ALUM, btnAgregar, btnEliminar,
                BtAgregarTodos, BtQuitarTodos, lst_columnas, btn_atras_paso1, btn_paso3, GrCampos, CbCondicion,
                TxtValor, BtAgregarCondicion, GrCondicion, BtQuitarCondicion, btn_atras_paso2, btnSiguiente3,
                TxtTitulo, DBGrid1, BTN_ASENTAR_PLANILLA, BTN_CERRAR, BTN_AYUDA});
    pasarConEnter(this);

    mostrarDatosEscuela(TX_NOM_ESC, TX_ANIO_LECTIVO);
    // The title put in the list is also the field's key from here on: the same text travels to
    // lst_columnas, GrCampos and the conditions, and goes to tipoCampo and sqlPlanilla.
    for (const CampoPlanilla& c : kCamposPlanilla)
        LST_DATOS_ALUM->addItem(QString::fromUtf8(c.titulo));
    // idSeccion_ starts at 0, the value that also stands for all students, so the disabled button
    // is what tells "nothing chosen yet" from "everyone".
    btn_paso2->setEnabled(false);
    BTN_ASENTAR_PLANILLA->setEnabled(false);

    connect(btn_paso1, &QPushButton::clicked, this, [this] { pasos->setCurrentIndex(1); });
    connect(chk_todos, &QCheckBox::clicked, this, [this] { chk_todos_Click(); });
    connect(BtnSelSeccion, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { BtnSelSeccion_Click(); }); });
    connect(btn_paso2, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { btn_paso2_Click(); }); });
    connect(btnAgregar, &QPushButton::clicked, this, [this] { mover(LST_DATOS_ALUM, lst_columnas, false); });
    connect(btnEliminar, &QPushButton::clicked, this, [this] { mover(lst_columnas, LST_DATOS_ALUM, false); });
    connect(BtAgregarTodos, &QPushButton::clicked, this, [this] { mover(LST_DATOS_ALUM, lst_columnas, true); });
    connect(BtQuitarTodos, &QPushButton::clicked, this, [this] { mover(lst_columnas, LST_DATOS_ALUM, true); });
    connect(btn_atras_paso1, &QPushButton::clicked, this, [this] { pasos->setCurrentIndex(1); });
    connect(btn_paso3, &QPushButton::clicked, this, [this] { btn_paso3_Click(); });
    // The selection signal covers the keyboard as well as the mouse, but it also fires when code
    // changes the selection, which is why GrCampos_Click checks the current row.
    connect(GrCampos, &QTableWidget::itemSelectionChanged, this, [this] { ejecutarAccion([this] { GrCampos_Click(); }); });
    // This signal also fires when code clears, fills or resets the combo, so the handler can run
    // with no condition chosen.
    connect(CbCondicion, &QComboBox::currentIndexChanged, this, [this] { CbCondicion_Click(); });
    connect(BtAgregarCondicion, &QPushButton::clicked, this, [this] { BtAgregarCondicion_Click(); });
    connect(BtQuitarCondicion, &QPushButton::clicked, this, [this] { BtQuitarCondicion_Click(); });
    connect(btn_atras_paso2, &QPushButton::clicked, this, [this] { pasos->setCurrentIndex(2); });
    connect(btnSiguiente3, &QPushButton::clicked, this, [this] { btnSiguiente3_Click(); });
    connect(BTN_ASENTAR_PLANILLA, &QPushButton::clicked, this, [this] { BTN_ASENTAR_PLANILLA_Click(); });
    connect(BTN_CERRAR, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* F_PLANILLA::construirPaso0()
{
    auto* marco = new QGroupBox(this);
    marco->setObjectName(QStringLiteral("fm_paso0"));
    auto* capa = new QVBoxLayout(marco);
    for (const char* texto : {"Para hacer un listado personalizado siga los siguientes pasos: ",
                              "(1)- Seleccionar el alcance del listado.", "(2)- Seleccionar los datos a visualizar. ",
                              "(3)- Definir criterios."})
        capa->addWidget(etiqueta(QString::fromUtf8(texto), marco));
    btn_paso1 = crearBoton("btn_paso1", QStringLiteral("&Siguiente"), marco);
    capa->addStretch();
    capa->addWidget(btn_paso1, 0, Qt::AlignRight);
    return marco;
}

QWidget* F_PLANILLA::construirPaso1()
{
    auto* marco = new QGroupBox(QStringLiteral("Seleccione el alcance del listado (por sección o todos los alumnos)"),
                                this);
    marco->setObjectName(QStringLiteral("fm_paso1"));
    auto* capa = new QVBoxLayout(marco);
    chk_todos = new QCheckBox(
        QStringLiteral("&Listar todos los alumnos del establecimiento, sin agrupar por secciones"), marco);
    chk_todos->setObjectName(QStringLiteral("chk_todos"));
    FRAME_SECCIONES = new QGroupBox(QStringLiteral("Seleccionar una sección"), marco);
    FRAME_SECCIONES->setObjectName(QStringLiteral("FRAME_SECCIONES"));
    auto* capaSecciones = new QGridLayout(FRAME_SECCIONES);
    BtnSelSeccion = crearBoton("BtnSelSeccion", QStringLiteral("S&eleccionar Sección"), FRAME_SECCIONES);
    TX_seccion_oferta = crearTexto("TX_seccion_oferta", 0, FRAME_SECCIONES);
    bloquearCaja(TX_seccion_oferta);
    capaSecciones->addWidget(BtnSelSeccion, 0, 0);
    capaSecciones->addWidget(etiqueta(QStringLiteral("Detalle de la sección seleccionada"), FRAME_SECCIONES), 1, 0);
    capaSecciones->addWidget(TX_seccion_oferta, 2, 0);
    btn_paso2 = crearBoton("btn_paso2", QStringLiteral("Si&guiente"), marco);
    capa->addWidget(chk_todos);
    capa->addWidget(FRAME_SECCIONES);
    capa->addStretch();
    capa->addWidget(btn_paso2, 0, Qt::AlignRight);
    return marco;
}

QWidget* F_PLANILLA::construirPaso2()
{
    auto* marco = new QGroupBox(
        QStringLiteral("Seleccione los datos que desee visualizar, en el orden que desee que aparezcan en el listado."),
        this);
    marco->setObjectName(QStringLiteral("fm_paso2"));
    auto* capa = new QGridLayout(marco);
    LST_DATOS_ALUM = new QListWidget(marco);
    LST_DATOS_ALUM->setObjectName(QStringLiteral("LST_DATOS_ALUM"));
    lst_columnas = new QListWidget(marco);
    lst_columnas->setObjectName(QStringLiteral("lst_columnas"));
    btnAgregar = crearBoton("btnAgregar", QStringLiteral(">"), marco);
    btnEliminar = crearBoton("btnEliminar", QStringLiteral("<"), marco);
    BtAgregarTodos = crearBoton("BtAgregarTodos", QStringLiteral(">>"), marco);
    BtQuitarTodos = crearBoton("BtQuitarTodos", QStringLiteral("<<"), marco);
    auto* flechas = new QVBoxLayout;
    flechas->addStretch();
    for (QPushButton* b : {btnAgregar, btnEliminar, BtAgregarTodos, BtQuitarTodos})
        flechas->addWidget(b);
    flechas->addStretch();
    btn_atras_paso1 = crearBoton("btn_atras_paso1", QStringLiteral("&Anterior"), marco);
    btn_paso3 = crearBoton("btn_paso3", QStringLiteral("Sig&uiente"), marco);
    // Stays disabled until mover has put at least one column in lst_columnas.
    btn_paso3->setEnabled(false);
    capa->addWidget(LST_DATOS_ALUM, 0, 0, 2, 1);
    capa->addLayout(flechas, 0, 1, 2, 1);
    capa->addWidget(lst_columnas, 0, 2, 2, 1);
    auto* navegacion = new QVBoxLayout;
    navegacion->addStretch();
    navegacion->addWidget(btn_atras_paso1);
    navegacion->addWidget(btn_paso3);
    capa->addLayout(navegacion, 0, 3, 2, 1);
    return marco;
}

QWidget* F_PLANILLA::construirPaso3()
{
    auto* marco = new QGroupBox(QStringLiteral("Puede definir criterios que deberán cumplir los datos."), this);
    marco->setObjectName(QStringLiteral("fm_paso3"));
    auto* capa = new QGridLayout(marco);
    GrCampos = crearGrilla("GrCampos", {QStringLiteral("Campos")}, marco);
    TxtCampo = crearTexto("TxtCampo", 0, marco);
    bloquearCaja(TxtCampo);
    CbCondicion = crearCombo("CbCondicion", marco);
    TxtValor = crearTexto("TxtValor", 0, marco);
    BtAgregarCondicion = crearBoton("BtAgregarCondicion", QStringLiteral(">"), marco);
    GrCondicion = crearGrilla("GrCondicion",
                              {QStringLiteral("Campo"), QStringLiteral("Condición"), QStringLiteral("Valor")}, marco);
    BtQuitarCondicion = crearBoton("BtQuitarCondicion", QStringLiteral("X"), marco);
    btn_atras_paso2 = crearBoton("btn_atras_paso2", QStringLiteral("A&nterior"), marco);
    btnSiguiente3 = crearBoton("btnSiguiente3", QStringLiteral("C&onsultar"), marco);
    L_VALOR = etiqueta(QStringLiteral("Va&lor:"), marco, TxtValor);
    auto* datos = new QGridLayout;
    datos->addWidget(etiqueta(QStringLiteral("Campo:"), marco), 0, 0);
    datos->addWidget(TxtCampo, 0, 1);
    datos->addWidget(etiqueta(QStringLiteral("Con&dición:"), marco, CbCondicion), 1, 0);
    datos->addWidget(CbCondicion, 1, 1);
    datos->addWidget(L_VALOR, 2, 0);
    datos->addWidget(TxtValor, 2, 1);
    datos->addWidget(BtAgregarCondicion, 3, 1, Qt::AlignRight);
    datos->setRowStretch(4, 1);
    capa->addWidget(GrCampos, 0, 0, 2, 1);
    capa->addLayout(datos, 0, 1, 2, 1);
    capa->addWidget(GrCondicion, 0, 2, 2, 1);
    auto* lado = new QVBoxLayout;
    lado->addWidget(BtQuitarCondicion);
    lado->addStretch();
    lado->addWidget(btn_atras_paso2);
    lado->addWidget(btnSiguiente3);
    capa->addLayout(lado, 0, 3, 2, 1);
    capa->setColumnStretch(0, 2);
    capa->setColumnStretch(1, 2);
    capa->setColumnStretch(2, 3);
    // The filter looks at tipoCampo_ on each key, so it follows the field chosen last without
    // being installed again. Dates are tested first, whatever the length of their condition list.
    // For other types that length decides: nine conditions or more take alphanumeric keys, while
    // eight or fewer take the numeric filter. Adding or removing a condition in condicionesTipo
    // can therefore change what may be typed.
    ui::installKeyFilter(TxtValor, [this](int tecla) {
        if (tipoCampo_ == QStringLiteral("dbDate"))
            return filtrarFecha(tecla);
        if (condicionesTipo(tipoCampo_).size() > 8)
            return filtrarAlfanumerico(tecla);
        return filtrarNumeros(tecla);
    });
    return marco;
}

void F_PLANILLA::abrir()
{
    ui::DialogService::instance().runModal(*this);
}

// Ticking the box is a complete choice of scope and opens the way forward at once. Unticking it
// leaves idSeccion_ at 0 with the button disabled, so a section has to be picked before going on.
void F_PLANILLA::chk_todos_Click()
{
    btn_paso2->setEnabled(false);
    if (chk_todos->isChecked()) {
        idSeccion_ = 0;
        FRAME_SECCIONES->setEnabled(false);
        TX_seccion_oferta->clear();
        TxtTitulo->clear();
        btn_paso2->setEnabled(true);
    } else {
        FRAME_SECCIONES->setEnabled(true);
    }
}

// Cancelling the picker returns before anything is touched, so an earlier section, its text and
// the title stay as they were.
void F_PLANILLA::BtnSelSeccion_Click()
{
    const std::optional<SeccionElegida> eleccion = abridoresSecciones().F_SELECCIONAR_SECCIONES.abrir(false, -1);
    if (!eleccion)
        return;
    btn_paso2->setEnabled(false);
    idSeccion_ = eleccion->idSeccion;
    // An id of 0 would be read as all students later on, so it does not enable the next step.
    btn_paso2->setEnabled(idSeccion_ != 0);
    const QString texto = establecimientoActual().textoSeccion(idSeccion_, retornarAnioLectivo());
    TX_seccion_oferta->setText(texto);
    // The section's text replaces whatever title was there, and the user can still edit it before
    // exporting.
    TxtTitulo->setText(texto);
}

// From the scope page this is the one way forward, so a changed section always passes through a
// new preparation before it can be queried.
void F_PLANILLA::btn_paso2_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The old result goes first because the preparation rebuilds the work tables it was read
        // from.
        olvidarResultado();
        prepararPlanilla(establecimientoActual().Clave(), retornarAnioLectivo(), idSeccion_);
    } catch (...) {
        // Override cursors are stacked by Qt, so each one set needs its own restore, on the
        // failing path too. The exception then goes on to the ejecutarAccion around this handler,
        // and the page does not change.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    pasos->setCurrentIndex(2);
}

// Serves the four arrow buttons, with the two lists swapped for removal. A removed column goes to
// the end of the available list, not back to its first position.
void F_PLANILLA::mover(QListWidget* desde, QListWidget* hacia, bool todos)
{
    if (todos) {
        // takeItem releases the item without deleting it and addItem hands it to the other list,
        // so ownership passes along. Taking row 0 each time keeps the order: A, B, C arrive as A,
        // B, C.
        while (desde->count() > 0)
            hacia->addItem(desde->takeItem(0));
    } else if (QListWidgetItem* item = desde->currentItem(); item && item->isSelected()) {
        hacia->addItem(desde->takeItem(desde->row(item)));
    } else {
        mostrarInformacion(QStringLiteral("Debe seleccionar un dato de la lista."));
    }
    // The count is taken from lst_columnas in both directions, so removing the last column
    // disables the next step again.
    btn_paso3->setEnabled(lst_columnas->count() > 0);
}

void F_PLANILLA::btn_paso3_Click()
{
    GrCampos->setRowCount(0);
    for (const QString& campo : camposElegidos()) {
        const int fila = GrCampos->rowCount();
        GrCampos->insertRow(fila);
        GrCampos->setItem(fila, 0, new QTableWidgetItem(campo));
    }
    // Conditions are dropped each time the columns are confirmed, because one of them could name a
    // column that is no longer chosen. Going back to the columns page and forward again thus means
    // entering them anew.
    GrCondicion->setRowCount(0);
    TxtCampo->clear();
    TxtValor->clear();
    CbCondicion->clear();
    pasos->setCurrentIndex(3);
}

// Loads the chosen field into the condition editor and offers the conditions that fit its type.
// The value is emptied because text typed for another type may not suit this one.
void F_PLANILLA::GrCampos_Click()
{
    const int fila = GrCampos->currentRow();
    if (fila < 0 || !GrCampos->item(fila, 0))
        return;
    TxtCampo->setText(GrCampos->item(fila, 0)->text());
    tipoCampo_ = tipoCampo(TxtCampo->text());
    TxtValor->clear();
    CbCondicion->clear();
    CbCondicion->addItems(condicionesTipo(tipoCampo_));
    // addItems on an empty combo selects the first entry by itself. Resetting to -1 makes the user
    // choose, and BtAgregarCondicion_Click refuses to continue until he does.
    CbCondicion->setCurrentIndex(-1);
}

void F_PLANILLA::CbCondicion_Click()
{
    const bool conValor = !condicionSinValor(CbCondicion->currentText());
    L_VALOR->setVisible(conValor);
    TxtValor->setVisible(conValor);
}

void F_PLANILLA::BtAgregarCondicion_Click()
{
    if (TxtCampo->text().isEmpty()) {
        mostrarError(QStringLiteral("No se ha seleccionado un campo."));
        return;
    }
    if (CbCondicion->currentIndex() < 0) {
        mostrarError(QStringLiteral("No se ha seleccionado una opción de condición."));
        return;
    }
    // A condition without a value gets an empty one on purpose: TxtValor is only hidden in that
    // case and may still hold text typed for the previous choice.
    const CondicionPlanilla condicion{TxtCampo->text(), CbCondicion->currentText(),
                                      condicionSinValor(CbCondicion->currentText()) ? QString() : TxtValor->text()};
    QString error;
    ejecutarAccion([&] { error = validarCondicion(condicion); });
    if (!error.isEmpty()) {
        mostrarError(error);
        return;
    }
    // A field can have one condition at most. If the table already has a row for it, that row
    // stays and the new condition is not added, though the editor is cleared just the same.
    bool existe = false;
    for (int i = 0; i < GrCondicion->rowCount(); ++i)
        existe = existe || GrCondicion->item(i, 0)->text() == condicion.campo;
    if (!existe) {
        const int fila = GrCondicion->rowCount();
        GrCondicion->insertRow(fila);
        GrCondicion->setItem(fila, 0, new QTableWidgetItem(condicion.campo));
        GrCondicion->setItem(fila, 1, new QTableWidgetItem(condicion.condicion));
        GrCondicion->setItem(fila, 2, new QTableWidgetItem(condicion.valor));
    }
    TxtCampo->clear();
    TxtValor->clear();
    CbCondicion->setCurrentIndex(-1);
    // The field is chosen again for the next condition.
    GrCampos->setCurrentCell(-1, -1);
    // A click on a row that is still selected raises no selection change, so without this the same
    // field could not be picked again straight away.
    GrCampos->clearSelection();
}

// Removes one row only when there are several and one is current. Otherwise the table is emptied:
// with three conditions and no current row, all three go.
void F_PLANILLA::BtQuitarCondicion_Click()
{
    const int fila = GrCondicion->currentRow();
    if (GrCondicion->rowCount() > 1 && fila >= 0)
        GrCondicion->removeRow(fila);
    else
        GrCondicion->setRowCount(0);
}

void F_PLANILLA::olvidarResultado()
{
    DtResultado->clear();
    resultado_ = {};
    BTN_ASENTAR_PLANILLA->setEnabled(false);
}

// Runs the query from the current choices. The old result is forgotten first, so a failed run
// leaves neither stale rows nor an export of them.
void F_PLANILLA::btnSiguiente3_Click()
{
    olvidarResultado();
    ejecutarAccion([&] {
        const ConsultaSql c = consulta();
        DtResultado->setQuery(c.sql, c.params);
        // Assigned last, so an exception in consulta or setQuery leaves sql empty, and the check
        // below takes that as failure.
        resultado_ = c;
    });
    if (resultado_.sql.isEmpty()) {
        DtResultado->clear();
        return;
    }
    // A query that returns no rows is kept, but there is nothing to export.
    BTN_ASENTAR_PLANILLA->setEnabled(DtResultado->rowCount() > 0);
}

void F_PLANILLA::BTN_ASENTAR_PLANILLA_Click()
{
    // The export is the result on screen, whatever the steps show since.
    BTN_ASENTAR_PLANILLA->setEnabled(false);
    ejecutarAccion([this] {
        // The title is read now, so an edit made after the query still reaches the spreadsheet.
        exportarConsultaExcel(baseDatos(), resultado_.sql, resultado_.params, TxtTitulo->text());
    });
    BTN_ASENTAR_PLANILLA->setEnabled(!resultado_.sql.isEmpty());
}

// Top to bottom, the list gives the order of the columns the user arranged.
QStringList F_PLANILLA::camposElegidos() const
{
    QStringList campos;
    for (int i = 0; i < lst_columnas->count(); ++i)
        campos << lst_columnas->item(i)->text();
    return campos;
}

// Reads the cells without checking for null, which holds because BtAgregarCondicion_Click fills
// all three in every row, using an empty text where there is no value.
QList<CondicionPlanilla> F_PLANILLA::condiciones() const
{
    QList<CondicionPlanilla> lista;
    for (int i = 0; i < GrCondicion->rowCount(); ++i)
        lista << CondicionPlanilla{GrCondicion->item(i, 0)->text(), GrCondicion->item(i, 1)->text(),
                                   GrCondicion->item(i, 2)->text()};
    return lista;
}

// Uses idSeccion_ and the working year as they are now, which must match what btn_paso2_Click
// prepared.
ConsultaSql F_PLANILLA::consulta() const
{
    return sqlPlanilla(establecimientoActual().Clave(), retornarAnioLectivo(), idSeccion_, camposElegidos(),
                       condiciones());
}
