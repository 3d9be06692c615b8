/*
 * Withdraws one student from his open inscription as a change of school, a drop-out or a
 * data-entry error. abrirBuscar lets the user pick the student and hands him to abrir, which loads
 * the inscription into idInscripcion_ and runs the window modally; elegirTipo then shows the frame
 * of the chosen kind. That frame's button calls guardar with the kind's index, and guardar
 * validates, stores in a transaction and locks the form. cambios_ holds the state last recorded,
 * by abrir before the window shows and by guardar after storing, and closing compares against it
 * through puedeCerrarVentana.
 */
#include "students/F_Motivo_Baja.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/General.h"
#include "core/LimiteColumna.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "data/consultasAlumnos.h"
#include "data/consultasInscripciones.h"
#include "data/consultasInscripcionesEstados.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoGral.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/MaskedDateEdit.h"
#include "sections/ControlesSecciones.h"
#include "abridores/AbridoresSesion.h"
#include "abridores/AbridoresAlumnos.h"
#include "students/ControlesAlumno.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kAyuda = paginaAyuda(PaginaAyuda::Baja);
// Must match the reason's description in the database letter for letter: the combo text is
// compared with it both to show the free-text box and to demand that it be filled.
const QString kOtraCausa = QStringLiteral("OTRA CAUSA");

// The item data, not the caption, is what gets stored: guardar reads it through sectorElegido, so
// Privado becomes "2" and the blank entry "0".
QComboBox* sector(const char* nombre, QWidget* padre)
{
    QComboBox* c = crearCombo(nombre, padre);
    c->addItem(QString(), 0);
    c->addItem(QStringLiteral("Estatal"), 1);
    c->addItem(QStringLiteral("Privado"), 2);
    c->setCurrentIndex(0);
    return c;
}

QString sectorElegido(const QComboBox* c)
{
    return QString::number(c->currentData().toInt());
}

// "Apellido y Nombres:", "Fecha Inscripción:" and the withdrawal date of one kind.
void agregarAlumno(QGridLayout* capa, QLineEdit*& nombre, const char* nombreCaja, ui::MaskedDateEdit*& inscripcion,
                   const char* nombreInscripcion, QWidget* padre)
{
    nombre = crearTexto(nombreCaja, 0, padre);
    bloquearCaja(nombre);
    ajustarAncho(nombre, 30);
    capa->addWidget(new QLabel(QStringLiteral("Apellido y Nombres:"), padre), 0, 0);
    capa->addWidget(nombre, 0, 1, 1, 3);
    // A null name leaves out the date row and keeps row 1 of the grid free: construirCambio puts
    // its own date there, while the other two frames continue at row 2.
    if (nombreInscripcion) {
        inscripcion = crearCajaFecha(nombreInscripcion, padre);
        bloquearCaja(inscripcion);
        capa->addWidget(new QLabel(QStringLiteral("Fecha Inscripción:"), padre), 1, 0);
        capa->addWidget(inscripcion, 1, 1);
    }
}

}  // namespace

