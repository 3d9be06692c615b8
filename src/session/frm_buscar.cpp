#include "session/frm_buscar.h"

#include "core/Controles.h"
#include "core/General.h"
#include "core/GrillaDatos.h"
#include "core/ModuleMensajes.h"
#include "data/FiltrosBusqueda.h"
#include "data/Mdb.h"
#include "data/consultasEstablecimiento.h"
#include "platform/db/Value.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/SqlModels.h"
#include "abridores/AbridoresPerfil.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Result columns: caption and field, all centred and 1500 twips wide.
constexpr struct {
    const char* titulo;
    const char* campo;
} columnasResultado[] = {
    {"Clave", "clave"},       {"Nombre del establecimiento", "nombre"},
    {"Calle", "calle"},       {"Nro.", "nro"},
    {"C. Telefónica", "cte"}, {"Teléfono", "te"},
    {"RPV", "rpv"},           {"Localidad", "desc_loc"},
    {"Código Postal", "cp"},  {"E-mail", "e_mail"},
    {"Paraje", "paraje"},
};
constexpr int alineacionCentrada = 2;
constexpr int anchoColumna = 1500;

const QString kTotal = QStringLiteral("Total establecimientos:");

}  // namespace

frm_buscar::frm_buscar(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_buscar"));
    setWindowTitle(QStringLiteral("Buscar Establecimiento"));

    DBCDistrito = crearCombo("DBCDistrito", this);
    DBCDependencia = crearCombo("DBCDependencia", this);
    DBCRama = crearCombo("DBCRama", this);
    DBCTOrganizacion = crearCombo("DBCTOrganizacion", this);
    txtNombre = crearTexto("txtNombre", 0, this);
    txtClave = crearTexto("txtClave", 10, this);
    txtNumeroEstablecimiento = crearTexto("txtNumeroEstablecimiento", 4, this);

    // Two columns of label and field, each read whole: the lists on the left, the texts on
    // the right.
    auto* listas = new QWidget(this);
    auto* textos = new QWidget(this);
    auto* filasListas = new QFormLayout(listas);
    auto* filasTextos = new QFormLayout(textos);
    for (QFormLayout* filas : {filasListas, filasTextos}) {
        filas->setContentsMargins(0, 0, 0, 0);
        filas->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    }
    filasListas->addRow(QStringLiteral("Distrito"), DBCDistrito);
    filasListas->addRow(QStringLiteral("Dependencia"), DBCDependencia);
    filasListas->addRow(QStringLiteral("Rama"), DBCRama);
    filasListas->addRow(QStringLiteral("Tipo Organización"), DBCTOrganizacion);
    filasTextos->addRow(QStringLiteral("Nombre"), txtNombre);
    filasTextos->addRow(QStringLiteral("Clave"), txtClave);
    filasTextos->addRow(QStringLiteral("Número"), txtNumeroEstablecimiento);
    auto* campos = new QHBoxLayout;
    campos->addWidget(listas, 1);
    campos->addWidget(textos, 1);

    resultado_ = new ui::SqlQueryModel(baseDatos(), this);
    DBGListado = new ui::DataGrid(this);
    DBGListado->setObjectName(QStringLiteral("DBGListado"));
    DBGListado->setModel(resultado_);
    lblestab = new QLabel(kTotal, this);
    lblestab->setObjectName(QStringLiteral("lblestab"));

    BTN_BUSCAR = crearBoton("BTN_BUSCAR", QStringLiteral("&Buscar"), this);
    BTN_LIMPIAR = crearBoton("BTN_LIMPIAR", QStringLiteral("&Limpiar"), this);
    BTN_NUEVO = crearBoton("BTN_NUEVO", QStringLiteral("&Nuevo"), this);
    BTN_SELECCIONAR = crearBoton("BTN_SELECCIONAR", QStringLiteral("&Seleccionar"), this);
    BTN_CERRAR = crearBoton("BTN_CERRAR", QStringLiteral("&Cerrar"), this);
    BTN_NUEVO->setEnabled(false);
    BTN_SELECCIONAR->setEnabled(false);
    // The search's buttons under the fields; the choice's under the result.
    auto* botonesBusqueda = new QHBoxLayout;
    botonesBusqueda->addStretch(1);
    for (QPushButton* boton : {BTN_BUSCAR, BTN_LIMPIAR, BTN_NUEVO})
        botonesBusqueda->addWidget(boton);
    auto* botonesEleccion = new QHBoxLayout;
    botonesEleccion->addWidget(lblestab, 1);
    for (QPushButton* boton : {BTN_SELECCIONAR, BTN_CERRAR})
        botonesEleccion->addWidget(boton);

    auto* columna = new QVBoxLayout(this);
    columna->addLayout(campos);
    columna->addLayout(botonesBusqueda);
    columna->addWidget(DBGListado, 1);
    columna->addLayout(botonesEleccion);
    resize(960, 600);
    ordenarTab({DBCDistrito, DBCDependencia, DBCRama, DBCTOrganizacion, txtNombre, txtClave, txtNumeroEstablecimiento,
                BTN_BUSCAR, BTN_LIMPIAR, BTN_NUEVO, DBGListado, BTN_SELECCIONAR, BTN_CERRAR});
    DBCDistrito->setFocus();

    ui::bindComboBox(DBCDistrito, baseDatos(), "SELECT * FROM COD_DISTRITOS ORDER BY DESCRIPCIO COLLATE ESPANOL", {}, "DESCRIPCIO",
                     "CODIGO");
    ui::bindComboBox(DBCDependencia, baseDatos(), "SELECT * FROM COD_DEPENDENCIAS ORDER BY DESCRIPCIO COLLATE ESPANOL", {},
                     "DESCRIPCIO", "CODIGO");
    ui::bindComboBox(DBCRama, baseDatos(), "SELECT * FROM COD_RAMAS ORDER BY DESC_", {}, "DESC_", "COD");
    ui::bindComboBox(DBCTOrganizacion, baseDatos(), "COD_ORGANIZACION", {}, "DESCRIP", "CODIGO");

    connect(DBCRama, &QComboBox::currentIndexChanged, this, [this](int indice) {
        if (indice >= 0)
            ejecutar(&frm_buscar::DBCRama_Click);
    });
    connect(BTN_BUSCAR, &QPushButton::clicked, this, [this] { ejecutar(&frm_buscar::BTN_BUSCAR_Click); });
    connect(BTN_LIMPIAR, &QPushButton::clicked, this, [this] { ejecutar(&frm_buscar::BTN_LIMPIAR_Click); });
    connect(BTN_NUEVO, &QPushButton::clicked, this, [this] { ejecutar(&frm_buscar::BTN_NUEVO_Click); });
    connect(BTN_SELECCIONAR, &QPushButton::clicked, this, [this] { ejecutar(&frm_buscar::BTN_SELECCIONAR_Click); });
    connect(BTN_CERRAR, &QPushButton::clicked, this, &QDialog::reject);

    pasarConEnter(this);
}

