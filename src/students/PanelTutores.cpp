/*
 * Edits the guardians of one student: the panel lists those already linked, shows one in a form,
 * and adds, assigns, modifies or unlinks them in the database. asignarAlumno sets the student and
 * loads the list, and the current mode then decides which save button is on offer and whether the
 * document can be typed. Leaving the document number, picking from the list and searching are what
 * move the form between modes. The recorded key tipoTutor_/nroTutor_ says which stored guardian is
 * on screen and is empty for a new one. Every save validates, writes in one transaction, then
 * refreshes the list and takes a new snapshot for detecting unsaved changes.
 */
#include "students/PanelTutores.h"

#include "abridores/AbridoresAlumnos.h"
#include "core/AccionesVentana.h"
#include "core/General.h"
#include "core/LimiteColumna.h"
#include "core/ModuleMensajes.h"
#include "core/ValidacionesPersona.h"
#include "data/Mdb.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/db/Value.h"
#include "platform/ui/SqlModels.h"
#include "students/CajaDocumento.h"
#include "students/ControlesAlumno.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Looked up by text in CB_NACIONALIDAD and compared with its current text, so it has to match that
// combo's entry exactly.
const QString kOtraNacionalidad = QStringLiteral("OTRA NACIONALIDAD");
const QString kParentescoOcupado = QStringLiteral("El alumno ya tiene asignado un tutor con este parentesco");
// The refusal message in validarTutor spells out the 4 as text, so a change here needs one there
// too.
constexpr int kMaximoTutores = 4;

// The rows of a query, each as its fields by upper-cased name.
QList<QVariantMap> filas(const ConsultaSql& consulta)
{
    // The rows are copied out in full, so callers can keep them and run other queries after the
    // recordset is gone.
    QList<QVariantMap> resultado;
    db::Recordset rs = baseDatos().openRecordset(consulta.sql, consulta.params);
    for (; !rs.eof(); rs.moveNext()) {
        QVariantMap fila;
        // Names are upper-cased because QVariantMap keys are case-sensitive: look-ups such as
        // "MOSTRAR" or "ID_PARENTESCO" then work however the query spells its columns.
        for (int i = 0; i < rs.fieldCount(); ++i)
            fila.insert(rs.fieldName(i).toUpper(), rs.value(i));
        resultado << fila;
    }
    return resultado;
}

QString texto(const QVariantMap& fila, const char* campo)
{
    return db::toText(fila.value(QString::fromLatin1(campo)));
}

// Precondition: columnaTutor must give the name in upper case, since that is how filas stores its
// keys.
QString texto(const QVariantMap& fila, CampoTutor campo)
{
    return db::toText(fila.value(columnaTutor(campo)));
}

// The sex the document rules take from a kinship: 1 is a male one, 2 a female one.
QString sexoDeParentesco(short parentesco)
{
    // Any other kinship, 3 for instance, gives an empty string, and validarTutor then skips the
    // two document checks that depend on the sex.
    return parentesco == 1 ? QStringLiteral("M") : parentesco == 2 ? QStringLiteral("F") : QString();
}

// Calls `alEntrar` each time the control receives the focus.
class AlRecibirFoco : public QObject {
public:
    // The watched control is also the parent, so it deletes the filter with itself and no one has
    // to keep the pointer.
    AlRecibirFoco(QWidget* control, std::function<void()> alEntrar) : QObject(control), alEntrar_(std::move(alEntrar))
    {
        control->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            alEntrar_();
        // False lets the event go on to the control; true would swallow it and the box would not
        // take the focus properly.
        return false;
    }

private:
    std::function<void()> alEntrar_;
};

}  // namespace

// The order matters: the widgets must exist before they are connected and limited, and the form is
// reset last so that the snapshot of unsaved changes starts from the finished blank state.
PanelTutores::PanelTutores(UsoPanelTutores uso, QWidget* parent) : QWidget(parent), uso_(uso)
{
    setObjectName(uso == UsoPanelTutores::FichaAlumno ? QStringLiteral("PanelTutores")
                                                      : QStringLiteral("FRAME_FAMILIA"));
    construir();
    conectar();
    for (const auto& [caja, campo] : cajasTutor())
        limitarAColumna(caja, QStringLiteral("TUTOR"), columnaTutor(campo));
    // Done apart from the loop because this box shares the nationality column with CB_NACIONALIDAD
    // and is therefore not in cajasTutor.
    limitarAColumna(TX_OTRA_NACIONALIDAD_TUTOR, QStringLiteral("TUTOR"), columnaTutor(CampoTutor::Nacionalidad));
    prepararNuevoFamiliar(true);
}

