#include "sections/F_ED_ARTIST_INFANT.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/General.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/VersionPrograma.h"
#include "core/mod_Variables.h"
#include "data/Mdb.h"
#include "data/Mdb_Tolk.h"
#include "data/consultasSecciones.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Database.h"
#include "platform/db/Value.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyHooks.h"
#include "platform/ui/SqlModels.h"
#include "sections/ControlesSecciones.h"
#include "sections/FormularioSeccion.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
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

// At this level a single group takes an optional workshop: an area and its discipline.
constexpr qint32 kNivelTalleres = 37;
constexpr int kLargoNombre = 25;
constexpr int kLargoLugar = 50;
const QString kAyuda = paginaAyuda(PaginaAyuda::FormularioSeccion);
// AGREGADA of a discipline the user adds: the mark the export of added terminalities looks for.
const QString kAgregadaPorUsuario = QStringLiteral("S");

const QList<ColumnaGrupo> kColumnasGrupo = {{"id_seccion", "id_seccion", 1100},
                                            {"Nivel de cursado", "Anio", 2200},
                                            {"Turno", "Turno", 1500},
                                            {"Nombre", "Nombre", 1500}};

QString yaExiste()
{
    return palabra(true, true) + " que está intentando agregar ya existe.";
}

QString nivelCursadoExiste()
{
    return "El nivel de cursado que desea ingresar, ya existe en " + palabra(true) + ".";
}

// Runs `alSalir` each time the watched control loses the focus to another control (not to its
// own list or to a message box).
class SalidaFoco : public QObject {
public:
    SalidaFoco(QObject* vigilado, std::function<void()> alSalir) : QObject(vigilado), alSalir_(std::move(alSalir))
    {
        vigilado->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::FocusOut) {
            const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
            if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason)
                alSalir_();
        }
        return false;
    }

private:
    std::function<void()> alSalir_;
};

}  // namespace

F_ED_ARTIST_INFANT::F_ED_ARTIST_INFANT(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_ED_ARTIST_INFANT"));
    setWindowTitle(tituloPrograma());
    construir();
}