void frm_buscar::abrir()
{
    ui::DialogService::instance().runModal(*this);
}

void frm_buscar::AbrirNuevoEst()
{
    BTN_NUEVO->setEnabled(true);
    abrir();
}

void frm_buscar::abrirPaseABS()
{
    ui::bindComboBox(DBCRama, baseDatos(), "SELECT * FROM COD_RAMAS WHERE COD IN ('B','M')", {}, "DESC_", "COD");
    modoPaseABS_ = true;
    ui::setComboBoundValue(DBCRama, QStringLiteral("B"));
    abrir();
}

// Errors of a button reach the user here and leave the picker open.
void frm_buscar::ejecutar(void (frm_buscar::*manejador)())
{
    try {
        (this->*manejador)();
    } catch (const db::DbError& error) {
        mostrarError(error.text());
    }
}

void frm_buscar::DBCRama_Click()
{
    const QString rama = db::toText(ui::comboBoundValue(DBCRama));
    const ConsultaSql tipos = sqlOrganizacionesRama(rama);
    ui::bindComboBox(DBCTOrganizacion, baseDatos(), tipos.sql, tipos.params, "DESCRIP", "CODIGO");
}

void frm_buscar::BTN_BUSCAR_Click()
{
    FiltroEstablecimiento filtro;
    filtro.codigoDistrito = db::toText(ui::comboBoundValue(DBCDistrito));
    filtro.idDependencia = db::toText(ui::comboBoundValue(DBCDependencia));
    filtro.idRama = db::toText(ui::comboBoundValue(DBCRama));
    filtro.idTipoOrganizacion = db::toText(ui::comboBoundValue(DBCTOrganizacion));
    filtro.Nombre = txtNombre->text();
    filtro.Clave = txtClave->text();
    filtro.numero = txtNumeroEstablecimiento->text();
    const ConsultaSql busqueda = filtro.retornarBusqueda();
    resultado_->setQuery(busqueda.sql, busqueda.params);

    QList<ColumnaGrilla> columnas = columnasGrilla(*resultado_);
    int indice = 0;
    for (const auto& c : columnasResultado) {
        configurarColumnaGrilla(columnas, indice++, true, false, true, false, false, 0, alineacionCentrada,
                                anchoColumna, QString::fromUtf8(c.titulo), QString::fromLatin1(c.campo),
                                db::nullValue(), QString());
    }
    aplicarColumnasGrilla(*resultado_, columnas);

    const int cantidad = resultado_->totalRowCount();
    lblestab->setText(kTotal + ' ' + QString::number(cantidad));
    BTN_SELECCIONAR->setEnabled(cantidad > 0);
    DBGListado->setCurrentRow(cantidad > 0 ? 0 : -1);
}

void frm_buscar::BTN_LIMPIAR_Click()
{
    for (QComboBox* combo : {DBCDependencia, DBCDistrito, DBCRama, DBCTOrganizacion})
        combo->setCurrentIndex(-1);
    for (QLineEdit* texto : {txtNombre, txtClave, txtNumeroEstablecimiento})
        texto->clear();
    if (modoPaseABS_)
        ui::setComboBoundValue(DBCRama, QStringLiteral("B"));
}

void frm_buscar::BTN_NUEVO_Click()
{
    const QString clave = abridoresPerfil().F_ESTABLECIMIENTO_MODIFICAR.abrirNuevo();
    if (clave.isEmpty())
        return;
    // The new school is shown, chosen, as a search for its key finds it.
    BTN_LIMPIAR_Click();
    txtClave->setText(clave);
    BTN_BUSCAR_Click();
}

void frm_buscar::BTN_SELECCIONAR_Click()
{
    const int fila = DBGListado->currentRow();
    if (fila < 0)
        return;
    emit ClaveSeleccionada(db::toText(resultado_->value(fila, QStringLiteral("CLAVE"))));
    accept();
}
