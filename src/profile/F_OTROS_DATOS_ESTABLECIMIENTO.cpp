/*
 * Shows a school's computer-equipment questionnaire in a modal window, loads its stored answers
 * and saves them back as numbered items. The constructor builds the widgets and then wires their
 * signals; abrir later loads the rows, takes a snapshot for change detection and runs the dialog.
 * cargarItem and guardarDatos are mirror images over the same item numbers, so a change in one
 * needs the matching change in the other. The answers to questions 2 and 7 enable, disable and
 * clear the questions that hang from them. Saving passes through controlarRespuestas first, and
 * closing passes through reject, which compares the answers with the snapshot.
 */
#include "profile/F_OTROS_DATOS_ESTABLECIMIENTO.h"

#include "core/AccionesVentana.h"
#include "core/Ayuda.h"
#include "core/Controles.h"
#include "core/General.h"
#include "core/LimiteColumna.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/VersionPrograma.h"
#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/consultasEstablecimiento.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/db/Value.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyHooks.h"
#include "profile/OpcionesPerfil.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Option 0 is SÍ and option 1 is NO, the reverse of the stored values as cargarItem reads them,
// where SÍ is 1 and NO is 0. The click handlers test for index 0, so the order must not be
// swapped.
const QStringList kSiNo{QStringLiteral("SÍ"), QStringLiteral("NO")};

// Pairs the object name of an answer group with the caption beside it. The name is converted as
// Latin-1 and the caption as UTF-8, so accents belong in texto and not in nombre.
struct PreguntaSiNo {
    const char* nombre;
    const char* texto;
};

// The position gives the item number: entry i is item i + 1, so the webcam at index 4 is item 5.
// Reordering would attach stored answers to other questions, and the loops over this table count
// to a literal 6.
constexpr PreguntaSiNo kEquipamiento[] = {
    {"optTelevisor", "Televisor"},
    {"optVideo", "Video - reproductor/videograbadora"},
    {"optMultimedia", "Sistema multimedia o Cañón"},
    {"optScanner", "Scanner"},
    {"optWebcam", "Cámara de video para computadora (webcam)"},
    {"optLectora", "Lectora de CD"},
};

// Items 32 to 39.
constexpr PreguntaSiNo kSoftware[] = {
    {"optTexto", "Procesador de texto"}, {"optCalculo", "Planilla de cálculo"},
    {"optPresentaciones", "Presentaciones"}, {"optWeb", "Editor de sitios web"},
    {"optDisenio", "Diseño"}, {"optOtros", "Otros"},
    {"optEducativo", "Soft educativo"}, {"optEnciclopedia", "Enciclopedia"},
};

// Column order of the count grid, which is also the type index inside the item number. These
// captions are converted with fromLatin1, so they have to stay plain ASCII.
constexpr const char* kProcesadores[] = {"486 o Inferior", "Tipo Pentium I o II", "Tipo Pentium III", "Pentium IV",
                                         "Otro como AMD o Celeron"};

// These numbers are the stored keys of the answers (column DATO), so renumbering one would detach
// the rows already saved.
constexpr int kDatoComputadora = 7;
// Each processor type takes three consecutive items, one per purpose: item = 8 + type * 3 +
// purpose. Type 2 with purpose 1 is 8 + 6 + 1 = 15, and the last one, type 4 with purpose 2, is
// 22.
constexpr int kPrimerDatoCantidad = 8;  // items 8 to 22: processor type by purpose
constexpr int kDatoRed = 23;
constexpr int kDatoInternet = 24;
constexpr int kDatoServicio = 25;
constexpr int kDatoConexion = 26;
constexpr int kDatoUso = 27;
constexpr int kDatoCausas = 28;
constexpr int kDatoActividades = 29;
constexpr int kDatoDocentes = 30;
constexpr int kDatoPersonal = 31;
// Runs parallel to kSoftware. cargarItem takes kDatoLaboratorio as the upper bound of this range,
// so a ninth entry would collide with item 40.
constexpr int kPrimerDatoSoftware = 32;
constexpr int kDatoLaboratorio = 40;
constexpr int kDatoImpresoras = 41;
// Items 42, 43 and 44 are dot matrix, ink jet and laser, in that order.
constexpr int kPrimerDatoImpresora = 42;


// Three characters keep a typed count within 999; crearCantidad then applies the column's own
// limit as well.
QLineEdit* crearNumero(const QString& nombre, QWidget* padre)
{
    auto* caja = new QLineEdit(padre);
    caja->setObjectName(nombre);
    caja->setMaxLength(3);
    caja->setAlignment(Qt::AlignRight);
    ajustarAncho(caja, 4);
    ui::installKeyFilter(caja, filtrarNumeros);
    return caja;
}

