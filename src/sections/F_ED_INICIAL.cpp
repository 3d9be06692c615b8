#include "sections/F_ED_INICIAL.h"

#include "core/Controles.h"
#include "core/General.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/VersionPrograma.h"
#include "core/mod_Variables.h"
#include "data/Mdb.h"
#include "data/consultasSecciones.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Value.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyHooks.h"
#include "platform/ui/SqlModels.h"
#include "core/AccionesVentana.h"
#include "sections/ControlesSecciones.h"
#include "sections/FormularioSeccion.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr short kTipoEducacion = 1;
constexpr int kLargoNombre = 25;
const QString kAyuda = paginaAyuda(PaginaAyuda::FormularioSeccion);
const QString kFinCarga = QStringLiteral("Finalizar carga de la sección múltiple");

// The group grid: caption, field and width in twips.
const QList<ColumnaGrupo> kColumnasGrupo = {
    {"id_seccion", "id_seccion", 1100}, {"Año", "Anio", 1500}, {"Turno", "Turno", 1500},
    {"Nombre", "Nombre", 1500},         {"Ciclo", "nivel", 2200},
};

QString yaExiste()
{
    return palabra(true, true) + " que está intentando agregar ya existe.";
}

QString anioYaExiste()
{
    return "El año que desea ingresar, ya existe en " + palabra(true) + ".";
}

}  // namespace

F_ED_INICIAL::F_ED_INICIAL(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_ED_INICIAL"));
    setWindowTitle(tituloPrograma());

    L_TITULO = crearTitulo("L_TITULO", QStringLiteral("DAR DE ALTA LA SECCION - INICIAL"), this);

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(L_TITULO);
    capa->addWidget(construirCampos());
    capa->addWidget(construirGrupo(), 1);
    capa->addWidget(construirBotones());
    resize(760, 560);

    QWidget* anterior = DBCCiclo;
    for (QWidget* control : std::initializer_list<QWidget*>{
             DBCTipoSeccion, dbcAnio, dbcTurno, tx_nombre, DBG_SeccionMultiple, BTN_NUEVO_ANIO, BTN_GUARDAR_ANIO,
             BTN_Fin_multiple, btn_NuevoM, btn_guardarAnioM, btn_FinM, btn_nueva, btn_guardar, btn_guardarM,
             BTN_CERRAR, BTN_AYUDA}) {
        setTabOrder(anterior, control);
        anterior = control;
    }

    const auto enlazarBoton = [this](QPushButton* boton, void (F_ED_INICIAL::*manejador)()) {
        connect(boton, &QPushButton::clicked, this,
                [this, manejador] { ejecutarAccion([&] { (this->*manejador)(); }); });
    };
    connect(DBCCiclo, &QComboBox::activated, this, [this] { ejecutarAccion([this] { DBCCiclo_Click(); }); });
    connect(DBCTipoSeccion, &QComboBox::activated, this,
            [this] { ejecutarAccion([this] { DBCTipoSeccion_Click(); }); });
    enlazarBoton(btn_guardar, &F_ED_INICIAL::BTN_Guardar_Click);
    enlazarBoton(btn_nueva, &F_ED_INICIAL::BTN_Nueva_Click);
    enlazarBoton(BTN_NUEVO_ANIO, &F_ED_INICIAL::BTN_NUEVO_ANIO_Click);
    enlazarBoton(BTN_GUARDAR_ANIO, &F_ED_INICIAL::BTN_GUARDAR_ANIO_Click);
    enlazarBoton(BTN_Fin_multiple, &F_ED_INICIAL::BTN_Fin_multiple_Click);
    enlazarBoton(btn_guardarM, &F_ED_INICIAL::btn_guardarM_Click);
    enlazarBoton(btn_NuevoM, &F_ED_INICIAL::btn_NuevoM_Click);
    enlazarBoton(btn_guardarAnioM, &F_ED_INICIAL::btn_guardarAnioM_Click);
    enlazarBoton(btn_FinM, &F_ED_INICIAL::btn_finM_Click);
    connect(DBG_SeccionMultiple->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { ejecutarAccion([this] { dt_seccionMultiple_Reposition(); }); });
    connect(BTN_CERRAR, &QPushButton::clicked, this, &F_ED_INICIAL::reject);
}

