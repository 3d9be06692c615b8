/*
 * Runs one window in two modes over the same widgets: editing the current school, or adding a new
 * one and handing back its key. The constructor builds everything and fills the fixed lists;
 * abrirModificar or abrirNuevo then loads its own data, takes a reading of the boxes into
 * guardado_ and shows the window modally. Each save handler gathers the boxes into a
 * DatosEstablecimiento and passes it to the data functions, while reject compares a fresh reading
 * with guardado_ to know whether something would be lost. Handlers that reach the database are
 * started through ejecutar, which turns a database error into a message.
 */
#include "profile/F_ESTABLECIMIENTO_MODIFICAR.h"

#include "core/Ayuda.h"
#include "core/Controles.h"
#include "core/General.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "data/Mdb_Tolk.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/DbError.h"
#include "platform/db/Value.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyHooks.h"
#include "platform/ui/SqlModels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const QString kTituloModificar = QStringLiteral("MODIFICAR DATOS DEL ESTABLECIMIENTO");
const QString kTituloNuevo = QStringLiteral("AGREGAR NUEVO ESTABLECIMIENTO");
// Shared by both save handlers, which refuse a blank name in either mode.
const QString kFaltaNombre = QStringLiteral("Debe ingresar el nombre del establecimiento");

// The text without blanks at its ends, so a box holding only spaces counts as empty in the checks.
QString recortado(const QLineEdit* caja)
{
    return caja->text().trimmed();
}

// A list filled from its SQL with nothing chosen; filling it is no choice of the user's.
void llenarLista(QComboBox* lista, const QString& campoTexto, const QString& campoId, const ConsultaSql& consulta)
{
    // Holds until the function returns, so it covers the fill and the reset to -1. The handlers
    // are already connected when the lists are filled, and would otherwise run for entries nobody
    // chose.
    const QSignalBlocker quieta(lista);
    cargarLista(lista, campoTexto, campoId, consulta);
    // A combo box picks its first entry by itself when it is filled from empty; this undoes that.
    lista->setCurrentIndex(-1);
}

// Positions the list on the entry of that id; an empty id, or one not listed, chooses nothing.
void posicionarLista(QComboBox* lista, const QString& id)
{
    // An id arrives as text: " 12 " looks for 12, while "" or "abc" fails the conversion and gives
    // index -1. Signals are not blocked here, so the list's own handlers do run.
    bool numerico = false;
    const int valor = id.trimmed().toInt(&numerico);
    lista->setCurrentIndex(numerico ? buscarItemData(lista, valor) : -1);
}

}  // namespace

// construir comes first because the calls after it use the widgets it creates. CbLocalidad is not
// filled here: its entries depend on a district, which only the two opening methods know.
F_ESTABLECIMIENTO_MODIFICAR::F_ESTABLECIMIENTO_MODIFICAR(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_ESTABLECIMIENTO_MODIFICAR"));
    construir();

    setWindowTitle(tituloPrograma());
    // Stays closed to typing until the entry with id 0 is current in CbLocalidad.
    TX_LOCALIDAD->setEnabled(false);
    llenarLista(CbCategoria, "Descripcion", "Id", sqlCategorias());
    llenarLista(CbCooperadora, "Descripcion", "Id", sqlCooperadoras());
    llenarLista(CbUbicacion, "Descripcion", "Id", sqlUbicaciones());
    llenarLista(CbSubvencion, "Descripcion", "Id", sqlSubvenciones());
    llenarLista(CbDesfavorabilidad, "DescripcionDesfavorabilidad", "IdDesfavorabilidad", sqlDesfavorabilidad());
    llenarLista(CbDependenciaPrivada, "descripcionTipoDependenciaPriv", "idTipoDependenciaPrivada",
                sqlDependenciasPrivadas());
}