// A count is stored as the answer's text: it takes no more digits than that column keeps.
QLineEdit* crearCantidad(const QString& nombre, QWidget* padre)
{
    QLineEdit* caja = crearNumero(nombre, padre);
    limitarAColumna(caja, QStringLiteral("EQUIPAMIENTO_INFORMATICO"), QStringLiteral("VALOR"));
    return caja;
}

// A total is never stored: it shows the whole sum of its counts.
QLineEdit* crearTotal(const QString& nombre, QWidget* padre)
{
    // Built without the column limit, as the box is filled by calcularTotales and not from a
    // stored row. The initial 0 stands until a count changes.
    QLineEdit* caja = crearNumero(nombre, padre);
    caja->setText(QStringLiteral("0"));
    bloquearCaja(caja);
    return caja;
}

// Dependent questions sit in such frames because disabling a QGroupBox also disables the widgets
// inside it.
QGroupBox* crearMarco(const char* nombre, const QString& titulo, QWidget* padre)
{
    auto* marco = new QGroupBox(titulo, padre);
    marco->setObjectName(QString::fromLatin1(nombre));
    return marco;
}

QLabel* crearPregunta(const QString& texto, QWidget* padre)
{
    return new QLabel(texto, padre);
}

// clear() emits textChanged when a box held text, so emptying the printer boxes also recomputes
// their total.
void vaciar(std::initializer_list<QLineEdit*> cajas)
{
    for (QLineEdit* caja : cajas)
        caja->clear();
}

}  // namespace

// The order counts: conectar uses the widgets that construir creates, and nothing is wired yet
// while the initial texts are set. The answers are not loaded here but in abrir.
F_OTROS_DATOS_ESTABLECIMIENTO::F_OTROS_DATOS_ESTABLECIMIENTO(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_OTROS_DATOS_ESTABLECIMIENTO"));
    construir();
    conectar();
    setWindowTitle(tituloPrograma());
    TX_NOM_ESC->setText(establecimientoActual().Nombre());
    pasarConEnter(this);
}