F_Motivo_Baja::F_Motivo_Baja(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Motivo_Baja"));
    setWindowTitle(tituloPrograma());

    auto* encabezado = new QGridLayout;
    encabezado->addWidget(crearTitulo("L_TITULO", QStringLiteral("DAR DE BAJA ALUMNOS"), this), 0, 0, 1, 4);
    agregarDatosEscuela(*encabezado, 1, TX_NOM_ESC, TX_ANIO_LECTIVO);
    // The student is named from the start, before a reason shows its frame.
    TX_ALUMNO = crearTexto("TX_ALUMNO", 0, this);
    bloquearCaja(TX_ALUMNO);
    encabezado->addWidget(new QLabel(QStringLiteral("Alumno:"), this), 2, 0);
    encabezado->addWidget(TX_ALUMNO, 2, 1, 1, 3);

    auto* tipos = new QHBoxLayout;
    // The order fixes the index of each kind, 0, 1 and 2, which elegirTipo, guardar and
    // puedeCerrarVentana share.
    const char* const textos[] = {"Cambio de &Escuela", "&Abandono", "E&rror de carga"};
    for (int i = 0; i < 3; ++i) {
        OPT_sector[i] = new QRadioButton(QString::fromUtf8(textos[i]), this);
        OPT_sector[i]->setObjectName(QStringLiteral("OPT_sector_%1").arg(i));
        tipos->addWidget(OPT_sector[i]);
        // clicked is raised only for the button pressed, whereas toggled would also come from the
        // one switched off. i is captured by value because the click comes after the loop has
        // ended.
        connect(OPT_sector[i], &QRadioButton::clicked, this, [this, i] { ejecutarAccion([&] { elegirTipo(i); }); });
    }
    l_inscripcion = new QLabel(QStringLiteral("Fecha Inscripción:"), this);
    l_inscripcion->setObjectName(QStringLiteral("l_inscripcion"));
    MSKED_F_INSCRIPCION = crearCajaFecha("MSKED_F_INSCRIPCION", this);
    bloquearCaja(MSKED_F_INSCRIPCION);
    tipos->addStretch();
    tipos->addWidget(l_inscripcion);
    tipos->addWidget(MSKED_F_INSCRIPCION);

    construirCambio();
    construirAbandono();
    construirError();

    BTN_Salir = crearBoton("BTN_Salir", QStringLiteral("&Cerrar"), this);
    BTN_AYUDA = crearBotonAyuda(kAyuda, this);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BTN_Salir);
    botones->addWidget(BTN_AYUDA);
    // Asks here and then calls QDialog::accept directly; Esc and the title bar reach the same
    // question through reject.
    connect(BTN_Salir, &QPushButton::clicked, this, [this] {
        if (puedeCerrarVentana())
            QDialog::accept();
    });

    auto* capa = new QVBoxLayout(this);
    capa->addLayout(encabezado);
    capa->addLayout(tipos);
    capa->addWidget(FrameCambio);
    capa->addWidget(FrameAbandono);
    capa->addWidget(FrameError);
    capa->addStretch();
    capa->addLayout(botones);

    // The order names boxes inside the three frames, so it has to come after the construir methods
    // have created them.
    ordenarTab({OPT_sector[0], OPT_sector[1], OPT_sector[2], MSKED_Fecha_Cambio, DBCMotivoCambio, TX_OTRA_CAUSA_CAMBIO,
                OPT_A_ESTA_PROVINCIA, BTN_buscar_establ, TX_Cambia_a_localidad, CB_destinoAmbitoLoc,
                OPT_A_OTRA_PROVINCIA, CB_Cambia_a_provincia, CB_destinoAmbitoPcia, OPT_A_OTRO_PAIS,
                CB_Cambia_a_pais, CB_destinoAmbitoPais, btnGuardarCambio, MSKED_Fecha_Abandono, DBCMotivoAbandono,
                TX_OTRA_CAUSA, btnGuadarAbandono, MSKED_Fecha_Error, txt_comentarioError, btnGuardar_Error,
                BTN_Salir, BTN_AYUDA});
    pasarConEnter(this);
    // The boxes are paired with columns of INSCRIPCIONES. Both free-text causes share OTRA_CAUSA,
    // and the error comment takes MOTIVO because guardar passes it on as the reason.
    limitarAColumnas({{TX_OTRA_CAUSA_CAMBIO, "INSCRIPCIONES", "OTRA_CAUSA"},
                      {TX_Cambia_a_localidad, "INSCRIPCIONES", "DESTINO"},
                      {TX_OTRA_CAUSA, "INSCRIPCIONES", "OTRA_CAUSA"},
                      {txt_comentarioError, "INSCRIPCIONES", "MOTIVO"}});

    mostrarDatosEscuela(TX_NOM_ESC, TX_ANIO_LECTIVO);
    ejecutarAccion([this] { cargarListas(); });
    // The default destination was checked before its toggled signal was connected, so this call
    // sets the initial enabled state of the destination boxes.
    elegirDestino();
}

// Defined here, where EstablecimientoGral is a complete type, since deleting an object needs its
// full definition.
F_Motivo_Baja::~F_Motivo_Baja() = default;