// Creates the widgets of both modes and leaves those for a new school hidden, so the window starts
// out ready for modifying. The signals are connected last, once all the widgets they use exist.
void F_ESTABLECIMIENTO_MODIFICAR::construir()
{
    // The length limit also applies to text set from code: QLineEdit cuts a longer value when it
    // is loaded, not only while it is typed. Without a filter, the box accepts any character.
    auto texto = [this](const char* nombre, int largo, ui::KeyFilter filtro = {}) {
        auto* caja = new QLineEdit(this);
        caja->setObjectName(QString::fromLatin1(nombre));
        caja->setMaxLength(largo);
        if (filtro)
            ui::installKeyFilter(caja, filtro);
        return caja;
    };
    auto lista = [this](const char* nombre) { return crearCombo(nombre, this); };
    auto marco = [this](const char* nombre, const QString& titulo) {
        auto* grupo = new QGroupBox(titulo, this);
        grupo->setObjectName(QString::fromLatin1(nombre));
        return grupo;
    };
    auto boton = [this](const char* nombre, const QString& titulo) { return crearBoton(nombre, titulo, this); };

    L_TITULO = new QLabel(kTituloModificar, this);
    L_TITULO->setObjectName(QStringLiteral("L_TITULO"));
    QFont grande = L_TITULO->font();
    grande.setBold(true);
    // A font sized in pixels reports a point size of -1, which cannot be scaled; it only becomes
    // bold. A 10 point font becomes 13.
    if (grande.pointSizeF() > 0)
        grande.setPointSizeF(grande.pointSizeF() * 1.3);
    L_TITULO->setFont(grande);
    L_TITULO->setAlignment(Qt::AlignCenter);

    // Identity of a new school: the parts of its key and its national codes.
    fr_agregarDatos = marco("fr_agregarDatos", QString());
    tx_clave_nueva = texto("tx_clave_nueva", 10);
    // The key is never typed: componerClave writes it from the parts chosen below.
    bloquearCaja(tx_clave_nueva);
    tx_clave_nueva->setEnabled(false);
    dbcDistrito = lista("dbcDistrito");
    DBCDependencias = lista("DBCDependencias");
    DBCOrganizacion = lista("DBCOrganizacion");
    DBCRamas = lista("DBCRamas");
    // The limit of 4 matches the width to which the number is completed with zeros on leaving the
    // box.
    tx_NroENuevo = texto("tx_NroENuevo", 4, filtrarNumeros);
    Tx_CUE = texto("Tx_CUE", 6, filtrarNumeros);
    Tx_Anexo = texto("Tx_Anexo", 4, filtrarNumeros);
    auto* nuevo = new QFormLayout(fr_agregarDatos);
    nuevo->addRow(QStringLiteral("Clave:"), tx_clave_nueva);
    nuevo->addRow(QStringLiteral("Distrito:"), dbcDistrito);
    nuevo->addRow(QStringLiteral("Dependencia:"), DBCDependencias);
    nuevo->addRow(QStringLiteral("Rama:"), DBCRamas);
    nuevo->addRow(QStringLiteral("Tipo Organización:"), DBCOrganizacion);
    nuevo->addRow(QStringLiteral("Nro.:"), tx_NroENuevo);
    nuevo->addRow(QStringLiteral("CUE:"), Tx_CUE);
    nuevo->addRow(QStringLiteral("Anexo:"), Tx_Anexo);
    // abrirNuevo shows this frame in place of Fr_modificarDatos.
    fr_agregarDatos->hide();

    // Identity of the current school, shown only.
    Fr_modificarDatos = marco("Fr_modificarDatos", QString());
    TX_CLAVE = texto("TX_CLAVE", 10);
    TX_NRO_Establecimiento = texto("TX_NRO_Establecimiento", 4);
    TX_CUE_Establecimiento = texto("TX_CUE_Establecimiento", 6);
    TX_ANEXO_Establecimiento = texto("TX_ANEXO_Establecimiento", 4);
    TX_DISTRITOS = texto("TX_DISTRITOS", 100);
    TX_DEPENDENCIAS = texto("TX_DEPENDENCIAS", 100);
    TX_TIPO_ORGANIZACION = texto("TX_TIPO_ORGANIZACION", 100);
    TX_RAMAS = texto("TX_RAMAS", 100);
    for (QLineEdit* caja : {TX_CLAVE, TX_NRO_Establecimiento, TX_CUE_Establecimiento, TX_ANEXO_Establecimiento,
                            TX_DISTRITOS, TX_DEPENDENCIAS, TX_TIPO_ORGANIZACION, TX_RAMAS})
        bloquearCaja(caja);
    TX_CLAVE->setEnabled(false);
    auto* actual = new QFormLayout(Fr_modificarDatos);
    actual->addRow(QStringLiteral("Clave:"), TX_CLAVE);
    actual->addRow(QStringLiteral("Distrito:"), TX_DISTRITOS);
    actual->addRow(QStringLiteral("Dependencia:"), TX_DEPENDENCIAS);
    actual->addRow(QStringLiteral("Rama:"), TX_RAMAS);
    actual->addRow(QStringLiteral("Tipo Organización:"), TX_TIPO_ORGANIZACION);
    actual->addRow(QStringLiteral("Nro.:"), TX_NRO_Establecimiento);
    actual->addRow(QStringLiteral("CUE:"), TX_CUE_Establecimiento);
    actual->addRow(QStringLiteral("Anexo:"), TX_ANEXO_Establecimiento);

    TX_NOMBRE = texto("TX_NOMBRE", 60);
    auto* nombre = new QFormLayout;
    nombre->addRow(QStringLiteral("Nombre:"), TX_NOMBRE);

    auto* domicilio = marco("Fr_Domicilio", QStringLiteral(" Domicilio "));
    TX_domic_calle = texto("TX_domic_calle", 38);
    TX_DOMIC_NRO = texto("TX_DOMIC_NRO", 6, filtrarAlfanumerico);
    CbLocalidad = lista("CbLocalidad");
    TX_LOCALIDAD = texto("TX_LOCALIDAD", 100, filtrarAlfanumerico);
    TX_COD_POSTAL = texto("TX_COD_POSTAL", 4);
    Tx_Cod_Area = texto("Tx_Cod_Area", 6, filtrarNumeros);
    TX_TELEFONO = texto("TX_TELEFONO", 15, filtrarNumeros);
    TX_RPV = texto("TX_RPV", 5, filtrarNumeros);
    TX_EMAIL = texto("TX_EMAIL", 60);
    TX_PARAJE = texto("TX_PARAJE", 38);
    // Names of schools, streets and places are read whole; the locality typed when the list
    // lacks it goes under the list, as wide as it.
    ajustarAncho(TX_NOMBRE, 60);
    ajustarAncho(TX_LOCALIDAD, 50);
    auto* filasDomicilio = new QFormLayout(domicilio);
    filasDomicilio->addRow(QStringLiteral("Calle:"), TX_domic_calle);
    filasDomicilio->addRow(QStringLiteral("Nro:"), TX_DOMIC_NRO);
    // The box takes a locality that the district's list lacks.
    filasDomicilio->addRow(QStringLiteral("Localidades del distrito:"), CbLocalidad);
    filasDomicilio->addRow(QStringLiteral("Localidad:"), TX_LOCALIDAD);
    filasDomicilio->addRow(QStringLiteral("Cód. Postal:"), TX_COD_POSTAL);
    filasDomicilio->addRow(QStringLiteral("Cod. Área:"), Tx_Cod_Area);
    filasDomicilio->addRow(QStringLiteral("Teléfono:"), TX_TELEFONO);
    filasDomicilio->addRow(QStringLiteral("RPV:"), TX_RPV);
    filasDomicilio->addRow(QStringLiteral("E Mail:"), TX_EMAIL);
    filasDomicilio->addRow(QStringLiteral("Paraje:"), TX_PARAJE);

    auto* otros = marco("Fr_Otros", QStringLiteral("Otros"));
    CbUbicacion = lista("CbUbicacion");
    CbSubvencion = lista("CbSubvencion");
    CbCooperadora = lista("CbCooperadora");
    CbCategoria = lista("CbCategoria");
    CbDesfavorabilidad = lista("CbDesfavorabilidad");
    CbDependenciaPrivada = lista("CbDependenciaPrivada");
    Ck_Hogar = new QCheckBox(QStringLiteral("¿Es Hogar?"), this);
    Ck_Hogar->setObjectName(QStringLiteral("Ck_Hogar"));
    auto* filasOtros = new QFormLayout(otros);
    filasOtros->addRow(QStringLiteral("Ámbito:"), CbUbicacion);
    filasOtros->addRow(QStringLiteral("Subvención:"), CbSubvencion);
    filasOtros->addRow(QStringLiteral("Cooperadora:"), CbCooperadora);
    filasOtros->addRow(QStringLiteral("Categoria:"), CbCategoria);
    filasOtros->addRow(QStringLiteral("Desfavorabilidad:"), CbDesfavorabilidad);
    filasOtros->addRow(QStringLiteral("Dependencia Privada:"), CbDependenciaPrivada);
    filasOtros->addRow(QString(), Ck_Hogar);

    BTN_GuardarModificaciones = boton("BTN_GuardarModificaciones", QStringLiteral("&Guardar"));
    btn_GuardarNuevos = boton("btn_GuardarNuevos", QStringLiteral("&Guardar"));
    // Both save buttons carry the same Alt shortcut, so only one may be visible at a time.
    btn_GuardarNuevos->hide();
    BTN_CERRAR = boton("BTN_CERRAR", QStringLiteral("&Cerrar"));
    BTN_AYUDA = boton("BTN_AYUDA", QStringLiteral("Ay&uda"));
    BTN_AYUDA->setToolTip(QStringLiteral("Ayuda para esta pantalla"));
    auto* botones = new QHBoxLayout;
    botones->addWidget(BTN_AYUDA);
    botones->addStretch(1);
    botones->addWidget(BTN_GuardarModificaciones);
    botones->addWidget(btn_GuardarNuevos);
    botones->addWidget(BTN_CERRAR);

    // Left: the identity (one frame per mode) and the classification; right: the name and
    // the address. Read in that order.
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(fr_agregarDatos);
    izquierda->addWidget(Fr_modificarDatos);
    izquierda->addWidget(otros);
    izquierda->addStretch(1);
    auto* derecha = new QVBoxLayout;
    derecha->addLayout(nombre);
    derecha->addWidget(domicilio);
    derecha->addStretch(1);
    auto* cuerpo = new QHBoxLayout;
    cuerpo->addLayout(izquierda);
    cuerpo->addLayout(derecha, 1);
    auto* columna = new QVBoxLayout(this);
    columna->addWidget(L_TITULO);
    columna->addLayout(cuerpo);
    columna->addLayout(botones);

    // One sequence serves both modes, since Qt skips hidden widgets when tabbing. The branch goes
    // before the organisation type because choosing a branch refills the list of types.
    ordenarTab({dbcDistrito, DBCDependencias, DBCRamas, DBCOrganizacion, tx_NroENuevo, Tx_CUE, Tx_Anexo, TX_NOMBRE,
                TX_domic_calle, TX_DOMIC_NRO, CbLocalidad, TX_LOCALIDAD, TX_COD_POSTAL, Tx_Cod_Area, TX_TELEFONO,
                TX_RPV, TX_EMAIL, TX_PARAJE, CbUbicacion, CbSubvencion, CbCooperadora, CbCategoria,
                CbDesfavorabilidad, CbDependenciaPrivada, Ck_Hogar, BTN_AYUDA, BTN_GuardarModificaciones,
                btn_GuardarNuevos, BTN_CERRAR});

    // Also runs when posicionarLista moves the list, so a school whose locality id is 0 opens with
    // the box enabled if the list has that entry.
    connect(CbLocalidad, &QComboBox::currentIndexChanged, this, [this](int indice) {
        // Entry 0 stands for a locality the list lacks: its name is typed in the box.
        if (indice >= 0 && CbLocalidad->itemData(indice).toInt() == 0)
            TX_LOCALIDAD->setEnabled(true);
    });
    // An index of -1 means that the list was emptied or lost its choice, so there is no district
    // whose localities could be loaded.
    connect(dbcDistrito, &QComboBox::currentIndexChanged, this, [this](int indice) {
        if (indice >= 0)
            ejecutar(&F_ESTABLECIMIENTO_MODIFICAR::dbcDistrito_Click);
    });
    // No check on the index here: the key must also follow a list that loses its choice, as can
    // happen to DBCOrganizacion when a new branch refills it.
    for (QComboBox* parte : {DBCDependencias, DBCOrganizacion})
        connect(parte, &QComboBox::currentIndexChanged, this, [this] { componerClave(); });
    // As with the district, only a real choice queries the database.
    connect(DBCRamas, &QComboBox::currentIndexChanged, this, [this](int indice) {
        if (indice >= 0)
            ejecutar(&F_ESTABLECIMIENTO_MODIFICAR::DBCRamas_Click);
    });
    // Fires on Enter and on leaving the box. Setting the text from code does not fire it again,
    // and the key is composed afterwards so that it takes the completed number.
    connect(tx_NroENuevo, &QLineEdit::editingFinished, this, [this] {
        tx_NroENuevo->setText(completarConCeros(tx_NroENuevo->text(), 4));
        componerClave();
    });
    connect(BTN_GuardarModificaciones, &QPushButton::clicked, this,
            [this] { ejecutar(&F_ESTABLECIMIENTO_MODIFICAR::BTN_GuardarModificaciones_Click); });
    connect(btn_GuardarNuevos, &QPushButton::clicked, this,
            [this] { ejecutar(&F_ESTABLECIMIENTO_MODIFICAR::btn_GuardarNuevos_Click); });
    // The slot is virtual, so the click reaches the override below and its question. Escape and
    // the window's own close button end there too.
    connect(BTN_CERRAR, &QPushButton::clicked, this, &QDialog::reject);
    connect(BTN_AYUDA, &QPushButton::clicked, this, [] { abrirAyuda(paginaAyuda(PaginaAyuda::Establecimiento)); });
}