// Places the questions in a scroll area, with the header and the buttons outside it so that they
// stay in view. The nesting of the frames carries meaning: frmConInternet and FrmSinInternet lie
// inside frmConComputadora, and frmCausas inside frmConInternet, so disabling an outer frame
// covers the inner ones.
void F_OTROS_DATOS_ESTABLECIMIENTO::construir()
{
    // The frame passed as padre decides whose enabled state the options follow.
    auto opciones = [](const char* nombre, const QStringList& textos, QWidget* padre) {
        return new GrupoOpciones(QString::fromLatin1(nombre), textos, padre);
    };

    auto* titulo = new QLabel(QStringLiteral("EQUIPAMIENTO INFORMATICO"), this);
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);
    titulo->setAlignment(Qt::AlignCenter);

    TX_NOM_ESC = crearTexto("TX_NOM_ESC", 0, this);
    TX_FECHA_ACTUALIZACION = crearTexto("TX_FECHA_ACTUALIZACION", 0, this);
    // Both header boxes are for display: the name comes from the current school, the date from the
    // stored rows or from the latest save.
    bloquearCaja(TX_NOM_ESC);
    bloquearCaja(TX_FECHA_ACTUALIZACION);
    ajustarAncho(TX_NOM_ESC, 40);
    ajustarAncho(TX_FECHA_ACTUALIZACION, 10);
    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(new QLabel(QStringLiteral("Establecimiento:"), this));
    cabecera->addWidget(TX_NOM_ESC, 1);
    cabecera->addWidget(new QLabel(QStringLiteral("Fecha última actualización"), this));
    cabecera->addWidget(TX_FECHA_ACTUALIZACION);

    frmBack = new QScrollArea(this);
    frmBack->setObjectName(QStringLiteral("frmBack"));
    frmBack->setWidgetResizable(true);
    frmBack->setFocusPolicy(Qt::NoFocus);
    // Created without a parent because setWidget, called near the end, hands it to the scroll
    // area, which then owns it.
    frmScroll = new QWidget;
    frmScroll->setObjectName(QStringLiteral("frmScroll"));
    auto* panel = new QVBoxLayout(frmScroll);

    // 1: equipment.
    auto* p1 = new QGridLayout;
    p1->addWidget(crearPregunta(
                      QStringLiteral("1_ Indique si el establecimiento cuenta con el siguiente equipamiento"), frmScroll),
                  0, 0, 1, 2);
    // Row 0 holds the question across both columns, so entry i goes on row i + 1.
    for (int i = 0; i < 6; ++i) {
        equipamiento_[i] = opciones(kEquipamiento[i].nombre, kSiNo, frmScroll);
        p1->addWidget(new QLabel(QString::fromUtf8(kEquipamiento[i].texto), frmScroll), i + 1, 0);
        p1->addLayout(equipamiento_[i]->fila(), i + 1, 1);
    }
    p1->setColumnStretch(1, 1);
    panel->addLayout(p1);

    // 2: computers.
    optComputadora = opciones("optComputadora", {QStringLiteral("SÍ"), QStringLiteral("NO (pasar a la pregunta 6)")},
                              frmScroll);
    auto* p2 = new QHBoxLayout;
    p2->addWidget(crearPregunta(QStringLiteral("2_ En el establecimiento ¿Tiene computadora? "), frmScroll));
    p2->addLayout(optComputadora->fila(), 1);
    panel->addLayout(p2);

    frmConComputadora = crearMarco("frmConComputadora", QString(), frmScroll);
    auto* conComputadora = new QVBoxLayout(frmConComputadora);
    auto* cantidades = new QGridLayout;
    cantidades->addWidget(crearPregunta(QStringLiteral("Cantidad de computadoras por tipo y uso"), frmConComputadora),
                          0, 0, 1, 7);
    const char* usos[] = {"Con fines administrativos exclusivamente", "Con fines pedagógicos exclusivamente",
                          "Ambos tipos de fines"};
    // Pointers to the member arrays let one loop fill the three rows. usos and nombres must keep
    // the same order, which is also the purpose number that cargarItem and guardarDatos rely on.
    std::array<QLineEdit*, 6>* filas[] = {&txtAdministrativas, &txtPedagogicas, &txtAmbos};
    const char* nombres[] = {"txtAdministrativas", "txtPedagogicas", "txtAmbos"};
    for (int c = 0; c < 5; ++c) {
        auto* tipo = new QLabel(QString::fromLatin1(kProcesadores[c]), frmConComputadora);
        tipo->setWordWrap(true);
        tipo->setAlignment(Qt::AlignCenter);
        cantidades->addWidget(tipo, 1, c + 1);
    }
    cantidades->addWidget(new QLabel(QStringLiteral("Total"), frmConComputadora), 1, 6, Qt::AlignCenter);
    for (int f = 0; f < 3; ++f) {
        cantidades->addWidget(new QLabel(QString::fromUtf8(usos[f]), frmConComputadora), f + 2, 0);
        for (int c = 0; c < 6; ++c) {
            // Object names combine row and column, for example txtPedagogicas_2. Columns 0 to 4
            // are editable counts and column 5 is the locked total.
            const QString nombre = QString::fromLatin1(nombres[f]) + '_' + QString::number(c);
            (*filas[f])[c] = c < 5 ? crearCantidad(nombre, frmConComputadora) : crearTotal(nombre, frmConComputadora);
            cantidades->addWidget((*filas[f])[c], f + 2, c + 1, Qt::AlignCenter);
        }
    }
    conComputadora->addLayout(cantidades);

    optRed = opciones("optRed", kSiNo, frmConComputadora);
    optInternet = opciones("optInternet", {QStringLiteral("SÍ"), QStringLiteral("NO (pasar a la pregunta 3)")},
                           frmConComputadora);
    auto* redes = new QFormLayout;
    redes->addRow(crearPregunta(QStringLiteral("2.1_ ¿Están las computadoras conectadas en red interna?"),
                                frmConComputadora),
                  optRed->fila());
    redes->addRow(crearPregunta(QStringLiteral("2.2_ ¿Posee conexión a Internet?"), frmConComputadora),
                  optInternet->fila());
    conComputadora->addLayout(redes);

    // Questions 2.2.1 to 2.2.4 presuppose a connection, so they share one frame that
    // optInternet_Click can switch as a whole.
    frmConInternet = crearMarco("frmConInternet", QString(), frmConComputadora);
    optServicio = opciones("optServicio", {QStringLiteral("Gratuito"), QStringLiteral("Pago")}, frmConInternet);
    optConexion = opciones("optConexion",
                           {QStringLiteral("Telefónica"), QStringLiteral("Adsl"), QStringLiteral("Cable Modem"),
                            QStringLiteral("Satelital")},
                           frmConInternet);
    optUso = opciones("optUso", kSiNo, frmConInternet);
    // Nested once more, because the causes depend on the answer to 2.2.3 and not just on having
    // Internet.
    frmCausas = crearMarco("frmCausas", QString(), frmConInternet);
    optCausas = opciones("optCausas",
                         {QStringLiteral("No puede cubrir los costos"), QStringLiteral("Tiene una sola línea telefónica"),
                          QStringLiteral("Otra")},
                         frmCausas);
    auto* causas = new QFormLayout(frmCausas);
    causas->addRow(crearPregunta(QStringLiteral("2.2.3.1 _ Indicar las causas"), frmCausas), optCausas->fila());
    optActividades = opciones("optActividades", kSiNo, frmConInternet);
    auto* internet = new QFormLayout(frmConInternet);
    internet->addRow(crearPregunta(QStringLiteral("2.2.1 _ El servicio que utiliza es"), frmConInternet),
                     optServicio->fila());
    internet->addRow(crearPregunta(QStringLiteral("2.2.2 _ ¿Que tipo de conexión tiene?"), frmConInternet),
                     optConexion->fila());
    internet->addRow(crearPregunta(QStringLiteral("2.2.3 _ ¿Tiene restricciones en el tiempo de uso?"), frmConInternet),
                     optUso->fila());
    internet->addRow(frmCausas);
    internet->addRow(crearPregunta(QStringLiteral("2.2.4 _ ¿Se realizan actividades de enseñanza utilizando Internet?"),
                                   frmConInternet),
                     optActividades->fila());
    conComputadora->addWidget(frmConInternet);

    // 3 to 5: staff and software.
    FrmSinInternet = crearMarco("FrmSinInternet", QString(), frmConComputadora);
    // Questions 3 to 5 are inside frmConComputadora but outside frmConInternet, so a NO to
    // Internet leaves them open.
    auto* sinInternet = new QGridLayout(FrmSinInternet);
    optDocentes = opciones("optDocentes", kSiNo, FrmSinInternet);
    txtDocentes = crearCantidad(QStringLiteral("txtDocentes"), FrmSinInternet);
    optPersonal = opciones("optPersonal", kSiNo, FrmSinInternet);
    txtPersonal = crearCantidad(QStringLiteral("txtPersonal"), FrmSinInternet);
    lblPregunta3 = crearPregunta(QStringLiteral("3_ ¿Hay docentes de informática en el establecimiento?"), FrmSinInternet);
    sinInternet->addWidget(lblPregunta3, 0, 0);
    sinInternet->addLayout(optDocentes->fila(), 0, 1);
    sinInternet->addWidget(new QLabel(QStringLiteral("¿Cuántos?"), FrmSinInternet), 0, 2);
    sinInternet->addWidget(txtDocentes, 0, 3);
    sinInternet->addWidget(
        crearPregunta(QStringLiteral("4_ ¿Hay en el resto del personal quien sepa utilizar la computadora?"),
                      FrmSinInternet),
        1, 0);
    sinInternet->addLayout(optPersonal->fila(), 1, 1);
    sinInternet->addWidget(new QLabel(QStringLiteral("¿Cuántos?"), FrmSinInternet), 1, 2);
    sinInternet->addWidget(txtPersonal, 1, 3);
    sinInternet->addWidget(
        crearPregunta(QStringLiteral("5_ Señale qué tipo de software se utiliza en el establecimiento"), FrmSinInternet),
        2, 0, 1, 4);
    // Rows 0 to 2 are taken by the questions above, so entry i goes on row i + 3.
    for (int i = 0; i < 8; ++i) {
        software_[i] = opciones(kSoftware[i].nombre, kSiNo, FrmSinInternet);
        sinInternet->addWidget(new QLabel(QString::fromUtf8(kSoftware[i].texto), FrmSinInternet), i + 3, 0);
        sinInternet->addLayout(software_[i]->fila(), i + 3, 1);
    }
    sinInternet->setColumnStretch(0, 1);
    conComputadora->addWidget(FrmSinInternet);
    panel->addWidget(frmConComputadora);

    // 6 and 7: IT room and printers.
    frmSinComputadora = crearMarco("frmSinComputadora", QString(), frmScroll);
    optLaboratorio = opciones("optLaboratorio", kSiNo, frmSinComputadora);
    optImpresoras = opciones("optImpresoras", kSiNo, frmSinComputadora);
    // Kept as a member because optComputadora_Click scrolls to it; lblPregunta3 serves
    // optInternet_Click in the same way.
    lblPregunta6 = crearPregunta(QStringLiteral("6_ ¿Dispone de sala o laboratorio de informática?"), frmSinComputadora);
    auto* sinComputadora = new QFormLayout(frmSinComputadora);
    sinComputadora->addRow(lblPregunta6, optLaboratorio->fila());
    sinComputadora->addRow(
        crearPregunta(QStringLiteral("7_ En el establecimiento ¿Tiene impresoras?"), frmSinComputadora),
        optImpresoras->fila());
    frmImpresoras = crearMarco("frmImpresoras", QStringLiteral("Cantidad de impresoras por tipo "), frmSinComputadora);
    txtPunto = crearCantidad(QStringLiteral("txtPunto"), frmImpresoras);
    TxtTinta = crearCantidad(QStringLiteral("TxtTinta"), frmImpresoras);
    TxtLaser = crearCantidad(QStringLiteral("TxtLaser"), frmImpresoras);
    txtTotalImpresoras = crearTotal(QStringLiteral("txtTotalImpresoras"), frmImpresoras);
    auto* impresoras = new QGridLayout(frmImpresoras);
    const char* tipos[] = {"Matriz de punto", "Chorro de tinta", "Láser", "Total"};
    // tipos and cajas run in parallel, so the captions must keep the order of the boxes.
    QLineEdit* cajas[] = {txtPunto, TxtTinta, TxtLaser, txtTotalImpresoras};
    for (int i = 0; i < 4; ++i) {
        impresoras->addWidget(new QLabel(QString::fromUtf8(tipos[i]), frmImpresoras), 0, i, Qt::AlignCenter);
        impresoras->addWidget(cajas[i], 1, i, Qt::AlignCenter);
    }
    sinComputadora->addRow(frmImpresoras);
    panel->addWidget(frmSinComputadora);
    panel->addStretch(1);
    frmBack->setWidget(frmScroll);

    BTN_AYUDA = crearBoton("BTN_AYUDA", QStringLiteral("Ay&uda"), this);
    BtnGuardar = crearBoton("BtnGuardar", QStringLiteral("&Guardar"), this);
    BtnCerrar = crearBoton("BtnCerrar", QStringLiteral("&Cerrar"), this);
    auto* botones = new QHBoxLayout;
    botones->addWidget(BTN_AYUDA);
    botones->addStretch(1);
    botones->addWidget(BtnGuardar);
    botones->addWidget(BtnCerrar);

    auto* columna = new QVBoxLayout(this);
    columna->addWidget(titulo);
    columna->addLayout(cabecera);
    columna->addWidget(frmBack, 1);
    columna->addLayout(botones);
    resize(900, 680);

    // Dependent questions wait for the answer they depend on.
    for (QGroupBox* marco : {frmConComputadora, frmConInternet, frmCausas, frmImpresoras})
        marco->setEnabled(false);
}