QWidget* F_ED_INICIAL::construirCampos()
{
    auto* panel = new QWidget(this);
    auto* capa = new QGridLayout(panel);
    capa->setContentsMargins(0, 0, 0, 0);
    DBCCiclo = crearLista("DBCCiclo", panel);
    DBCTipoSeccion = crearLista("DBCTipoSeccion", panel);
    dbcAnio = crearLista("dbcAnio", panel);
    dbcTurno = crearLista("dbcTurno", panel);
    tx_nombre = crearTexto("tx_nombre", kLargoNombre, panel);
    tx_nombre->setFixedWidth(tx_nombre->fontMetrics().horizontalAdvance(QString(kLargoNombre, 'W')) + 16);
    ui::installKeyFilter(tx_nombre, filtrarAlfanumerico);

    agregarDatosEscuela(*capa, 0, TX_NOM_ESC, TX_ANIO_LECTIVO);
    auto* campos = new QFormLayout;
    const struct {
        const char* titulo;
        QWidget* control;
    } filas[] = {{"Ciclo", DBCCiclo}, {"Tipo", DBCTipoSeccion}, {"Edad", dbcAnio}, {"Turno", dbcTurno},
                 {"Nombre", tx_nombre}};
    for (const auto& f : filas)
        campos->addRow(QString::fromUtf8(f.titulo), f.control);
    capa->addLayout(campos, 1, 0, 1, 4);
    return panel;
}

QWidget* F_ED_INICIAL::construirGrupo()
{
    dt_seccionMultiple = new ui::SqlQueryModel(baseDatos(), this);
    const PanelGrupo grupo =
        crearPanelGrupo(this, dt_seccionMultiple, "DBG_SeccionMultiple", QStringLiteral("Sección Integrada"));
    DBG_SeccionMultiple = grupo.grilla;
    FRAME_MULTIPLE = grupo.marco;
    BTN_NUEVO_ANIO = crearBoton("BTN_NUEVO_ANIO", QStringLiteral("&Nuevo año"), FRAME_MULTIPLE);
    BTN_GUARDAR_ANIO = crearBoton("BTN_GUARDAR_ANIO", QStringLiteral("&Guardar año"), FRAME_MULTIPLE);
    BTN_Fin_multiple = crearBoton("BTN_Fin_multiple", QStringLiteral("&Fin carga"), FRAME_MULTIPLE);
    btn_NuevoM = crearBoton("btn_NuevoM", QStringLiteral("&Nuevo año"), FRAME_MULTIPLE);
    btn_guardarAnioM = crearBoton("btn_guardarAnioM", QStringLiteral("&Guardar año"), FRAME_MULTIPLE);
    btn_FinM = crearBoton("btn_FinM", QStringLiteral("&Fin carga"), FRAME_MULTIPLE);
    BTN_Fin_multiple->setToolTip(kFinCarga);
    btn_FinM->setToolTip(kFinCarga);
    agregarBotonesGrupo(FRAME_MULTIPLE, {BTN_NUEVO_ANIO, BTN_GUARDAR_ANIO, BTN_Fin_multiple},
                        {btn_NuevoM, btn_guardarAnioM, btn_FinM});
    return grupo.panel;
}

QWidget* F_ED_INICIAL::construirBotones()
{
    btn_nueva = crearBoton("btn_nueva", QStringLiteral("&Nueva"), this);
    btn_guardar = crearBoton("btn_guardar", QStringLiteral("&Guardar"), this);
    btn_guardarM = crearBoton("btn_guardarM", QStringLiteral("&Guardar"), this);
    btn_guardarM->setVisible(false);
    BTN_CERRAR = crearBoton("BTN_CERRAR", QStringLiteral("&Cerrar"), this);
    BTN_AYUDA = crearBotonAyuda(kAyuda, this);
    return crearBotonera(this, {btn_nueva, btn_guardar, btn_guardarM}, BTN_CERRAR, BTN_AYUDA);
}

