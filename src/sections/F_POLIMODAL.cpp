#include "sections/F_POLIMODAL.h"

#include "core/Controles.h"
#include "core/LimiteColumna.h"
#include "core/General.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/VersionPrograma.h"
#include "core/mod_Variables.h"
#include "data/Mdb.h"
#include "data/Mdb_Tolk.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Value.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/SqlModels.h"
#include "core/AccionesVentana.h"
#include "sections/ControlGrupo.h"
#include "sections/ControlesSecciones.h"
#include "sections/GrillaSeccionesVentana.h"
#include "sections/ListasModalidad.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const QString kAyuda = paginaAyuda(PaginaAyuda::FormularioSeccion);
constexpr int kLargoNombre = 25;
constexpr int kLargoExtension = 50;

bool esNivelSecundario(qint32 nivel)
{
    return nivel == 60 || nivel == 63;
}

}  // namespace

F_POLIMODAL::F_POLIMODAL(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_POLIMODAL"));
    setWindowTitle(tituloPrograma());
    L_TITULO = crearTitulo("L_TITULO", QStringLiteral("DAR DE ALTA LA DIVISIÓN"), this);

    QWidget* campos = construirCampos();
    QWidget* fusionadas = construirFusionadas();
    BtnGuardarSeccion = crearBoton("BtnGuardarSeccion", QStringLiteral("&Guardar"), this);
    BtnNuevaSeccion = crearBoton("BtnNuevaSeccion", QStringLiteral("&Nueva"), this);
    BtnCerrar = crearBoton("BtnCerrar", QStringLiteral("&Cerrar"), this);
    BTN_AYUDA = crearBotonAyuda(kAyuda, this);
    auto* botones = new QHBoxLayout;
    botones->addWidget(BtnGuardarSeccion);
    botones->addWidget(BtnNuevaSeccion);
    botones->addStretch();
    botones->addWidget(BtnCerrar);
    botones->addWidget(BTN_AYUDA);

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(L_TITULO);
    capa->addWidget(campos);
    capa->addWidget(fusionadas, 1);
    capa->addLayout(botones);

    ordenarTab({CbNivel, CbModalidad, CbTerminalidad, TxtOtro, BtnOtraTerminalidad, CbAnio, DBCTurno,
                TxtNombreSeccion, CbLugardeClases, TxtLugarExtension, chkTTP, ChkFusionada, DbgFusionada,
                BtnGuardarModificarFusionada, BtnNuevaFusionada, BtnFinalizarCargaFisionada, BtnGuardarSeccion,
                BtnNuevaSeccion, BtnCerrar, BTN_AYUDA});
    pasarConEnter(this);
    filaOtro_->hide();
    LblLugarExtension->hide();
    TxtLugarExtension->hide();
    mostrarPanelFusionadas(false);

    const auto alElegir = [this](QComboBox* lista, void (F_POLIMODAL::*manejador)()) {
        connect(lista, &QComboBox::activated, this, [this, manejador] { ejecutarAccion([&] { (this->*manejador)(); }); });
    };
    alElegir(CbNivel, &F_POLIMODAL::CbNivel_Click);
    alElegir(CbModalidad, &F_POLIMODAL::CbModalidad_Click);
    alElegir(CbTerminalidad, &F_POLIMODAL::CbTerminalidad_Click);
    alElegir(CbLugardeClases, &F_POLIMODAL::CbLugardeClases_Click);
    const auto alPulsar = [this](QAbstractButton* boton, void (F_POLIMODAL::*manejador)()) {
        connect(boton, &QAbstractButton::clicked, this, [this, manejador] { ejecutarAccion([&] { (this->*manejador)(); }); });
    };
    alPulsar(chkTTP, &F_POLIMODAL::chkTTP_Click);
    alPulsar(ChkFusionada, &F_POLIMODAL::ChkFusionada_Click);
    alPulsar(BtnOtraTerminalidad, &F_POLIMODAL::BtnOtraTerminalidad_Click);
    alPulsar(BtnGuardarSeccion, &F_POLIMODAL::BtnGuardarSeccion_Click);
    alPulsar(BtnNuevaSeccion, &F_POLIMODAL::BtnNuevaSeccion_Click);
    alPulsar(BtnGuardarModificarFusionada, &F_POLIMODAL::BtnGuardarModificarFusionada_Click);
    alPulsar(BtnNuevaFusionada, &F_POLIMODAL::BtnNuevaFusionada_Click);
    alPulsar(BtnFinalizarCargaFisionada, &F_POLIMODAL::BtnFinalizarCargaFisionada_Click);
    connect(BtnCerrar, &QPushButton::clicked, this, &F_POLIMODAL::reject);
    connect(DbgFusionada->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& actual) { ejecutarAccion([&] { DbgFusionada_Click(actual.row()); }); });
}