void F_ED_ARTIST_INFANT::construir()
{
    L_TITULO = crearTitulo("L_TITULO", QStringLiteral("DAR DE ALTA EL GRUPO - ESTÉTICA INFANTIL"), this);
    auto* datos = new QWidget(this);
    auto* capaDatos = new QGridLayout(datos);
    capaDatos->setContentsMargins(0, 0, 0, 0);
    agregarDatosEscuela(*capaDatos, 0, TX_NOM_ESC, TX_ANIO_LECTIVO);

    DBCNivel = crearLista("DBCNivel", this);
    DBCTipoSeccion = crearLista("DBCTipoSeccion", this);
    DBCNivelCursado = crearLista("DBCNivelCursado", this);
    dbcTurno = crearLista("dbcTurno", this);
    DBCLugar = crearLista("DBCLugar", this);
    L_LUGAR_EXTEN = new QLabel(QStringLiteral("Lugar de extensión"), this);
    tx_articulaCon = crearTexto("tx_articulaCon", kLargoLugar, this);
    ajustarAncho(tx_articulaCon, 40);
    ui::installKeyFilter(tx_articulaCon, filtrarAlfanumerico);
    mostrar({L_LUGAR_EXTEN, tx_articulaCon}, false);
    L_AREA = new QLabel(QStringLiteral("Área"), this);
    DBCArea = crearLista("DBCArea", this);
    L_DISCIPLINA = new QLabel(QStringLiteral("Disciplina"), this);
    DBCDisciplina = crearLista("DBCDisciplina", this);
    DBCDisciplina->setEditable(true);
    DBCDisciplina->setInsertPolicy(QComboBox::NoInsert);
    mostrar({L_AREA, DBCArea, L_DISCIPLINA, DBCDisciplina}, false);
    tx_nombre = crearTexto("tx_nombre", kLargoNombre, this);
    ajustarAncho(tx_nombre, kLargoNombre);
    tx_nombre->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ui::installKeyFilter(tx_nombre, filtrarAlfanumerico);

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Nivel"), DBCNivel);
    campos->addRow(QStringLiteral("Tipo"), DBCTipoSeccion);
    campos->addRow(QStringLiteral("Nivel de cursado"), DBCNivelCursado);
    campos->addRow(QStringLiteral("Turno"), dbcTurno);
    campos->addRow(QStringLiteral("Lugar Dictado Clases"), DBCLugar);
    campos->addRow(L_LUGAR_EXTEN, tx_articulaCon);
    campos->addRow(L_AREA, DBCArea);
    campos->addRow(L_DISCIPLINA, DBCDisciplina);
    campos->addRow(QStringLiteral("Nombre"), tx_nombre);
    capaDatos->addLayout(campos, 1, 0, 1, 4);

    dt_seccionMultiple = new ui::SqlQueryModel(baseDatos(), this);
    const PanelGrupo grupo =
        crearPanelGrupo(this, dt_seccionMultiple, "DBG_seccionmultiple", QStringLiteral("Grupo Fusionado"));
    DBG_seccionmultiple = grupo.grilla;
    FRAME_MULTIPLE = grupo.marco;
    // "Nuevo" and "Guardar" as captions, with mnemonics of their own beside "&Nuevo" and "&Guardar".
    BTN_NUEVO_ANIO = crearBoton("BTN_NUEVO_ANIO", QStringLiteral("Nue&vo"), FRAME_MULTIPLE);
    BTN_GUARDAR_ANIO = crearBoton("BTN_GUARDAR_ANIO", QStringLiteral("Guar&dar"), FRAME_MULTIPLE);
    BTN_Fin_multiple = crearBoton("BTN_Fin_multiple", QStringLiteral("&Fin carga"), FRAME_MULTIPLE);
    btn_nuevoM = crearBoton("btn_nuevoM", QStringLiteral("Nue&vo"), FRAME_MULTIPLE);
    btn_guardarAnioM = crearBoton("btn_guardarAnioM", QStringLiteral("Guar&dar"), FRAME_MULTIPLE);
    btn_finM = crearBoton("btn_finM", QStringLiteral("&Fin carga"), FRAME_MULTIPLE);
    for (QPushButton* b : {BTN_NUEVO_ANIO, btn_nuevoM})
        b->setToolTip(QStringLiteral("Nuevo nivel de cursado"));
    for (QPushButton* b : {BTN_GUARDAR_ANIO, btn_guardarAnioM})
        b->setToolTip(QStringLiteral("Guardar nivel de cursado"));
    for (QPushButton* b : {BTN_Fin_multiple, btn_finM})
        b->setToolTip(QStringLiteral("Finalizar carga del grupo fusionado"));
    agregarBotonesGrupo(FRAME_MULTIPLE, {BTN_NUEVO_ANIO, BTN_GUARDAR_ANIO, BTN_Fin_multiple},
                        {btn_nuevoM, btn_guardarAnioM, btn_finM});

    BTN_Nueva = crearBoton("BTN_Nueva", QStringLiteral("&Nuevo"), this);
    BTN_Guardar = crearBoton("BTN_Guardar", QStringLiteral("&Guardar"), this);
    btn_guardarM = crearBoton("btn_guardarM", QStringLiteral("&Guardar"), this);
    btn_guardarM->setVisible(false);
    BTN_CERRAR = crearBoton("BTN_CERRAR", QStringLiteral("&Cerrar"), this);
    BTN_AYUDA = crearBotonAyuda(kAyuda, this);
    QWidget* botones = crearBotonera(this, {BTN_Nueva, BTN_Guardar, btn_guardarM}, BTN_CERRAR, BTN_AYUDA);

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(L_TITULO);
    capa->addWidget(datos);
    capa->addWidget(grupo.panel, 1);
    capa->addWidget(botones);
    resize(840, 640);

    ordenarTab({DBCNivel, DBCTipoSeccion, DBCNivelCursado, dbcTurno, DBCLugar, tx_articulaCon, DBCArea, DBCDisciplina,
                tx_nombre, DBG_seccionmultiple, BTN_NUEVO_ANIO, BTN_GUARDAR_ANIO, BTN_Fin_multiple, btn_nuevoM,
                btn_guardarAnioM, btn_finM, BTN_Nueva, BTN_Guardar, btn_guardarM, BTN_CERRAR, BTN_AYUDA});

    const auto enlazarBoton = [this](QPushButton* boton, void (F_ED_ARTIST_INFANT::*manejador)()) {
        connect(boton, &QPushButton::clicked, this, [this, manejador] { ejecutarAccion([&] { (this->*manejador)(); }); });
    };
    const auto enlazarLista = [this](QComboBox* lista, void (F_ED_ARTIST_INFANT::*manejador)()) {
        connect(lista, &QComboBox::activated, this, [this, manejador] { ejecutarAccion([&] { (this->*manejador)(); }); });
    };
    enlazarLista(DBCNivel, &F_ED_ARTIST_INFANT::DBCNivel_Change);
    enlazarLista(DBCTipoSeccion, &F_ED_ARTIST_INFANT::DBCTipoSeccion_Change);
    enlazarLista(DBCLugar, &F_ED_ARTIST_INFANT::DBCLugar_Change);
    enlazarLista(DBCArea, &F_ED_ARTIST_INFANT::DBCArea_Change);
    // Enter in the discipline list offers to add a typed name; other keys are filtered. The
    // editable list keeps the focus and hands the keys to its line edit itself, so the hooks
    // watch the list.
    ui::installKeyFilter(DBCDisciplina, [this](int tecla) {
        if (tecla == 13 && area() >= 0 && !DBCDisciplina->currentText().trimmed().isEmpty()) {
            ejecutarAccion([this] {
                ofrecerDisciplina(QStringLiteral("Está por agregar una disciplina para Taller optativo. ¿Proceder?"));
            });
            return 0;
        }
        return filtrarAlfanumerico(tecla);
    });
    new SalidaFoco(DBCDisciplina, [this] {
        if (area() >= 0 && disciplina() < 0 && !DBCDisciplina->currentText().trimmed().isEmpty())
            ejecutarAccion([this] {
                ofrecerDisciplina(
                    QStringLiteral("La disciplina que ingreso no existe para Taller optativo. ¿Desea grabarla?"));
            });
    });
    enlazarBoton(BTN_Guardar, &F_ED_ARTIST_INFANT::BTN_Guardar_Click);
    enlazarBoton(BTN_Nueva, &F_ED_ARTIST_INFANT::BTN_Nueva_Click);
    connect(BTN_NUEVO_ANIO, &QPushButton::clicked, this, [this] { DBCNivelCursado->setCurrentIndex(-1); });
    enlazarBoton(BTN_GUARDAR_ANIO, &F_ED_ARTIST_INFANT::BTN_GUARDAR_ANIO_Click);
    enlazarBoton(BTN_Fin_multiple, &F_ED_ARTIST_INFANT::BTN_Fin_multiple_Click);
    enlazarBoton(btn_guardarM, &F_ED_ARTIST_INFANT::btn_guardarM_Click);
    enlazarBoton(btn_nuevoM, &F_ED_ARTIST_INFANT::btn_NuevoM_Click);
    enlazarBoton(btn_guardarAnioM, &F_ED_ARTIST_INFANT::btn_guardarAnioM_Click);
    enlazarBoton(btn_finM, &F_ED_ARTIST_INFANT::btn_finM_Click);
    connect(DBG_seccionmultiple->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { ejecutarAccion([this] { dt_seccionMultiple_Reposition(); }); });
    connect(BTN_CERRAR, &QPushButton::clicked, this, &F_ED_ARTIST_INFANT::reject);
}

