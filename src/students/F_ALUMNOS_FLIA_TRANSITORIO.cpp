/*
 * Shows and saves the transitory inscription of a student in one offer, with the student's boxes
 * on one half and a PanelTutores for the family on the other. Both openings run preparar, which
 * stores the offer in destino_, then prepararNuevoAlumno, and take the snapshot in cambios_ last
 * so that later edits can be told apart. Leaving the document number runs the admission check,
 * whose answer decides which of three save buttons is offered; all three end in guardar. A
 * successful save turns the window into a modify file for the same student. tipoGuardado_ and
 * nroGuardado_ hold the document last loaded or saved, and the family half opens only while the
 * boxes match it.
 */
#include "students/F_ALUMNOS_FLIA_TRANSITORIO.h"

#include "core/AccionesVentana.h"
#include "core/Ayuda.h"
#include "core/Controles.h"
#include "core/General.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/ValidacionesPersona.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "data/consultasInscripciones.h"
#include "data/consultasInscripcionesEstados.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyHooks.h"
#include "platform/ui/MaskedDateEdit.h"
#include "sections/ControlesSecciones.h"
#include "students/CajaDocumento.h"
#include "students/ControlesAlumno.h"
#include "students/PanelTutores.h"
#include "students/TextosAlumno.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Compared with the text of the chosen entry in CB_NACIONALIDAD_Click, so it has to match the
// wording in the nationality list exactly.
const QString kOtraNacionalidad = QStringLiteral("OTRA NACIONALIDAD");
const QString kAyuda = paginaAyuda(PaginaAyuda::FichaTransitoria);

// Builds a text box limited to largo characters. The width follows the length up to a cap: largo 2
// asks for 3, while 35 and 50 both ask for 23. Without a filter no key filter is installed.
QLineEdit* caja(const char* nombre, int largo, QWidget* padre, int (*filtro)(int) = nullptr)
{
    QLineEdit* c = crearTexto(nombre, largo, padre);
    ajustarAncho(c, std::min(largo, 22) + 1);
    if (filtro)
        ui::installKeyFilter(c, filtro);
    return c;
}

// A list whose items carry the given codes.
QComboBox* lista(const char* nombre, const QStringList& textos, int primerCodigo, QWidget* padre)
{
    // Codes run on from primerCodigo in list order: with 1, "BUENO" carries 1 and "NO POSEE" 4.
    // Reordering or inserting texts therefore changes the codes that go with them.
    QComboBox* c = crearCombo(nombre, padre);
    for (int i = 0; i < textos.size(); ++i)
        c->addItem(textos.at(i), primerCodigo + i);
    return c;
}

db::Recordset abrir(const ConsultaSql& consulta)
{
    return baseDatos().openRecordset(consulta.sql, consulta.params);
}

}  // namespace

// construir has to come first, because the later steps use the widget pointers it sets.
// limitarCajasAlumno comes after it for the same reason and works on the boxes already given a
// length there.
F_ALUMNOS_FLIA_TRANSITORIO::F_ALUMNOS_FLIA_TRANSITORIO(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_ALUMNOS_FLIA_TRANSITORIO"));
    setWindowTitle(tituloPrograma());
    construir();
    conectar();
    pasarConEnter(this);
    limitarCajasAlumno(controlesAlumno());
}