QWidget* F_POLIMODAL::construirCampos()
{
    auto* panel = new QWidget(this);
    auto* escuela = new QGridLayout;
    auto* capa = new QVBoxLayout(panel);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addLayout(escuela);
    agregarDatosEscuela(*escuela, 0, TX_NOM_ESC, TX_ANIO_LECTIVO);

    CbNivel = crearListaCodigos("CbNivel", panel);
    CbModalidad = crearListaCodigos("CbModalidad", panel);
    CbTerminalidad = crearListaCodigos("CbTerminalidad", panel);
    filaOtro_ = crearFilaOtra("TxtOtro", "BtnOtraTerminalidad", QStringLiteral("Listar otras terminalidades cargadas"),
                              panel, TxtOtro, BtnOtraTerminalidad);
    CbAnio = crearListaCodigos("CbAnio", panel, 24);
    DBCTurno = crearListaCodigos("DBCTurno", panel, 20);
    TxtNombreSeccion = crearTextoAlfanumerico("TxtNombreSeccion", kLargoNombre, panel);
    CbLugardeClases = crearListaCodigos("CbLugardeClases", panel, 20);
    LblLugarExtension = new QLabel(QStringLiteral("Lugar de extensión"), panel);
    LblLugarExtension->setObjectName(QStringLiteral("LblLugarExtension"));
    TxtLugarExtension = crearTextoAlfanumerico("TxtLugarExtension", kLargoExtension, panel);
    for (const auto& [caja, columna] : {std::pair{TxtOtro, "OTRA_TERM"}, {TxtNombreSeccion, "CT_SECCION"},
                                        {TxtLugarExtension, "ARTIC_EXTEN"}})
        limitarAColumna(caja, "SECCIONES", columna);
    chkTTP = new QCheckBox(QStringLiteral("Con &TTP"), panel);
    chkTTP->setObjectName(QStringLiteral("chkTTP"));
    ChkFusionada = new QCheckBox(QStringLiteral("F&usionada"), panel);
    ChkFusionada->setObjectName(QStringLiteral("ChkFusionada"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Nivel"), CbNivel);
    form->addRow(QStringLiteral("Modalidad"), CbModalidad);
    form->addRow(QStringLiteral("TTP/Orientación/Especialidad"), CbTerminalidad);
    form->addRow(QString(), filaOtro_);
    form->addRow(QStringLiteral("Año"), CbAnio);
    form->addRow(QStringLiteral("Turno"), DBCTurno);
    form->addRow(QStringLiteral("Nombre División"), TxtNombreSeccion);
    form->addRow(QStringLiteral("Lugar Dictado Clases"), CbLugardeClases);
    form->addRow(LblLugarExtension, TxtLugarExtension);
    auto* marcas = new QHBoxLayout;
    marcas->addWidget(chkTTP);
    marcas->addWidget(ChkFusionada);
    marcas->addStretch();
    form->addRow(QString(), marcas);
    capa->addLayout(form);
    return panel;
}

QWidget* F_POLIMODAL::construirFusionadas()
{
    auto* panel = new QWidget(this);
    auto* capa = new QHBoxLayout(panel);
    capa->setContentsMargins(0, 0, 0, 0);
    Dt_Fusionada = new ui::SqlQueryModel(baseDatos(), this);
    DbgFusionada = new ui::DataGrid(panel);
    DbgFusionada->setObjectName(QStringLiteral("DbgFusionada"));
    DbgFusionada->setModel(Dt_Fusionada);
    DbgFusionada->setMinimumHeight(120);
    FraFusionada = new QGroupBox(QStringLiteral("  Fusionadas"), panel);
    FraFusionada->setObjectName(QStringLiteral("FraFusionada"));
    BtnGuardarModificarFusionada = crearBoton("BtnGuardarModificarFusionada", QStringLiteral("&Guardar"), FraFusionada);
    BtnNuevaFusionada = crearBoton("BtnNuevaFusionada", QStringLiteral("&Nueva"), FraFusionada);
    BtnFinalizarCargaFisionada = crearBoton("BtnFinalizarCargaFisionada", QStringLiteral("&Finalizar"), FraFusionada);
    auto* botones = new QVBoxLayout(FraFusionada);
    for (QPushButton* b : {BtnGuardarModificarFusionada, BtnNuevaFusionada, BtnFinalizarCargaFisionada})
        botones->addWidget(b);
    botones->addStretch();
    capa->addWidget(DbgFusionada, 1);
    capa->addWidget(FraFusionada);
    return panel;
}

// ---- Opening

void F_POLIMODAL::abrirAgregar()
{
    BtnNuevaFusionada->hide();
    ejecutarAccion([this] {
        cargarListas();
        chkTTP->hide();
    });
    CbNivel->setFocus();
    ui::DialogService::instance().runModal(*this);
}

void F_POLIMODAL::abrirModificar(qint32 idSeccion)
{
    abiertoModificar_ = true;
    modificando_ = true;
    idSeccion_ = idSeccion;
    L_TITULO->setText(QStringLiteral("MODIFICAR LA DIVISIÓN"));
    BtnFinalizarCargaFisionada->hide();
    ejecutarAccion([this] {
        cargarListas();
        cargarDivision();
    });
    (CbNivel->isEnabled() ? CbNivel : CbModalidad)->setFocus();
    ui::DialogService::instance().runModal(*this);
}

void F_POLIMODAL::cargarListas()
{
    mostrarDatosEscuela(TX_NOM_ESC, TX_ANIO_LECTIVO);
    Establecimiento& e = establecimientoActual();
    enlazar(CbNivel, e.niveles(), "DESCRIP", "CODIGO");
    enlazar(CbLugardeClases, e.LugarClases(), "DESC_LUGAR", "COD_LUGAR");
}

// The division being modified, or the rows of the group being built; every step runs even when
// one before it fails.
void F_POLIMODAL::cargarDivision()
{
    Establecimiento& e = establecimientoActual();
    BtnNuevaSeccion->hide();
    ChkFusionada->setEnabled(false);
    chkTTP->setEnabled(false);
    const auto cargar = [this](const ConsultaSql& consulta) {
        const QSignalBlocker silencio(DbgFusionada->selectionModel());
        cargarGrillaSecciones(*Dt_Fusionada, consulta);
    };
    if (idSeccion_ != 0) {
        intentarPaso([&] { cargar(e.sqlSeccion(idSeccion_, retornarAnioLectivo())); });
        if (Dt_Fusionada->rowCount() == 0)
            return;
        idGrupo_ = Dt_Fusionada->value(0, QStringLiteral("ID_MULTIPLE")).toInt();
        if (idGrupo_ == 0) {
            mostrarFila(0);
            return;
        }
        const bool fusionada = db::toText(Dt_Fusionada->value(0, QStringLiteral("CT_TIPO_SE")))
                                   .startsWith('F', Qt::CaseInsensitive);
        mostrarPanelFusionadas(fusionada);
        intentarPaso([&] { cargar(e.Seccionfusionada(idGrupo_)); });
        Dt_Fusionada->fetchAll();
        int fila = 0;
        for (int i = 0; i < Dt_Fusionada->rowCount(); ++i)
            if (Dt_Fusionada->value(i, QStringLiteral("ID_SECCION")).toInt() == idSeccion_)
                fila = i;
        {
            const QSignalBlocker silencio(DbgFusionada->selectionModel());
            DbgFusionada->setCurrentRow(fila);
        }
        mostrarFila(fila);
        // Locked once the row shows its level: the study year stays open at levels 60 and 63.
        bloquearGrupo();
        return;
    }
    intentarPaso([&] { cargar(e.Seccionfusionada(idGrupo_)); });
    Dt_Fusionada->fetchAll();
    const int filas = Dt_Fusionada->rowCount();
    if (filas == 0)
        return;
    const int fila = modificando_ ? 0 : filas - 1;
    {
        const QSignalBlocker silencio(DbgFusionada->selectionModel());
        DbgFusionada->setCurrentRow(fila);
    }
    mostrarFila(fila);
}

// While modifying, the row chosen is the one a save rewrites and the duplicate test leaves out.
void F_POLIMODAL::DbgFusionada_Click(int fila)
{
    if (fila < 0 || fila >= Dt_Fusionada->rowCount())
        return;
    if (modificando_)
        idSeccion_ = Dt_Fusionada->value(fila, QStringLiteral("ID_SECCION")).toInt();
    mostrarFila(fila);
}

// The row's values in the boxes; a stored code missing from its list leaves it unchosen.
void F_POLIMODAL::mostrarFila(int fila)
{
    if (fila < 0 || fila >= Dt_Fusionada->rowCount())
        return;
    const auto valor = [&](const char* campo) { return Dt_Fusionada->value(fila, QString::fromLatin1(campo)); };
    const QString tipoFila = db::toText(valor("CT_TIPO_SE")).toUpper();
    intentarPaso([&] { ChkFusionada->setChecked(tipoFila.startsWith('F')); });
    intentarPaso([&] {
        chkTTP->setChecked(tipoFila.endsWith('T'));
        if (tipoFila.endsWith('T'))
            chkTTP->show();
    });
    intentarPaso([&] {
        elegirCodigo(CbNivel, valor("CT_NIVEL"));
        CbNivel_Click();
    });
    intentarPaso([&] {
        elegirCodigo(CbModalidad, valor("CT_MODAL"));
        CbModalidad_Click();
    });
    intentarPaso([&] { elegirCodigo(CbTerminalidad, valor("COD_TERMINALIDAD")); });
    intentarPaso([&] { TxtOtro->setText(db::toText(valor("OTRA_TERM"))); });
    intentarPaso([&] { elegirCodigo(CbAnio, valor("CT_ANO_ES")); });
    intentarPaso([&] { elegirCodigo(DBCTurno, valor("CT_TURNO")); });
    intentarPaso([&] { TxtNombreSeccion->setText(db::toText(valor("CT_SECCION"))); });
    intentarPaso([&] { elegirCodigo(CbLugardeClases, valor("COD_LUGAR")); });
    intentarPaso([&] { TxtLugarExtension->setText(db::toText(valor("ARTIC_EXTEN"))); });
    actualizarVisibles();
}

void F_POLIMODAL::bloquearGrupo()
{
    for (QWidget* c : std::initializer_list<QWidget*>{CbNivel, ChkFusionada, chkTTP})
        c->setEnabled(false);
    CbAnio->setEnabled(nivelSinTerminalidad());
}

void F_POLIMODAL::mostrarPanelFusionadas(bool visible)
{
    FraFusionada->setVisible(visible);
    DbgFusionada->setVisible(visible);
    BtnGuardarSeccion->setVisible(!visible);
    BtnNuevaSeccion->setVisible(!visible && !(modificando_ || abiertoModificar_));
}

void F_POLIMODAL::actualizarVisibles()
{
    filaOtro_->setVisible(muestraOtra(CbTerminalidad));
    const bool extension = muestraExtension(CbLugardeClases);
    LblLugarExtension->setVisible(extension);
    TxtLugarExtension->setVisible(extension);
}

void F_POLIMODAL::limpiar()
{
    for (QComboBox* lista : {CbNivel, CbLugardeClases, DBCTurno})
        lista->setCurrentIndex(-1);
    for (QComboBox* lista : {CbModalidad, CbTerminalidad, CbAnio})
        lista->clear();
    for (QLineEdit* caja : {TxtOtro, TxtNombreSeccion, TxtLugarExtension})
        caja->clear();
    actualizarVisibles();
}

// ---- Chosen values

qint32 F_POLIMODAL::nivel() const
{
    return numeroElegido(CbNivel);
}

bool F_POLIMODAL::nivelSinTerminalidad() const
{
    return esNivelSecundario(nivel());
}

QString F_POLIMODAL::tipo() const
{
    return QString(ChkFusionada->isChecked() ? "F" : "I") + (chkTTP->isChecked() ? "T" : "");
}

qint32 F_POLIMODAL::terminalidad() const
{
    return nivelSinTerminalidad() ? 0 : numeroElegido(CbTerminalidad);
}

QString F_POLIMODAL::nombre() const
{
    return TxtNombreSeccion->text().trimmed();
}

qint32 F_POLIMODAL::idFilaActual() const
{
    return campoActual("ID_SECCION").toInt();
}

QVariant F_POLIMODAL::campoActual(const char* campo) const
{
    const int fila = DbgFusionada->currentRow() >= 0 ? DbgFusionada->currentRow() : 0;
    if (fila >= Dt_Fusionada->rowCount())
        return {};
    return Dt_Fusionada->value(fila, QString::fromLatin1(campo));
}

bool F_POLIMODAL::FusionadaUnicaDivision() const
{
    if (Dt_Fusionada->rowCount() != 1 || Dt_Fusionada->totalRowCount() != 1)
        return false;
    const qint32 id = Dt_Fusionada->value(0, QStringLiteral("ID_SECCION")).toInt();
    return contarInscripcionesSeccionAnio(establecimientoActual().Clave(), id) == 0;
}

// ---- Lists

void F_POLIMODAL::CbNivel_Click()
{
    const qint32 codigo = nivel();
    CbTerminalidad->setEnabled(true);
    if (codigo == 7 || codigo == 43) {
        chkTTP->show();
    } else {
        // A hidden TTP box is also unticked, so the type stored does not keep a "T".
        chkTTP->hide();
        chkTTP->setChecked(false);
        if (esNivelSecundario(codigo)) {
            CbTerminalidad->setEnabled(false);
            CbTerminalidad->setCurrentIndex(-1);
        }
    }
    Establecimiento& e = establecimientoActual();
    enlazar(CbModalidad, e.Modalidades(codigo), "NOM_MODALIDAD", "COD_MODALIDAD");
    enlazar(CbAnio, e.aniosEstudio(codigo), "ANIO_EST", "CT_ANO_ES");
    CbTerminalidad->clear();
    DBCTurno->setCurrentIndex(-1);
    llenarTurnos(DBCTurno, e.turnos(codigo), true);
    actualizarVisibles();
}

void F_POLIMODAL::CbModalidad_Click()
{
    actualizarVisibles();
    enlazar(CbTerminalidad,
                establecimientoActual().Terminalidades(numeroElegido(CbModalidad), chkTTP->isChecked()),
                "NOM_TERMNALIDAD", "COD_TERMINALIDAD");
}

void F_POLIMODAL::CbTerminalidad_Click()
{
    TxtOtro->clear();
    actualizarVisibles();
}

void F_POLIMODAL::CbLugardeClases_Click()
{
    TxtLugarExtension->clear();
    actualizarVisibles();
}

// The TTP box decides which terminalities the modality offers.
void F_POLIMODAL::chkTTP_Click()
{
    if (CbModalidad->currentIndex() >= 0)
        CbModalidad_Click();
}

void F_POLIMODAL::ChkFusionada_Click()
{
    mostrarPanelFusionadas(ChkFusionada->isChecked());
}

void F_POLIMODAL::BtnOtraTerminalidad_Click()
{
    if (CbModalidad->currentIndex() < 0)
        return;
    elegirOtraTerminalidad(numeroElegido(CbModalidad), TxtOtro);
}

// ---- Saving

bool F_POLIMODAL::validar()
{
    if (CbNivel->currentIndex() < 0)
        return fallarCampo(CbNivel, QStringLiteral("Falta seleccionar el nivel de educacion."));
    if (CbModalidad->currentIndex() < 0)
        return fallarCampo(CbModalidad, QStringLiteral("Falta seleccionar modalidad educativa."));
    if (!nivelSinTerminalidad() && CbTerminalidad->currentIndex() < 0)
        return fallarCampo(CbTerminalidad, QStringLiteral("Falta seleccionar TTP/Orientación/Especialidad."));
    if (muestraOtra(CbTerminalidad) && TxtOtro->text().trimmed().isEmpty())
        return fallarCampo(TxtOtro, QStringLiteral("Falta ingresar TTP/Orientación/Especialidad."));
    if (CbAnio->currentIndex() < 0)
        return fallarCampo(CbAnio, QStringLiteral("Falta seleccionar año de estudio."));
    if (DBCTurno->currentIndex() < 0)
        return fallarCampo(DBCTurno, QStringLiteral("Falta seleccionar turno."));
    if (nombre().isEmpty())
        return fallarCampo(TxtNombreSeccion, "Falta ingresar nombre de " + palabra() + ".");
    // Divisions with TTP are not tested for duplicates.
    Establecimiento& e = establecimientoActual();
    bool existe = false;
    if (tipo() == "F")
        existe = existeSeccionPolimodal(e.Clave(), nivel(), numeroElegido(CbModalidad), terminalidad(), TxtOtro->text(),
                                        numeroElegido(CbAnio), codigoElegido(DBCTurno), nombre(),
                                        numeroElegido(CbLugardeClases), TxtLugarExtension->text(), idSeccion_);
    else if (tipo() == "I")
        existe = e.SeccionExiste(nivel(), "I", nombre(), numeroElegido(CbAnio), codigoElegido(DBCTurno), idSeccion_)
                     .toBool();
    if (existe)
        return fallarCampo(TxtNombreSeccion, palabra(true, true) + " que está intentando agregar ya existe.");
    if (CbLugardeClases->currentIndex() < 0)
        return fallarCampo(CbLugardeClases, QStringLiteral("Falta seleccionar lugar de dictado de clases."));
    if (muestraExtension(CbLugardeClases) && TxtLugarExtension->text().trimmed().isEmpty())
        return fallarCampo(TxtLugarExtension, QStringLiteral("Falta ingresar lugar de dictado de clases en extensión."));
    return true;
}

void F_POLIMODAL::BtnGuardarSeccion_Click()
{
    if (!validar())
        return;
    Establecimiento& e = establecimientoActual();
    const auto lugar = static_cast<quint8>(numeroElegido(CbLugardeClases));
    if (modificando_) {
        const qint32 id = idFilaActual() != 0 ? idFilaActual() : idSeccion_;
        e.ModificarDatosSeccion(
            id, SeccionPolimodal{.Nombre = nombre(), .nivel = nivel(), .anio = numeroElegido(CbAnio),
                                 .turno = codigoElegido(DBCTurno), .tseccion = tipo(), .lugar = lugar,
                                 .modalidad = numeroElegido(CbModalidad), .terminalidad = terminalidad(),
                                 .articulacon = TxtLugarExtension->text(), .OtraTerminalidad = TxtOtro->text()});
        mostrarInformacion(QStringLiteral("Modificación realizada con éxito"));
        return;
    }
    e.AgregarSeccion(nombre(), nivel(), numeroElegido(CbAnio), codigoElegido(DBCTurno), tipo(), lugar,
                     numeroElegido(CbModalidad), terminalidad(), TxtLugarExtension->text(), TxtOtro->text(), 0);
    mostrarInformacion(QStringLiteral("Operación realizada con éxito"));
    limpiar();
    chkTTP->setChecked(false);
    CbNivel->setFocus();
}

void F_POLIMODAL::BtnNuevaSeccion_Click()
{
    actualizarVisibles();
    limpiar();
}

void F_POLIMODAL::BtnGuardarModificarFusionada_Click()
{
    Establecimiento& e = establecimientoActual();
    if (Dt_Fusionada->rowCount() > 0) {
        nombreGrupo_ = db::toText(campoActual("CT_SECCION"));
        idGrupo_ = campoActual("ID_MULTIPLE").toInt();
    }
    const auto volverAModificar = [this] {
        if (abiertoModificar_ && !modificando_) {
            modificando_ = true;
            idSeccion_ = idFilaActual();
        }
    };
    if (!validar()) {
        volverAModificar();
        return;
    }
    const qint32 modalidad = numeroElegido(CbModalidad);
    const qint32 anio = numeroElegido(CbAnio);
    const QString turno = codigoElegido(DBCTurno);
    const auto lugar = static_cast<quint8>(numeroElegido(CbLugardeClases));
    const QString pregunta = "Se ha cambiado el nombre de " + palabra(true) +
                             ". Este cambio afectará a las demás subdivisiones de la misma " + palabra() +
                             ". ¿Proceder?";
    bool renombrar = false;
    bool guardar = true;
    if (idGrupo_ != 0 && nombre() != nombreGrupo_.trimmed()) {
        // When the row exists under the new name, only the group's name changes.
        const bool mismaFila = existeSeccionPolimodalGrupo(e.Clave(), idGrupo_, nivel(), modalidad, terminalidad(),
                                                           TxtOtro->text(), anio, turno, lugar,
                                                           TxtLugarExtension->text());
        if (mostrarPregunta(pregunta) == respuestaSi) {
            renombrar = true;
            guardar = !mismaFila;
        } else {
            TxtNombreSeccion->setFocus();
            guardar = false;
        }
    }
    // The rename and the row's save stand or fall together.
    QString aviso;
    db::Transaction transaccion(baseDatos());
    if (renombrar)
        ControlGrupo::renombrarGrupo(idGrupo_, nombre());
    if (guardar) {
        if (idGrupo_ == 0)
            idGrupo_ = retornarMayorId(QStringLiteral("ID_MULTIPLE"), QStringLiteral("SECCIONES"),
                                       QStringLiteral("CLAVE = ?"), {e.Clave()}) +
                       1;
        if (modificando_) {
            // The secondary levels carry the group id to the writer.
            const qint32 grupo = nivelSinTerminalidad() ? campoActual("ID_MULTIPLE").toInt() : 0;
            const qint32 id = idFilaActual();
            e.ModificarDatosSeccion(
                id, SeccionPolimodal{.Nombre = nombre(), .nivel = nivel(), .anio = anio, .turno = turno,
                                     .tseccion = tipo(), .lugar = lugar, .modalidad = modalidad,
                                     .terminalidad = terminalidad(), .articulacon = TxtLugarExtension->text(),
                                     .OtraTerminalidad = TxtOtro->text(), .idSeccionImp = grupo});
            idSeccion_ = id;
            aviso = QStringLiteral("Modificación realizada con éxito");
        } else {
            e.AgregarSeccion(nombre(), nivel(), anio, turno, tipo(), lugar, modalidad, terminalidad(),
                             TxtLugarExtension->text(), TxtOtro->text(), idGrupo_);
            aviso = QStringLiteral("Operación realizada con éxito");
        }
    }
    transaccion.commit();
    if (!aviso.isEmpty()) {
        mostrarInformacion(aviso);
        if (!modificando_) {
            CbModalidad->setFocus();
            if (abiertoModificar_)
                modificando_ = true;
        }
    }
    bloquearGrupo();
    cargarDivision();
    volverAModificar();
}

void F_POLIMODAL::BtnNuevaFusionada_Click()
{
    modificando_ = false;
    idSeccion_ = 0;
    if (CbModalidad->isVisible())
        CbModalidad->setFocus();
}

void F_POLIMODAL::avisarGrupoDeUnaFila()
{
    mostrarError(palabra(true, true) +
                 (nivelSinTerminalidad()
                      ? " fusionada no se puede crear con un único Año de Estudio para el Nivel seleccionado."
                      : " fusionada no se puede crear con una única Modalidad y/o TTP/Orientación/Especialidad."));
}

// The group was started by this adding opening (its id is new to the school); a row that has
// inscriptions meanwhile is kept all the same.
void F_POLIMODAL::borrarGrupoDeUnaFila()
{
    mostrarInformacion(palabra(true, true) + " fusionada no será guardada.");
    borrarSeccionesGrupo(establecimientoActual().Clave(), idGrupo_);
}

void F_POLIMODAL::BtnFinalizarCargaFisionada_Click()
{
    const bool unaFila = FusionadaUnicaDivision();
    if (unaFila)
        avisarGrupoDeUnaFila();
    if (mostrarPregunta(QStringLiteral("¿Desea finalizar la carga?")) != respuestaSi)
        return;
    if (unaFila && idGrupo_ != 0)
        borrarGrupoDeUnaFila();
    idGrupo_ = 0;
    mostrarPanelFusionadas(false);
    for (QWidget* c : std::initializer_list<QWidget*>{CbNivel, ChkFusionada, chkTTP, CbAnio})
        c->setEnabled(true);
    ChkFusionada->setChecked(false);
    chkTTP->setChecked(false);
    chkTTP->hide();
    Dt_Fusionada->clear();
    finalizado_ = true;
    limpiar();
    BtnNuevaSeccion->show();
}

// Only a group this opening started is cleared away: closing a division opened for modifying
// deletes nothing.
void F_POLIMODAL::reject()
{
    ejecutarAccion([this] {
        if (tipo().startsWith('F') &&
            ControlGrupo::dejarGrupoAlCerrar(abiertoModificar_, idGrupo_, finalizado_, FusionadaUnicaDivision())) {
            avisarGrupoDeUnaFila();
            borrarGrupoDeUnaFila();
        }
    });
    QDialog::reject();
}