void F_ED_ARTIST_INFANT::abrirAgregar()
{
    mostrarDatosEscuela(TX_NOM_ESC, TX_ANIO_LECTIVO);
    prepararNuevo();
    DBCNivel->setFocus();
    ui::DialogService::instance().runModal(*this);
}

void F_ED_ARTIST_INFANT::abrirModificar(qint32 idSeccion)
{
    mostrarDatosEscuela(TX_NOM_ESC, TX_ANIO_LECTIVO);
    L_TITULO->setText(QStringLiteral("MODIFICAR EL GRUPO - ESTÉTICA INFANTIL"));
    primeraFila_ = false;
    agregando_ = false;
    modificar_ = true;
    disenoModificar();
    enlazar(DBCNivel, establecimientoActual().niveles(), "DESCRIP", "CODIGO");
    cargarSeccion(idSeccion);
    llenarGrilla();
    // The form opens on the chosen group row, not on the group's first row.
    irASeccion(*DBG_seccionmultiple, idSeccion);
    ui::DialogService::instance().runModal(*this);
}

void F_ED_ARTIST_INFANT::reject()
{
    if (BTN_CERRAR->isEnabled())
        QDialog::reject();
}

// ---- Chosen values

qint32 F_ED_ARTIST_INFANT::nivel() const
{
    return numeroElegido(DBCNivel);
}