// Fills the boxes from the shared current school and returns when the window closes. The loading
// runs outside ejecutar, so a database error thrown here goes to the caller.
void F_ESTABLECIMIENTO_MODIFICAR::abrirModificar()
{
    Establecimiento& actual = establecimientoActual();
    // Must precede the positioning of CbLocalidad below, which can only find entries already in
    // the list.
    cargarLocalidades(actual.codigoDistrito());

    TX_CLAVE->setText(actual.Clave());
    TX_DEPENDENCIAS->setText(actual.dependencia());
    TX_DISTRITOS->setText(actual.distrito());
    TX_RAMAS->setText(actual.Rama());
    TX_TIPO_ORGANIZACION->setText(actual.tipoOrganizacion());
    TX_NOMBRE->setText(actual.Nombre());
    TX_NRO_Establecimiento->setText(actual.numero());
    TX_CUE_Establecimiento->setText(actual.CUE());
    TX_ANEXO_Establecimiento->setText(actual.Anexo());
    TX_domic_calle->setText(actual.calle());
    TX_DOMIC_NRO->setText(actual.nroCalle());
    TX_LOCALIDAD->setText(actual.localidad());
    posicionarLista(CbLocalidad, actual.IdLocalidad());
    TX_EMAIL->setText(actual.Email());
    TX_RPV->setText(actual.rpv());
    Tx_Cod_Area->setText(actual.CodArea());
    TX_TELEFONO->setText(actual.Telefono());
    TX_COD_POSTAL->setText(actual.codigoPostal());
    TX_PARAJE->setText(actual.paraje());
    posicionarLista(CbSubvencion, actual.Subvencion());
    posicionarLista(CbCooperadora, actual.Cooperadora());
    posicionarLista(CbDependenciaPrivada, actual.DependenciaPrivada());
    posicionarLista(CbUbicacion, actual.Ubicacion());
    posicionarLista(CbCategoria, actual.Categoria());
    posicionarLista(CbDesfavorabilidad, actual.Desfavorabilidad());
    Ck_Hogar->setChecked(actual.Hogar());

    // Taken once every box is loaded; any earlier, and the loaded values themselves would count as
    // changes.
    guardado_ = lectura();
    TX_NOMBRE->setFocus();
    ui::DialogService::instance().runModal(*this);
}