void PanelTutores::conectar()
{
    // Runs the handler inside ejecutarAccion, as the other handlers here that touch the database
    // do, instead of calling the method straight from the signal.
    const auto accion = [this](QPushButton* boton, void (PanelTutores::*metodo)()) {
        connect(boton, &QPushButton::clicked, this,
                [this, metodo] { ejecutarAccion([this, metodo] { (this->*metodo)(); }); });
    };
    accion(BTN_buscar_familiar, &PanelTutores::BTN_buscar_familiar_Click);
    connect(BTN_nuevo_tutor, &QPushButton::clicked, this, [this] {
        if (puedeDejarCambios(cambios_.hayCambios(*this), [this] { return guardar(); },
                              QStringLiteral("¿Desea guardar los cambios antes de cargar un nuevo familiar/tutor?")))
            prepararNuevoFamiliar(true);
    });
    accion(BTN_quitar_familiar, &PanelTutores::BTN_quitar_familiar_Click);
    accion(btnGuardarAgregarTutorParentesco, &PanelTutores::btnGuardarAgregarTutorParentesco_Click);
    accion(btnGuardarAgregarParentesco, &PanelTutores::btnGuardarAgregarParentesco_Click);
    accion(btnGuardarModificarTutorParentesco, &PanelTutores::btnGuardarModificarTutorParentesco_Click);

    connect(CB_TIPO_DOC_TUTOR, &QComboBox::currentIndexChanged, this, [this] { CB_TIPO_DOC_TUTOR_Click(); });
    connect(MSKED_NRO_DOC_TUTOR, &QLineEdit::editingFinished, this,
            [this] { ejecutarAccion([this] { MSKED_NRO_DOC_TUTOR_LostFocus(); }); });
    new AlRecibirFoco(TX_Apellidos_Tutor, [this] { TX_Apellidos_Tutor_GotFocus(); });
    // Only the user's choice: a loaded tutor shows his answer without its effect.
    connect(OPT_vive_con_alu_no, &QRadioButton::clicked, this, [this] { OPT_vive_con_alu_no_Click(); });
    connect(DBCNivelInstruccion, &QComboBox::currentIndexChanged, this, [this] { DBCNivelInstruccion_Change(); });
    connect(CB_NACIONALIDAD, &QComboBox::currentIndexChanged, this, [this] { CB_NACIONALIDAD_LostFocus(); });
    // Both signals are needed: currentRowChanged covers the keyboard, itemClicked a click on the
    // row that is already current. A click on another row raises both, and the second finds that
    // guardian already on screen in Modificar mode and does nothing.
    connect(DBLTutores, &QListWidget::itemClicked, this, [this] { ejecutarAccion([this] { DBLTutores_Click(); }); });
    connect(DBLTutores, &QListWidget::currentRowChanged, this, [this](int fila) {
        if (fila >= 0)
            ejecutarAccion([this] { DBLTutores_Click(); });
    });
}

QWidget* PanelTutores::primerControl() const
{
    // With the document type closed, the kinship is the first thing the user can still change.
    return CB_TIPO_DOC_TUTOR->isEnabled() ? static_cast<QWidget*>(CB_TIPO_DOC_TUTOR) : DBCParentesco;
}

void PanelTutores::asignarAlumno(const QString& tipoDoc, const QString& nroDoc, const QString& textoAlumno)
{
    tipoAlu_ = tipoDoc;
    nroAlu_ = nroDoc.trimmed();
    TX_ALUMNO_FLIAR->setText(textoAlumno);
    refrescarTutoresAlumno();
}

// Row i of the list is entry i of tutores_, and the click handlers rely on that, so both are
// rebuilt together. Signals are blocked so that refilling does not load a guardian into the form;
// no row stays selected.
void PanelTutores::refrescarTutoresAlumno()
{
    tutores_ = filas(sqlTutoresAlumno(tipoAlu_, nroAlu_));
    const QSignalBlocker silencio(DBLTutores);
    DBLTutores->clear();
    for (const QVariantMap& fila : tutores_)
        DBLTutores->addItem(texto(fila, "MOSTRAR"));
    DBLTutores->setCurrentRow(-1);
}

// ---- Modes and fields