void F_Motivo_Baja::construirCambio()
{
    FrameCambio = new QGroupBox(this);
    FrameCambio->setObjectName(QStringLiteral("FrameCambio"));
    auto* capa = new QGridLayout(FrameCambio);
    // Stays null: this frame has no inscription date of its own, because elegirTipo shows
    // MSKED_F_INSCRIPCION beside the options for this kind.
    ui::MaskedDateEdit* sinInscripcion = nullptr;
    agregarAlumno(capa, TX_APENOM_CAMBIO, "TX_APENOM_CAMBIO", sinInscripcion, nullptr, FrameCambio);
    MSKED_Fecha_Cambio = crearCajaFecha("MSKED_Fecha_Cambio", FrameCambio);
    capa->addWidget(new QLabel(QStringLiteral("Fecha Cambio:"), FrameCambio), 1, 0);
    capa->addWidget(MSKED_Fecha_Cambio, 1, 1);
    DBCMotivoCambio = crearCombo("DBCMotivoCambio", FrameCambio);
    ajustarAncho(DBCMotivoCambio, 34);
    capa->addWidget(new QLabel(QStringLiteral("Motivo del Cambio:"), FrameCambio), 2, 0);
    capa->addWidget(DBCMotivoCambio, 2, 1, 1, 3);
    Label2 = new QLabel(QStringLiteral("Otra Causa:"), FrameCambio);
    Label2->setObjectName(QStringLiteral("Label2"));
    TX_OTRA_CAUSA_CAMBIO = crearTexto("TX_OTRA_CAUSA_CAMBIO", 50, FrameCambio);
    capa->addWidget(Label2, 3, 0);
    capa->addWidget(TX_OTRA_CAUSA_CAMBIO, 3, 1, 1, 3);
    Label2->hide();
    TX_OTRA_CAUSA_CAMBIO->hide();

    // Radio buttons exclude each other within one parent. With Frame1 as parent, the three
    // destinations form a group apart from the OPT_sector buttons, whose parent is the dialog;
    // sharing a parent would make choosing a destination uncheck the kind of withdrawal.
    Frame1 = new QGroupBox(FrameCambio);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* destino = new QGridLayout(Frame1);
    OPT_A_ESTA_PROVINCIA = new QRadioButton(QStringLiteral("A esta Provincia"), Frame1);
    OPT_A_ESTA_PROVINCIA->setObjectName(QStringLiteral("OPT_A_ESTA_PROVINCIA"));
    OPT_A_ESTA_PROVINCIA->setChecked(true);
    BTN_buscar_establ = crearBoton("BTN_buscar_establ", QStringLiteral("&Buscar"), Frame1);
    BTN_buscar_establ->setToolTip(QStringLiteral("Buscar el Establecimiento al que se traslada el Alumno"));
    TX_Cambia_a_Establecimiento = crearTexto("TX_Cambia_a_Establecimiento", 0, Frame1);
    bloquearCaja(TX_Cambia_a_Establecimiento);
    ajustarAncho(TX_Cambia_a_Establecimiento, 26);
    TX_Cambia_a_localidad = crearTexto("TX_Cambia_a_localidad", 50, Frame1);
    TX_Cambia_a_localidad->setToolTip(
        QStringLiteral("Si no conoce el Establecimiento al que se traslada el alumno, ingrese la localidad"));
    CB_destinoAmbitoLoc = sector("CB_destinoAmbitoLoc", Frame1);
    destino->addWidget(OPT_A_ESTA_PROVINCIA, 0, 0);
    destino->addWidget(BTN_buscar_establ, 0, 1);
    destino->addWidget(TX_Cambia_a_Establecimiento, 0, 2);
    destino->addWidget(new QLabel(QStringLiteral("Localidad:"), Frame1), 1, 1);
    destino->addWidget(TX_Cambia_a_localidad, 1, 2);
    destino->addWidget(CB_destinoAmbitoLoc, 1, 3);

    OPT_A_OTRA_PROVINCIA = new QRadioButton(QStringLiteral("A otra Provincia o Ciudad de Buenos Aires"), Frame1);
    OPT_A_OTRA_PROVINCIA->setObjectName(QStringLiteral("OPT_A_OTRA_PROVINCIA"));
    CB_Cambia_a_provincia = crearCombo("CB_Cambia_a_provincia", Frame1);
    CB_Cambia_a_provincia->setToolTip(QStringLiteral("Ingrese la provincia a la que se traslada el alumno"));
    CB_destinoAmbitoPcia = sector("CB_destinoAmbitoPcia", Frame1);
    destino->addWidget(OPT_A_OTRA_PROVINCIA, 2, 0, 1, 2);
    destino->addWidget(CB_Cambia_a_provincia, 2, 2);
    destino->addWidget(CB_destinoAmbitoPcia, 2, 3);

    OPT_A_OTRO_PAIS = new QRadioButton(QStringLiteral("A otro país"), Frame1);
    OPT_A_OTRO_PAIS->setObjectName(QStringLiteral("OPT_A_OTRO_PAIS"));
    CB_Cambia_a_pais = crearCombo("CB_Cambia_a_pais", Frame1);
    CB_Cambia_a_pais->setToolTip(QStringLiteral("Si conoce el país al que se traslada el alumno, ingréselo"));
    CB_destinoAmbitoPais = sector("CB_destinoAmbitoPais", Frame1);
    destino->addWidget(OPT_A_OTRO_PAIS, 3, 0, 1, 2);
    destino->addWidget(CB_Cambia_a_pais, 3, 2);
    destino->addWidget(CB_destinoAmbitoPais, 3, 3);
    capa->addWidget(Frame1, 4, 0, 1, 4);

    btnGuardarCambio = crearBoton("btnGuardarCambio", QStringLiteral("&Guardar"), FrameCambio);
    capa->addWidget(btnGuardarCambio, 5, 3, Qt::AlignRight);

    // Changing the destination raises toggled on the button switched off as well as on the new
    // one. elegirDestino reads all three states afresh, so running twice does no harm.
    for (QRadioButton* opcion : {OPT_A_ESTA_PROVINCIA, OPT_A_OTRA_PROVINCIA, OPT_A_OTRO_PAIS})
        connect(opcion, &QRadioButton::toggled, this, [this] { elegirDestino(); });
    connect(BTN_buscar_establ, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { buscarEstablecimiento(); }); });
    // Follows the text rather than the index, as the position of OTRA CAUSA depends on what the
    // query returns.
    connect(DBCMotivoCambio, &QComboBox::currentTextChanged, this, [this](const QString& texto) {
        Label2->setVisible(texto == kOtraCausa);
        TX_OTRA_CAUSA_CAMBIO->setVisible(texto == kOtraCausa);
    });
    connect(btnGuardarCambio, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { guardar(0); }); });
}