// Creates the widgets and lays them out without loading any data; lists that come from the
// database are filled in preparar. The two halves share one place in the layout and are swapped by
// visibility.
void F_ALUMNOS_FLIA_TRANSITORIO::construir()
{
    auto* capa = new QVBoxLayout(this);
    auto* encabezado = new QGridLayout;
    encabezado->addWidget(
        crearTitulo("L_TITULO", QStringLiteral("FICHA DEL ALUMNO PARA LA INSCRIPCIÓN TRANSITORIA"), this), 0, 0, 1, 4);
    // Gives TX_ESCUELA and TX_ANIO_LECTIVO their boxes; the lines below dereference both pointers,
    // so this call must stay ahead of them.
    agregarDatosEscuela(*encabezado, 1, TX_ESCUELA, TX_ANIO_LECTIVO);
    TX_ESCUELA->setObjectName(QStringLiteral("TX_ESCUELA"));
    bloquearCaja(TX_ESCUELA);
    bloquearCaja(TX_ANIO_LECTIVO);
    TX_seccion_oferta = crearCajaOferta(this);
    encabezado->addWidget(new QLabel(QStringLiteral("Usted está cargando: "), this), 2, 0);
    encabezado->addWidget(TX_seccion_oferta, 2, 1, 1, 3);
    capa->addLayout(encabezado);

    auto* mitades = new QHBoxLayout;
    const char* textos[] = {"Datos del &alumno", "&Familiares/tutores"};
    // The index is the half: 0 for the student, 1 for the family. OPT_SECTOR_Click receives the
    // same number.
    for (int i = 0; i < 2; ++i) {
        OPT_SECTOR[i] = new QRadioButton(QString::fromUtf8(textos[i]), this);
        OPT_SECTOR[i]->setObjectName(QStringLiteral("OPT_SECTOR_%1").arg(i));
        mitades->addWidget(OPT_SECTOR[i]);
    }
    mitades->addStretch();
    capa->addLayout(mitades);

    FRAME_alumno = new QWidget(this);
    FRAME_alumno->setObjectName(QStringLiteral("FRAME_alumno"));
    auto* g = new QGridLayout(FRAME_alumno);
    g->setContentsMargins(0, 0, 0, 0);
    QWidget* f = FRAME_alumno;
    CB_TIPODOC = crearCombo("CB_TIPODOC", f);
    MSKED_NRO_DOC = crearTexto("MSKED_NRO_DOC", 8, f);
    ajustarAncho(MSKED_NRO_DOC, 12);
    cb_EstadoDoc = lista("cb_EstadoDoc", {"BUENO", "MALO", "EN TRAMITE", "NO POSEE"}, 1, f);
    MSKED_F_INSC = crearCajaFecha("MSKED_F_INSC", f);
    TX_APELL_ALUMNO = caja("TX_APELL_ALUMNO", 50, f, filtrarNombre);
    TX_NOMBRE_ALUMNO = caja("TX_NOMBRE_ALUMNO", 50, f, filtrarNombre);
    cb_sexo = lista("cb_sexo", {"Femenino", "Masculino"}, 1, f);
    MSKED_FECHA_NACIMIENTO = crearCajaFecha("MSKED_FECHA_NACIMIENTO", f);
    CB_NACIONALIDAD = crearCombo("CB_NACIONALIDAD", f);
    TX_OTRA_NACIONALIDAD = caja("TX_OTRA_NACIONALIDAD", 35, f, filtrarLetras);
    // Codes start at 0 here, so position and code are the same, and the blank first entry stands
    // for no answer. That is why limpiarAlumno resets this list to 0 and not to -1.
    cb_LugarNac = lista("cb_LugarNac", {"", "No Contesta", "Esta Provincia", "Otra Provincia Argentina", "Otro País"},
                        0, f);
    TX_localidad_nacim = caja("TX_localidad_nacim", 35, f, filtrarAlfanumerico);
    TX_CALLE_ALUMNO = caja("TX_CALLE_ALUMNO", 35, f, filtrarAlfanumerico);
    TX_NRO_CALLE = caja("TX_NRO_CALLE", 10, f);
    TX_PISO = caja("TX_PISO", 2, f);
    TX_TORRE = caja("TX_TORRE", 2, f);
    TX_DPTO = caja("TX_DPTO", 2, f);
    TX_LOCALIDAD = caja("TX_LOCALIDAD", 35, f, filtrarLetras);
    TX_domic_cod_pos1 = caja("TX_domic_cod_pos1", 10, f);
    TX_TELEF_ALUM = caja("TX_TELEF_ALUM", 15, f);
    TX_cant_hnos = caja("TX_cant_hnos", 2, f, filtrarNumeros);
    TX_hnos_en_estab = caja("TX_hnos_en_estab", 2, f, filtrarNumeros);

    // Puts a label in column c and its control in c + 1, spanning ancho columns. With c = 0 and
    // ancho = 3 the control fills columns 1 to 3, which leaves column 4 free for the next label.
    // The buddy link makes the label's & shortcut move the focus to the control. The label is
    // returned so that a caller can name it.
    const auto fila = [&](int r, int c, const QString& texto, QWidget* control, int ancho = 1) {
        auto* l = new QLabel(texto, f);
        l->setBuddy(control);
        g->addWidget(l, r, c);
        g->addWidget(control, r, c + 1, 1, ancho);
        return l;
    };
    fila(0, 0, QStringLiteral("* &Tipo Doc."), CB_TIPODOC);
    fila(0, 2, QStringLiteral("* &Número"), MSKED_NRO_DOC);
    fila(0, 4, QStringLiteral("E&stado del Doc."), cb_EstadoDoc);
    fila(1, 0, QStringLiteral("* Fecha &inscripción"), MSKED_F_INSC);
    fila(2, 0, QStringLiteral("* A&pellidos"), TX_APELL_ALUMNO, 3);
    fila(3, 0, QStringLiteral("* Nom&bres"), TX_NOMBRE_ALUMNO, 3);
    fila(4, 0, QStringLiteral("* Se&xo"), cb_sexo);
    fila(4, 2, QStringLiteral("* Fecha Naci&miento"), MSKED_FECHA_NACIMIENTO);
    fila(5, 0, QStringLiteral("* Nacionali&dad"), CB_NACIONALIDAD);
    g->addWidget(TX_OTRA_NACIONALIDAD, 5, 2, 1, 2);
    fila(6, 0, QStringLiteral("&Lugar de nac."), cb_LugarNac);
    g->addWidget(TX_localidad_nacim, 6, 2, 1, 2);
    auto* domicilio = new QLabel(QStringLiteral("Domicilio:"), f);
    domicilio->setStyleSheet(QStringLiteral("font-weight: bold"));
    g->addWidget(domicilio, 7, 0);
    fila(8, 0, QStringLiteral("Call&e"), TX_CALLE_ALUMNO, 3);
    fila(8, 4, QStringLiteral("Nr&o."), TX_NRO_CALLE);
    fila(9, 0, QStringLiteral("Piso"), TX_PISO);
    fila(9, 2, QStringLiteral("To&rre"), TX_TORRE);
    fila(9, 4, QStringLiteral("Dto"), TX_DPTO);
    fila(10, 0, QStringLiteral("Localidad"), TX_LOCALIDAD, 3);
    fila(10, 4, QStringLiteral("C. Postal"), TX_domic_cod_pos1);
    fila(11, 0, QStringLiteral("Teléfono"), TX_TELEF_ALUM);
    auto* otros = new QLabel(QStringLiteral("OTROS DATOS"), f);
    otros->setStyleSheet(QStringLiteral("font-weight: bold"));
    g->addWidget(otros, 12, 0);
    fila(13, 0, QStringLiteral("¿Cuántos &hermanos tiene?"), TX_cant_hnos)->setObjectName(QStringLiteral("Label3"));
    fila(13, 2, QStringLiteral("¿Cuántos en este establecimiento?"), TX_hnos_en_estab)
        ->setObjectName(QStringLiteral("Label4"));
    // The student's buttons belong to his half; the family half has its own.
    BTN_nuevos_alumno = crearBoton("BTN_nuevos_alumno", QStringLiteral("N&uevo"), f);
    const QString consejo = QStringLiteral("Guardar todos los datos del alumno");
    // The three buttons look alike to the user and differ in what they write: student plus
    // inscription, inscription only, or changes to both. The code shows one of them at a time, so
    // their shared text and shortcut do not clash.
    btnGuardarAgregarAlumnoInscripcionTransitoria =
        crearBoton("btnGuardarAgregarAlumnoInscripcionTransitoria", QStringLiteral("&Guardar"), f);
    btnGuardarAgregarInscripcionTransitoria =
        crearBoton("btnGuardarAgregarInscripcionTransitoria", QStringLiteral("&Guardar"), f);
    btnGuardarModificarAlumnoInscripcionTransitoria =
        crearBoton("btnGuardarModificarAlumnoInscripcionTransitoria", QStringLiteral("&Guardar"), f);
    auto* acciones = new QHBoxLayout;
    acciones->addWidget(BTN_nuevos_alumno);
    for (QPushButton* b : {btnGuardarAgregarAlumnoInscripcionTransitoria, btnGuardarAgregarInscripcionTransitoria,
                           btnGuardarModificarAlumnoInscripcionTransitoria}) {
        b->setToolTip(consejo);
        acciones->addWidget(b);
    }
    acciones->addStretch();
    g->addLayout(acciones, 15, 0, 1, 7);
    // The fields use columns 0 to 5 and rows 0 to 13. The empty column 6 and row 14 take the spare
    // room, which keeps the fields together and the buttons at the bottom.
    g->setColumnStretch(6, 1);
    g->setRowStretch(14, 1);
    // The sibling boxes are hidden but still in use: loading fills them and guardar passes
    // TX_hnos_en_estab on, so a stored count survives a modification. The labels are looked up by
    // the object names set above; a changed name would make findChild return null and the loop
    // would dereference it.
    for (QWidget* w : {static_cast<QWidget*>(TX_cant_hnos), static_cast<QWidget*>(TX_hnos_en_estab),
                       f->findChild<QWidget*>(QStringLiteral("Label3")), f->findChild<QWidget*>(QStringLiteral("Label4"))})
        w->setVisible(false);
    capa->addWidget(FRAME_alumno, 1);

    // Starts hidden because the student half is shown first. mostrarFamilia is what shows it
    // later.
    FRAME_FAMILIA = new PanelTutores(UsoPanelTutores::InscripcionTransitoria, this);
    FRAME_FAMILIA->setVisible(false);
    capa->addWidget(FRAME_FAMILIA, 1);

    BTN_CERRAR = crearBoton("BTN_CERRAR", QStringLiteral("&Cerrar"), this);
    BTN_AYUDA = crearBotonAyuda(kAyuda, this);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BTN_CERRAR);
    botones->addWidget(BTN_AYUDA);
    capa->addLayout(botones);

    // Tab order follows the reading order of the window; a new box has to be added here as well as
    // to the grid.
    ordenarTab({OPT_SECTOR[0], OPT_SECTOR[1], CB_TIPODOC, MSKED_NRO_DOC, cb_EstadoDoc, MSKED_F_INSC, TX_APELL_ALUMNO,
                TX_NOMBRE_ALUMNO, cb_sexo, MSKED_FECHA_NACIMIENTO, CB_NACIONALIDAD, TX_OTRA_NACIONALIDAD, cb_LugarNac,
                TX_localidad_nacim, TX_CALLE_ALUMNO, TX_NRO_CALLE, TX_PISO, TX_TORRE, TX_DPTO, TX_LOCALIDAD,
                TX_domic_cod_pos1, TX_TELEF_ALUM, TX_cant_hnos, TX_hnos_en_estab, BTN_nuevos_alumno,
                btnGuardarAgregarAlumnoInscripcionTransitoria, btnGuardarAgregarInscripcionTransitoria,
                btnGuardarModificarAlumnoInscripcionTransitoria, FRAME_FAMILIA, BTN_CERRAR, BTN_AYUDA});
}

