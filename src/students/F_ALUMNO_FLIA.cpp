/*
 * Drives the student file: one window that adds a student to a section, completes a transitory
 * inscription or modifies an existing one. Each entry method applies the opener's settings, fills
 * the lists, clears the fields, loads the section and whatever is known of the student, and only
 * then records the visible buttons and the field values before showing the window. Those two
 * records matter later: the buttons are restored from the first when the user comes back from
 * another sector, and the second tells whether there are changes to save on closing or starting
 * another student. Documentation is a panel of this window, while tutors and health open windows
 * of their own.
 */
#include "students/F_ALUMNO_FLIA.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/General.h"
#include "core/LimiteColumna.h"
#include "core/Mdb_TolkReportes.h"
#include "core/ModuleMensajes.h"
#include "core/ValidacionesPersona.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "establishment/EstablecimientoGral.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyHooks.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/SqlModels.h"
#include "sections/ControlesSecciones.h"
#include "abridores/AbridoresSesion.h"
#include "abridores/AbridoresAlumnos.h"
#include "students/ControlesAlumno.h"
#include "students/TextosAlumno.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Compared with the text chosen in the nationality list, so it has to match that entry exactly.
const QString kOtraNacionalidad = QStringLiteral("OTRA NACIONALIDAD");
const QString kNoDadoDeAlta = QStringLiteral("El alumno no esta dado de alta");

void mostrar(std::initializer_list<QWidget*> controles, bool visible)
{
    for (QWidget* c : controles)
        c->setVisible(visible);
}

}  // namespace

F_ALUMNO_FLIA::F_ALUMNO_FLIA(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_ALUMNO_FLIA"));
    setWindowTitle(tituloPrograma());

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(construirEncabezado());
    capa->addWidget(construirDatosAlumno(), 1);
    capa->addWidget(construirDocumentacion(), 1);
    capa->addWidget(construirBotones());
    Frame_Documentacion->setVisible(false);
    resize(1000, 720);

    // Hidden until a branch or a mode shows them.
    for (QWidget* w : findChildren<QWidget*>()) {
        // Controls are found by object name, not by pointer. A control renamed where it is built
        // no longer matches and would stay visible, with no error to show it.
        static const QStringList ocultos = {
            "Frame_esp", "FRAME_REPITENTE_PROCEDENCIA", "L_Repitente_proced", "CB_ANIO_PROCEDE", "L_ANIO_PROCEDE",
            "TX_OTRA_NACIONALIDAD", "lbl_cant_hnos", "TX_cant_hnos", "lbl_hnos_en_estab", "TX_hnos_en_estab",
            "lbldistancia_escuela", "TX_distancia_escuela", "L_lengua_hablada", "CB_lengua_hablada",
            "lbl_PersonasHogar", "TX_PersonasHogar", "lbl_HabitacionesHogar", "TX_HabitacionesHogar", "lblLibros",
            "CBLibros", "lbl_AL_Trabaja", "CB_AL_TRABAJA", "lbl_AL_PrimarioCompleto", "CB_AL_PrimarioCompleto",
            "lbl_AL_Sala5", "CB_AL_SALA5", "lbl_AL_ApoyoEscolar", "CB_AL_APOYOESCOLAR"};
        if (ocultos.contains(w->objectName()))
            w->setVisible(false);
    }
    // Enabled by the branch that asks it, or by being shown (prepararVentana).
    CB_lengua_hablada->setEnabled(false);
    // No save button is offered yet; each entry method shows the one that fits its mode.
    mostrar({btnGuardarAgregarAlumnoInscripcion, btnGuardarAgregarInscripcion, btnGuardarAgregarInscripcionTransitoria,
             btnGuardarModificarAlumnoInscripcion},
            false);
    // Option 0, the student data, is left enabled because it is the starting sector and the way
    // back from the others.
    for (int i = 1; i < 4; ++i)
        OPT_SECTOR[i]->setEnabled(false);
    // The sector options only move around the file. If they were compared too, looking at another
    // sector would count as a change to save.
    cambios_.ignorar({OPT_SECTOR[0], OPT_SECTOR[1], OPT_SECTOR[2], OPT_SECTOR[3]});

    conectar();
    ordenarTabulacion();
    pasarConEnter(this);
    limitarCajasAlumno(controlesAlumno());
    limitarAColumnas({{TX_otra_procedencia, "DOCUMENTACION_ALUM", "DESCRIPCIONPROCEDENCIA"},
                      {CB_lengua_hablada, "ALUMNO", "LENGUA_HABLADA"},
                      {TX_MEDICACION, "ALUMNO_ESPECIAL", "MEDICACION"},
                      {TX_LUGAR_INTEGRACION, "ALUMNO_ESPECIAL", "LUGAR_INTEGRACION"}});
}