void F_Motivo_Baja::construirAbandono()
{
    FrameAbandono = new QGroupBox(this);
    FrameAbandono->setObjectName(QStringLiteral("FrameAbandono"));
    auto* capa = new QGridLayout(FrameAbandono);
    // The date box created here is also the one verificarFecha reads for the other two kinds.
    agregarAlumno(capa, TX_Nombre_y_Apellido, "TX_Nombre_y_Apellido", MSKED_F_INSC_A, "MSKED_F_INSC_A", FrameAbandono);
    MSKED_Fecha_Abandono = crearCajaFecha("MSKED_Fecha_Abandono", FrameAbandono);
    capa->addWidget(new QLabel(QStringLiteral("Fecha Abandono:"), FrameAbandono), 2, 0);
    capa->addWidget(MSKED_Fecha_Abandono, 2, 1);
    DBCMotivoAbandono = crearCombo("DBCMotivoAbandono", FrameAbandono);
    ajustarAncho(DBCMotivoAbandono, 34);
    capa->addWidget(new QLabel(QStringLiteral("Motivo de Abandono:"), FrameAbandono), 3, 0);
    capa->addWidget(DBCMotivoAbandono, 3, 1, 1, 3);
    L_OTRA_CAUSA = new QLabel(QStringLiteral("Otra Causa:"), FrameAbandono);
    L_OTRA_CAUSA->setObjectName(QStringLiteral("L_OTRA_CAUSA"));
    TX_OTRA_CAUSA = crearTexto("TX_OTRA_CAUSA", 50, FrameAbandono);
    capa->addWidget(L_OTRA_CAUSA, 4, 0);
    capa->addWidget(TX_OTRA_CAUSA, 4, 1, 1, 3);
    L_OTRA_CAUSA->hide();
    TX_OTRA_CAUSA->hide();
    btnGuadarAbandono = crearBoton("btnGuadarAbandono", QStringLiteral("&Guardar"), FrameAbandono);
    capa->addWidget(btnGuadarAbandono, 5, 3, Qt::AlignRight);
    connect(DBCMotivoAbandono, &QComboBox::currentTextChanged, this, [this](const QString& texto) {
        L_OTRA_CAUSA->setVisible(texto == kOtraCausa);
        TX_OTRA_CAUSA->setVisible(texto == kOtraCausa);
    });
    connect(btnGuadarAbandono, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { guardar(1); }); });
}