void F_ALUMNOS_FLIA_TRANSITORIO::conectar()
{
    // currentIndexChanged also fires when code changes the index, so the places that fill or reset
    // this list block its signals. The box is adapted to the new type first, then the family half
    // is checked against the new document.
    connect(CB_TIPODOC, &QComboBox::currentIndexChanged, this, [this] {
        CB_TIPODOC_Click();
        documentoCambiado();
    });
    connect(MSKED_NRO_DOC, &QLineEdit::textChanged, this, [this] { documentoCambiado(); });
    // editingFinished comes on Enter as well as on leaving the box. The handler rethrows what the
    // check throws, so it is run through ejecutarAccion and not called directly.
    connect(MSKED_NRO_DOC, &QLineEdit::editingFinished, this, [this] { ejecutarAccion([this] { MSKED_NRO_DOC_LostFocus(); }); });
    // activated fires only for a choice made by the user, so loading a student or preselecting a
    // nationality does not bring up the handler's message.
    connect(CB_NACIONALIDAD, &QComboBox::activated, this, [this] { CB_NACIONALIDAD_Click(); });
    connect(TX_hnos_en_estab, &QLineEdit::editingFinished, this, [this] { TX_hnos_en_estab_LostFocus(); });
    // clicked is not emitted by setChecked, so code that changes the half itself must call
    // OPT_SECTOR_Click too, as prepararNuevoAlumno does.
    for (int i = 0; i < 2; ++i)
        connect(OPT_SECTOR[i], &QRadioButton::clicked, this, [this, i] { OPT_SECTOR_Click(i); });
    // Unsaved changes are settled before the boxes are cleared, and guardarAlumno is handed over
    // as the way to save them. The new snapshot is taken after clearing, so the fresh form does
    // not count as changed.
    connect(BTN_nuevos_alumno, &QPushButton::clicked, this, [this] {
        if (!puedeDejarCambios(cambios_.hayCambios(*FRAME_alumno), [this] { return guardarAlumno(); },
                               kPreguntaGuardarAntesDeNuevo))
            return;
        prepararNuevoAlumno(true);
        cambios_.recordar(*FRAME_alumno);
    });
    // The two flags are modificar and nuevo. This button adds the student and his inscription, the
    // next adds an inscription to a student already stored, and the last updates both.
    connect(btnGuardarAgregarAlumnoInscripcionTransitoria, &QPushButton::clicked, this,
            [this] { guardar(btnGuardarAgregarAlumnoInscripcionTransitoria, false, true); });
    connect(btnGuardarAgregarInscripcionTransitoria, &QPushButton::clicked, this,
            [this] { guardar(btnGuardarAgregarInscripcionTransitoria, false, false); });
    connect(btnGuardarModificarAlumnoInscripcionTransitoria, &QPushButton::clicked, this,
            [this] { guardar(btnGuardarModificarAlumnoInscripcionTransitoria, true, false); });
    // reject is virtual, so this runs the override below with its questions about unsaved changes.
    connect(BTN_CERRAR, &QPushButton::clicked, this, &QDialog::reject);
}