// Connects the answers to the handlers that adjust their dependent questions. The total boxes are
// left out of the textChanged connections, so writing a total does not start another round of
// calcularTotales.
void F_OTROS_DATOS_ESTABLECIMIENTO::conectar()
{
    connect(optComputadora, &GrupoOpciones::elegidaCambio, this, [this](int i) { optComputadora_Click(i); });
    connect(optInternet, &GrupoOpciones::elegidaCambio, this, [this](int i) { optInternet_Click(i); });
    connect(optUso, &GrupoOpciones::elegidaCambio, this, [this](int i) { optUso_Click(i); });
    connect(optImpresoras, &GrupoOpciones::elegidaCambio, this, [this](int i) { optImpresoras_Click(i); });
    // Choosing NO drops the head count, so no number stays on screen beside a NO.
    connect(optDocentes, &GrupoOpciones::elegidaCambio, this, [this](int i) {
        if (i == 1)
            txtDocentes->clear();
    });
    connect(optPersonal, &GrupoOpciones::elegidaCambio, this, [this](int i) {
        if (i == 1)
            txtPersonal->clear();
    });
    // Position 5 of each row is its total, hence the limit of 5 and not the size of the array.
    for (auto* fila : {&txtAdministrativas, &txtPedagogicas, &txtAmbos})
        for (int c = 0; c < 5; ++c)
            connect((*fila)[c], &QLineEdit::textChanged, this, [this] { calcularTotales(); });
    for (QLineEdit* caja : {txtPunto, TxtTinta, TxtLaser})
        connect(caja, &QLineEdit::textChanged, this, [this] { calcularTotales(); });

    // The bool result is dropped here; it matters to reject, which calls the same method.
    connect(BtnGuardar, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { BtnGuardar_Click(); }); });
    // The call is virtual, so it reaches the override in this class and its question about unsaved
    // answers.
    connect(BtnCerrar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BTN_AYUDA, &QPushButton::clicked, this, [] { abrirAyuda(paginaAyuda(PaginaAyuda::Equipamiento)); });
}