void F_ED_INICIAL::abrirNuevo()
{
    mostrarDatosEscuela(TX_NOM_ESC, TX_ANIO_LECTIVO);
    prepararNuevo();
    DBCCiclo->setFocus();
    ui::DialogService::instance().runModal(*this);
}

void F_ED_INICIAL::abrirModificar(qint32 idSeccion)
{
    mostrarDatosEscuela(TX_NOM_ESC, TX_ANIO_LECTIVO);
    L_TITULO->setText(QStringLiteral("MODIFICAR LA SECCION - INICIAL"));
    modificar_ = true;
    primerAnio_ = false;
    agregandoAnios_ = false;
    enlazar(DBCCiclo, establecimientoActual().ciclos(), "DESCRIP", "CODIGO");
    disenoModificar();
    cargarSeccion(idSeccion);
    llenarGrilla();
    // The form opens on the chosen section, not on the group's first row.
    irASeccion(*DBG_SeccionMultiple, idSeccion);
    DBCCiclo->setFocus();
    ui::DialogService::instance().runModal(*this);
}

void F_ED_INICIAL::reject()
{
    if (BTN_CERRAR->isEnabled())
        QDialog::reject();
}

// ---- Layouts

void F_ED_INICIAL::disenoSimple()
{
    habilitar({DBCCiclo, DBCTipoSeccion, dbcAnio, dbcTurno, tx_nombre}, true);
    mostrar({DBG_SeccionMultiple, FRAME_MULTIPLE}, false);
    dbcAnio->setCurrentIndex(-1);
    enlazar(dbcTurno, establecimientoActual().turnos(nivel()), "DESCRIP", "CODIGO");
}

void F_ED_INICIAL::disenoIntegrado()
{
    habilitar({DBCCiclo, dbcAnio, dbcTurno, tx_nombre}, true);
    DBCTipoSeccion->setEnabled(false);
    mostrar({DBG_SeccionMultiple, FRAME_MULTIPLE}, true);
    dbcAnio->setCurrentIndex(-1);
    enlazar(dbcTurno, establecimientoActual().turnos(nivel()), "DESCRIP", "CODIGO");
    mostrar({btn_nueva, btn_guardar}, false);
}

void F_ED_INICIAL::fijarNombreTurno()
{
    habilitar({dbcTurno, tx_nombre}, false);
}

void F_ED_INICIAL::disenoModificar()
{
    mostrar({btn_guardarM, btn_NuevoM, btn_guardarAnioM, btn_FinM}, true);
    habilitar({DBCCiclo, dbcAnio, dbcTurno, tx_nombre}, true);
    mostrar({btn_nueva, btn_guardar, BTN_NUEVO_ANIO, BTN_GUARDAR_ANIO, BTN_Fin_multiple}, false);
}

void F_ED_INICIAL::prepararNuevo()
{
    primerAnio_ = true;
    grupo_ = 0;
    modificar_ = false;
    agregandoAnios_ = false;
    enlazar(DBCCiclo, establecimientoActual().ciclos(), "DESCRIP", "CODIGO");
    if (DBCCiclo->count() > 0)
        DBCCiclo->setCurrentIndex(0);
    DBCCiclo_Click();
}

// The rows of the group; filling makes the first row current, which in modify mode loads it.
void F_ED_INICIAL::llenarGrilla()
{
    if (grupo_ <= 0) {
        dt_seccionMultiple->clear();
        return;
    }
    llenarGrillaGrupo(*dt_seccionMultiple, *DBG_SeccionMultiple,
                      sqlSeccionesMultiple(establecimientoActual().Clave(), kTipoEducacion, grupo_), kColumnasGrupo);
}