// Returns the key of the school created, or an empty string if the window closes without creating
// one. The switch of frames, buttons and title is not undone by abrirModificar, so each mode needs
// its own instance.
QString F_ESTABLECIMIENTO_MODIFICAR::abrirNuevo()
{
    Fr_modificarDatos->hide();
    BTN_GuardarModificaciones->hide();
    fr_agregarDatos->show();
    fr_agregarDatos->setEnabled(true);
    btn_GuardarNuevos->show();
    L_TITULO->setText(kTituloNuevo);

    // These lists carry the codes as bound values, unlike the lists read by item id, because the
    // codes go as text into the key and the new row.
    ui::bindComboBox(dbcDistrito, baseDatos(), "SELECT codigo, descripcio FROM COD_DISTRITOS ORDER BY descripcio COLLATE ESPANOL",
                     {}, "descripcio", "codigo");
    ui::bindComboBox(DBCDependencias, baseDatos(),
                     "SELECT codigo, descripcio FROM COD_DEPENDENCIAS ORDER BY descripcio COLLATE ESPANOL", {}, "descripcio",
                     "codigo");
    ui::bindComboBox(DBCOrganizacion, baseDatos(), "SELECT codigo, descrip FROM COD_ORGANIZACION ORDER BY descrip COLLATE ESPANOL",
                     {}, "descrip", "codigo");
    ui::bindComboBox(DBCRamas, baseDatos(), "SELECT cod, desc_ FROM COD_RAMAS ORDER BY desc_", {}, "desc_", "cod");
    // No district is chosen yet; dbcDistrito_Click refills the list once there is one.
    cargarLocalidades(QString());

    // Cleared before showing, so that a window closed without saving cannot return an earlier key.
    claveCreada_.clear();
    // Comes after the lists are bound, because their indexes and the composed key are part of the
    // reading.
    guardado_ = lectura();
    dbcDistrito->setFocus();
    ui::DialogService::instance().runModal(*this);
    return claveCreada_;
}