qint32 F_ED_ARTIST_INFANT::nivelCursado() const
{
    return numeroElegido(DBCNivelCursado);
}

qint32 F_ED_ARTIST_INFANT::area() const
{
    return numeroElegido(DBCArea);
}

qint32 F_ED_ARTIST_INFANT::disciplina() const
{
    const int i = DBCDisciplina->currentIndex();
    if (i < 0 || DBCDisciplina->itemText(i) != DBCDisciplina->currentText())
        return -1;
    return numeroElegido(DBCDisciplina);
}

// Only a single group of level 37 takes a workshop; fused rows carry none at either level.
bool F_ED_ARTIST_INFANT::conTaller() const
{
    return nivel() == kNivelTalleres && !tipo().startsWith('M', Qt::CaseInsensitive) &&
           !cargada_.tipo.startsWith('M', Qt::CaseInsensitive);
}

QString F_ED_ARTIST_INFANT::tipo() const
{
    return codigoElegido(DBCTipoSeccion);
}

QString F_ED_ARTIST_INFANT::turno() const
{
    return codigoElegido(dbcTurno);
}

QString F_ED_ARTIST_INFANT::nombre() const
{
    return tx_nombre->text().trimmed();
}

bool F_ED_ARTIST_INFANT::existeSeccion(qint32 cursado, qint32 idSeccion, qint32 idMultiple, qint32 areaSeccion,
                                       qint32 disciplinaSeccion) const
{
    return establecimientoActual().ExisteSeccion(tipo(), nombre(), nivel(), turno(), cursado, idSeccion, idMultiple,
                                                 areaSeccion, disciplinaSeccion);
}

// The extension place belongs to place 3 only: a text left from another choice is not stored.
QString F_ED_ARTIST_INFANT::extension() const
{
    return codigoElegido(DBCLugar) == QLatin1String("3") ? tx_articulaCon->text().trimmed() : QString();
}

// Fused rows carry no area or discipline.
void F_ED_ARTIST_INFANT::guardar(bool conDisciplina)
{
    establecimientoActual().GuardarSeccion(nombre(), nivel(), nivelCursado(), turno(), tipo(),
                                           quint8(numeroElegido(DBCLugar)), extension(),
                                           idMultiple_, conDisciplina ? area() : -1,
                                           conDisciplina ? disciplina() : -1);
}

void F_ED_ARTIST_INFANT::modificar()
{
    // A row of a fused group carries type, name, shift and place to the whole group: all or nothing.
    db::Transaction transaccion(baseDatos());
    const bool conDisciplina = conTaller();
    establecimientoActual().ModificarDatosSeccion(cargada_.id, nombre(), nivel(), nivelCursado(), turno(), tipo(),
                                                  quint8(numeroElegido(DBCLugar)), extension(),
                                                  idMultiple_, conDisciplina ? area() : -1,
                                                  conDisciplina ? disciplina() : -1);
    transaccion.commit();
    mostrarInformacion(QStringLiteral("Las modificaciones se realizaron correctamente"));
}

// ---- Layouts

void F_ED_ARTIST_INFANT::disenoModificar()
{
    habilitar({DBCNivel, DBCTipoSeccion}, false);
    mostrar({BTN_Nueva, BTN_Guardar, BTN_NUEVO_ANIO, BTN_GUARDAR_ANIO, BTN_Fin_multiple}, false);
    mostrar({btn_guardarM, btn_nuevoM, btn_guardarAnioM, btn_finM}, true);
    habilitar({btn_guardarAnioM, btn_finM}, false);
}

void F_ED_ARTIST_INFANT::fijarGrupo(bool fijo)
{
    habilitar({DBCTipoSeccion, dbcTurno, DBCLugar, tx_nombre, tx_articulaCon}, !fijo);
}

// The form opens with the first level chosen and its lists loaded.
void F_ED_ARTIST_INFANT::prepararNuevo()
{
    enlazar(DBCNivel, establecimientoActual().niveles(), "DESCRIP", "CODIGO");
    DBCNivel->setCurrentIndex(DBCNivel->count() > 0 ? 0 : -1);
    DBCNivel_Change();
    primeraFila_ = true;
    idMultiple_ = 0;
    modificar_ = false;
    agregando_ = false;
}