// Defined here, where EstablecimientoGral is a complete type, so that the object held by escuela_
// can be destroyed.
F_ALUMNO_FLIA::~F_ALUMNO_FLIA() = default;

// ---- Entry methods

void F_ALUMNO_FLIA::prepararVentana(const AjustesVentana& ajustes)
{
    // Goes first because the test below depends on what the settings have shown or hidden. That
    // test uses isHidden because the window is not on screen yet, and until then isVisible is
    // false for every control in it.
    aplicarAjustes(this, ajustes);
    // A question the file shows can be answered.
    if (!CB_lengua_hablada->isHidden())
        CB_lengua_hablada->setEnabled(true);
}

void F_ALUMNO_FLIA::abrirAgregar(qint32 idSeccion, const AjustesVentana& ajustes)
{
    prepararVentana(ajustes);
    inicializarFicha();
    prepararFicha(true);
    intentarPaso([&] { cargarSeccion(idSeccion); });
    intentarPaso([&] { inicializarDiscapacidad(); });
    intentarPaso([&] { cargarCondiciones(); });
    // Taken once the mode's buttons are in their final state: mostrarDatosAlumno later shows only
    // what was visible at this point.
    recordarBotones();
    CB_TIPODOC->setFocus();
    // Recorded last, after all the loading, so that values filled in by the program do not count
    // as the user's changes.
    cambios_.recordar(*this);
    ui::DialogService::instance().runModal(*this);
}

// Variant of adding for a student who already has a transitory inscription: his data are loaded by
// document, and the file is saved through its own button.
void F_ALUMNO_FLIA::abrirAgregarTransitorio(qint32 idSeccion, const QString& tipoDoc, const QString& nroDoc,
                                            const QString& hnos, const QVariant& fechaDesde,
                                            const AjustesVentana& ajustes)
{
    prepararVentana(ajustes);
    inicializarFicha();
    prepararFicha(true);
    intentarPaso([&] { cargarSeccion(idSeccion); });
    intentarPaso([&] { inicializarDiscapacidad(); });
    intentarPaso([&] { cargarCondiciones(); });
    intentarPaso([&] { cargarAlumno(tipoDoc, nroDoc); });
    // Written after cargarAlumno, so the sibling count and the date handed over by the caller are
    // the ones that remain.
    TX_hnos_en_estab->setText(hnos);
    MSKED_F_INSC->setText(formatearFecha(fechaDesde));
    // prepararFicha has just shown the ordinary add button; it gives way to the transitory one, so
    // that a single save is on offer.
    mostrar({btnGuardarAgregarAlumnoInscripcion, btnGuardarAgregarInscripcion}, false);
    btnGuardarAgregarInscripcionTransitoria->setVisible(true);
    btnGuardarAgregarInscripcionTransitoria->setEnabled(true);
    // The document identifies the student already loaded, so it cannot be changed here.
    CB_TIPODOC->setEnabled(false);
    MSKED_NRO_DOC->setEnabled(false);
    recordarBotones();
    TX_APELL_ALUMNO->setFocus();
    cambios_.recordar(*this);
    ui::DialogService::instance().runModal(*this);
}

void F_ALUMNO_FLIA::abrirModificar(qint32 idSeccion, qint32 idInscripcion, const AjustesVentana& ajustes)
{
    prepararVentana(ajustes);
    inicializarFicha();
    prepararFicha(false);
    intentarPaso([&] { cargarSeccion(idSeccion); });
    intentarPaso([&] { inicializarDiscapacidad(); });
    // Runs outside intentarPaso, unlike the steps above: an exception from it leaves the method
    // before runModal, and no window opens without its inscription.
    cargarInscripcion(idInscripcion);
    recordarBotones();
    TX_APELL_ALUMNO->setFocus();
    cambios_.recordar(*this);
    ui::DialogService::instance().runModal(*this);
}

void F_ALUMNO_FLIA::abrirBuscar()
{
    const std::optional<AlumnoElegido> eleccion = abridoresAlumnos().F_BUSCAR_ALUMNOS.abrirModificarAlumno();
    if (!eleccion)
        return;
    // The file is not opened directly: the request goes through the current establishment, like
    // any other modification.
    establecimientoActual().modificarAlumno(eleccion->idSeccion, eleccion->idInscripcion);
}