// ---- Opening

void F_ALUMNOS_FLIA_TRANSITORIO::preparar(const QString& stOferta, const ClaveOferta& oferta,
                                          const AjustesVentana& ajustes)
{
    // Work common to both openings. It must run before prepararNuevoAlumno and cargarAlumno, which
    // rely on the filled document list and on destino_.
    aplicarAjustes(this, ajustes);
    mostrarDatosEscuela(TX_ESCUELA, TX_ANIO_LECTIVO);
    {
        // Filling an empty list makes its first item current and would set off the handlers of the
        // type list halfway through the loading.
        const QSignalBlocker bloqueo(CB_TIPODOC);
        cargarTiposDocumento(CB_TIPODOC, true);
    }
    intentarPaso([this] { cargarNacionalidades(CB_NACIONALIDAD); });
    // findText gives -1 when the list lacks the entry, which leaves nothing selected.
    CB_NACIONALIDAD->setCurrentIndex(CB_NACIONALIDAD->findText(QStringLiteral("ARGENTINA")));
    TX_OTRA_NACIONALIDAD->setVisible(false);
    // The key, year and offer set here serve the admission check, the search for the inscription
    // and the saves until the window is opened again.
    destino_.clave = establecimientoActual().Clave();
    destino_.anio = retornarAnioLectivo();
    destino_.oferta = oferta;
    TX_seccion_oferta->setPlainText(stOferta);
    OPT_SECTOR[0]->setChecked(true);
}