void F_ED_ARTIST_INFANT::llenarGrilla()
{
    if (idMultiple_ <= 0) {
        vaciarGrillaGrupo(*dt_seccionMultiple);
        return;
    }
    Establecimiento& e = establecimientoActual();
    llenarGrillaGrupo(*dt_seccionMultiple, *DBG_seccionmultiple,
                      sqlSeccionesGrupo(e.Clave(), e.tipoEducacion().toShort(), idMultiple_, qMax(0, nivel())),
                      kColumnasGrupo);
}

// Each step that fails is passed over, and the box it fills stays as it was.
void F_ED_ARTIST_INFANT::cargarSeccion(qint32 idSeccion)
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
    intentarPaso([&] {
        elegirCodigo(DBCNivel, seccion.value("CT_NIVEL"));
        DBCNivel_Change();
    });
    intentarPaso([&] {
        cargarTipoGuardado(DBCTipoSeccion, cargada_.tipo, cargada_.grupo, nivel());
        DBCTipoSeccion_Change();
    });
    intentarPaso([&] {
        elegirCodigo(DBCArea, seccion.value("CT_MODAL"));
        DBCArea_Change();
    });
    intentarPaso([&] {
        const QVariant codigo = seccion.value("COD_TERMINALIDAD");
        if (codigo.isNull())
            DBCDisciplina->setEditText(QString());
        else if (codigo.toInt() != 0)
            elegirCodigo(DBCDisciplina, codigo);
    });
    idMultiple_ = cargada_.grupo;
    intentarPaso([&] { elegirCodigo(DBCNivelCursado, seccion.value("CODCICLO")); });
    intentarPaso([&] { elegirCodigo(dbcTurno, seccion.value("CT_TURNO")); });
    intentarPaso([&] {
        elegirCodigo(DBCLugar, seccion.value("COD_LUGAR"));
        DBCLugar_Change();
        if (codigoElegido(DBCLugar) != QLatin1String("1"))
            tx_articulaCon->setText(db::toText(seccion.value("ARTIC_EXTEN")));
    });
    tx_nombre->setText(db::toText(seccion.value("CT_SECCION")));
}

bool F_ED_ARTIST_INFANT::chequearCampos()
{
    if (nivel() < 0)
        return fallarCampo(DBCNivel, QStringLiteral("Debe seleccionar el nivel"));
    if (tipo().isEmpty())
        return fallarCampo(DBCTipoSeccion, "Debe seleccionar el tipo " + palabra(true));
    if (nivelCursado() < 0)
        return fallarCampo(DBCNivelCursado, QStringLiteral("Debe seleccionar el nivel de cursado"));
    if (conTaller() && area() < 0)
        return fallarCampo(DBCArea, QStringLiteral("Debe seleccionar el área"));
    if (conTaller() && DBCDisciplina->currentText().trimmed().isEmpty())
        return fallarCampo(DBCDisciplina,
                           QStringLiteral("Debe seleccionar la disciplina\n\ro debe ingresar una nueva disciplina"));
    if (turno().isEmpty())
        return fallarCampo(dbcTurno, QStringLiteral("Debe seleccionar el turno"));
    if (nombre().isEmpty())
        return fallarCampo(tx_nombre, "Debe ingresar un nombre para " + palabra(true));
    const QString lugar = codigoElegido(DBCLugar);
    if (lugar.isEmpty())
        return fallarCampo(DBCLugar, QStringLiteral("Debe seleccionar el lugar de dictado de clases"));
    if (lugar == QLatin1String("3") && tx_articulaCon->text().trimmed().isEmpty())
        return fallarCampo(tx_articulaCon, QStringLiteral("Debe ingresar el lugar de extensión."));
    return true;
}

void F_ED_ARTIST_INFANT::ofrecerDisciplina(const QString& pregunta)
{
    const QString escrita = DBCDisciplina->currentText();
    if (buscarCodigoTerminalidad(establecimientoActual().disciplinas(area()), escrita) >= 0)
        return;
    if (mostrarPregunta(pregunta) != respuestaSi)
        return;
    const qint32 codigo = retornarNuevoCodigoTerminalidad(area());
    insertarTerminalidad(area(), codigo, convertirMayusculas(escrita.trimmed()), kAgregadaPorUsuario, 0);
    mostrarInformacion(QStringLiteral("Disciplina grabada con éxito"));
    DBCArea_Change();
    elegirCodigo(DBCDisciplina, codigo);
}

// ---- Handlers