// The values carry no names, so two readings compare by position; that works because the widgets
// are created once and keep their order. A new line edit or combo box joins by itself, but a new
// check box must be added by hand or its changes go unnoticed.
QStringList F_ESTABLECIMIENTO_MODIFICAR::lectura() const
{
    QStringList valores;
    for (const QLineEdit* caja : findChildren<QLineEdit*>())
        valores << caja->text();
    // Lists count by index, with -1 for no choice.
    for (const QComboBox* lista : findChildren<QComboBox*>())
        valores << QString::number(lista->currentIndex());
    valores << QString::number(Ck_Hogar->isChecked());
    return valores;
}

// The question appears only when the readings differ, and any answer but yes keeps the window
// open. A successful save of changes renews guardado_, so closing after it asks nothing.
void F_ESTABLECIMIENTO_MODIFICAR::reject()
{
    if (lectura() != guardado_
        && mostrarPregunta(QStringLiteral("Se han realizado modificaciones que no serán guardadas.\n¿Desea cerrar el "
                                          "formulario de todos modos?")) != respuestaSi)
        return;
    QDialog::reject();
}

// Errors of an action reach the user here and leave the window open.
void F_ESTABLECIMIENTO_MODIFICAR::ejecutar(void (F_ESTABLECIMIENTO_MODIFICAR::*manejador)())
{
    // An exception must not escape from a slot into Qt's event loop. Only DbError is caught. The
    // save handlers catch their own write errors, so what arrives here from them comes from other
    // steps, such as the check for an existing key.
    try {
        (this->*manejador)();
    } catch (const db::DbError& error) {
        mostrarError(error.text());
    }
}

