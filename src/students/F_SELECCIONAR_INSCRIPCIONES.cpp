/*
 * Finds which inscription of a student to work with and reports it through the
 * `seleccionarInscripcion` signal. `abrir` runs the query and either emits at once or shows the
 * grid; a choice in the grid goes through the same `elegir`. Since the result travels only by
 * signal, the receiver must be connected before `abrir` is called.
 */
#include "students/F_SELECCIONAR_INSCRIPCIONES.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "data/Mdb.h"
#include "data/consultasInscripciones.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/SqlModels.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

F_SELECCIONAR_INSCRIPCIONES::F_SELECCIONAR_INSCRIPCIONES(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_SELECCIONAR_INSCRIPCIONES"));
    setWindowTitle(QStringLiteral("Inscripciones del alumno en el establecimiento"));

    Dt_inscripciones = new ui::SqlQueryModel(baseDatos(), this);
    DBG_SECCIONES = new ui::DataGrid(this);
    DBG_SECCIONES->setObjectName(QStringLiteral("DBG_SECCIONES"));
    DBG_SECCIONES->setModel(Dt_inscripciones);
    BTN_VER_INSCRIPCION = crearBoton("BTN_VER_INSCRIPCION", QStringLiteral("&Seleccionar"), this);
    BTN_CERRAR = crearBoton("BTN_CERRAR", QStringLiteral("&Cerrar"), this);
    // Enter on the chosen row chooses it, as a double click does.
    hacerBotonPredeterminado(BTN_VER_INSCRIPCION);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BTN_VER_INSCRIPCION);
    botones->addWidget(BTN_CERRAR);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(DBG_SECCIONES, 1);
    capa->addLayout(botones);
    ordenarTab({DBG_SECCIONES, BTN_VER_INSCRIPCION, BTN_CERRAR});
    resize(520, 260);

    // A double click presses the button instead of choosing by itself, so both ways share the same
    // checks and the same closing step.
    connect(DBG_SECCIONES, &QAbstractItemView::doubleClicked, BTN_VER_INSCRIPCION, &QPushButton::click);
    connect(BTN_VER_INSCRIPCION, &QPushButton::clicked, this, [this] {
        ejecutarAccion([this] {
            // Without a current row the window stays open and nothing is emitted.
            if (DBG_SECCIONES->currentRow() < 0)
                return;
            // The signal goes out before the dialog closes, so directly connected receivers run
            // while it is still open.
            elegir(DBG_SECCIONES->currentRow());
            accept();
        });
    });
    connect(BTN_CERRAR, &QPushButton::clicked, this, &QDialog::reject);
}

void F_SELECCIONAR_INSCRIPCIONES::abrir(const QString& tipoDoc, const QString& nroDoc)
{
    const ConsultaSql consulta =
        sqlInscripcionesAlumno(establecimientoActual().Clave(), tipoDoc, nroDoc, retornarAnioLectivo(), true);
    Dt_inscripciones->setQuery(consulta.sql, consulta.params);
    configurarGrillaInscripciones();
    const int filas = Dt_inscripciones->totalRowCount();
    if (filas == 0)
        return;
    if (filas == 1) {
        // Row 0 is the only row here; the signal is emitted from inside `abrir`, before it
        // returns.
        elegir(0);
        return;
    }
    DBG_SECCIONES->setCurrentRow(0);
    DBG_SECCIONES->setFocus();
    ui::DialogService::instance().runModal(*this);
}

// Only the inscription date and the section's name are shown; the rest stay for the choice.
void F_SELECCIONAR_INSCRIPCIONES::configurarGrillaInscripciones()
{
    for (int columna = 0; columna < Dt_inscripciones->columnFormatCount(); ++columna) {
        // Starts from the column's existing format, so settings not touched here are kept. Each
        // column is hidden first and shown again only if its name matches, ignoring case.
        ui::ColumnFormat formato = Dt_inscripciones->columnFormat(columna);
        formato.visible = false;
        if (formato.field.compare(u"FECHA_DESDE", Qt::CaseInsensitive) == 0) {
            formato.visible = true;
            formato.caption = QStringLiteral("Fecha Inscripción");
            formato.format = QStringLiteral("dd/mm/yyyy");
        } else if (formato.field.compare(u"ct_seccion", Qt::CaseInsensitive) == 0) {
            formato.visible = true;
            formato.caption = "Nombre de " + establecimientoActual().palabraSeccion(false, false);
        }
        Dt_inscripciones->setColumnFormat(columna, formato);
    }
}

void F_SELECCIONAR_INSCRIPCIONES::elegir(int fila)
{
    // Reads a cell by field name, hidden columns included. A value that cannot be converted to a
    // number comes out as 0.
    const auto numero = [&](const char* campo) {
        return Dt_inscripciones->value(fila, QString::fromLatin1(campo)).toInt();
    };
    emit seleccionarInscripcion(numero("ID_INSCRIPCION"), numero("ID_SECCION"), numero("ct_nivel"),
                                short(numero("ct_ano_es")), short(numero("codciclo")));
}