void PanelTutores::entrarEnModo(Modo modo)
{
    // Callers set tipoTutor_ and nroTutor_ before coming here, because the state of the modify
    // button is worked out from them.
    modo_ = modo;
    // One save button at a time: the one of the mode, enabled once there is something to save.
    btnGuardarAgregarTutorParentesco->setVisible(modo == Modo::NuevoEsperando || modo == Modo::NuevoListo);
    btnGuardarAgregarTutorParentesco->setEnabled(modo == Modo::NuevoListo);
    btnGuardarAgregarParentesco->setVisible(modo == Modo::Asignar);
    btnGuardarAgregarParentesco->setEnabled(true);
    btnGuardarModificarTutorParentesco->setVisible(modo == Modo::Modificar);
    // Modificar with an empty key means no guardian has been chosen yet, so there is nothing to
    // update.
    btnGuardarModificarTutorParentesco->setEnabled(!tipoTutor_.isEmpty());
    // A recorded tutor's document is changed only through the document change; a new tutor
    // ready to save keeps the document boxes as they were.
    if (modo == Modo::NuevoListo)
        return;
    const bool documentoLibre = modo == Modo::NuevoEsperando;
    CB_TIPO_DOC_TUTOR->setEnabled(documentoLibre);
    MSKED_NRO_DOC_TUTOR->setEnabled(documentoLibre && CB_TIPO_DOC_TUTOR->currentText() != kIndocumentado);
}

// The key is cleared first, then the mode is set, then the fields: limpiarFamiliar reads from the
// type combo whether the mode left the document open. With `nuevo` false the panel waits in
// Modificar with its save button disabled.
void PanelTutores::prepararNuevoFamiliar(bool nuevo)
{
    tipoTutor_.clear();
    nroTutor_.clear();
    entrarEnModo(nuevo ? Modo::NuevoEsperando : Modo::Modificar);
    limpiarFamiliar();
    // The row-change handler ignores -1, so dropping the selection loads nothing.
    DBLTutores->setCurrentRow(-1);
    recordar();
}

void PanelTutores::limpiarFamiliar()
{
    {
        // The signal is silenced and its work done by the two statements after this block, which
        // also run when the index was 0 already and no signal would have come.
        const QSignalBlocker silencio(CB_TIPO_DOC_TUTOR);
        CB_TIPO_DOC_TUTOR->setCurrentIndex(0);
    }
    ajustarCajaDocumento(MSKED_NRO_DOC_TUTOR, CB_TIPO_DOC_TUTOR->currentText());
    MSKED_NRO_DOC_TUTOR->setEnabled(CB_TIPO_DOC_TUTOR->isEnabled());
    for (const auto& [caja, campo] : cajasTutor())
        caja->clear();
    OPT_vive_con_alu_si->setChecked(true);
    ui::setComboBoundValue(DBCParentesco, 1);
    CB_NACIONALIDAD->setCurrentIndex(CB_NACIONALIDAD->findText(QStringLiteral("ARGENTINA")));
    // Called by hand because currentIndexChanged is not emitted when the index stays the same; the
    // extra box must be hidden in that case too. The same goes for the education level below.
    CB_NACIONALIDAD_LostFocus();
    TX_OTRA_NACIONALIDAD_TUTOR->clear();
    // The temporary-inscription file starts a new tutor at the first education level.
    if (uso_ == UsoPanelTutores::InscripcionTransitoria)
        ui::setComboBoundValue(DBCNivelInstruccion, 1);
    else
        DBCNivelInstruccion->setCurrentIndex(-1);
    DBCNivelInstruccion_Change();
    DBCCategoria->setCurrentIndex(-1);
    OPT_jefeHogar_no->setChecked(true);
    cb_EstadoDoc->setCurrentIndex(-1);
    // Reopens what OPT_vive_con_alu_no_Click may have closed for the previous guardian.
    cb_EstadoDoc->setEnabled(true);
    primerControl()->setFocus();
}

// One table serves three uses: limiting the length to the column, clearing and filling. A box
// added here gets all three, but datosTutor reads the boxes one by one and must be extended
// separately.
QList<std::pair<QLineEdit*, CampoTutor>> PanelTutores::cajasTutor() const
{
    return {
        {MSKED_NRO_DOC_TUTOR, CampoTutor::NroDoc},     {TX_Apellidos_Tutor, CampoTutor::Apellido},
        {TX_Nombres_Tutor, CampoTutor::Nombre},         {TX_profesion, CampoTutor::Ocupacion},
        {TX_domic_calle_tutor, CampoTutor::DomiCalle},  {TX_domic_nro_tutor, CampoTutor::DomiNro},
        {TX_domic_piso_tutor, CampoTutor::DomiPiso},    {TX_domic_torre_tutor, CampoTutor::DomiTorre},
        {TX_domic_dpto_tutor, CampoTutor::DomiDpto},    {TX_domic_telef_tutor, CampoTutor::Telefono},
        {TX_domic_cod_pos_tutor, CampoTutor::CodPostal}, {TX_domic_localidad_tutor, CampoTutor::Localidad},
        {TX_hasta_anio, CampoTutor::HastaAnio},
    };
}

