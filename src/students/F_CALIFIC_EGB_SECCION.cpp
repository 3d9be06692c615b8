/*
 * Runs a dialog that edits the grades and absences of a section's students, one area at a time.
 * Opening it rebuilds the section's student rows, fills the area combo and loads the first area
 * into the work table RPT_CALIF_SECC, which the grid reads. The boxes in `cajas` show the grid's
 * current row, and their contents go back onto that table before anything is compared, saved or
 * printed. Each load ends with a snapshot in `cargadas_`; closing, changing area and saving find
 * what was typed by comparing the work table with it.
 */
#include "students/F_CALIFIC_EGB_SECCION.h"

#include "core/AccionesVentana.h"
#include "core/CambiosVentana.h"
#include "core/Controles.h"
#include "core/General.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/VersionPrograma.h"
#include "data/AnioHistorico.h"
#include "data/Mdb.h"
#include "data/consultasCalificaciones.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/SqlModels.h"
#include "sections/ControlesSecciones.h"
#include "students/ImpresionCalificaciones.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const QString kAyuda = paginaAyuda(PaginaAyuda::Calificaciones);

// A null caption marks a column that the model carries but the grid hides. For example,
// `id_inscripcion` gets an empty caption and stays invisible, yet it is still read by name to tell
// which student a row belongs to.
QList<ui::ColumnFormat> columnasSeccion()
{
    QList<ui::ColumnFormat> columnas;
    const std::pair<const char*, const char*> campos[] = {
        {"id_inscripcion", nullptr},
        {"id_area", nullptr},
        {"area", nullptr},
        {"NRO_ORDEN", "Nro. Orden"},
        {"APELL_Y_NOM", " Apellido y nombre"},
        {"CALIF_TRIM_1", "1° Inf. Calif."},
        {"INAS_TRIM_1", "1° Inf. Inas."},
        {"CALIF_TRIM_2", "2° Inf. Calif."},
        {"INAS_TRIM_2", "2° Inf. Inas."},
        {"CALIF_TRIM_3", "3° Inf. Calif."},
        {"INAS_TRIM_3", "3° Inf. Inas."},
        {"CALIF_FINAL", "Inf. Final"},
        {"COMP_1ER_PERIODO", "Compensat. Diciembre"},
        {"COMP_2DO_PERIODO", "Compensat. Feb. Mar."},
        {"COMP_3ER_PERIODO", "Compensat. Septiembre"},
        {"OBSERVACION", "Observación"}};
    for (const auto& [campo, titulo] : campos) {
        ui::ColumnFormat c;
        c.field = QLatin1String(campo);
        c.caption = titulo ? QString::fromUtf8(titulo) : QString();
        c.visible = titulo != nullptr;
        // Grades are mostly numbers: they line up to the right, as the absences beside them.
        const QString nombre = c.field;
        // The prefix decides the alignment: CALIF_TRIM_1, CALIF_FINAL and COMP_1ER_PERIODO go to
        // the right, while NRO_ORDEN and OBSERVACION keep the default of the column format.
        if (nombre.startsWith(u"CALIF_") || nombre.startsWith(u"COMP_"))
            c.alignment = Qt::AlignRight;
        columnas << c;
    }
    return columnas;
}

}  // namespace