// The snapshot is taken after loading, so that stored answers count as unchanged. Taken earlier,
// the loading itself would look like an edit when the window closes.
void F_OTROS_DATOS_ESTABLECIMIENTO::abrir()
{
    cargarDatos();
    cambios_.recordar(*this);
    equipamiento_[0]->opcion(0)->setFocus();
    ui::DialogService::instance().runModal(*this);
}

// Reads the rows in rowid order and lets cargarItem place each one; items without a row keep the
// state they had. A DbError is reported and the method then returns normally, so abrir goes on to
// show the window.
void F_OTROS_DATOS_ESTABLECIMIENTO::cargarDatos()
{
    try {
        const ConsultaSql consulta = sqlEquipamientoInformatico(establecimientoActual().Clave());
        db::Recordset filas = baseDatos().openRecordset(consulta.sql + " ORDER BY rowid", consulta.params);
        // The first row's date stands for the whole set, since guardarDatos passes a single date
        // for all its rows. Without rows the date box is left as it was.
        if (!filas.eof())
            TX_FECHA_ACTUALIZACION->setText(formatearFecha(filas.value("FECHA")));
        for (; !filas.eof(); filas.moveNext())
            cargarItem(filas.value("DATO").toInt(), db::toText(filas.value("VALOR")).trimmed());
    } catch (const db::DbError& error) {
        mostrarError("No se pudieron cargar los datos sobre equipamiento informático. " + error.description());
    }
}