void F_ED_ARTIST_INFANT::DBCNivel_Change()
{
    if (nivel() < 0)
        return;
    Establecimiento& e = establecimientoActual();
    enlazar(DBCTipoSeccion, e.tipoSeccion(0, nivel()), "DESCTIPSEC", "CT_TIPO_SE");
    enlazar(DBCNivelCursado, e.nivelesCursados(nivel()), "ANIO_EST", "CT_ANO_ES");
    enlazar(dbcTurno, e.turnos(nivel()), "DESCRIP", "CODIGO");
    enlazar(DBCLugar, e.lugares(nivel()), "DESC_LUGAR", "COD_LUGAR");
    DBCArea->setCurrentIndex(-1);
    const bool talleres = nivel() == kNivelTalleres;
    mostrar({L_AREA, DBCArea, L_DISCIPLINA, DBCDisciplina}, talleres);
    if (talleres)
        enlazar(DBCArea, e.areas(), "NOM_MODALIDAD", "COD_MODALIDAD");
}

void F_ED_ARTIST_INFANT::DBCTipoSeccion_Change()
{
    const bool fusionado = tipo().startsWith('M', Qt::CaseInsensitive);
    mostrar({FRAME_MULTIPLE, DBG_seccionmultiple}, fusionado);
    if (fusionado)
        mostrar({BTN_Nueva, BTN_Guardar}, false);
    else if (!modificar_)
        mostrar({BTN_Nueva, BTN_Guardar}, true);
}

// Choosing the extension shows its box; no other place hides or empties it.
void F_ED_ARTIST_INFANT::DBCLugar_Change()
{
    if (codigoElegido(DBCLugar) == QLatin1String("3"))
        mostrar({L_LUGAR_EXTEN, tx_articulaCon}, true);
}

void F_ED_ARTIST_INFANT::DBCArea_Change()
{
    if (area() < 0)
        return;
    enlazar(DBCDisciplina, establecimientoActual().disciplinas(area()), "NOM_TERMNALIDAD", "COD_TERMINALIDAD");
    DBCDisciplina->setCurrentIndex(-1);
    DBCDisciplina->setEditText(QString());
}

void F_ED_ARTIST_INFANT::BTN_Guardar_Click()
{
    if (!chequearCampos())
        return;
    const bool talleres = conTaller();
    if (talleres && disciplina() < 0) {
        mostrarError(QStringLiteral("Debe guardar la disciplina ingresada."));
        return;
    }
    if (talleres ? existeSeccion(nivelCursado(), -1, -1, area(), disciplina()) : existeSeccion(nivelCursado())) {
        mostrarError(yaExiste());
        return;
    }
    idMultiple_ = 0;
    guardar(talleres);
    mostrarInformacion(QStringLiteral("Operación realizada con éxito."));
    BTN_Nueva_Click();
}

void F_ED_ARTIST_INFANT::BTN_Nueva_Click()
{
    prepararNuevo();
    for (QComboBox* lista : {DBCTipoSeccion, DBCNivelCursado, DBCArea, DBCDisciplina, dbcTurno, DBCLugar})
        lista->setCurrentIndex(-1);
    DBCDisciplina->setEditText(QString());
    tx_nombre->clear();
    tx_articulaCon->clear();
    DBCTipoSeccion_Change();
    idMultiple_ = -1;
    llenarGrilla();
    idMultiple_ = 0;
}

void F_ED_ARTIST_INFANT::BTN_GUARDAR_ANIO_Click()
{
    BTN_CERRAR->setEnabled(false);
    if (!chequearCampos())
        return;
    bool existe = false;
    if (primeraFila_) {
        // A first row is refused when the group's name is taken at any level attended.
        existe = existeSeccion();
        if (!existe) {
            mostrarInformacion("El tipo de " + palabra() +
                               " que esta intentando agregar requiere de más de un nivel de cursado." +
                               " El nombre y el turno permanecen fijos.");
            idMultiple_ = retornarMayorId(QStringLiteral("id_multiple"), QStringLiteral("SECCIONES")) + 1;
            fijarGrupo(true);
        }
    } else {
        existe = existeSeccion(nivelCursado());
    }
    if (existe) {
        mostrarError(primeraFila_ ? yaExiste() : nivelCursadoExiste());
        return;
    }
    guardar(false);
    // Cleared once the row is written: a failed first row is still the first.
    primeraFila_ = false;
    llenarGrilla();
    mostrarInformacion(QStringLiteral("Operación realizada con éxito."));
}