// Drops the locality chosen before and leaves none, without running the list's handler.
void F_ESTABLECIMIENTO_MODIFICAR::cargarLocalidades(const QString& codigoDistrito)
{
    llenarLista(CbLocalidad, "DescripcionLocalidad", "IdLocalidad", sqlLocalidades(codigoDistrito));
}

// The district counts twice: it decides which localities are offered and it is a part of the key.
void F_ESTABLECIMIENTO_MODIFICAR::dbcDistrito_Click()
{
    cargarLocalidades(db::toText(ui::comboBoundValue(dbcDistrito)));
    componerClave();
}

void F_ESTABLECIMIENTO_MODIFICAR::DBCRamas_Click()
{
    // A type already chosen stays chosen when the branch has it.
    const QVariant tipo = ui::comboBoundValue(DBCOrganizacion);
    // The chosen type was read just before, since binding the list again replaces its entries. The
    // key is composed last because that type may be missing from the new branch.
    const ConsultaSql tipos = sqlOrganizacionesRama(db::toText(ui::comboBoundValue(DBCRamas)));
    ui::bindComboBox(DBCOrganizacion, baseDatos(), tipos.sql, tipos.params, "DESCRIP", "CODIGO");
    ui::setComboBoundValue(DBCOrganizacion, tipo);
    componerClave();
}