// Fills the fields from a tutor's row; a value that cannot be shown is passed over.
void PanelTutores::mostrarTutor(const QVariantMap& fila)
{
    intentarPaso([&] {
        const QSignalBlocker silencio(CB_TIPO_DOC_TUTOR);
        CB_TIPO_DOC_TUTOR->setCurrentIndex(buscarEnLista(CB_TIPO_DOC_TUTOR, texto(fila, CampoTutor::TipoDoc)));
        ajustarCajaDocumento(MSKED_NRO_DOC_TUTOR, CB_TIPO_DOC_TUTOR->currentText());
    });
    // Filled after the number box has been adjusted to the document type, so the number goes into
    // a box already set up for it.
    for (const auto& [caja, campo] : cajasTutor())
        caja->setText(texto(fila, campo));
    // A level that is not in the combo clears it; otherwise the previous guardian's level would
    // stay on screen and be saved with this one.
    if (!ui::setComboBoundValue(DBCNivelInstruccion, fila.value(columnaTutor(CampoTutor::IdNivelInstruc))))
        DBCNivelInstruccion->setCurrentIndex(-1);
    DBCNivelInstruccion_Change();
    if (!ui::setComboBoundValue(DBCCategoria, fila.value(columnaTutor(CampoTutor::IdCategoriaOcupacion))))
        DBCCategoria->setCurrentIndex(-1);
    // The ids are taken to run from 1 in the order of the combo: id 3 selects index 2. A null
    // reads as 0 and, like an id above the count, leaves nothing selected.
    const int estado = fila.value(columnaTutor(CampoTutor::IdEstadoDoc)).toInt();
    cb_EstadoDoc->setCurrentIndex(estado >= 1 && estado <= cb_EstadoDoc->count() ? estado - 1 : -1);
    const QString nacionalidad = texto(fila, CampoTutor::Nacionalidad);
    const int posicion = buscarEnLista(CB_NACIONALIDAD, nacionalidad);
    if (posicion >= 0) {
        CB_NACIONALIDAD->setCurrentIndex(posicion);
    } else if (!nacionalidad.isEmpty()) {
        // A nationality outside the list is shown as the "other" entry with its text in the extra
        // box, the same split that datosTutor puts together again when saving.
        CB_NACIONALIDAD->setCurrentIndex(CB_NACIONALIDAD->findText(kOtraNacionalidad));
        TX_OTRA_NACIONALIDAD_TUTOR->setText(nacionalidad);
    }
    CB_NACIONALIDAD_LostFocus();
    (fila.value(columnaTutor(CampoTutor::ViveCon)).toBool() ? OPT_vive_con_alu_si : OPT_vive_con_alu_no)->setChecked(true);
    (fila.value(columnaTutor(CampoTutor::EsJefeHogar)).toBool() ? OPT_jefeHogar_si : OPT_jefeHogar_no)->setChecked(true);
    // Taken from the row and not from the boxes: these are the values the later updates and link
    // look-ups use as the key.
    tipoTutor_ = texto(fila, CampoTutor::TipoDoc);
    nroTutor_ = texto(fila, CampoTutor::NroDoc);
}

// Brings in a recorded guardian to be linked to this student. Unless the query finds exactly one,
// the form is left as it was. The kinship belongs to the link and not to the guardian, so it is
// not loaded, and the focus goes there for the user to choose it.
void PanelTutores::cargarFamiliar(const QString& tipoDoc, const QString& nroDoc)
{
    const QList<QVariantMap> tutor = filas(sqlTutor(tipoDoc, nroDoc));
    if (tutor.size() != 1)
        return;
    mostrarTutor(tutor.first());
    entrarEnModo(Modo::Asignar);
    recordar();
    DBCParentesco->setFocus();
}

// ---- Handlers

void PanelTutores::CB_TIPO_DOC_TUTOR_Click()
{
    ajustarCajaDocumento(MSKED_NRO_DOC_TUTOR, CB_TIPO_DOC_TUTOR->currentText());
    // The type combo's own state is part of the condition so that the number does not open while
    // the mode keeps the document closed.
    MSKED_NRO_DOC_TUTOR->setEnabled(CB_TIPO_DOC_TUTOR->isEnabled() &&
                                    CB_TIPO_DOC_TUTOR->currentText() != kIndocumentado);
}