F_CALIFIC_EGB_SECCION::F_CALIFIC_EGB_SECCION(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_CALIFIC_EGB_SECCION"));
    setWindowTitle(tituloPrograma());

    auto* encabezado = new QGridLayout;
    agregarDatosEscuela(*encabezado, 0, TX_NOM_ESC, TX_ANIO_LECTIVO);
    L_DESC_SECCION = new QLabel(this);
    L_DESC_SECCION->setObjectName(QStringLiteral("L_DESC_SECCION"));
    L_DESC_SECCION->setWordWrap(true);
    encabezado->addWidget(L_DESC_SECCION, 1, 0, 1, 4);
    DBC_areas = crearCombo("DBC_areas", this);
    auto* etiquetaArea = new QLabel(QStringLiteral("Á&rea"), this);
    etiquetaArea->setBuddy(DBC_areas);
    encabezado->addWidget(etiquetaArea, 2, 0);
    encabezado->addWidget(DBC_areas, 2, 1, 1, 3);

    Dt_calificaciones = new ui::SqlQueryModel(baseDatos(), this);
    dbg_calificaciones = new ui::DataGrid(this);
    dbg_calificaciones->setObjectName(QStringLiteral("dbg_calificaciones"));
    dbg_calificaciones->setModel(Dt_calificaciones);

    cajas.construir(this);

    BTN_ACEPTAR = crearBoton("BTN_ACEPTAR", QStringLiteral("&Guardar"), this);
    BTN_REINICIAR = crearBoton("BTN_REINICIAR", QStringLiteral("&Borrar datos"), this);
    BTN_IMPRIMIR = crearBoton("BTN_IMPRIMIR", QStringLiteral("&Imprimir"), this);
    BTN_CANCELAR = crearBoton("BTN_CANCELAR", QStringLiteral("&Cerrar"), this);
    BTN_AYUDA = crearBotonAyuda(kAyuda, this);

    auto* pie = new QHBoxLayout;
    pie->addWidget(cajas.marcoInasistencias);
    pie->addStretch();
    for (QPushButton* boton : {BTN_ACEPTAR, BTN_REINICIAR, BTN_IMPRIMIR, BTN_CANCELAR, BTN_AYUDA})
        pie->addWidget(boton, 0, Qt::AlignBottom);

    auto* capa = new QVBoxLayout(this);
    capa->addLayout(encabezado);
    capa->addWidget(dbg_calificaciones, 1);
    capa->addWidget(cajas.marcoNotas);
    capa->addLayout(pie);
    resize(1000, 660);

    QList<QWidget*> orden{DBC_areas, dbg_calificaciones};
    orden << cajas.ordenTab();
    orden << BTN_ACEPTAR << BTN_REINICIAR << BTN_IMPRIMIR << BTN_CANCELAR << BTN_AYUDA;
    // The list is chained in pairs, so its order is the Tab order: combo, grid, the boxes of
    // `cajas`, then the buttons. A new control has to be put in its place in `orden`.
    for (int i = 1; i < orden.size(); ++i)
        QWidget::setTabOrder(orden[i - 1], orden[i]);
    pasarConEnter(this);

    // Filling the combo also emits this signal. The flag keeps `areaElegida` for choices made by
    // the user, since it may ask about unsaved grades and load an area again.
    connect(DBC_areas, &QComboBox::currentIndexChanged, this, [this] {
        if (!cargando_)
            areaElegida();
    });
    connect(BTN_ACEPTAR, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { BTN_ACEPTAR_Click(); }); });
    connect(BTN_REINICIAR, &QPushButton::clicked, this, [this] { BTN_REINICIAR_Click(); });
    connect(BTN_IMPRIMIR, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { BTN_IMPRIMIR_Click(); }); });
    // `reject` is virtual, so the button reaches this class's override and asks the same question
    // as Esc.
    connect(BTN_CANCELAR, &QPushButton::clicked, this, &QDialog::reject);
}

void F_CALIFIC_EGB_SECCION::abrir(qint32 idSeccion)
{
    cargar(idSeccion, retornarAnioLectivo());
    ui::DialogService::instance().runModal(*this);
}

// With `soloLectura_` set, `hayCambios` returns false before it touches the work table, so closing
// or changing area neither asks nor writes. The save button is hidden as well because
// `BTN_ACEPTAR_Click` does not test the flag itself.
void F_CALIFIC_EGB_SECCION::abrirHistorico(qint32 idSeccion)
{
    cargar(idSeccion, retornarAnioHistorico());
    cajas.bloquear();
    soloLectura_ = true;
    BTN_ACEPTAR->setVisible(false);
    BTN_REINICIAR->setVisible(false);
    ui::DialogService::instance().runModal(*this);
}