void F_Motivo_Baja::construirError()
{
    FrameError = new QGroupBox(this);
    FrameError->setObjectName(QStringLiteral("FrameError"));
    auto* capa = new QGridLayout(FrameError);
    agregarAlumno(capa, txt_nomYApell_error, "txt_nomYApell_error", MSKED_F_INSC_E, "MSKED_F_INSC_E", FrameError);
    MSKED_Fecha_Error = crearCajaFecha("MSKED_Fecha_Error", FrameError);
    capa->addWidget(new QLabel(QStringLiteral("Fecha de baja:"), FrameError), 2, 0);
    capa->addWidget(MSKED_Fecha_Error, 2, 1);
    // An error has no list of reasons; this comment is stored in its place and may be left empty,
    // as guardar does not check it.
    txt_comentarioError = crearTexto("txt_comentarioError", 0, FrameError);
    ajustarAncho(txt_comentarioError, 30);
    capa->addWidget(new QLabel(QStringLiteral("Comentario:"), FrameError), 3, 0);
    capa->addWidget(txt_comentarioError, 3, 1, 1, 3);
    btnGuardar_Error = crearBoton("btnGuardar_Error", QStringLiteral("&Guardar"), FrameError);
    capa->addWidget(btnGuardar_Error, 4, 3, Qt::AlignRight);
    connect(btnGuardar_Error, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { guardar(2); }); });
}

void F_Motivo_Baja::cargarListas()
{
    // A blank first entry is selected at the start, so verificarMotivo can tell that no reason has
    // been chosen yet.
    DBCMotivoCambio->addItem(QString(), 0);
    DBCMotivoAbandono->addItem(QString(), 0);
    const auto motivos = [](QComboBox* combo, const QString& tipo) {
        const ConsultaSql consulta = sqlMotivosBaja(tipo);
        // Each entry carries idMotivo as its data, but guardar passes on the text shown.
        for (db::Recordset rs = baseDatos().openRecordset(consulta.sql, consulta.params); !rs.eof(); rs.moveNext())
            combo->addItem(rs.value(QStringLiteral("descripcion")).toString(), rs.value(QStringLiteral("idMotivo")));
    };
    motivos(DBCMotivoCambio, QStringLiteral("CAMBIO"));
    motivos(DBCMotivoAbandono, QStringLiteral("ABANDONO"));
    cargarLista(CB_Cambia_a_pais, QStringLiteral("NACION"), QStringLiteral("ID_NACIONALIDAD"),
                {QStringLiteral("SELECT ID_NACIONALIDAD, NACION FROM NACIONALIDADES"), {}});
    cargarLista(CB_Cambia_a_provincia, QStringLiteral("PROVINCIA"), QStringLiteral("ID_PROVINCIA"),
                {QStringLiteral("SELECT ID_PROVINCIA, PROVINCIA FROM PROVINCIA"), {}});
    // Nothing is preselected, so currentText is empty and verificarCambio can insist on a
    // deliberate choice instead of accepting the first country or province.
    CB_Cambia_a_pais->setCurrentIndex(-1);
    CB_Cambia_a_provincia->setCurrentIndex(-1);
}

void F_Motivo_Baja::abrirBuscar()
{
    // Cancelling the search ends here, and the withdrawal window is never shown.
    const std::optional<AlumnoElegido> elegido = abridoresAlumnos().F_BUSCAR_ALUMNOS.abrirBajaAlumno();
    if (!elegido)
        return;
    abrir(elegido->idInscripcion, elegido->apellido + ", " + elegido->nombre);
}