// Decides what a typed document means. Unknown in the database: a new guardian, ready to save.
// Known and already linked to this student: refused. Known but not linked: offered for assignment,
// which switches to Asignar. After a refusal or a "no" the number is cleared and asked for again.
void PanelTutores::MSKED_NRO_DOC_TUTOR_LostFocus()
{
    const QString tipo = CB_TIPO_DOC_TUTOR->currentText();
    const QString numero = MSKED_NRO_DOC_TUTOR->text().trimmed();
    if (tipo.isEmpty() || numero.isEmpty() || !MSKED_NRO_DOC_TUTOR->isEnabled())
        return;
    if (!existeTutor(tipo, numero)) {
        entrarEnModo(Modo::NuevoListo);
        return;
    }
    if (existeTutorAlumno(tipo, numero, tipoAlu_, nroAlu_)) {
        mostrarError(QStringLiteral("Ya existe este familiar/tutor para este alumno"));
    } else if (mostrarPregunta(QStringLiteral("Ya existe un familiar/tutor con el tipo y número de documento.") +
                               QChar(13) + QStringLiteral("¿Quiere asignarlo a este alumno?")) == respuestaSi) {
        cargarFamiliar(tipo, numero);
        return;
    }
    MSKED_NRO_DOC_TUTOR->clear();
    MSKED_NRO_DOC_TUTOR->setFocus();
}

// An undocumented tutor has no number to leave: reaching his surname is what readies the save.
void PanelTutores::TX_Apellidos_Tutor_GotFocus()
{
    if (modo_ == Modo::NuevoEsperando && CB_TIPO_DOC_TUTOR->currentText() == kIndocumentado)
        entrarEnModo(Modo::NuevoListo);
}

void PanelTutores::OPT_vive_con_alu_no_Click()
{
    // The document of a recorded tutor stays his; only a new one becomes undocumented.
    if (modo_ != Modo::NuevoEsperando && modo_ != Modo::NuevoListo)
        return;
    // Changing the index runs CB_TIPO_DOC_TUTOR_Click, which adjusts the number box; the boxes are
    // closed after it.
    CB_TIPO_DOC_TUTOR->setCurrentIndex(CB_TIPO_DOC_TUTOR->findText(kIndocumentado));
    CB_TIPO_DOC_TUTOR->setEnabled(false);
    MSKED_NRO_DOC_TUTOR->setEnabled(false);
    cb_EstadoDoc->setEnabled(false);
    // Moves a waiting form to NuevoListo, since there is no number to leave. That mode does not
    // touch the document boxes, so they stay closed as set above.
    TX_Apellidos_Tutor_GotFocus();
}

// An incomplete level (an even id) asks up to which year or grade.
void PanelTutores::DBCNivelInstruccion_Change()
{
    const QVariant nivel = ui::comboBoundValue(DBCNivelInstruccion);
    // Level 4 shows the year box and level 3 hides it. The test for empty text is needed because
    // no choice converts to 0, which is even and would pass for an incomplete level.
    const bool incompleto = !db::toText(nivel).isEmpty() && nivel.toInt() % 2 == 0;
    L_hasta_anio->setVisible(incompleto);
    TX_hasta_anio->setVisible(incompleto);
}

void PanelTutores::CB_NACIONALIDAD_LostFocus()
{
    // This visibility also decides the data: validarTutor and datosTutor take the nationality from
    // the extra box when it is visible and from the combo otherwise.
    TX_OTRA_NACIONALIDAD_TUTOR->setVisible(CB_NACIONALIDAD->currentText() == kOtraNacionalidad);
}

// The -1 for a guardian who is not listed can go straight to setCurrentRow, where it means no
// selection.
int PanelTutores::filaDeTutor(const QString& tipo, const QString& numero) const
{
    for (int i = 0; i < tutores_.size(); ++i)
        if (texto(tutores_.at(i), CampoTutor::TipoDoc) == tipo && texto(tutores_.at(i), CampoTutor::NroDoc) == numero)
            return i;
    return -1;
}