void F_CALIFIC_EGB_SECCION::cargar(qint32 idSeccion, short anio)
{
    idSeccion_ = idSeccion;
    anio_ = anio;
    ejecutarAccion([&] {
        Establecimiento& e = establecimientoActual();
        // `Dt_Seccion` is handed over here to receive the section's record; `BTN_IMPRIMIR_Click`
        // reads the year and section from it later.
        L_DESC_SECCION->setText(e.textoSeccion(idSeccion, anio, &Dt_Seccion, false));
        TX_NOM_ESC->setText(e.Nombre());
        TX_NOM_ESC->setCursorPosition(0);
        TX_ANIO_LECTIVO->setText(QString::number(anio));
        reconstruirAlumnosSeccion(e.Clave(), idSeccion, anio);
        const ConsultaSql areas = sqlAreasSeccion(e.Clave(), idSeccion, anio);
        // Held over both the binding and the index change, so that the area is loaded once, by the
        // explicit call below, which asks for the student with order number 1.
        cargando_ = true;
        ui::bindComboBox(DBC_areas, baseDatos(), areas.sql, areas.params, QStringLiteral("DESCRIPCION"),
                         QStringLiteral("ID_AREA"));
        DBC_areas->setCurrentIndex(DBC_areas->count() > 0 ? 0 : -1);
        cargando_ = false;
        cargarArea(1);
    });
}

void F_CALIFIC_EGB_SECCION::cargarArea(int nroOrden)
{
    const QVariant idArea = ui::comboBoundValue(DBC_areas);
    if (idArea.isNull() || !idArea.isValid())
        return;
    cargarCalificacionesArea(idArea.toInt());
    // Setting the query and the row moves the grid's current row. While the flag is up,
    // `mostrarFilaActual` passes it on to `cajas`, so these moves can be told from the user's.
    cargando_ = true;
    Dt_calificaciones->setQuery(QStringLiteral("SELECT * FROM RPT_CALIF_SECC ORDER BY NRO_ORDEN"));
    Dt_calificaciones->setColumnFormats(columnasSeccion());
    Dt_calificaciones->fetchAll();
    // The grid may take a new selection model with the new query.
    connect(dbg_calificaciones->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &F_CALIFIC_EGB_SECCION::mostrarFilaActual, Qt::UniqueConnection);
    // Row 0 is the fallback when no student has that order number. If number 7 is found at index
    // 6, the grid goes to row 6; if it is not found, to the first row.
    int fila = 0;
    for (int i = 0; i < Dt_calificaciones->rowCount(); ++i)
        if (Dt_calificaciones->value(i, QStringLiteral("NRO_ORDEN")).toInt() == nroOrden)
            fila = i;
    dbg_calificaciones->setCurrentRow(fila);
    cargando_ = false;
    // -1 means that no row is shown. The old index belongs to the previous load and must not be
    // taken as the row being left.
    filaActual_ = -1;
    mostrarFilaActual();
    areaActual_ = DBC_areas->currentIndex();
    cargadas_ = leerTablaTrabajo("id_inscripcion");
}

bool F_CALIFIC_EGB_SECCION::hayCambios()
{
    const int fila = dbg_calificaciones->currentRow();
    if (soloLectura_ || fila < 0)
        return false;
    // The current row's boxes may hold text that the work table lacks, so they are carried over
    // before the comparison. Asking for changes therefore writes to the work table.
    cajas.volcarEnTablaTrabajo("id_inscripcion", Dt_calificaciones->value(fila, QStringLiteral("id_inscripcion")),
                               true);
    // The third argument is the inscription that counts as edited even when it is unchanged, as
    // the save uses it; -1 forces none in.
    return !filasEditadas(cargadas_, leerTablaTrabajo("id_inscripcion"), -1, true).isEmpty();
}

void F_CALIFIC_EGB_SECCION::reject()
{
    bool cambios = false;
    ejecutarAccion([&] { cambios = hayCambios(); });
    if (puedeCerrar(cambios, [this] { return BTN_ACEPTAR_Click(); }))
        QDialog::reject();
}