// ---- Preparing the fields

void F_ALUMNO_FLIA::inicializarFicha()
{
    mostrarDatosEscuela(TX_NOM_ESC, TX_ANIO_LECTIVO);
    {
        // Keeps the list silent while it is refilled; prepararFicha calls CB_TIPODOC_Click itself
        // once the list is complete.
        const QSignalBlocker bloqueo(CB_TIPODOC);
        cargarTiposDocumento(CB_TIPODOC, true);
    }
    intentarPaso([this] { cargarNacionalidades(CB_NACIONALIDAD); });
    CB_ANIO_PROCEDE->setCurrentIndex(0);
    CB_lengua_hablada->clear();
    CB_lengua_hablada->addItem(QStringLiteral("NINGUNA"));
    CB_lengua_hablada->setCurrentIndex(0);
    for (QComboBox* c : {CB_procedencia, cb_LugarNac, CBLibros})
        c->setCurrentIndex(0);
    for (QComboBox* c : {CB_AL_TRABAJA, CB_AL_PrimarioCompleto, CB_AL_SALA5, CB_AL_APOYOESCOLAR})
        cargarSiNo(c);
}

// Leaves the file blank for a new student or ready to receive an existing one. It also runs
// between one student and the next in the same window, so a field added to the file has to be
// cleared here or it carries over.
void F_ALUMNO_FLIA::prepararFicha(bool nuevo)
{
    CB_TIPODOC->setCurrentIndex(0);
    // Called by hand because setCurrentIndex emits no change when the index was already 0, and the
    // number box would keep the rules of the earlier document type.
    CB_TIPODOC_Click();
    for (QLineEdit* c : {MSKED_NRO_DOC, TX_APELL_ALUMNO, TX_NOMBRE_ALUMNO, TX_CALLE_ALUMNO, TX_NRO_CALLE, TX_PISO,
                         TX_TORRE, TX_DPTO, TX_domic_cod_pos1, TX_TELEF_ALUM, TX_localidad_nacim, TX_cant_hnos,
                         TX_hnos_en_estab, TX_nro_legajo, TX_nro_libro_matriz, TX_nro_folio, TX_otra_procedencia,
                         TX_distancia_escuela, TX_PersonasHogar, TX_HabitacionesHogar, TX_procedencia})
        c->clear();
    MSKED_FECHA_NACIMIENTO->clear();
    MSKED_F_INSC->clear();
    cb_sexo->setCurrentIndex(-1);
    cb_EstadoDoc->setCurrentIndex(-1);
    // These lists return to their first entry, or to no selection if they are empty; sex and
    // document state above start unselected instead.
    for (QComboBox* c : {cb_LugarNac, CB_procedencia, CB_procedenciaAmbito, CBLibros, CB_lengua_hablada,
                         CB_AL_TRABAJA, CB_AL_PrimarioCompleto, CB_AL_SALA5, CB_AL_APOYOESCOLAR})
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    intentarPaso([this] {
        const QString localidad = establecimientoActual().localidad();
        // An establishment with no locality recorded gives its paraje instead.
        TX_LOCALIDAD->setText(localidad.isEmpty() ? establecimientoActual().paraje() : localidad);
    });
    DBCCondicion->setCurrentIndex(-1);
    const int argentina = CB_NACIONALIDAD->findText(QStringLiteral("ARGENTINA"));
    // If the list has no such entry, findText gives -1 and no nationality is left selected.
    CB_NACIONALIDAD->setCurrentIndex(argentina);
    TX_OTRA_NACIONALIDAD->setVisible(false);
    claveProcedencia_.clear();
    escuela_.reset();

    FRAME_scrolable->move(0, 0);
    FRAME_fondo_scroll->verticalScrollBar()->setValue(0);

    // One "Guardar" while adding, disabled until the document is accepted; which save it is
    // follows from the document.
    btnGuardarAgregarAlumnoInscripcion->setVisible(nuevo);
    btnGuardarAgregarInscripcion->setVisible(false);
    btnGuardarAgregarAlumnoInscripcion->setEnabled(!nuevo);
    btnGuardarAgregarInscripcion->setEnabled(!nuevo);
    btnGuardarAgregarInscripcionTransitoria->setVisible(false);
    CB_TIPODOC->setEnabled(nuevo);
    // Decided again here because CB_TIPODOC_Click ran above while the list still had the enabled
    // state of the previous mode. A student without a document has no number to type.
    MSKED_NRO_DOC->setEnabled(nuevo && CB_TIPODOC->currentText() != kIndocumentado);
    habilitarSectores(!nuevo);
    btnGuardarModificarAlumnoInscripcion->setVisible(!nuevo);
    if (nuevo) {
        // Forgets the inscription of the student shown before, so that the next one is not taken
        // for it.
        idInscripcion_ = 0;
        inscripcionAbierta_ = false;
        // Once enabled: a file that was modifying a student has its document list disabled.
        CB_TIPODOC->setFocus();
    }
}