void PanelTutores::DBLTutores_Click()
{
    const int fila = DBLTutores->currentRow();
    if (eligiendo_ || fila < 0 || fila >= tutores_.size())
        return;
    const QString tipo = texto(tutores_.at(fila), CampoTutor::TipoDoc);
    const QString numero = texto(tutores_.at(fila), CampoTutor::NroDoc);
    // The tutor on screen chosen again keeps what was typed.
    if (modo_ == Modo::Modificar && tipo == tipoTutor_ && numero == nroTutor_)
        return;
    // Keeps the handler from starting again for another list signal while the question, or the
    // save it may lead to, is still under way.
    eligiendo_ = true;
    const bool seguir =
        puedeDejarCambios(cambios_.hayCambios(*this), [this] { return guardar(); },
                          QStringLiteral("¿Desea guardar los cambios antes de elegir otro familiar/tutor?"));
    eligiendo_ = false;
    // A save refills the list: the rows are found again by document.
    const QSignalBlocker silencio(DBLTutores);
    // The user stays with the form as it is, so the selection goes back to the guardian shown
    // there, or to none when a new one is being typed.
    if (!seguir) {
        DBLTutores->setCurrentRow(filaDeTutor(tipoTutor_, nroTutor_));
        return;
    }
    const int elegida = filaDeTutor(tipo, numero);
    DBLTutores->setCurrentRow(elegida);
    if (elegida < 0)
        return;
    const QVariantMap& tutor = tutores_.at(elegida);
    mostrarTutor(tutor);
    // mostrarTutor leaves the kinship alone, so it is set here from the list's row, which carries
    // the one recorded for this student.
    ui::setComboBoundValue(DBCParentesco, tutor.value("ID_PARENTESCO"));
    entrarEnModo(Modo::Modificar);
    recordar();
}

void PanelTutores::BTN_buscar_familiar_Click()
{
    // Closing the search without a choice changes nothing. A guardian already linked to this
    // student can be picked here; btnGuardarAgregarParentesco_Click refuses him when saving.
    if (const auto tutor = abridoresAlumnos().F_VER_LISTA_FLIARES.abrir())
        cargarFamiliar(tutor->tipoDoc, tutor->nroDoc);
}

void PanelTutores::BTN_quitar_familiar_Click()
{
    // Acts on the row selected in the list, not on what the form shows.
    const int fila = DBLTutores->currentRow();
    if (fila < 0 || fila >= tutores_.size()) {
        mostrarError(QStringLiteral("No hay un familiar/tutor para quitar"));
        return;
    }
    const QString segundaLinea =
        uso_ == UsoPanelTutores::FichaAlumno
            ? QStringLiteral("(*) Si el tutor está asignado sólo a ese alumno, se le preguntará si desea eliminar sus "
                             "datos personales")
            : QStringLiteral("(*) Si el tutor está asignado sólo a este alumno, se le preguntará si desea eliminar sus "
                             "datos personales");
    const QString blanco = QStringLiteral("\r\n\r\n");
    const QString pregunta =
        QStringLiteral("Usted va a eliminar un tutor relacionado al alumno actual, por ello debe tener en cuenta los "
                       "siguientes aspectos : ") +
        blanco + segundaLinea + blanco +
        QStringLiteral("(*) Si el tutor está relacionado a otros alumnos, sólo será desvinculado del alumno actual") +
        blanco + QStringLiteral("¿Desea continuar? ");
    if (mostrarPregunta(pregunta) != respuestaSi)
        return;
    const QString tipo = texto(tutores_.at(fila), CampoTutor::TipoDoc);
    const QString numero = texto(tutores_.at(fila), CampoTutor::NroDoc);
    // The list may be older than the database, so the link is checked again before the user is
    // asked anything more.
    if (!existeTutorAlumno(tipo, numero, tipoAlu_, nroAlu_)) {
        mostrarError(QStringLiteral("El tutor no esta asignado al alumno"));
        return;
    }
    // Every question comes before the writes: no modal box while the transaction holds the file.
    bool borrarTutor = false;
    // With two or more students the guardian's own data is kept without asking, because the others
    // still need it.
    if (contarAlumnosTutor(tipo, numero) == 1)
        borrarTutor = mostrarPregunta(QStringLiteral(
                          "El tutor está asignado sólo a este alumno.\r¿Desea eliminar sus datos personales o "
                          "prefiere conservarlos para luego asignarlo a otro alumno?")) == respuestaSi;
    // The link and the tutor's row go in one transaction of their own.
    if (!quitarTutorAlumno(tipo, numero, tipoAlu_, nroAlu_.trimmed(), borrarTutor)) {
        mostrarError(QStringLiteral("El tutor no esta asignado al alumno"));
        return;
    }
    mostrarInformacion(QStringLiteral("Tutor quitado con éxito"));
    refrescarTutoresAlumno();
    prepararNuevoFamiliar(true);
}

// ---- Saving

short PanelTutores::parentesco() const
{
    return static_cast<short>(ui::comboBoundValue(DBCParentesco).toInt());
}