void F_Motivo_Baja::abrir(qint32 idInscripcion, const QString& apellidoNombre)
{
    // No frame shows until a kind is chosen; elegirTipo makes the matching one visible.
    for (QWidget* marco : {static_cast<QWidget*>(FrameCambio), static_cast<QWidget*>(FrameAbandono),
                           static_cast<QWidget*>(FrameError), static_cast<QWidget*>(l_inscripcion),
                           static_cast<QWidget*>(MSKED_F_INSCRIPCION)})
        marco->hide();
    for (QLineEdit* nombre : {TX_ALUMNO, TX_APENOM_CAMBIO, TX_Nombre_y_Apellido, txt_nomYApell_error})
        nombre->setText(apellidoNombre);
    // Puts the start of a long name in view instead of its end.
    TX_ALUMNO->setCursorPosition(0);
    ajustarAlTexto(TX_ALUMNO);
    // Reset before the query, so if it fails or does not find exactly one open inscription,
    // guardar cannot act on the inscription of an earlier call. The window opens all the same,
    // with the id at 0.
    idInscripcion_ = 0;
    ejecutarAccion([&] {
        const ConsultaSql consulta = sqlInscripcionActiva(idInscripcion);
        db::Recordset rs = baseDatos().openRecordset(consulta.sql, consulta.params);
        if (rs.recordCount() != 1)
            return;
        idInscripcion_ = rs.value(QStringLiteral("ID_INSCRIPCION")).toInt();
        const QString desde = formatearFecha(rs.value(QStringLiteral("FECHA_DESDE")));
        // The three boxes receive the same date, which is why verificarFecha can check every kind
        // against MSKED_F_INSC_A alone.
        for (ui::MaskedDateEdit* caja : {MSKED_F_INSCRIPCION, MSKED_F_INSC_A, MSKED_F_INSC_E})
            caja->setText(desde);
    });
    // Taken after the boxes are filled, so the name and date loaded here do not count as changes
    // made by the user.
    cambios_.recordar(*this);
    ui::DialogService::instance().runModal(*this);
}

// QDialog calls this for Esc and for the title bar; without the override both would close the
// window with no question.
void F_Motivo_Baja::reject()
{
    if (puedeCerrarVentana())
        QDialog::reject();
}

bool F_Motivo_Baja::puedeCerrarVentana()
{
    int tipo = 0;
    // Finds the checked kind, or ends at 3 if there is none. With the drop-out checked, tipo is 1
    // and saving on close calls guardar(1); at 3 no kind has been chosen, so there is nothing to
    // save and the first argument is false.
    while (tipo < 3 && !OPT_sector[tipo]->isChecked())
        ++tipo;
    return puedeCerrar(tipo < 3 && cambios_.hayCambios(*this), [this, tipo] { return guardar(tipo); });
}

void F_Motivo_Baja::elegirTipo(int indice)
{
    // The date beside the options belongs to the change of school only: the other two frames have
    // their own inscription date, and leaving this one visible would show it twice.
    l_inscripcion->hide();
    MSKED_F_INSCRIPCION->hide();
    FrameCambio->setVisible(indice == 0);
    FrameAbandono->setVisible(indice == 1);
    FrameError->setVisible(indice == 2);
    if (indice == 0) {
        l_inscripcion->show();
        MSKED_F_INSCRIPCION->show();
    }
}

void F_Motivo_Baja::elegirDestino()
{
    // Only the boxes of the checked destination stay enabled. Values left in the others are kept
    // but do no harm, because guardar reads just those of the checked option.
    const bool provincia = OPT_A_ESTA_PROVINCIA->isChecked();
    const bool otra = OPT_A_OTRA_PROVINCIA->isChecked();
    const bool pais = OPT_A_OTRO_PAIS->isChecked();
    BTN_buscar_establ->setEnabled(provincia);
    TX_Cambia_a_localidad->setEnabled(provincia);
    CB_destinoAmbitoLoc->setEnabled(provincia);
    CB_Cambia_a_provincia->setEnabled(otra);
    CB_destinoAmbitoPcia->setEnabled(otra);
    CB_Cambia_a_pais->setEnabled(pais);
    CB_destinoAmbitoPais->setEnabled(pais);
}

