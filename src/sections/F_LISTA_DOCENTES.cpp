/*
 * Lists the staff of the current establishment in a grid and passes the chosen person on through a
 * signal. abrir runs the query anew, sets the columns, selects the first row and shows the dialog
 * modally. The select button and a double click end in the same handler, which emits
 * seleccionarDocente and then accepts; cancelling emits nothing.
 */
#include "sections/F_LISTA_DOCENTES.h"

#include "core/Controles.h"
#include "core/GrillaDatos.h"
#include "data/Mdb.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Value.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/SqlModels.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The grid: caption and field.
constexpr struct {
    const char* titulo;
    // Has to be one of the columns that sqlPersonalEscuela selects.
    const char* campo;
} kColumnas[] = {{"Apellido", "APELLIDO"},
                 {"Nombre", "NOMBRE"},
                 {"Tipo doc.", "TIPO_DOC"},
                 {"Número doc.", "NRO_DOC"},
                 {"Telefono", "TELEFONO"}};

}  // namespace

ConsultaSql sqlPersonalEscuela(const QString& clave)
{
    // EXISTS is used instead of joins so that a person linked to the school through both tables,
    // or several times in one, still gives a single row. Both conditions use ?1, so the key is
    // bound once.
    return {"SELECT TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE, TELEFONO, SEXO FROM PERSONAL "
            "WHERE EXISTS (SELECT * FROM ESTABLECIMIENTO_PERSONAL E WHERE E.TIPO_DOC = PERSONAL.TIPO_DOC "
            "AND E.NRO_DOC = PERSONAL.NRO_DOC AND E.CLAVE = ?1) "
            "OR EXISTS (SELECT * FROM DOCENTE_A_CARGO D WHERE D.TIPO_DOC = PERSONAL.TIPO_DOC "
            "AND D.NRO_DOC = PERSONAL.NRO_DOC AND D.CLAVE = ?1) "
            "ORDER BY APELLIDO COLLATE ESPANOL, NOMBRE COLLATE ESPANOL",
            {clave}};
}

F_LISTA_DOCENTES::F_LISTA_DOCENTES(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_LISTA_DOCENTES"));
    setWindowTitle(QStringLiteral("  Lista de Docentes"));

    dt_docentes = new ui::SqlQueryModel(baseDatos(), this);
    DBG_DOCENTES = new ui::DataGrid(this);
    DBG_DOCENTES->setObjectName(QStringLiteral("DBG_DOCENTES"));
    DBG_DOCENTES->setModel(dt_docentes);
    BTN_SELECCIONAR = crearBoton("BTN_SELECCIONAR", QStringLiteral("&Seleccionar"), this);
    BTN_CANCELAR = crearBoton("BTN_CANCELAR", QStringLiteral("&Cancelar"), this);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BTN_SELECCIONAR);
    botones->addWidget(BTN_CANCELAR);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(DBG_DOCENTES, 1);
    capa->addLayout(botones);
    setTabOrder(DBG_DOCENTES, BTN_SELECCIONAR);
    setTabOrder(BTN_SELECCIONAR, BTN_CANCELAR);
    resize(640, 380);

    // Going through the button's click means a double click does nothing while the button is
    // disabled.
    connect(DBG_DOCENTES, &QAbstractItemView::doubleClicked, BTN_SELECCIONAR, &QPushButton::click);
    connect(BTN_SELECCIONAR, &QPushButton::clicked, this, [this] { BTN_SELECCIONAR_Click(); });
    connect(BTN_CANCELAR, &QPushButton::clicked, this, &QDialog::reject);
}

void F_LISTA_DOCENTES::abrir()
{
    const ConsultaSql consulta = sqlPersonalEscuela(establecimientoActual().Clave());
    dt_docentes->setQuery(consulta.sql, consulta.params);
    QList<ColumnaGrilla> columnas;
    for (const auto& c : kColumnas) {
        ColumnaGrilla columna;
        columna.titulo = QString::fromUtf8(c.titulo);
        columna.campoDatos = QString::fromLatin1(c.campo);
        columna.alineacion = 3;
        columnas << columna;
    }
    aplicarColumnasGrilla(*dt_docentes, columnas);
    // With staff listed, the first row is ready to be selected; with none, -1 leaves no current
    // row and the select handler returns early.
    DBG_DOCENTES->setCurrentRow(dt_docentes->rowCount() > 0 ? 0 : -1);
    DBG_DOCENTES->setFocus();
    ui::DialogService::instance().runModal(*this);
}

void F_LISTA_DOCENTES::BTN_SELECCIONAR_Click()
{
    const int fila = DBG_DOCENTES->currentRow();
    // Without a current row the dialog stays open and nothing is emitted.
    if (fila < 0)
        return;
    // Reads by field name from the model, not from the grid's columns, which is how SEXO can be
    // sent although kColumnas does not show it.
    const auto campo = [&](const char* nombre) {
        return db::toText(dt_docentes->value(fila, QString::fromLatin1(nombre)));
    };
    // The arguments are all texts, so a receiver that mixes up their order would still compile.
    // The signal goes out before accept, so directly connected slots run before the dialog closes.
    emit seleccionarDocente(campo("TIPO_DOC"), campo("NRO_DOC"), campo("APELLIDO"), campo("NOMBRE"), campo("SEXO"),
                            campo("TELEFONO"));
    accept();
}