// Stops at the first check that fails, which tells the user, and returns false. `modificando` is
// false for assigning as well as for adding, because both create a link: they count towards the
// maximum and need a kinship nobody holds yet.
bool PanelTutores::validarTutor(bool modificando)
{
    const QHash<CampoPersona, QWidget*> campos{
        {CampoPersona::TipoDoc, CB_TIPO_DOC_TUTOR},  {CampoPersona::NroDoc, MSKED_NRO_DOC_TUTOR},
        {CampoPersona::Apellido, TX_Apellidos_Tutor}, {CampoPersona::Nombre, TX_Nombres_Tutor},
        {CampoPersona::Parentesco, DBCParentesco},    {CampoPersona::Nacionalidad, CB_NACIONALIDAD},
        {CampoPersona::OtraNacionalidad, TX_OTRA_NACIONALIDAD_TUTOR},
    };
    // Counts the rows last read: with 3 linked a fourth is accepted, with 4 it is refused.
    if (!modificando && tutores_.size() >= kMaximoTutores) {
        mostrarError(QStringLiteral("El alumno ya tiene 4 familiares/tutores asignados"));
        return false;
    }
    const QString tipo = CB_TIPO_DOC_TUTOR->currentText();
    const QString numero = MSKED_NRO_DOC_TUTOR->text().trimmed();
    const std::optional<QString> otra = TX_OTRA_NACIONALIDAD_TUTOR->isVisible()
                                            ? std::optional<QString>(TX_OTRA_NACIONALIDAD_TUTOR->text())
                                            : std::nullopt;
    if (!aplicarControl(validarDatosTutor(tipo, numero, ui::comboBoundValue(DBCParentesco),
                                          TX_Apellidos_Tutor->text(), TX_Nombres_Tutor->text(),
                                          CB_NACIONALIDAD->currentText(), otra),
                        campos))
        return false;
    const short k = parentesco();
    // When modifying, the guardian's own link is left out by his recorded key; otherwise saving
    // without changing the kinship would collide with itself.
    const bool ocupado = modificando ? existeOtroTutorParentesco(tipoAlu_, nroAlu_, tipoTutor_, nroTutor_, k)
                                     : existeParentescoAlumno(tipoAlu_, nroAlu_, k);
    if (ocupado) {
        mostrarError(kParentescoOcupado);
        DBCParentesco->setFocus();
        return false;
    }
    const QString sexo = sexoDeParentesco(k);
    if (!sexo.isEmpty() && (!aplicarControl(validarDni(tipo, numero, sexo), campos) ||
                            !aplicarControl(validarLibreta(tipo, numero, sexo), campos)))
        return false;
    return aplicarControl(validarDocumentoNacionalidad(tipo, numero, CB_NACIONALIDAD->currentText()), campos);
}

// Gathers the form as it stands, document included. The saves for a recorded guardian replace that
// document with the stored key before writing.
DatosTutor PanelTutores::datosTutor() const
{
    DatosTutor t;
    t.tipoDoc = CB_TIPO_DOC_TUTOR->currentText();
    t.nroDoc = MSKED_NRO_DOC_TUTOR->text().trimmed();
    t.idEstadoDoc = static_cast<short>(cb_EstadoDoc->currentIndex() >= 0 ? cb_EstadoDoc->currentData().toInt() : 0);
    t.apellido = TX_Apellidos_Tutor->text();
    t.nombre = TX_Nombres_Tutor->text();
    t.nacionalidad = TX_OTRA_NACIONALIDAD_TUTOR->isVisible() ? TX_OTRA_NACIONALIDAD_TUTOR->text()
                                                             : CB_NACIONALIDAD->currentText();
    t.calle = TX_domic_calle_tutor->text();
    t.numero = TX_domic_nro_tutor->text();
    t.piso = TX_domic_piso_tutor->text();
    t.torre = TX_domic_torre_tutor->text();
    t.dpto = TX_domic_dpto_tutor->text();
    t.telefono = TX_domic_telef_tutor->text();
    t.codigoPostal = TX_domic_cod_pos_tutor->text();
    t.localidad = TX_domic_localidad_tutor->text();
    t.ocupacion = TX_profesion->text();
    t.nivelInstruccion = db::toText(ui::comboBoundValue(DBCNivelInstruccion));
    // A hidden year is sent empty, so one typed for an incomplete level is not saved after the
    // level changes to a complete one.
    t.hastaAnio = TX_hasta_anio->isVisible() ? TX_hasta_anio->text() : QString();
    t.viveCon = OPT_vive_con_alu_si->isChecked();
    t.esJefeHogar = OPT_jefeHogar_si->isChecked();
    t.idCategoriaOcupacion = db::toText(ui::comboBoundValue(DBCCategoria));
    return t;
}