// Turns one stored row into the state of a widget. Item numbers without a branch, such as 45, are
// ignored.
void F_OTROS_DATOS_ESTABLECIMIENTO::cargarItem(int dato, const QString& valor)
{
    // Yes/no items: 1 chooses "SÍ", 0 "NO", anything else nothing.
    auto siNo = [&valor](GrupoOpciones* opciones) {
        if (valor == QLatin1String("1"))
            opciones->elegir(0);
        else if (valor == QLatin1String("0"))
            opciones->elegir(1);
    };
    // These items store the option index itself, so "2" for optConexion picks Cable Modem. The
    // numero flag keeps blank or non-numeric text from being taken as option 0.
    auto indice = [&valor](GrupoOpciones* opciones) {
        bool numero = false;
        const int i = valor.toInt(&numero);
        if (numero)
            opciones->elegir(i);
    };
    // Items 30 and 31 hold a head count in place of a yes or no: "3" gives SÍ with 3 in the box,
    // while "0" or text that is not a number gives NO.
    auto conCantidad = [&valor](GrupoOpciones* opciones, QLineEdit* caja) {
        if (valor.toInt() > 0) {
            opciones->elegir(0);
            caja->setText(valor);
        } else {
            opciones->elegir(1);
        }
    };

    if (dato >= 1 && dato <= 6)
        siNo(equipamiento_[dato - 1]);
    else if (dato == kDatoComputadora)
        siNo(optComputadora);
    else if (dato >= kPrimerDatoCantidad && dato < kDatoRed) {
        // Undoes the item formula: item 15 gives i = 7, so 7 % 3 = 1 picks txtPedagogicas and 7 /
        // 3 = 2 its Pentium III column.
        const int i = dato - kPrimerDatoCantidad;
        std::array<QLineEdit*, 6>* filas[] = {&txtAdministrativas, &txtPedagogicas, &txtAmbos};
        (*filas[i % 3])[i / 3]->setText(valor);
    } else if (dato == kDatoRed)
        siNo(optRed);
    else if (dato == kDatoInternet)
        siNo(optInternet);
    else if (dato == kDatoServicio || dato == kDatoConexion)
        indice(dato == kDatoServicio ? optServicio : optConexion);
    else if (dato == kDatoUso)
        siNo(optUso);
    else if (dato == kDatoCausas)
        indice(optCausas);
    else if (dato == kDatoActividades)
        siNo(optActividades);
    else if (dato == kDatoDocentes)
        conCantidad(optDocentes, txtDocentes);
    else if (dato == kDatoPersonal)
        conCantidad(optPersonal, txtPersonal);
    else if (dato >= kPrimerDatoSoftware && dato < kDatoLaboratorio)
        siNo(software_[dato - kPrimerDatoSoftware]);
    else if (dato == kDatoLaboratorio)
        siNo(optLaboratorio);
    else if (dato == kDatoImpresoras)
        siNo(optImpresoras);
    else if (dato >= kPrimerDatoImpresora && dato <= kPrimerDatoImpresora + 2) {
        // Setting the text fires textChanged, so the printer total follows along during loading.
        QLineEdit* cajas[] = {txtPunto, TxtTinta, TxtLaser};
        cajas[dato - kPrimerDatoImpresora]->setText(valor);
    }
}

void F_OTROS_DATOS_ESTABLECIMIENTO::optComputadora_Click(int indice)
{
    const bool tiene = indice == 0;
    for (QGroupBox* marco : {frmConComputadora, frmConInternet, FrmSinInternet})
        marco->setEnabled(tiene);
    if (tiene)
        return;
    for (auto* fila : {&txtAdministrativas, &txtPedagogicas, &txtAmbos})
        for (int c = 0; c < 5; ++c)
            (*fila)[c]->clear();
    optRed->limpiar();
    optInternet->limpiar();
    // Called directly with the NO index to clear the answers that hang from 2.2. It scrolls to
    // question 3 on its way, so the scroll to question 6 has to come after it.
    optInternet_Click(1);
    mostrarPregunta(lblPregunta6);
}