// Each step that fails is passed over, so a stored code missing from its list leaves that
// list empty and the rest is still shown.
void F_ED_INICIAL::cargarSeccion(qint32 idSeccion)
{
    Establecimiento& e = establecimientoActual();
    db::Recordset seccion;
    intentarPaso([&] {
        const ConsultaSql consulta = e.sqlSeccion(idSeccion, retornarAnioLectivo());
        seccion = baseDatos().openRecordset(consulta.sql, consulta.params);
    });
    if (!seccion.isOpen() || seccion.eof())
        return;
    cargada_ = {idSeccion, db::toText(seccion.value("CT_TIPO_SE")), seccion.value("ID_MULTIPLE").toInt()};
    intentarPaso([&] { ui::setComboBoundValue(DBCCiclo, seccion.value("CT_NIVEL")); });
    intentarPaso([&] {
        cargarTipoGuardado(DBCTipoSeccion, cargada_.tipo, cargada_.grupo, nivel());
        if (cargada_.tipo.startsWith('M', Qt::CaseInsensitive))
            mostrar({DBG_SeccionMultiple, FRAME_MULTIPLE}, true);
    });
    intentarPaso([&] { DBCTipoSeccion_Click(); });
    grupo_ = cargada_.grupo;
    intentarPaso([&] {
        if (!ui::setComboBoundValue(dbcAnio, seccion.value("CT_ANO_ES")))
            dbcAnio->setCurrentIndex(-1);
    });
    intentarPaso([&] {
        if (!ui::setComboBoundValue(dbcTurno, seccion.value("CT_TURNO")))
            dbcTurno->setCurrentIndex(-1);
    });
    tx_nombre->setText(db::toText(seccion.value("CT_SECCION")));
}

bool F_ED_INICIAL::chequearCampos()
{
    if (!ui::comboBoundValue(DBCCiclo).isValid())
        return fallarCampo(DBCCiclo, QStringLiteral("Debe seleccionar el ciclo"));
    if (!ui::comboBoundValue(DBCTipoSeccion).isValid())
        return fallarCampo(DBCTipoSeccion, "Debe seleccionar el tipo de " + palabra());
    if (!dbcAnio->isHidden() && !ui::comboBoundValue(dbcAnio).isValid())
        return fallarCampo(dbcAnio, QStringLiteral("Debe seleccionar el año "));
    if (!ui::comboBoundValue(dbcTurno).isValid())
        return fallarCampo(dbcTurno, QStringLiteral("Debe seleccionar el turno"));
    if (nombre().isEmpty())
        return fallarCampo(tx_nombre, "Debe ingresar un nombre para " + palabra(true));
    return true;
}

// ---- Chosen values

qint32 F_ED_INICIAL::nivel() const
{
    return ui::comboBoundValue(DBCCiclo).toInt();
}

QString F_ED_INICIAL::tipo() const
{
    return db::toText(ui::comboBoundValue(DBCTipoSeccion));
}

qint32 F_ED_INICIAL::anio() const
{
    const QVariant valor = ui::comboBoundValue(dbcAnio);
    return valor.isValid() ? valor.toInt() : -1;
}

QString F_ED_INICIAL::turno() const
{
    return db::toText(ui::comboBoundValue(dbcTurno));
}

QString F_ED_INICIAL::nombre() const
{
    return tx_nombre->text().trimmed();
}

bool F_ED_INICIAL::existeSeccion(qint32 anioEstudio, qint32 idSeccion, qint32 idMultiple) const
{
    return establecimientoActual().ExisteSeccion(nivel(), tipo(), nombre(), turno(), anioEstudio, idSeccion,
                                                 idMultiple);
}

// ---- Handlers