void F_ALUMNO_FLIA::habilitarSectores(bool habilitar)
{
    OPT_SECTOR[1]->setEnabled(habilitar);
    OPT_SECTOR[2]->setEnabled(habilitar);
    OPT_SECTOR[3]->setEnabled(habilitar);
}

// The order is a contract: position i here goes with botonesVisibles_[i]. recordarBotones and
// mostrarDatosAlumno both loop over the size of that member, so the two must keep the same length
// and order.
std::array<QPushButton*, 8> F_ALUMNO_FLIA::botonesAccion() const
{
    return {btnGuardarAgregarAlumnoInscripcion,      btnGuardarAgregarInscripcion,
            btnGuardarAgregarInscripcionTransitoria, btnGuardarModificarAlumnoInscripcion,
            BTN_nuevos_alumno,                       BTN_SAE,
            BTN_CONDICION,                           BTN_IMPR_CONST_ALUM_REGUL};
}

void F_ALUMNO_FLIA::recordarBotones()
{
    const auto botones = botonesAccion();
    // isHidden reflects what was asked of each button, so it gives the right answer even though
    // the window has not been shown yet.
    for (std::size_t i = 0; i < botonesVisibles_.size(); ++i)
        botonesVisibles_[i] = !botones[i]->isHidden();
}

// Hides or restores the student-data sector with its buttons. If entry 0 was recorded as visible
// and entry 3 as hidden, false hides both, and true brings back only entry 0.
void F_ALUMNO_FLIA::mostrarDatosAlumno(bool mostrarSector)
{
    FRAME_fondo_scroll->setVisible(mostrarSector);
    FRAME_fondo_scroll->verticalScrollBar()->setValue(0);
    const auto botones = botonesAccion();
    for (std::size_t i = 0; i < botonesVisibles_.size(); ++i)
        botones[i]->setVisible(mostrarSector && botonesVisibles_[i]);
}

QString F_ALUMNO_FLIA::apellidoNombre() const
{
    // Both parts are needed: with either one missing the result is empty, which callers can test.
    if (TX_APELL_ALUMNO->text().isEmpty() || TX_NOMBRE_ALUMNO->text().isEmpty())
        return QString();
    return TX_APELL_ALUMNO->text() + ", " + TX_NOMBRE_ALUMNO->text();
}

void F_ALUMNO_FLIA::OPT_SECTOR_Click(int indice)
{
    const QString nombre = apellidoNombre();
    // An incomplete name does not replace the one already shown in the documentation panel.
    if (!nombre.isEmpty())
        TX_ALUMNO_DOCUMENTACION->setText(nombre);
    const auto volver = [this] {
        Frame_Documentacion->setVisible(false);
        mostrarDatosAlumno(true);
        // Marks the first option again, so that the selected sector agrees with what is on screen.
        OPT_SECTOR[0]->setChecked(true);
        OPT_SECTOR[0]->setFocus();
    };
    const QString tipo = CB_TIPODOC->currentText().trimmed();
    const QString nro = MSKED_NRO_DOC->text().trimmed();
    switch (indice) {
    case 0:
        volver();
        break;
    case 1:
        mostrarDatosAlumno(false);
        Frame_Documentacion->setVisible(true);
        break;
    case 2:
    case 3: {
        // The student-data sector comes back however the other window ends.
        const std::unique_ptr<void, std::function<void(void*)>> alVolver(this, [volver](void*) { volver(); });
        // The unique_ptr above is used only for its deleter, which runs on leaving this block, by
        // break or by exception. It holds this because the deleter is not called for a null
        // pointer; nothing is deleted.
        if (indice == 2)
            abridoresAlumnos().F_TUTORES_ALUM.abrir(tipo, nro, nombre);
        else
            abridoresAlumnos().F_FICHA_SALUD.abrir(tipo, nro, nombre, idInscripcion_);
        break;
    }
    }
}