void F_ALUMNOS_FLIA_TRANSITORIO::abrirAgregar(const QString& stOferta, const ClaveOferta& oferta,
                                              const AjustesVentana& ajustes)
{
    // The snapshot comes after the boxes have their starting values, such as the proposed
    // locality; taken earlier, those values would look like edits by the user.
    preparar(stOferta, oferta, ajustes);
    prepararNuevoAlumno(true);
    cambios_.recordar(*FRAME_alumno);
    ui::DialogService::instance().runModal(*this);
}

void F_ALUMNOS_FLIA_TRANSITORIO::abrirModificar(const QString& stOferta, const QString& tipoDoc,
                                                const QString& nroDoc, const ClaveOferta& oferta,
                                                const AjustesVentana& ajustes)
{
    // prepararNuevoAlumno(false) locks the document and offers the modify button before the
    // student is loaded. The snapshot has to follow cargarAlumno, otherwise the loaded data would
    // count as unsaved changes.
    preparar(stOferta, oferta, ajustes);
    prepararNuevoAlumno(false);
    cargarAlumno(tipoDoc, nroDoc);
    TX_APELL_ALUMNO->setFocus();
    cambios_.recordar(*FRAME_alumno);
    ui::DialogService::instance().runModal(*this);
}

// ---- The student half

void F_ALUMNOS_FLIA_TRANSITORIO::limpiarAlumno()
{
    {
        // The type's handlers stay quiet here; prepararNuevoAlumno calls CB_TIPODOC_Click itself
        // once the buttons and the list are in their new state.
        const QSignalBlocker bloqueo(CB_TIPODOC);
        CB_TIPODOC->setCurrentIndex(0);
    }
    for (QLineEdit* c : {MSKED_NRO_DOC, TX_APELL_ALUMNO, TX_NOMBRE_ALUMNO, TX_localidad_nacim, TX_CALLE_ALUMNO,
                         TX_NRO_CALLE, TX_PISO, TX_TORRE, TX_DPTO, TX_domic_cod_pos1, TX_TELEF_ALUM, TX_cant_hnos,
                         TX_hnos_en_estab})
        c->clear();
    // -1 shows no choice, since these two lists have no blank entry.
    cb_EstadoDoc->setCurrentIndex(-1);
    cb_sexo->setCurrentIndex(-1);
    cb_LugarNac->setCurrentIndex(0);
    MSKED_F_INSC->clear();
    MSKED_FECHA_NACIMIENTO->clear();
    // Proposes the establishment's own locality, or its paraje when the locality is empty, which
    // is why TX_LOCALIDAD is not among the boxes cleared above.
    intentarPaso([this] {
        const QString localidad = establecimientoActual().localidad();
        TX_LOCALIDAD->setText(localidad.isEmpty() ? establecimientoActual().paraje() : localidad);
    });
}

void F_ALUMNOS_FLIA_TRANSITORIO::fijarAlumnoGuardado(const QString& tipoDoc, const QString& nroDoc)
{
    // The number is trimmed because documentoCambiado compares it with the trimmed text of the
    // box. The final call applies the new pair to the family option at once.
    tipoGuardado_ = tipoDoc;
    nroGuardado_ = nroDoc.trimmed();
    documentoCambiado();
}

void F_ALUMNOS_FLIA_TRANSITORIO::documentoCambiado()
{
    // An empty nroGuardado_ means that no student is loaded or saved; without that test two empty
    // numbers would match and open the family half. With 1234 saved, typing 12345 disables the
    // option and going back to 1234 enables it again.
    const bool mismo = !nroGuardado_.isEmpty() && CB_TIPODOC->currentText() == tipoGuardado_ &&
                       MSKED_NRO_DOC->text().trimmed() == nroGuardado_;
    OPT_SECTOR[1]->setEnabled(mismo);
}