void F_ED_INICIAL::DBCCiclo_Click()
{
    if (!ui::comboBoundValue(DBCCiclo).isValid())
        return;
    Establecimiento& e = establecimientoActual();
    if (FRAME_MULTIPLE->isHidden()) {
        enlazar(DBCTipoSeccion, e.tipoSeccion(0, nivel()), "DESCTIPSEC", "CT_TIPO_SE");
        dbcTurno->setCurrentIndex(-1);
    }
    enlazar(dbcAnio, e.aniosEstudio(short(nivel()), tipo()), "ANIO_EST", "CT_ANO_ES");
    // Further ages of a group keep the shift chosen for the first.
    if (primerAnio_ || (modificar_ && !agregandoAnios_))
        enlazar(dbcTurno, e.turnos(nivel()), "DESCRIP", "CODIGO");
}

void F_ED_INICIAL::DBCTipoSeccion_Click()
{
    dbcAnio->setCurrentIndex(-1);
    if (tipo().isEmpty() || !ui::comboBoundValue(DBCCiclo).isValid())
        return;
    if (tipo().startsWith('M', Qt::CaseInsensitive))
        disenoIntegrado();
    else if (tipo().startsWith('I', Qt::CaseInsensitive))
        disenoSimple();
    enlazar(dbcAnio, establecimientoActual().aniosEstudio(short(nivel()), tipo()), "ANIO_EST", "CT_ANO_ES");
}

void F_ED_INICIAL::BTN_Guardar_Click()
{
    if (!chequearCampos())
        return;
    if (existeSeccion(anio())) {
        mostrarError(yaExiste());
        return;
    }
    establecimientoActual().GuardarSeccion(nivel(), nombre(), anio(), turno(), tipo(), grupo_);
    mostrarInformacion(QStringLiteral("Operación realizada con éxito."));
    BTN_Nueva_Click();
}

void F_ED_INICIAL::BTN_Nueva_Click()
{
    tx_nombre->clear();
    for (QComboBox* lista : {DBCTipoSeccion, dbcAnio, dbcTurno})
        lista->setCurrentIndex(-1);
    prepararNuevo();
    grupo_ = -1;
    llenarGrilla();
    grupo_ = 0;
    DBCCiclo->setFocus();
}

void F_ED_INICIAL::BTN_NUEVO_ANIO_Click()
{
    dbcAnio->setCurrentIndex(-1);
    dbcAnio->setFocus();
}

void F_ED_INICIAL::BTN_GUARDAR_ANIO_Click()
{
    if (!chequearCampos())
        return;
    bool existe = false;
    if (primerAnio_) {
        BTN_CERRAR->setEnabled(false);
        // A first age is refused when the group's name is taken at any age.
        existe = existeSeccion();
        if (!existe) {
            mostrarInformacion("El tipo de " + palabra() +
                               " que esta intentando agregar requiere de más de un año de estudio." +
                               " El nombre y el turno permanecen fijos.");
            grupo_ = retornarMayorId(QStringLiteral("id_multiple"), QStringLiteral("Secciones")) + 1;
        }
    } else {
        existe = existeSeccion(anio());
    }
    if (existe) {
        mostrarError(primerAnio_ ? yaExiste() : anioYaExiste());
        return;
    }
    establecimientoActual().GuardarSeccion(nivel(), nombre(), anio(), turno(), tipo(), grupo_);
    llenarGrilla();
    mostrarInformacion("Año de " + palabra() + " integrada creado con éxito.");
    fijarNombreTurno();
    primerAnio_ = false;
}

void F_ED_INICIAL::BTN_Fin_multiple_Click()
{
    if (mostrarPregunta("¿Desea terminar con la carga de " + palabra(true) + " integrada?") != respuestaSi)
        return;
    if (anio() >= 0 && !existeSeccion(anio()) &&
        mostrarPregunta(QStringLiteral("El último año no ha sido creado. ¿Desea crearlo?")) == respuestaSi &&
        chequearCampos())
        BTN_GUARDAR_ANIO_Click();
    disenoSimple();
    BTN_Nueva_Click();
    BTN_CERRAR->setEnabled(true);
    mostrar({btn_nueva, btn_guardar}, true);
}