// Called after the commit. The button is disabled so that the same data is not sent twice, and the
// new snapshot makes the saved state count as unchanged.
void PanelTutores::terminarGuardado(QPushButton* boton, const QString& mensaje)
{
    mostrarInformacion(mensaje);
    boton->setEnabled(false);
    refrescarTutoresAlumno();
    escribio_ = true;
    recordar();
}

void PanelTutores::recordar()
{
    cambios_.recordar(*this);
}

// Saves through whichever button the mode offers, so the validation and writes are those of a real
// click. click() runs the handler before returning; escribio_ is reset first and turns true just
// in terminarGuardado, so a failed check gives false and the caller knows nothing was saved.
bool PanelTutores::guardar()
{
    // A document typed and not yet left is checked as leaving it does.
    if (modo_ == Modo::NuevoEsperando)
        MSKED_NRO_DOC_TUTOR_LostFocus();
    for (QPushButton* boton : {btnGuardarAgregarTutorParentesco, btnGuardarAgregarParentesco,
                               btnGuardarModificarTutorParentesco})
        if (!boton->isHidden() && boton->isEnabled()) {
            escribio_ = false;
            boton->click();
            return escribio_;
        }
    // No save is offered yet: the checks say what is missing.
    validarTutor(modo_ == Modo::Modificar);
    return false;
}

bool PanelTutores::puedeCerrar()
{
    // The `::` is required: without it the name would resolve to this method, which takes no
    // arguments.
    return ::puedeCerrar(cambios_.hayCambios(*this), [this] { return guardar(); });
}

void PanelTutores::btnGuardarAgregarTutorParentesco_Click()
{
    if (!validarTutor(false))
        return;
    DatosTutor tutor = datosTutor();
    {
        // Adding the guardian and linking him are one unit, so a failure in the second does not
        // leave him recorded without a student. The block ends the transaction before
        // terminarGuardado opens its message box.
        db::Transaction transaccion(baseDatos());
        if (tutor.tipoDoc == kIndocumentado) {
            // An undocumented guardian gets a generated number from the establishment's key and
            // his names; it is also put in the box so that the form matches what was stored.
            tutor.nroDoc = generarDocumentoTutor(establecimientoActual().Clave(), tutor.apellido.trimmed(),
                                                 tutor.nombre.trimmed());
            MSKED_NRO_DOC_TUTOR->setText(tutor.nroDoc);
        }
        agregarTutor(tutor);
        agregarTutorAlumno(tutor.tipoDoc, tutor.nroDoc, tipoAlu_, nroAlu_, parentesco());
        transaccion.commit();
    }
    terminarGuardado(btnGuardarAgregarTutorParentesco, QStringLiteral("Familiar/tutor agregado con éxito"));
}

void PanelTutores::btnGuardarAgregarParentesco_Click()
{
    if (!validarTutor(false))
        return;
    // Needed here because the search can bring in a guardian without passing through the check
    // made on leaving the document number.
    if (existeTutorAlumno(tipoTutor_, nroTutor_, tipoAlu_, nroAlu_)) {
        mostrarError(QStringLiteral("Ya existe este familiar/tutor para este alumno"));
        return;
    }
    DatosTutor tutor = datosTutor();
    tutor.tipoDoc = tipoTutor_;
    tutor.nroDoc = nroTutor_;
    {
        db::Transaction transaccion(baseDatos());
        // The guardian's row is shared by the students he is linked to, so corrections typed while
        // assigning him show up for them as well.
        modificarTutor(tutor);
        agregarTutorAlumno(tutor.tipoDoc, tutor.nroDoc, tipoAlu_, nroAlu_, parentesco());
        transaccion.commit();
    }
    terminarGuardado(btnGuardarAgregarParentesco, QStringLiteral("Familiar/tutor asignado con éxito"));
}

void PanelTutores::btnGuardarModificarTutorParentesco_Click()
{
    if (!validarTutor(true))
        return;
    DatosTutor tutor = datosTutor();
    // The stored key and not the text of the boxes finds the rows, so this save cannot change the
    // document itself.
    tutor.tipoDoc = tipoTutor_;
    tutor.nroDoc = nroTutor_;
    {
        db::Transaction transaccion(baseDatos());
        modificarTutor(tutor);
        modificarParentesco(tutor.tipoDoc, tutor.nroDoc, tipoAlu_, nroAlu_, parentesco());
        transaccion.commit();
    }
    terminarGuardado(btnGuardarModificarTutorParentesco, QStringLiteral("Familiar/tutor modificado con éxito"));
}