void F_ALUMNO_FLIA::CB_TIPODOC_Click()
{
    const QString tipo = CB_TIPODOC->currentText();
    // No number is typed for this type, so the save is available at once. The limit also goes up
    // to 50, because setMaxLength cuts text set by the program as well as typed text.
    if (tipo == kIndocumentado) {
        MSKED_NRO_DOC->setEnabled(false);
        MSKED_NRO_DOC->setValidator(nullptr);
        MSKED_NRO_DOC->setMaxLength(50);
        btnGuardarAgregarAlumnoInscripcion->setEnabled(true);
        btnGuardarAgregarInscripcion->setVisible(false);
        return;
    }
    // Follows the type list: when the document is fixed, as when modifying, changing the rules
    // does not open the number box.
    MSKED_NRO_DOC->setEnabled(CB_TIPODOC->isEnabled());
    const bool extranjero = tipo == u"DOC. EXTRANJERO";
    // Up to nine letters or digits in any order, as in "AB1234567".
    static const QRegularExpression kExtranjero(QStringLiteral("[A-Za-z0-9]{0,9}"));
    // Empty, or one letter or digit followed by at most seven digits: "M1234567" and "12345678"
    // fit, "AB12345" does not, because its second character is a letter.
    static const QRegularExpression kOtro(QStringLiteral("([A-Za-z0-9][0-9]{0,7})?"));
    // The box does not take ownership of its validator; naming the box as parent is what gets it
    // destroyed.
    MSKED_NRO_DOC->setValidator(new QRegularExpressionValidator(extranjero ? kExtranjero : kOtro, MSKED_NRO_DOC));
    MSKED_NRO_DOC->setMaxLength(extranjero ? 9 : 8);
}

void F_ALUMNO_FLIA::BTN_nuevos_alumno_Click()
{
    // guardarFicha is handed over so that the question can save first; if the answer is not to
    // leave, the current student stays untouched.
    if (!puedeDejarCambios(cambios_.hayCambios(*this), [this] { return guardarFicha(); },
                           kPreguntaGuardarAntesDeNuevo))
        return;
    prepararFicha(true);
    // The next student starts from the add buttons: closing over him never runs the save of
    // the one before.
    recordarBotones();
    // The blank file becomes the new reference, so closing it at once asks nothing.
    cambios_.recordar(*this);
}

// Escape and the window's close button reach a QDialog through reject as well, so overriding it
// puts the question about unsaved changes on those paths too.
void F_ALUMNO_FLIA::reject()
{
    if (puedeCerrar(cambios_.hayCambios(*this), [this] { return guardarFicha(); }))
        QDialog::reject();
}

void F_ALUMNO_FLIA::CB_NACIONALIDAD_LostFocus()
{
    // While guardando_ is set, focus moving between fields must not raise messages or questions in
    // the middle of the operation.
    if (guardando_)
        return;
    TX_OTRA_NACIONALIDAD->setVisible(CB_NACIONALIDAD->currentText() == kOtraNacionalidad);
    // The exempt document type is recognized by its position in the list, so this test depends on
    // the order in which cargarTiposDocumento fills it.
    if (CB_NACIONALIDAD->currentText() == u"DESCONOCIDA" && CB_TIPODOC->currentIndex() != 3)
        mostrarInformacion(QStringLiteral("Complete la Nacionalidad del alumno, pues si posee documento, se puede "
                                          "completar este dato. "));
}

void F_ALUMNO_FLIA::TX_distancia_escuela_LostFocus()
{
    if (guardando_)
        return;
    // A value with decimals has already been reported by verificarDistancia and gets no second
    // message. Exactly 20 passes without a question and 21 asks; an empty box converts to 0 and
    // passes.
    if (!verificarDistancia() || TX_distancia_escuela->text().toInt() <= 20)
        return;
    if (mostrarPregunta(QStringLiteral("Usted ha ingresado un valor mayor a 20 km.(kilómetros) en 'Distancia desde "
                                       "el domicilio a la escuela'. ¿Es correcto?")) == respuestaNo)
        TX_distancia_escuela->setFocus();
}

