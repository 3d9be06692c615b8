/*
 * Shows the successive states of one inscription in a grid and, below it, the pending areas of the
 * selected state. abrir keeps the inscription's id, loads the grid and selects its first row;
 * mostrarAreas then reads the state of the current row and queries its areas. The same method runs
 * again on each change of row, so the lower list follows the selection. The label and list of
 * areas stay hidden while there is nothing to put in them.
 */
#include "history/form_estados_inscripcionHistorial.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/GrillaDatos.h"
#include "core/PaginasAyuda.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "data/consultasInscripcionesEstados.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/SqlModels.h"
#include "sections/ControlesSecciones.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

form_estados_inscripcionHistorial::form_estados_inscripcionHistorial(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("form_estados_inscripcionHistorial"));
    setWindowTitle(tituloPrograma());

    TX_ALUMNO = crearTexto("TX_ALUMNO", 0, this);
    bloquearCaja(TX_ALUMNO);
    ajustarAncho(TX_ALUMNO, 40);
    Dt_EstadosInscripcion = new ui::SqlQueryModel(baseDatos(), this);
    DBG_ESTADOS_ALUMNO = new ui::DataGrid(this);
    DBG_ESTADOS_ALUMNO->setObjectName(QStringLiteral("DBG_ESTADOS_ALUMNO"));
    DBG_ESTADOS_ALUMNO->setModel(Dt_EstadosInscripcion);
    lblAreas = new QLabel(QStringLiteral("Areas pendientes del alumno"), this);
    lblAreas->setObjectName(QStringLiteral("lblAreas"));
    LST_AREAS = new QListWidget(this);
    LST_AREAS->setObjectName(QStringLiteral("LST_AREAS"));
    // Hidden from the start; mostrarAreas shows both once a state turns out to have areas.
    lblAreas->setVisible(false);
    LST_AREAS->setVisible(false);
    BTN_CERRAR = crearBoton("BTN_CERRAR", QStringLiteral("&Cerrar"), this);
    BTN_AYUDA = crearBotonAyuda(paginaAyuda(PaginaAyuda::AniosAnteriores), this);

    auto* alumno = new QHBoxLayout;
    alumno->addWidget(new QLabel(QStringLiteral("ALUMNO:"), this));
    alumno->addWidget(TX_ALUMNO, 1);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(BTN_CERRAR);
    pie->addWidget(BTN_AYUDA);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(crearTitulo("lblTitulo", QStringLiteral("CONDICIÓN DEL ALUMNO"), this));
    capa->addLayout(alumno);
    capa->addWidget(DBG_ESTADOS_ALUMNO, 1);
    capa->addWidget(lblAreas);
    capa->addWidget(LST_AREAS);
    capa->addLayout(pie);
    resize(720, 460);

    ordenarTab({DBG_ESTADOS_ALUMNO, LST_AREAS, BTN_CERRAR, BTN_AYUDA});
    // Connected after setModel, since a Qt view gets a new selection model along with its model
    // and a connection to an earlier one would not follow the grid. The work goes through
    // ejecutarAccion, as the loading in abrir does.
    connect(DBG_ESTADOS_ALUMNO->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { ejecutarAccion([this] { mostrarAreas(); }); });
    connect(BTN_CERRAR, &QPushButton::clicked, this, &QDialog::reject);
}

void form_estados_inscripcionHistorial::abrir(qint32 idInscripcion, const QString& alumno)
{
    // Stored before anything is loaded: both the query of states and mostrarAreas read it from the
    // member.
    idInscripcion_ = idInscripcion;
    TX_ALUMNO->setText(alumno);
    // Back to the start, so a name longer than the box shows its beginning.
    TX_ALUMNO->setCursorPosition(0);
    ejecutarAccion([this] {
        const ConsultaSql estados = sqlEstadosInscripcion(idInscripcion_);
        {
            // Replacing the query can move the current row. The selection model is silenced
            // meanwhile, so mostrarAreas does not run before the columns are set up; the block
            // ends with these braces, ahead of the row selection below.
            const QSignalBlocker silencio(DBG_ESTADOS_ALUMNO->selectionModel());
            Dt_EstadosInscripcion->setQuery(estados.sql, estados.params);
        }
        QList<ColumnaGrilla> columnas = columnasGrilla(*Dt_EstadosInscripcion);
        // The position in this table is the column's index in the grid: "Estado" is column 0 and
        // ID_INSCRIPCION column 5. The two identifiers are hidden but still belong to the model,
        // and mostrarAreas needs ID_ESTADO from it.
        const struct {
            const char* titulo;
            const char* campo;
            bool visible;
        } disenio[] = {{"Estado", "DESCR_ESTADO", true},       {"Fecha Comienzo", "FECHA_ESTADO_DESDE", true},
                       {"Fecha Fin", "FECHA_ESTADO_HASTA", true}, {"Comentario", "COMENT_ESTADO", true},
                       {"ID_ESTADO", "ID_ESTADO", false},         {"ID_INSCRIPCION", "ID_INSCRIPCION", false}};
        for (int i = 0; i < int(std::size(disenio)); ++i)
            configurarColumnaGrilla(columnas, i, disenio[i].visible, false, true, false, false, 2, 0, 1500,
                                    QString::fromUtf8(disenio[i].titulo), QString::fromLatin1(disenio[i].campo),
                                    QVariant(), QString());
        aplicarColumnasGrilla(*Dt_EstadosInscripcion, columnas);
        // With three states the first row, 0, is selected; with none, -1 leaves the grid without a
        // current row.
        DBG_ESTADOS_ALUMNO->setCurrentRow(Dt_EstadosInscripcion->rowCount() > 0 ? 0 : -1);
        // Called directly as well, because selecting a row signals only when the current row
        // really changes. A second run does no harm: the list is emptied and filled again.
        mostrarAreas();
    });
    // Outside the action above, so the modal run does not take place within ejecutarAccion.
    DBG_ESTADOS_ALUMNO->setFocus();
    ui::DialogService::instance().runModal(*this);
}

// Rebuilds the list of areas from the grid's current row, and can be called at any time after
// idInscripcion_ is set.
void form_estados_inscripcionHistorial::mostrarAreas()
{
    // Emptied before the row is looked at, so without a current row the areas of an earlier state
    // do not remain.
    LST_AREAS->clear();
    const int fila = DBG_ESTADOS_ALUMNO->currentRow();
    if (fila >= 0) {
        // Read by field name from the model, which works although the column is hidden in the
        // grid.
        const short estado = short(Dt_EstadosInscripcion->value(fila, QStringLiteral("ID_ESTADO")).toInt());
        const ConsultaSql areas = sqlAreasCompensacion(idInscripcion_, estado);
        for (db::Recordset rs = baseDatos().openRecordset(areas.sql, areas.params); !rs.eof(); rs.moveNext())
            LST_AREAS->addItem(db::toText(rs.value("DESCRIPCION")));
    }
    // One test covers both cases, no current row and a state without areas: the count is 0 and the
    // label and list disappear together.
    const bool conAreas = LST_AREAS->count() > 0;
    lblAreas->setVisible(conAreas);
    LST_AREAS->setVisible(conAreas);
}