void F_ED_INICIAL::modificarSeccion()
{
    // A group's row carries its type, name and shift to every row of the group: all or nothing.
    db::Transaction transaccion(baseDatos());
    establecimientoActual().ModificarDatosSeccion(cargada_.id, nombre(), nivel(), anio(), turno(), tipo(), grupo_);
    transaccion.commit();
    mostrarInformacion(QStringLiteral("Las modificaciones se realizaron correctamente"));
}

void F_ED_INICIAL::btn_guardarM_Click()
{
    if (!chequearCampos())
        return;
    const SeccionCargada seccion = cargada_;
    const auto recargar = [&] {
        cargarSeccion(seccion.id);
        if (seccion.grupo != 0)
            llenarGrilla();
    };
    // Accepted or refused, the form shows what is stored.
    guardarYRecargar(
        [&] {
            if (tipo().startsWith('I', Qt::CaseInsensitive) || seccion.tipo.startsWith('I', Qt::CaseInsensitive)) {
                if (existeSeccion(anio(), seccion.id))
                    mostrarError(yaExiste());
                else
                    modificarSeccion();
            } else if (existeSeccion(-1, -1, seccion.grupo)) {
                mostrarError(yaExiste());
            } else {
                const QString anioGrilla = db::toText(
                    dt_seccionMultiple->value(qMax(0, DBG_SeccionMultiple->currentRow()), QStringLiteral("Anio")));
                if (anioGrilla == dbcAnio->currentText())
                    modificarSeccion();
                else if (existeSeccionGrupoAnio(seccion.grupo, anio(), -1))
                    mostrarError(anioYaExiste());
                else
                    modificarSeccion();
            }
        },
        recargar);
}

void F_ED_INICIAL::btn_NuevoM_Click()
{
    agregandoAnios_ = true;
    dbcAnio->setCurrentIndex(-1);
    dbcAnio->setFocus();
    habilitar({btn_guardarM, btn_NuevoM}, false);
    habilitar({btn_guardarAnioM, btn_FinM}, true);
    BTN_CERRAR->setEnabled(false);
    fijarNombreTurno();
    DBCCiclo->setEnabled(true);
    DBG_SeccionMultiple->setEnabled(false);
}

void F_ED_INICIAL::btn_guardarAnioM_Click()
{
    if (!chequearCampos())
        return;
    if (existeSeccion(anio())) {
        mostrarError(anioYaExiste());
        return;
    }
    establecimientoActual().GuardarSeccion(nivel(), nombre(), anio(), turno(), tipo(), grupo_);
    llenarGrilla();
    mostrarInformacion("Año de " + palabra() + " Múltiple creado con éxito.");
}

void F_ED_INICIAL::btn_finM_Click()
{
    if (mostrarPregunta("¿Desea terminar la carga en " + palabra(true) + " integrada?") != respuestaSi)
        return;
    if (anio() >= 0 && !existeSeccion(anio()) &&
        mostrarPregunta(QStringLiteral("El último año no ha sido creado. ¿Desea crearlo?")) == respuestaSi &&
        chequearCampos())
        btn_guardarAnioM_Click();
    habilitar({btn_NuevoM, btn_guardarM, BTN_CERRAR}, true);
    habilitar({btn_guardarAnioM, btn_FinM}, false);
    agregandoAnios_ = false;
    disenoSimple();
    DBG_SeccionMultiple->setEnabled(true);
    DBG_SeccionMultiple->setCurrentRow(-1);
    DBG_SeccionMultiple->setCurrentRow(dt_seccionMultiple->rowCount() > 0 ? 0 : -1);
    DBCTipoSeccion->setEnabled(false);
}

void F_ED_INICIAL::dt_seccionMultiple_Reposition()
{
    const int fila = DBG_SeccionMultiple->currentRow();
    if (!modificar_ || agregandoAnios_ || fila < 0)
        return;
    cargarSeccion(dt_seccionMultiple->value(fila, QStringLiteral("id_seccion")).toInt());
}