// Kilometres are whole: a decimal separator is refused, never dropped (2,5 is not 25).
bool F_ALUMNO_FLIA::verificarDistancia()
{
    const QString texto = TX_distancia_escuela->text().trimmed();
    // A hidden box is accepted whatever it holds, since the user could not go there to correct it.
    if (TX_distancia_escuela->isHidden() || (!texto.contains(u',') && !texto.contains(u'.')))
        return true;
    mostrarError(QStringLiteral("La distancia desde el domicilio a la escuela va en kilómetros enteros, sin "
                                "decimales: corrija %1.")
                     .arg(texto));
    TX_distancia_escuela->setFocus();
    return false;
}

bool F_ALUMNO_FLIA::verificarHermanos()
{
    // An empty count in the school is always accepted, but an empty total counts as 0: 2 of 2
    // passes, while 1 with no total is refused.
    if (TX_hnos_en_estab->text().isEmpty() || TX_hnos_en_estab->text().toInt() <= TX_cant_hnos->text().toInt())
        return true;
    mostrarError(QStringLiteral("La cantidad de hermanos en el establecimiento no puede ser mayor a la cantidad de "
                                "hermanos."));
    TX_hnos_en_estab->setFocus();
    return false;
}

void F_ALUMNO_FLIA::TX_hnos_en_estab_LostFocus()
{
    if (guardando_)
        return;
    // The result is not needed here: the message and the return of the focus are enough when
    // leaving the box.
    verificarHermanos();
}

void F_ALUMNO_FLIA::DBCDiscapacidad_Click()
{
    // Emptied before anything else, so that conditions of the previous disability never remain,
    // even when no code is selected.
    DBCondicionDiscapacidad->clear();
    const QVariant codigo = ui::comboBoundValue(DBCDiscapacidad);
    if (!codigo.isValid())
        return;
    ui::bindComboBox(DBCondicionDiscapacidad, baseDatos(), QStringLiteral("SELECT * FROM ee_CONDICION WHERE CODDISC = ?"),
                     {codigo}, QStringLiteral("CONDICION"), QStringLiteral("CODCOND"));
    // A disability without conditions leaves the list disabled.
    DBCondicionDiscapacidad->setEnabled(DBCondicionDiscapacidad->count() > 0);
}

void F_ALUMNO_FLIA::buscarEscuela(bool integradora)
{
    const QString elegida = abridoresSesion().frm_buscar.abrir();
    // An empty key means that no school was chosen; the boxes and keys keep what they had.
    if (elegida.isEmpty())
        return;
    escuela_ = std::make_unique<EstablecimientoGral>();
    // The key has to be set before the name and district are asked for, since it tells the new
    // object which school it is.
    escuela_->Clave(elegida);
    const QString texto = escuela_->Nombre() + " - " + escuela_->distrito();
    // Each button fills its own box: the school of origin and the integrating school differ.
    if (integradora) {
        TX_ESC_INTEGRA->setText(texto);
        claveIntegradora_ = elegida;
    } else {
        TX_procedencia->setText(texto);
        claveProcedencia_ = elegida;
    }
}

void F_ALUMNO_FLIA::BTN_SAE_Click()
{
    // The other window works on an inscription number, so a student not yet saved gets a message
    // instead.
    if (!inscripcionCargada())
        return mostrarInformacion(kNoDadoDeAlta);
    abridoresAlumnos().F_ALUMNO_SAE.abrir(idInscripcion_);
}

void F_ALUMNO_FLIA::BTN_CONDICION_Click()
{
    if (!inscripcionCargada())
        return mostrarInformacion(kNoDadoDeAlta);
    // Level and year of study come from the section loaded on opening, not from fields of the
    // file.
    abridoresAlumnos().F_ESTADOS_INSCR.abrir(idInscripcion_, seccion_.nivel, seccion_.anioEstudio,
                                             TX_APELL_ALUMNO->text() + ", " + TX_NOMBRE_ALUMNO->text());
}

void F_ALUMNO_FLIA::BTN_IMPR_CONST_ALUM_REGUL_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BTN_IMPR_CONST_ALUM_REGUL->setEnabled(false);
    // Override cursors are stacked, so each one set needs exactly one restore. Both ways out
    // therefore enable the button and restore the cursor, and the exception goes on to the caller
    // to be reported.
    try {
        Establecimiento& e = establecimientoActual();
        emitirFichaInscripcion(idInscripcion_, e.alumnoSalud(), e.alumnoSae());
    } catch (...) {
        BTN_IMPR_CONST_ALUM_REGUL->setEnabled(true);
        QApplication::restoreOverrideCursor();
        throw;
    }
    BTN_IMPR_CONST_ALUM_REGUL->setEnabled(true);
    QApplication::restoreOverrideCursor();
}