// Dependency, district, organisation type and number run together; the branch is no part
// of the key.
void F_ESTABLECIMIENTO_MODIFICAR::componerClave()
{
    // With codes A, 012 and BC and number 0027 the key is A012BC0027, which fills the ten
    // characters of the box. Nothing separates the parts, so the number has to be completed with
    // zeros before this runs.
    tx_clave_nueva->setText(db::toText(ui::comboBoundValue(DBCDependencias)) +
                            db::toText(ui::comboBoundValue(dbcDistrito)) +
                            db::toText(ui::comboBoundValue(DBCOrganizacion)) + tx_NroENuevo->text());
}

// Reads only what both modes share. The key, and for a new school its codes, number, CUE and
// Anexo, are left for the caller to set.
DatosEstablecimiento F_ESTABLECIMIENTO_MODIFICAR::leerDomicilioYOtros() const
{
    DatosEstablecimiento datos;
    datos.nombre = recortado(TX_NOMBRE);
    datos.calle = recortado(TX_domic_calle);
    datos.nro = recortado(TX_DOMIC_NRO);
    // The id goes together with the typed name below, since id 0 alone would not say which
    // locality it is.
    datos.idLocalidad = retornarItemData(CbLocalidad);
    datos.descLoc = recortado(TX_LOCALIDAD);
    datos.cp = recortado(TX_COD_POSTAL);
    datos.cte = recortado(Tx_Cod_Area);
    datos.te = recortado(TX_TELEFONO);
    datos.rpv = recortado(TX_RPV);
    datos.eMail = recortado(TX_EMAIL);
    datos.paraje = recortado(TX_PARAJE);
    datos.idAmbito = retornarItemData(CbUbicacion);
    datos.idCategoria = retornarItemData(CbCategoria);
    datos.idCooperadora = retornarItemData(CbCooperadora);
    datos.idSubvencion = retornarItemData(CbSubvencion);
    datos.idDesfavorabilidad = retornarItemData(CbDesfavorabilidad);
    datos.idTipoDependenciaPrivada = retornarItemData(CbDependenciaPrivada);
    datos.esHogar = Ck_Hogar->isChecked();
    return datos;
}

// Saves the name, address and classification under the unchanged key, and leaves the window open
// afterwards.
void F_ESTABLECIMIENTO_MODIFICAR::BTN_GuardarModificaciones_Click()
{
    if (recortado(TX_NOMBRE).isEmpty()) {
        mostrarError(kFaltaNombre);
        return;
    }
    DatosEstablecimiento datos = leerDomicilioYOtros();
    // This box is locked, so the key is still the one loaded by abrirModificar and identifies the
    // school to change.
    datos.clave = TX_CLAVE->text();
    // A failed write returns before guardado_ is renewed: the boxes keep their contents and
    // closing still asks.
    try {
        modificarEstablecimiento(datos);
    } catch (const db::DbError& error) {
        mostrarError(error.description());
        return;
    }
    mostrarInformacion("Datos modificados con éxito");
    // Renewed before the reload below, so if that fails, the data already saved does not count as
    // pending.
    guardado_ = lectura();
    // Setting the key again reloads the school's row, so every window shows what was saved.
    establecimientoActual().Clave(TX_CLAVE->text());
}