void F_Motivo_Baja::buscarEstablecimiento()
{
    const QString clave = abridoresSesion().frm_buscar.abrir();
    // An empty key means no school was picked, and an earlier choice in destino_ stays.
    if (clave.isEmpty())
        return;
    auto escuela = std::make_unique<EstablecimientoGral>();
    escuela->Clave(clave);
    TX_Cambia_a_Establecimiento->setText(escuela->Nombre());
    TX_Cambia_a_localidad->setText(escuela->distrito());
    // Handed over last, after the name and district have been read, so an exception on the way
    // leaves the previous destination in place.
    destino_ = std::move(escuela);
}

bool F_Motivo_Baja::verificarFecha(ui::MaskedDateEdit* caja)
{
    // Returns false so that each failed check can show its message, move the focus and leave in
    // one statement.
    const auto rechazar = [caja](const QString& mensaje) {
        mostrarError(mensaje);
        caja->setFocus();
        return false;
    };
    if (estaFechaVacia(caja))
        return rechazar(QStringLiteral("Debe ingresar la fecha de baja."));
    if (!esFechaValida(caja->text()))
        return rechazar(QStringLiteral("Fecha de baja no válida."));
    const QDate baja = leerFecha(caja->text());
    const int anio = retornarAnioLectivo();
    // A withdrawal may be dated up to 30 April of the year after the working year. For 2023,
    // 15/03/2024 passes and 02/05/2024 is refused; dates within 2023 itself pass this test at
    // once.
    const QDate limite(anio + 1, 4, 30);
    if (baja.year() != anio && baja > limite)
        return rechazar(QStringLiteral("Verifique la fecha de baja, no puede ser posterior al: 30/04/") +
                        QString::number(anio + 1));
    const QDate inscripcion = leerFecha(MSKED_F_INSC_A->text());
    // The same day is accepted. If abrir loaded no inscription the box holds no valid date and the
    // comparison is skipped; guardar then stops at its own check for an open inscription.
    if (inscripcion.isValid() && inscripcion > baja)
        return rechazar(QStringLiteral("La fecha de baja no puede ser anterior a la fecha de inscripción del alumno"));
    return true;
}

bool F_Motivo_Baja::verificarMotivo(QComboBox* motivo, QLineEdit* otraCausa)
{
    QString mensaje;
    // The blank entry counts as no reason, and OTRA CAUSA needs text besides, where spaces alone
    // do not count.
    if (motivo->currentText().isEmpty())
        mensaje = QStringLiteral("Debe seleccionar un motivo de baja");
    else if (motivo->currentText() == kOtraCausa && otraCausa->text().trimmed().isEmpty())
        mensaje = QStringLiteral("Debe ingresar un motivo de baja si seleccionó el motivo 'OTRA CAUSA'");
    if (mensaje.isEmpty())
        return true;
    mostrarError(mensaje);
    motivo->setFocus();
    return false;
}

bool F_Motivo_Baja::verificarCambio()
{
    const auto rechazar = [](const QString& mensaje, QWidget* foco) {
        mostrarError(mensaje);
        foco->setFocus();
        return false;
    };
    // Within the province either a school picked with the search or a typed locality is enough;
    // the other two destinations need a choice from their list.
    if (OPT_A_ESTA_PROVINCIA->isChecked() && !destino_ && TX_Cambia_a_localidad->text().trimmed().isEmpty())
        return rechazar(QStringLiteral("Debe seleccionar el Establecimiento o ingresar la Localidad a la que se "
                                       "cambia el alumno"),
                        BTN_buscar_establ);
    if (OPT_A_OTRA_PROVINCIA->isChecked() && CB_Cambia_a_provincia->currentText().isEmpty())
        return rechazar(QStringLiteral("Debe ingresar el nombre de la provincia a la que se cambia el alumno"),
                        CB_Cambia_a_provincia);
    if (OPT_A_OTRO_PAIS->isChecked() && CB_Cambia_a_pais->currentText().isEmpty())
        return rechazar(QStringLiteral("Debe ingresar el nombre del país al que se cambia el alumno"), CB_Cambia_a_pais);
    return true;
}