void F_ALUMNOS_FLIA_TRANSITORIO::prepararNuevoAlumno(bool nuevo)
{
    // Forgotten before the boxes are cleared, because clearing the number fires documentoCambiado,
    // which must no longer find a stored student.
    tipoGuardado_.clear();
    nroGuardado_.clear();
    limpiarAlumno();
    // One "Guardar" while adding, disabled until the document is accepted; which save it is
    // follows from the document.
    btnGuardarAgregarAlumnoInscripcionTransitoria->setVisible(nuevo);
    btnGuardarAgregarInscripcionTransitoria->setVisible(false);
    btnGuardarAgregarAlumnoInscripcionTransitoria->setEnabled(false);
    btnGuardarAgregarInscripcionTransitoria->setEnabled(false);
    btnGuardarModificarAlumnoInscripcionTransitoria->setVisible(!nuevo);
    btnGuardarModificarAlumnoInscripcionTransitoria->setEnabled(!nuevo);
    // CB_TIPODOC_Click reads whether this list is enabled, so the state is set first. The buttons
    // are also disabled before that call, since it may enable the add button again for an
    // undocumented type.
    CB_TIPODOC->setEnabled(nuevo);
    CB_TIPODOC_Click();
    MSKED_NRO_DOC->setEnabled(nuevo && CB_TIPODOC->currentText() != kIndocumentado);
    OPT_SECTOR[1]->setEnabled(false);
    // Returns to the student half. Checking the option does not emit clicked, so the handler that
    // swaps the halves is called by hand.
    if (OPT_SECTOR[1]->isChecked()) {
        OPT_SECTOR[0]->setChecked(true);
        OPT_SECTOR_Click(0);
    }
    if (nuevo)
        CB_TIPODOC->setFocus();
}

// Adapts the number box to the type. The number can be typed only while the type is editable and
// is not kIndocumentado, whose number guardar generates. A disabled number box is skipped by the
// admission check, so the add button has to be enabled here for that type.
void F_ALUMNOS_FLIA_TRANSITORIO::CB_TIPODOC_Click()
{
    const QString tipo = CB_TIPODOC->currentText();
    ajustarCajaDocumento(MSKED_NRO_DOC, tipo);
    MSKED_NRO_DOC->setEnabled(CB_TIPODOC->isEnabled() && tipo != kIndocumentado);
    if (tipo == kIndocumentado && CB_TIPODOC->isEnabled()) {
        // An undocumented student is always new.
        btnGuardarAgregarAlumnoInscripcionTransitoria->setEnabled(true);
        btnGuardarAgregarInscripcionTransitoria->setVisible(false);
    }
}

void F_ALUMNOS_FLIA_TRANSITORIO::MSKED_NRO_DOC_LostFocus()
{
    // A refusal's message box takes the focus away again: the check runs once.
    if (verificandoDocumento_ || !MSKED_NRO_DOC->isEnabled())
        return;
    // With the type or the number still missing there is nothing to check, so leaving the box
    // empty brings no message.
    const QString tipo = CB_TIPODOC->currentText();
    const QString nro = MSKED_NRO_DOC->text().trimmed();
    if (tipo.isEmpty() || nro.isEmpty())
        return;
    // Set before the check and cleared on both ways out; if it stayed true after an exception,
    // later numbers would not be checked at all.
    verificandoDocumento_ = true;
    short respuesta = 0;
    try {
        respuesta = responderAdmision(establecimientoActual().validaInscripcionTransitoria(
            tipo, nro, destino_.oferta.nivel, destino_.oferta.modalidad, destino_.anio));
    } catch (...) {
        verificandoDocumento_ = false;
        throw;
    }
    verificandoDocumento_ = false;
    switch (respuesta) {
    // Refused, or the question was answered with no: the number is removed and asked for again.
    case 0:
        MSKED_NRO_DOC->clear();
        MSKED_NRO_DOC->setFocus();
        break;
    // The student exists and the user agreed to go on: his data are shown and the button that adds
    // just the inscription replaces the other.
    case 1:
        cargarAlumno(tipo, nro);
        // The inscription goes to the student just loaded: his document is no longer editable.
        CB_TIPODOC->setEnabled(false);
        MSKED_NRO_DOC->setEnabled(false);
        btnGuardarAgregarAlumnoInscripcionTransitoria->setVisible(false);
        btnGuardarAgregarInscripcionTransitoria->setVisible(true);
        btnGuardarAgregarInscripcionTransitoria->setEnabled(true);
        break;
    // No student holds this document, so the save has to create him together with his inscription.
    default:
        btnGuardarAgregarAlumnoInscripcionTransitoria->setVisible(true);
        btnGuardarAgregarAlumnoInscripcionTransitoria->setEnabled(true);
        btnGuardarAgregarInscripcionTransitoria->setVisible(false);
        break;
    }
}