// Returns the first refusal found, with its message and the control to correct. The order matters:
// the parts of the key are checked before the database is asked about the whole key.
F_ESTABLECIMIENTO_MODIFICAR::Rechazo F_ESTABLECIMIENTO_MODIFICAR::validarNuevo(const DatosEstablecimiento& datos) const
{
    if (dbcDistrito->currentText().isEmpty())
        return {QStringLiteral("Debe seleccionar el distrito al cual pertenece el establecimiento"), dbcDistrito};
    if (DBCDependencias->currentText().isEmpty())
        return {QStringLiteral("Debe seleccionar la dependencia del establecimiento"), DBCDependencias};
    if (DBCRamas->currentText().isEmpty())
        return {QStringLiteral("Debe seleccionar la rama a la cual pertenece el establecimiento"), DBCRamas};
    if (DBCOrganizacion->currentText().isEmpty())
        return {QStringLiteral("Debe seleccionar el tipo de organización del establecimiento"), DBCOrganizacion};
    // A 0 typed in the box arrives here completed to 0000, which is no number either.
    if (datos.nroEst.isEmpty() || datos.nroEst == QStringLiteral("0000"))
        return {QStringLiteral("Debe ingresar el número del establecimiento"), tx_NroENuevo};
    // A name of blanks alone is no name: a school is never added without one.
    if (datos.nombre.isEmpty())
        return {kFaltaNombre, TX_NOMBRE};
    // The clash concerns the whole key, so the focus goes to its first list on the form. An error
    // in this query is not caught here and reaches ejecutar.
    if (existeEstablecimiento(datos.clave))
        return {QStringLiteral("Ya existe un establecimiento con esta identificación."), dbcDistrito};
    // The email is optional; only one that was entered needs the @.
    if (!datos.eMail.isEmpty() && !contieneArroba(datos.eMail))
        return {QStringLiteral("La dirección de email no tiene @."), TX_EMAIL};
    // An empty refusal has a null control, which the caller takes as acceptance.
    return {};
}

// Completes the number, composes the key, validates, inserts, and closes only when the new school
// can be found. Every other outcome leaves the window open with what was typed.
void F_ESTABLECIMIENTO_MODIFICAR::btn_GuardarNuevos_Click()
{
    // The number box pads itself on leaving it; the click that saves leaves it too.
    tx_NroENuevo->setText(completarConCeros(tx_NroENuevo->text(), 4));
    // Setting the number from code does not fire editingFinished, so the key must be composed
    // again here, before it is copied into the data.
    componerClave();

    DatosEstablecimiento datos = leerDomicilioYOtros();
    datos.clave = tx_clave_nueva->text();
    datos.depend = db::toText(ui::comboBoundValue(DBCDependencias));
    datos.dto = db::toText(ui::comboBoundValue(dbcDistrito));
    datos.organiza = db::toText(ui::comboBoundValue(DBCOrganizacion));
    // The branch is no part of the key, so it reaches the new row only through this field.
    datos.rama = db::toText(ui::comboBoundValue(DBCRamas));
    datos.nroEst = tx_NroENuevo->text();
    datos.cue = recortado(Tx_CUE);
    datos.anexo = recortado(Tx_Anexo);

    const Rechazo rechazo = validarNuevo(datos);
    if (rechazo.control) {
        mostrarError(rechazo.mensaje);
        rechazo.control->setFocus();
        return;
    }

    // A school that did not go in keeps what was typed.
    try {
        // The commit is reached only if the insertion did not throw. The transaction's scope ends
        // with the try block, before the user is told of the success.
        db::Transaction transaccion(baseDatos());
        agregarEstablecimiento(datos);
        transaccion.commit();
    } catch (const db::DbError& error) {
        mostrarError(error.description());
        return;
    }
    mostrarInformacion("Establecimiento creado con éxito");
    // Asks the database again, so the key handed back belongs to a school that is really there.
    if (existeEstablecimiento(datos.clave)) {
        // Set before accept, which ends the modal run and lets abrirNuevo return it. Closing
        // through accept also avoids the question in reject, as guardado_ still holds the initial
        // reading.
        claveCreada_ = datos.clave;
        accept();
    }
}