void F_ED_ARTIST_INFANT::BTN_Fin_multiple_Click()
{
    if (mostrarPregunta(QStringLiteral("¿Desea terminar con la carga?")) != respuestaSi)
        return;
    if (nivelCursado() >= 0 && !existeSeccion(nivelCursado()) &&
        mostrarPregunta(QStringLiteral("El último año no ha sido creado. ¿Desea crearlo?")) == respuestaSi &&
        chequearCampos())
        BTN_GUARDAR_ANIO_Click();
    fijarGrupo(false);
    BTN_CERRAR->setEnabled(true);
    BTN_Nueva_Click();
}

void F_ED_ARTIST_INFANT::btn_guardarM_Click()
{
    if (!chequearCampos())
        return;
    const SeccionCargada seccion = cargada_;
    const bool talleres = conTaller();
    const auto recargar = [&] {
        cargarSeccion(seccion.id);
        if (!talleres)
            llenarGrilla();
    };
    // Accepted or refused, the form shows what is stored.
    guardarYRecargar(
        [&] {
            if (talleres) {
                if (disciplina() < 0)
                    mostrarError(QStringLiteral("Debe guardar la disciplina ingresada."));
                else if (existeSeccion(nivelCursado(), seccion.id, -1, area(), disciplina()))
                    mostrarError(yaExiste());
                else
                    modificar();
            } else if (nivel() >= 0) {
                if (tipo().startsWith('I', Qt::CaseInsensitive) || seccion.tipo.startsWith('I', Qt::CaseInsensitive)) {
                    if (existeSeccion(nivelCursado(), seccion.id))
                        mostrarError(yaExiste());
                    else
                        modificar();
                } else if (existeSeccion(-1, -1, seccion.grupo)) {
                    mostrarError(yaExiste());
                } else {
                    const QString filaCursado = db::toText(
                        dt_seccionMultiple->value(qMax(0, DBG_seccionmultiple->currentRow()), QStringLiteral("Anio")));
                    if (filaCursado == DBCNivelCursado->currentText() || !existeSeccion(nivelCursado()))
                        modificar();
                    else
                        mostrarError(nivelCursadoExiste());
                }
            }
        },
        recargar);
}

void F_ED_ARTIST_INFANT::btn_NuevoM_Click()
{
    agregando_ = true;
    cargarSeccion(cargada_.id);
    DBCNivelCursado->setCurrentIndex(-1);
    habilitar({btn_guardarM, btn_nuevoM, BTN_CERRAR, DBG_seccionmultiple}, false);
    habilitar({btn_guardarAnioM, btn_finM}, true);
    fijarGrupo(true);
    DBCNivelCursado->setFocus();
}

void F_ED_ARTIST_INFANT::btn_guardarAnioM_Click()
{
    if (!chequearCampos())
        return;
    if (existeSeccion(nivelCursado())) {
        mostrarError("El año que desea ingresar, ya existe en " + palabra(true) + ".");
        return;
    }
    guardar(false);
    llenarGrilla();
    mostrarInformacion(QStringLiteral("Nivel de cursado, creado con éxito."));
}

void F_ED_ARTIST_INFANT::btn_finM_Click()
{
    if (mostrarPregunta(QStringLiteral("¿Desea terminar con la carga?")) != respuestaSi)
        return;
    if (nivelCursado() >= 0 && !existeSeccion(nivelCursado()) &&
        mostrarPregunta(QStringLiteral("El último año no ha sido creado. ¿Desea crearlo?")) == respuestaSi &&
        chequearCampos())
        btn_guardarAnioM_Click();
    habilitar({btn_nuevoM, btn_guardarM, BTN_CERRAR, DBG_seccionmultiple}, true);
    habilitar({btn_guardarAnioM, btn_finM}, false);
    agregando_ = false;
    fijarGrupo(false);
    DBG_seccionmultiple->setCurrentRow(-1);
    DBG_seccionmultiple->setCurrentRow(dt_seccionMultiple->rowCount() > 0 ? 0 : -1);
    DBCTipoSeccion->setEnabled(false);
}

// Only while viewing in modify mode does a move load the row.
void F_ED_ARTIST_INFANT::dt_seccionMultiple_Reposition()
{
    const int fila = DBG_seccionmultiple->currentRow();
    if (!modificar_ || agregando_ || fila < 0)
        return;
    cargarSeccion(dt_seccionMultiple->value(fila, QStringLiteral("id_seccion")).toInt());
}