// Loads the student by document and then his inscription in the offer of destino_. Anything other
// than exactly one student row ends in an error before a single box is touched.
void F_ALUMNOS_FLIA_TRANSITORIO::cargarAlumno(const QString& tipoDoc, const QString& nroDoc)
{
    db::Recordset dt;
    intentarPaso([&] { dt = abrir(sqlDatosAlumno(tipoDoc, nroDoc)); });
    if (!dt.isOpen() || dt.recordCount() != 1) {
        mostrarError(kFilaNoEncontrada);
        return;
    }
    {
        // The type's handler would adapt the number box and could enable the add button, so the
        // change is made silently; fijarAlumnoGuardado refreshes the family option afterwards.
        const QSignalBlocker bloqueo(CB_TIPODOC);
        CB_TIPODOC->setCurrentIndex(buscarEnLista(CB_TIPODOC, db::toText(dt.value("TIPO_DOC"))));
    }
    ajustarCajaDocumento(MSKED_NRO_DOC, kIndocumentado);  // no mask: the stored number as it is
    MSKED_NRO_DOC->setText(db::toText(dt.value("NRO_DOC")));
    llenarDatosAlumno(controlesAlumno(), dt);
    // Takes the document from the boxes and not from the row, so that the comparison in
    // documentoCambiado works on the same texts.
    fijarAlumnoGuardado(CB_TIPODOC->currentText(), MSKED_NRO_DOC->text());

    const ClaveOferta& o = destino_.oferta;
    // The inscription is optional: a student loaded through the admission check may have none in
    // this offer. Unless exactly one row is found, the date and the sibling count keep what they
    // show.
    intentarPaso([&] {
        db::Recordset rs = abrir(sqlInscripcionTransitoriaAlumno(
            tipoDoc, nroDoc, static_cast<short>(o.tipoEducacion), static_cast<short>(o.nivel), o.turno,
            static_cast<short>(o.anioEstudio), o.ciclo, o.modalidad, o.terminalidad));
        if (rs.recordCount() != 1)
            return;
        MSKED_F_INSC->setText(formatearFecha(rs.value("FECHA_DESDE")));
        TX_hnos_en_estab->setText(db::toText(rs.value("HNOS_EN_ESC")));
    });
}

void F_ALUMNOS_FLIA_TRANSITORIO::CB_NACIONALIDAD_Click()
{
    // The free text belongs to the "other" entry alone. The message for an unknown nationality is
    // a reminder and leaves the choice as it is.
    TX_OTRA_NACIONALIDAD->setVisible(CB_NACIONALIDAD->currentText() == kOtraNacionalidad);
    if (CB_NACIONALIDAD->currentText() == u"DESCONOCIDA" && CB_TIPODOC->currentText() != kIndocumentado)
        mostrarInformacion(QStringLiteral("Complete la Nacionalidad del alumno, pues si posee documento, se puede "
                                          "completar este dato. "));
}

void F_ALUMNOS_FLIA_TRANSITORIO::TX_hnos_en_estab_LostFocus()
{
    // An empty box reads as 0, so two empty boxes pass. Equal counts pass too; 3 in the
    // establishment against 2 in total is refused and the focus returns to the box.
    if (TX_hnos_en_estab->text().toInt() <= TX_cant_hnos->text().toInt())
        return;
    mostrarError(QStringLiteral("La cantidad de hermanos en el establecimiento no puede ser mayor a la cantidad de "
                                "hermanos."));
    TX_hnos_en_estab->setFocus();
}

void F_ALUMNOS_FLIA_TRANSITORIO::OPT_SECTOR_Click(int indice)
{
    // Just one half is visible afterwards, whatever was shown before.
    FRAME_alumno->setVisible(indice == 0);
    mostrarFamilia(indice == 1);
}

void F_ALUMNOS_FLIA_TRANSITORIO::mostrarFamilia(bool visible)
{
    FRAME_FAMILIA->setVisible(visible);
    // The panel is reset when hiding as well as when showing. It gets the stored document, not the
    // text being typed, because tutors are attached to a student in the database.
    FRAME_FAMILIA->prepararNuevoFamiliar(visible);
    const QString apellidos = TX_APELL_ALUMNO->text();
    const QString nombres = TX_NOMBRE_ALUMNO->text();
    const bool nombrado = !apellidos.isEmpty() && !nombres.isEmpty();
    // The name is passed only when both parts are present, as in "D'ANGELO, ANA"; otherwise an
    // empty text avoids a stray comma.
    FRAME_FAMILIA->asignarAlumno(tipoGuardado_, nroGuardado_, nombrado ? apellidos + ", " + nombres : QString());
    if (visible)
        FRAME_FAMILIA->primerControl()->setFocus();
}

// ---- Checks and saves

ControlesAlumno F_ALUMNOS_FLIA_TRANSITORIO::controlesAlumno() const
{
    // The values are matched to the fields of ControlesAlumno by position. Many of them are plain
    // QLineEdit pointers, so two swapped entries would compile and save data to the wrong column.
    return {CB_TIPODOC,      MSKED_NRO_DOC,  cb_EstadoDoc,     MSKED_F_INSC,        TX_APELL_ALUMNO,
            TX_NOMBRE_ALUMNO, cb_sexo,       MSKED_FECHA_NACIMIENTO, CB_NACIONALIDAD, TX_OTRA_NACIONALIDAD,
            cb_LugarNac,     TX_localidad_nacim, TX_CALLE_ALUMNO, TX_NRO_CALLE,     TX_PISO,
            TX_TORRE,        TX_DPTO,        TX_domic_cod_pos1, TX_TELEF_ALUM,      TX_LOCALIDAD,
            TX_cant_hnos};
}