void F_CALIFIC_EGB_SECCION::areaElegida()
{
    // The grades typed belong to the area shown until now: saved first, or left when the user says so.
    const int elegida = DBC_areas->currentIndex();
    bool cambios = false;
    ejecutarAccion([&] { cambios = hayCambios(); });
    if (cambios) {
        {
            // The combo goes back to the area being left because `BTN_ACEPTAR_Click` takes the
            // area from it; otherwise the grades would be saved under the new one. Going from
            // index 0 to 2, it shows 0 during the question and the save, then 2. Signals are
            // blocked so that neither move enters this method again.
            const QSignalBlocker quieta(DBC_areas);
            DBC_areas->setCurrentIndex(areaActual_);
        }
        if (!puedeDejarCambios(true, [this] { return BTN_ACEPTAR_Click(); },
                               QStringLiteral("¿Desea guardar los cambios antes de cambiar de área?")))
            return;
        const QSignalBlocker quieta(DBC_areas);
        DBC_areas->setCurrentIndex(elegida);
    }
    // Keeps the user on the same student in the new area. It is the order number that is carried
    // over, not the row index.
    const int nroOrden = nroOrdenActual();
    ejecutarAccion([&] { cargarArea(nroOrden); });
}

int F_CALIFIC_EGB_SECCION::nroOrdenActual() const
{
    return Dt_calificaciones->value(dbg_calificaciones->currentRow(), QStringLiteral("NRO_ORDEN")).toInt();
}

void F_CALIFIC_EGB_SECCION::mostrarFilaActual()
{
    cajas.cambiarFila(*dbg_calificaciones, *Dt_calificaciones, "id_inscripcion", true, filaActual_, cargando_);
}

void F_CALIFIC_EGB_SECCION::volcarFila(int fila)
{
    cajas.volcarFila(*dbg_calificaciones, *Dt_calificaciones, fila, "id_inscripcion", true, cargando_);
}

// Returns false, with nothing saved, when there is no current row or area or when the absences
// cannot be read. The callers that ask about unsaved changes use this result.
bool F_CALIFIC_EGB_SECCION::BTN_ACEPTAR_Click()
{
    const int fila = dbg_calificaciones->currentRow();
    const QVariant idArea = ui::comboBoundValue(DBC_areas);
    if (fila < 0 || idArea.isNull() || !idArea.isValid())
        return false;
    if (!cajas.leerInasistencias())
        return false;
    // Every student whose row the grid shows typed is saved, and the current one always.
    const QVariant idInscripcion = Dt_calificaciones->value(fila, QStringLiteral("id_inscripcion"));
    cajas.volcarEnTablaTrabajo("id_inscripcion", idInscripcion, true);
    // If students 3 and 8 were edited and the current one is 5, then 3, 5 and 8 are saved.
    guardarCalificacionesSeccion(
        idArea.toInt(), filasEditadas(cargadas_, leerTablaTrabajo("id_inscripcion"), idInscripcion.toInt(), true));
    mostrarInformacion(QStringLiteral("La grabación de las calificaciones se efectuó satisfactoriamente."));
    // Read before the rows are rebuilt, while the grid still shows the student to return to. The
    // reload below also renews `cargadas_`, so what was just saved no longer counts as a change.
    const int nroOrden = nroOrdenActual();
    reconstruirAlumnosSeccion(establecimientoActual().Clave(), idSeccion_, anio_);
    filaActual_ = -1;
    cargarArea(nroOrden);
    return true;
}

void F_CALIFIC_EGB_SECCION::BTN_REINICIAR_Click()
{
    // Acts on the boxes of `cajas` only; this method does not call the save.
    if (confirmarBorrarDatos())
        cajas.limpiar();
}

void F_CALIFIC_EGB_SECCION::BTN_IMPRIMIR_Click()
{
    // The printing call receives only the headings, so what is in the boxes has to be on the work
    // table first.
    if (filaActual_ >= 0)
        volcarFila(filaActual_);
    Establecimiento& e = establecimientoActual();
    // Joined with a spaced comma: year "7" and section "A" give "7 , A".
    const QString anioSeccion = Dt_Seccion.value(QStringLiteral("ANIO_EST")).toString() + " , " +
                                Dt_Seccion.value(QStringLiteral("ct_seccion")).toString();
    imprimirPlanillaSeccionEgb(
        formulasPlanillaSeccionEgb(e.numero(), e.Nombre(), anioSeccion, DBC_areas->currentText(), anio_));
}