// NO closes questions 2.2.1 to 2.2.4, clears them and moves the view on to question 3, as the
// caption of that option announces.
void F_OTROS_DATOS_ESTABLECIMIENTO::optInternet_Click(int indice)
{
    const bool tiene = indice == 0;
    frmConInternet->setEnabled(tiene);
    if (tiene)
        return;
    for (GrupoOpciones* opciones : {optServicio, optConexion, optUso, optCausas, optActividades})
        opciones->limpiar();
    // Disabled on its own account: otherwise enabling frmConInternet again would also reopen the
    // causes before 2.2.3 is answered.
    frmCausas->setEnabled(false);
    mostrarPregunta(lblPregunta3);
}

// The causes apply when use is restricted, that is, after SÍ to 2.2.3. Another answer clears them,
// so no cause remains for a restriction that is not there.
void F_OTROS_DATOS_ESTABLECIMIENTO::optUso_Click(int indice)
{
    frmCausas->setEnabled(indice == 0);
    if (indice != 0)
        optCausas->limpiar();
}

// NO empties the three counts besides closing the frame, in line with guardarDatos, which writes
// printer counts just for SÍ.
void F_OTROS_DATOS_ESTABLECIMIENTO::optImpresoras_Click(int indice)
{
    frmImpresoras->setEnabled(indice == 0);
    if (indice != 0)
        vaciar({txtPunto, TxtTinta, TxtLaser});
}

// Recomputes all four totals on each change instead of tracking which box moved. A row of 2, 1, 0,
// 3 and 4 shows 10 in position 5. controlarRespuestas reads the three computer totals, so they
// must be current before saving.
void F_OTROS_DATOS_ESTABLECIMIENTO::calcularTotales()
{
    for (auto* fila : {&txtAdministrativas, &txtPedagogicas, &txtAmbos}) {
        int total = 0;
        for (int c = 0; c < 5; ++c)
            total += valorCantidad((*fila)[c]);
        (*fila)[5]->setText(QString::number(total));
    }
    txtTotalImpresoras->setText(
        QString::number(valorCantidad(txtPunto) + valorCantidad(TxtTinta) + valorCantidad(TxtLaser)));
}

void F_OTROS_DATOS_ESTABLECIMIENTO::mostrarPregunta(QWidget* pregunta)
{
    // A vertical margin of a third of the viewport keeps some context around the question: with a
    // height of 600 pixels it asks for 200.
    frmBack->ensureWidgetVisible(pregunta, 0, frmBack->viewport()->height() / 3);
}

// Goes through questions 1 to 6 in order and returns at the first gap, so the user gets one
// message at a time. Questions that the given answers skip are not demanded.
QString F_OTROS_DATOS_ESTABLECIMIENTO::controlarRespuestas() const
{
    for (const GrupoOpciones* opciones : equipamiento_)
        if (!opciones->contestada())
            return preguntaSinContestar(1);

    const bool conComputadora = optComputadora->elegida() == 0;
    // Question 2 has one message for all its parts, so the lambda gives a single verdict. Each
    // early true is a path on which the remaining parts do not apply: no computer, or no Internet.
    auto pregunta2Completa = [this, conComputadora] {
        if (!optComputadora->contestada())
            return false;
        if (!conComputadora)
            return true;
        // SÍ to having computers needs at least one of them counted in some row, so three totals
        // of 0 leave the question incomplete.
        if (valorCantidad(txtAdministrativas[5]) == 0 && valorCantidad(txtPedagogicas[5]) == 0 &&
            valorCantidad(txtAmbos[5]) == 0)
            return false;
        if (!optRed->contestada() || !optInternet->contestada())
            return false;
        if (optInternet->elegida() != 0)
            return true;
        if (!optServicio->contestada() || !optConexion->contestada() || !optUso->contestada() ||
            !optActividades->contestada())
            return false;
        // The cause is required when 2.2.3 was answered SÍ; with NO the group is empty and
        // disabled.
        return optUso->elegida() != 0 || optCausas->contestada();
    };
    if (!pregunta2Completa())
        return QStringLiteral("Debe contestar la pregunta 2 con todos sus items.");

    if (conComputadora) {
        // SÍ needs a number in the box, while NO is complete by itself. Spaces alone count as
        // empty.
        auto cantidadContestada = [](const GrupoOpciones* opciones, const QLineEdit* caja) {
            return opciones->contestada() && (opciones->elegida() != 0 || !caja->text().trimmed().isEmpty());
        };
        if (!cantidadContestada(optDocentes, txtDocentes))
            return preguntaSinContestar(3);
        if (!cantidadContestada(optPersonal, txtPersonal))
            return preguntaSinContestar(4);
        for (const GrupoOpciones* opciones : software_)
            if (!opciones->contestada())
                return preguntaSinContestar(5);
    }
    if (!optLaboratorio->contestada())
        return preguntaSinContestar(6);
    // The empty string is the go-ahead that BtnGuardar_Click tests for.
    return {};
}

