/*
 * Assigns one food service to several students of a section in a single action. `abrir` stores the
 * section and optional inscription, `cargarAlumnos` fills the grid from them, and the save handler
 * writes the service chosen in the combo to each chosen row. Failures are collected by student
 * instead of ending the pass, and the grid is then loaded again from the same stored ids. The
 * current row always takes part in a save, even when it is not highlighted.
 */
#include "students/F_SAE_Alumnos.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/CursorEspera.h"
#include "core/General.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "data/consultasAlumnos.h"
#include "data/consultasInscripciones.h"
#include "data/consultasInscripcionesEstados.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/DbError.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/SqlModels.h"
#include "sections/ControlesSecciones.h"
#include "students/ControlesAlumno.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <set>

namespace {

const QString kAyuda = paginaAyuda(PaginaAyuda::ServicioAlimentario);

// Describes one grid column: the query field it belongs to, its heading, whether it is shown and
// its width.
struct Columna {
    const char* campo;
    const char* titulo;
    bool visible;
    int ancho;  // twips
};

// The inscription id stays hidden because the user does not need it, yet the save handler reads it
// from the model to know which record to write.
constexpr Columna kColumnas[] = {
    {"id_inscripcion", "idInscripcion", false, 500}, {"sexo", "SEXO", true, 500},
    {"apellidos", "APELLIDOS", true, 2290},          {"nombres", "NOMBRES", true, 2290},
    {"codigo", "codigo", false, 500},                {"descripcion", "PRESTACION SAE", true, 3500},
    {"modalidad", "modalidad", false, 500},
};

}  // namespace

F_SAE_Alumnos::F_SAE_Alumnos(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_SAE_Alumnos"));
    setWindowTitle(tituloPrograma());

    QLabel* titulo = crearTitulo("L_TITULO", QStringLiteral("DATOS DEL SERVICIO ALIMENTARIO ESCOLAR"), this);
    auto* etiquetaAnio = new QLabel(QStringLiteral("Año Lectivo"), this);
    TX_anioLectivoActual = crearTexto("TX_anioLectivoActual", 4, this);
    bloquearCaja(TX_anioLectivoActual);
    ajustarAncho(TX_anioLectivoActual, 6);
    L_DESC_SECCION = new QLabel(QStringLiteral("SECCIÓN : "), this);
    L_DESC_SECCION->setObjectName(QStringLiteral("L_DESC_SECCION"));
    L_DESC_SECCION->setWordWrap(true);
    auto* etiquetaServicio = new QLabel(QStringLiteral("Seleccione el &servicio"), this);
    dbcSae = crearCombo("dbcSae", this);
    etiquetaServicio->setBuddy(dbcSae);

    Dt_Alumnos = new ui::SqlQueryModel(baseDatos(), this);
    DBG_alumnos = new ui::DataGrid(this);
    DBG_alumnos->setObjectName(QStringLiteral("DBG_alumnos"));
    DBG_alumnos->setModel(Dt_Alumnos);
    DBG_alumnos->setSelectionMode(QAbstractItemView::ExtendedSelection);
    L_CANT_ORIGEN = new QLabel(QStringLiteral("Alumnos "), this);
    L_CANT_ORIGEN->setObjectName(QStringLiteral("L_CANT_ORIGEN"));
    L_cant_acargar = new QLabel(this);
    L_cant_acargar->setObjectName(QStringLiteral("L_cant_acargar"));

    BTN_agregar = crearBoton("BTN_agregar", QStringLiteral("&Guardar"), this);
    BTN_salir = crearBoton("BTN_salir", QStringLiteral("&Cerrar"), this);
    BTN_AYUDA = crearBotonAyuda(kAyuda, this);

    auto* encabezado = new QGridLayout;
    encabezado->addWidget(etiquetaAnio, 0, 0);
    encabezado->addWidget(TX_anioLectivoActual, 0, 1);
    encabezado->addWidget(L_DESC_SECCION, 1, 0, 1, 3);
    encabezado->addWidget(etiquetaServicio, 2, 0);
    encabezado->addWidget(dbcSae, 2, 1, 1, 2);
    encabezado->setColumnStretch(2, 1);
    auto* cantidad = new QHBoxLayout;
    cantidad->addWidget(L_CANT_ORIGEN);
    cantidad->addWidget(L_cant_acargar);
    cantidad->addStretch();
    cantidad->addWidget(BTN_agregar);
    cantidad->addWidget(BTN_salir);
    cantidad->addWidget(BTN_AYUDA);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(titulo);
    capa->addLayout(encabezado);
    capa->addWidget(DBG_alumnos, 1);
    capa->addLayout(cantidad);
    ordenarTab({dbcSae, DBG_alumnos, BTN_agregar, BTN_salir, BTN_AYUDA});
    resize(820, 560);
    pasarConEnter(this);

    // Each step stands alone: one that fails is reported and the others still run.
    const auto paso = [](const std::function<void()>& accion) {
        try {
            accion();
        } catch (const std::exception& error) {
            mostrarError("F_SAE_Alumnos.Load: " + describirError(error));
        }
    };
    paso([this] { TX_anioLectivoActual->setText(QString::number(retornarAnioLectivo())); });
    paso([this] {
        const ConsultaSql vigentes = sqlSaeVigentes();
        // The list shows `Descripcion`, while `Codigo` is the bound value that the save handler
        // reads back.
        ui::bindComboBox(dbcSae, baseDatos(), vigentes.sql, vigentes.params, QStringLiteral("Descripcion"),
                         QStringLiteral("Codigo"));
    });

    connect(BTN_agregar, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { BTN_agregar_Click(); }); });
    connect(BTN_salir, &QPushButton::clicked, this, &QDialog::accept);
}