// tipo: 0 change of school, 1 drop-out, 2 data-entry error.
bool F_Motivo_Baja::guardar(int tipo)
{
    QString tipoBaja, motivo, otraCausa, fechaBaja, escDestino, destino, idDestino, idDestinoAmbito;
    QPushButton* boton = nullptr;
    if (tipo == 0) {
        // The checks stop at the first failure, so the user gets one message at a time and nothing
        // reaches the database.
        if (!verificarFecha(MSKED_Fecha_Cambio) || !verificarMotivo(DBCMotivoCambio, TX_OTRA_CAUSA_CAMBIO) ||
            !verificarCambio())
            return false;
        tipoBaja = QStringLiteral("CAMBIO");
        motivo = DBCMotivoCambio->currentText();
        otraCausa = TX_OTRA_CAUSA_CAMBIO->text().trimmed().toUpper();
        fechaBaja = MSKED_Fecha_Cambio->text();
        if (OPT_A_ESTA_PROVINCIA->isChecked()) {
            // idDestino is 1 for this province, 2 for another and 3 for another country, and
            // idDestinoAmbito adds the sector. Another province with Privado gives "2" and "2".
            idDestino = QStringLiteral("1");
            idDestinoAmbito = sectorElegido(CB_destinoAmbitoLoc);
            // A picked school is stored by its key and destino stays empty; the typed locality is
            // used only when there is none.
            if (destino_)
                escDestino = destino_->Clave();
            else
                destino = TX_Cambia_a_localidad->text().trimmed().toUpper();
        } else if (OPT_A_OTRA_PROVINCIA->isChecked()) {
            idDestino = QStringLiteral("2");
            idDestinoAmbito = sectorElegido(CB_destinoAmbitoPcia);
            destino = CB_Cambia_a_provincia->currentText();
        } else {
            idDestino = QStringLiteral("3");
            idDestinoAmbito = sectorElegido(CB_destinoAmbitoPais);
            destino = CB_Cambia_a_pais->currentText();
        }
        boton = btnGuardarCambio;
    } else if (tipo == 1) {
        if (!verificarFecha(MSKED_Fecha_Abandono) || !verificarMotivo(DBCMotivoAbandono, TX_OTRA_CAUSA))
            return false;
        tipoBaja = QStringLiteral("ABANDONO");
        motivo = DBCMotivoAbandono->currentText();
        otraCausa = TX_OTRA_CAUSA->text();
        fechaBaja = MSKED_Fecha_Abandono->text();
        boton = btnGuadarAbandono;
    } else {
        if (!verificarFecha(MSKED_Fecha_Error))
            return false;
        tipoBaja = QStringLiteral("ERROR");
        // The comment stands in for the reason here, and otraCausa and the destination values stay
        // empty.
        motivo = txt_comentarioError->text().trimmed();
        fechaBaja = MSKED_Fecha_Error->text();
        boton = btnGuardar_Error;
    }
    // The check and the withdrawal share one transaction, so both belong to the same unit of work;
    // when the check throws, commit is not reached.
    db::Transaction transaccion(baseDatos());
    // An inscription that was not open, or was closed since the window opened, has nothing to withdraw.
    if (!existenRegistros("INSCRIPCIONES", "WHERE ID_INSCRIPCION = ? AND FECHA_HASTA IS NULL", {idInscripcion_}))
        throw db::DbError(db::err::NoCurrentRecord,
                          QStringLiteral("La inscripción del alumno no está abierta: no se registró la baja."));
    // Most of the arguments are QString, so two swapped ones, such as escDestino and destino,
    // would still compile. Keep the order in step with the declaration.
    darBajaInscripcion(tipoBaja, motivo, otraCausa, fechaBaja, escDestino, destino, idInscripcion_, idDestino,
                       idDestinoAmbito);
    transaccion.commit();
    // Runs only after the commit. The button, the other kinds and then the whole frame are
    // disabled, so the same withdrawal cannot be sent twice or as another kind.
    boton->setEnabled(false);
    for (int i = 0; i < 3; ++i)
        if (i != tipo)
            OPT_sector[i]->setEnabled(false);
    // The withdrawal is recorded: what it shows can no longer be changed.
    boton->parentWidget()->setEnabled(false);
    // Records the saved state as the new starting point; otherwise closing would ask about data
    // already stored.
    cambios_.recordar(*this);
    mostrarInformacion(QStringLiteral("El alumno se dió de baja con éxito"));
    // Tells puedeCerrarVentana, when it was the one to start the save, that it succeeded.
    return true;
}