// QDialog also routes Esc and the window's close button here, so they meet the same question as
// BtnCerrar. BtnGuardar_Click is passed as the save action, and its result tells whether the
// answers were stored.
void F_OTROS_DATOS_ESTABLECIMIENTO::reject()
{
    if (puedeCerrar(cambios_.hayCambios(*this), [this] { return BtnGuardar_Click(); }))
        QDialog::reject();
}

// Either failure, an incomplete answer or a DbError, shows its message and returns before the new
// snapshot, so the answers still count as changed.
bool F_OTROS_DATOS_ESTABLECIMIENTO::BtnGuardar_Click()
{
    const QString falta = controlarRespuestas();
    if (!falta.isEmpty()) {
        mostrarError(falta);
        return false;
    }
    try {
        guardarDatos();
    } catch (const db::DbError& error) {
        mostrarError("F_OTROS_DATOS_ESTABLECIMIENTO.guardarDatos/" + error.description() + ":" +
                     QString::number(error.number()));
        return false;
    }
    // Makes the saved answers the new baseline, so that reject does not ask about them again.
    cambios_.recordar(*this);
    mostrarInformacion(kDatosGuardados);
    return true;
}

// Collects item and value pairs for the answers that apply and stores them in one call. Dependent
// answers are left out when their parent is not SÍ: without a computer, items 8 to 29 get no row.
// The answers should already have passed controlarRespuestas.
void F_OTROS_DATOS_ESTABLECIMIENTO::guardarDatos()
{
    const QString clave = establecimientoActual().Clave();
    // Read once, so that the stored rows and the date box carry the same day.
    const QVariant fecha = db::storedDate(hoy());
    QList<std::pair<int, int>> filas;
    auto agregar = [&filas](int dato, int valor) { filas.append({dato, valor}); };
    // A count of 0 gets no row, and on the next load that box simply stays blank.
    auto agregarCantidad = [&filas](int dato, const QLineEdit* caja) {
        if (valorCantidad(caja) > 0)
            filas.append({dato, valorCantidad(caja)});
    };

    for (int i = 0; i < 6; ++i)
        agregar(i + 1, valorSiNo(*equipamiento_[i]));
    agregar(kDatoComputadora, valorSiNo(*optComputadora));
    if (optComputadora->elegida() == 0) {
        // Same walk as in cargarItem: i = 7 takes txtPedagogicas[2] and writes item 15. The order
        // of this array must match the one used there.
        std::array<QLineEdit*, 6>* usos[] = {&txtAdministrativas, &txtPedagogicas, &txtAmbos};
        for (int i = 0; i < 15; ++i)
            agregarCantidad(kPrimerDatoCantidad + i, (*usos[i % 3])[i / 3]);
        agregar(kDatoRed, valorSiNo(*optRed));
        agregar(kDatoInternet, valorSiNo(*optInternet));
        if (optInternet->elegida() == 0) {
            // Stored as the option index, not as 1 or 0; std::max lifts a negative index to 0.
            agregar(kDatoServicio, std::max(optServicio->elegida(), 0));
            if (optConexion->contestada())
                agregar(kDatoConexion, optConexion->elegida());
            agregar(kDatoUso, valorSiNo(*optUso));
            // The cause is written just for restricted use, the one case in which its question is
            // open.
            if (optUso->elegida() == 0 && optCausas->contestada())
                agregar(kDatoCausas, optCausas->elegida());
            agregar(kDatoActividades, valorSiNo(*optActividades));
        }
    }
    // The value is the number of people, and a NO is stored as 0. Both items stand outside the
    // computer branch, so they are written with or without a computer.
    agregar(kDatoDocentes, optDocentes->elegida() == 0 ? valorCantidad(txtDocentes) : 0);
    agregar(kDatoPersonal, optPersonal->elegida() == 0 ? valorCantidad(txtPersonal) : 0);
    // "Otros" (37) goes after the educational software and the encyclopedia.
    for (int i : {0, 1, 2, 3, 4, 6, 7, 5})
        agregar(kPrimerDatoSoftware + i, valorSiNo(*software_[i]));
    // The software rows above keep their own item numbers whatever their place in the list, so
    // cargarItem can still match them.
    agregar(kDatoLaboratorio, valorSiNo(*optLaboratorio));
    agregar(kDatoImpresoras, valorSiNo(*optImpresoras));
    if (optImpresoras->elegida() == 0) {
        agregarCantidad(kPrimerDatoImpresora, txtPunto);
        agregarCantidad(kPrimerDatoImpresora + 1, TxtTinta);
        agregarCantidad(kPrimerDatoImpresora + 2, TxtLaser);
    }

    // The date box is refreshed after the store call, so the old date stays on screen if that call
    // throws.
    guardarEquipamientoInformatico(clave, fecha, filas);
    TX_FECHA_ACTUALIZACION->setText(formatearFecha(fecha));
}