bool F_ALUMNOS_FLIA_TRANSITORIO::validarAlumno()
{
    const ControlesAlumno controles = controlesAlumno();
    const QHash<CampoPersona, QWidget*> campos = camposAlumno(controles);
    const ClaveOferta& o = destino_.oferta;
    // The required fields go first and && stops at a refusal, so the date and age rules run on
    // boxes already filled.
    return validarRequeridosAlumno(controles, campos) &&
           validarDocumentoYEdad(controles, campos, o.tipoEducacion, o.nivel, o.anioEstudio);
}

// Checks, writes and then turns the window into a modify file. False means that nothing was
// confirmed as saved and that the buttons and the snapshot stay as they were.
bool F_ALUMNOS_FLIA_TRANSITORIO::guardar(QPushButton* boton, bool modificar, bool nuevo)
{
    if (!validarAlumno())
        return false;
    // In Qt formats MM is the month, while mm would be minutes.
    const QDate desde = QDate::fromString(MSKED_F_INSC->maskedText(), QStringLiteral("dd/MM/yyyy"));
    // Starts as true because the adding calls report trouble by exception; only the modification
    // can answer that its inscription was not found.
    bool hallada = true;
    try {
        // The generated number must be in its box before leerDatosAlumno reads the boxes below.
        // The required data were checked above, so sex, names and birth date are there to build
        // it. If the save then fails, the next attempt generates the number again.
        if (nuevo && CB_TIPODOC->currentText() == kIndocumentado)
            MSKED_NRO_DOC->setText(generarDocumentoAlumno(letraSexo(controlesAlumno()), destino_.clave, TX_APELL_ALUMNO->text().trimmed(),
                                                          TX_NOMBRE_ALUMNO->text().trimmed(),
                                                          MSKED_FECHA_NACIMIENTO->maskedText()));
        if (modificar)
            hallada = modificarAlumnoTransitorio(leerDatosAlumno(controlesAlumno()), destino_, desde, TX_hnos_en_estab->text());
        else
            agregarAlumnoTransitorio(leerDatosAlumno(controlesAlumno()), nuevo, destino_, desde, TX_hnos_en_estab->text());
    } catch (const InscripcionTransitoriaRepetida& e) {
        // The exception's own text is shown here, whereas adding a new student reports other
        // failures with one fixed sentence.
        mostrarError(QString::fromUtf8(e.what()));
        return false;
    } catch (const std::exception& e) {
        mostrarInformacion(nuevo ? QStringLiteral("No puede agregar el alumno y su inscripción transitoria")
                                 : describirError(e));
        return false;
    }
    if (!hallada) {
        mostrarInformacion(kInscripcionInexistente);
        return false;
    }
    mostrarInformacion(modificar ? kAlumnoModificado : kAlumnoAgregado);
    // The student and his inscription are saved: the file goes on as their modify file, so what
    // is typed next is saved with its "Guardar".
    if (boton != btnGuardarModificarAlumnoInscripcionTransitoria) {
        boton->setEnabled(false);
        boton->setVisible(false);
    }
    btnGuardarModificarAlumnoInscripcionTransitoria->setVisible(true);
    btnGuardarModificarAlumnoInscripcionTransitoria->setEnabled(true);
    // The family half works on this document: it stays as saved.
    CB_TIPODOC->setEnabled(false);
    MSKED_NRO_DOC->setEnabled(false);
    // Runs after a number may have been generated, so the stored pair includes it. This is what
    // enables the family half for a student just added.
    fijarAlumnoGuardado(CB_TIPODOC->currentText(), MSKED_NRO_DOC->text());
    cambios_.recordar(*FRAME_alumno);
    return true;
}

bool F_ALUMNOS_FLIA_TRANSITORIO::guardarAlumno()
{
    // Looks for the button now on offer and derives the two flags from it. isHidden is used
    // because isVisible is also false for a button whose parent is hidden, and the student half is
    // hidden while the family is shown.
    for (QPushButton* boton : {btnGuardarAgregarAlumnoInscripcionTransitoria, btnGuardarAgregarInscripcionTransitoria,
                               btnGuardarModificarAlumnoInscripcionTransitoria})
        if (!boton->isHidden() && boton->isEnabled())
            return guardar(boton, boton == btnGuardarModificarAlumnoInscripcionTransitoria,
                           boton == btnGuardarAgregarAlumnoInscripcionTransitoria);
    // The document has not been accepted yet: nothing can be saved.
    mostrarError(kVerifiqueDocAlumno);
    MSKED_NRO_DOC->setFocus();
    return false;
}

void F_ALUMNOS_FLIA_TRANSITORIO::reject()
{
    // The student half is asked first, and a refusal there keeps the window open without asking
    // about the family. The panel is consulted only while it is shown.
    if (puedeCerrar(cambios_.hayCambios(*FRAME_alumno), [this] { return guardarAlumno(); }) &&
        (FRAME_FAMILIA->isHidden() || FRAME_FAMILIA->puedeCerrar()))
        QDialog::reject();
}