void F_SAE_Alumnos::abrir(qint32 idSeccion, qint32 idInscripcion)
{
    // Stored first because `cargarAlumnos` takes no arguments and reads these fields, both now and
    // when the list is refreshed after saving.
    idSeccion_ = idSeccion;
    idInscripcion_ = idInscripcion;
    L_DESC_SECCION->setText(establecimientoActual().textoSeccion(idSeccion, retornarAnioLectivo()));
    cargarAlumnos();
    // The service is the one thing the user must choose, so the focus starts there.
    dbcSae->setFocus();
    ui::DialogService::instance().runModal(*this);
}

void F_SAE_Alumnos::cargarAlumnos()
{
    const ConsultaSql consulta = sqlAlumnosSaeSeccion(idSeccion_, idInscripcion_);
    Dt_Alumnos->setQuery(consulta.sql, consulta.params);
    // The column formats are applied again after each query, so the first load and every refresh
    // look the same.
    configurarGrilla();
    const int filas = Dt_Alumnos->totalRowCount();
    L_cant_acargar->setText(QString::number(filas));
    // With students present the first row becomes current, so a save made right after loading
    // includes that student unless the user moves to another row. With no rows, -1 makes the save
    // handler ask for a selection.
    DBG_alumnos->setCurrentRow(filas > 0 ? 0 : -1);
}

void F_SAE_Alumnos::configurarGrilla()
{
    QList<ui::ColumnFormat> formatos;
    for (const Columna& c : kColumnas) {
        ui::ColumnFormat formato;
        formato.field = QString::fromLatin1(c.campo);
        formato.caption = QString::fromLatin1(c.titulo);
        formato.visible = c.visible;
        // A twip is 1/1440 inch, so at 96 dots per inch 15 twips make a pixel. Integer division
        // drops the rest: 2290 becomes 152 and 500 becomes 33.
        formato.width = c.ancho / 15;
        formatos << formato;
    }
    Dt_Alumnos->setColumnFormats(formatos);
}

// Service, section and current row are checked in that order, and nothing is written before the
// user confirms.
void F_SAE_Alumnos::BTN_agregar_Click()
{
    const QVariant codigo = ui::comboBoundValue(dbcSae);
    // Both a null and an empty value mean that no service has been picked.
    if (codigo.isNull() || codigo.toString().isEmpty()) {
        mostrarError(QStringLiteral("Debe seleccionar el servicio de SAE a cargar"));
        dbcSae->setFocus();
        return;
    }
    // The field starts at -1, so a negative value means that `abrir` was not given a section.
    if (idSeccion_ < 0) {
        mostrarError("Seleccione " + establecimientoActual().palabraSeccion(false, true, false) +
                     " para cargar SAE a los alumnos");
        return;
    }
    const int actual = DBG_alumnos->currentRow();
    if (actual < 0) {
        mostrarError(QStringLiteral("Seleccione los alumnos para cargar SAE"));
        return;
    }
    if (mostrarPregunta(QStringLiteral("¿Esta seguro de cargar este servicio a los alumnos?")) != respuestaSi)
        return;

    // The current row joins the selection; each inscription is written once.
    std::set<int> filas{actual};
    // The set removes repeats and sorts: with row 3 current and rows 5, 3 and 1 selected, the rows
    // are written as 1, 3, 5.
    for (const QModelIndex& indice : DBG_alumnos->selectionModel()->selectedRows())
        filas.insert(indice.row());
    int cargados = 0;
    QStringList fallidos;
    {
        CursorEspera espera;
        for (const int fila : filas) {
            const qint32 idInscripcion = Dt_Alumnos->value(fila, QStringLiteral("ID_INSCRIPCION")).toInt();
            // The try block sits inside the loop so that one failing student is noted and the next
            // is still handled.
            try {
                reemplazarServicioSae(short(codigo.toInt()), idInscripcion);
                ++cargados;
            } catch (const std::exception& error) {
                // The name is taken now, while the row number still points to this student; the
                // refresh below may change the rows.
                fallidos << Dt_Alumnos->value(fila, QStringLiteral("APELLIDOS")).toString() + ", " +
                                Dt_Alumnos->value(fila, QStringLiteral("NOMBRES")).toString() + ": " +
                                describirError(error);
            }
        }
        // Must come after the loop, because `filas` holds row numbers of the list as it was before
        // the refresh.
        cargarAlumnos();
    }
    if (fallidos.isEmpty()) {
        mostrarInformacion(kOperacionRealizada);
        return;
    }
    // With six rows and two failures, the text reports 4 students and then gives one line per
    // failure. The count is filled in before the names are appended, so a percent sign in an error
    // text is not taken for a placeholder.
    mostrarError(QStringLiteral("Se cargó el servicio a %1 alumno(s). No se pudo cargar a:\n").arg(cargados) +
                 fallidos.join('\n'));
}
