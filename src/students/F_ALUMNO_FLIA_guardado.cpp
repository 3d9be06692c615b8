// The saving half of the student file: the document number's acceptance, the checks before
// every save, the four saves and the second inscription in a TPP section.
#include "students/F_ALUMNO_FLIA.h"

#include "core/ModuleMensajes.h"
#include "core/ValidacionesPersona.h"
#include "data/Mdb.h"
#include "data/consultasAlumnos.h"
#include "data/consultasInscripciones.h"
#include "data/consultasInscripcionesEstados.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/DbError.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/SqlModels.h"
#include "abridores/AbridoresSecciones.h"
#include "students/ControlesAlumno.h"
#include "students/TextosAlumno.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTextEdit>
#include <algorithm>

namespace {


// A list question stores the position of its answer minus one, Null for the empty first item.
QVariant respuestaLista(const QComboBox* lista)
{
    // Index 1 is stored as 0 and index 3 as 2. Qt's -1 for no selection gives Null too.
    return lista->currentIndex() > 0 ? QVariant(lista->currentIndex() - 1) : QVariant();
}

}  // namespace

// Asks the establishment whether this document may enter the section and offers the save button
// that fits the answer. A blank type or number leaves the buttons as they were, and a disabled
// number box means the document is already settled.
void F_ALUMNO_FLIA::MSKED_NRO_DOC_LostFocus()
{
    // A refusal's message box takes the focus away again: the check runs once.
    if (verificandoDocumento_ || guardando_ || !MSKED_NRO_DOC->isEnabled())
        return;
    const QString tipo = CB_TIPODOC->currentText();
    const QString nro = MSKED_NRO_DOC->text().trimmed();
    if (tipo.isEmpty() || nro.isEmpty())
        return;
    verificandoDocumento_ = true;
    short respuesta = 0;
    try {
        respuesta = responderAdmision(establecimientoActual().validaInscripcion(
            tipo, nro, seccion_.id, seccion_.nivel, seccion_.modalidad, retornarAnioLectivo()));
    } catch (...) {
        // The flag is lowered on the throwing path as well. Left raised, it would make each later
        // loss of focus return at the first test, and no document could be checked again.
        verificandoDocumento_ = false;
        throw;
    }
    verificandoDocumento_ = false;
    switch (respuesta) {
    case 0:
        MSKED_NRO_DOC->clear();
        MSKED_NRO_DOC->setFocus();
        break;
    case 1:
        cargarAlumno(tipo, nro);
        // The inscription goes to the student just loaded: his document is no longer editable.
        CB_TIPODOC->setEnabled(false);
        MSKED_NRO_DOC->setEnabled(false);
        cargarDocumentacion(tipo, nro, establecimientoActual().Clave());
        btnGuardarAgregarInscripcion->setVisible(true);
        btnGuardarAgregarInscripcion->setEnabled(true);
        btnGuardarAgregarInscripcionTransitoria->setVisible(false);
        btnGuardarAgregarAlumnoInscripcion->setVisible(false);
        break;
    // Any answer other than 0 or 1 is handled as a student not on file: nothing is loaded, the
    // document stays editable and the save offered is the one for a new student.
    default:
        btnGuardarAgregarAlumnoInscripcion->setVisible(true);
        btnGuardarAgregarAlumnoInscripcion->setEnabled(true);
        btnGuardarAgregarInscripcion->setVisible(false);
        btnGuardarAgregarInscripcionTransitoria->setVisible(false);
        break;
    }
    // Done after the switch, so that what is remembered is the set of buttons the answer left;
    // admitir does the same after its own changes.
    recordarBotones();
}

QString F_ALUMNO_FLIA::sexo() const
{
    return letraSexo(controlesAlumno());
}

// The list is positional. Swapping two boxes of the same widget type would still compile and would
// send one field's text to another, so a new control must keep the order of ControlesAlumno.
ControlesAlumno F_ALUMNO_FLIA::controlesAlumno() const
{
    return {CB_TIPODOC,      MSKED_NRO_DOC,  cb_EstadoDoc,     MSKED_F_INSC,        TX_APELL_ALUMNO,
            TX_NOMBRE_ALUMNO, cb_sexo,       MSKED_FECHA_NACIMIENTO, CB_NACIONALIDAD, TX_OTRA_NACIONALIDAD,
            cb_LugarNac,     TX_localidad_nacim, TX_CALLE_ALUMNO, TX_NRO_CALLE,     TX_PISO,
            TX_TORRE,        TX_DPTO,        TX_domic_cod_pos1, TX_TELEF_ALUM,      TX_LOCALIDAD,
            TX_cant_hnos};
}

// Runs the checks shared by admissions and modifications, from the sibling and distance boxes to
// the document and age. The first false ends the save before anything is read for writing.
bool F_ALUMNO_FLIA::validarFicha()
{
    // The sibling box is tested with isHidden, which is true only when the box itself was hidden.
    // isVisible would also be false when merely a parent is not shown, and the check would be
    // skipped.
    if ((!TX_hnos_en_estab->isHidden() && !verificarHermanos()) || !verificarDistancia())
        return false;
    const ControlesAlumno controles = controlesAlumno();
    QHash<CampoPersona, QWidget*> campos = camposAlumno(controles);
    // The disability combo is not among the controls of controlesAlumno, so it is added by hand
    // for aplicarControl to find the widget of that field.
    campos.insert(CampoPersona::Discapacidad, DBCDiscapacidad);
    // Both run, so that each missing item is said before the save stops.
    const bool datos = validarRequeridosAlumno(controles, campos);
    const bool discapacidad =
        aplicarControl(validarDiscapacidad(!Frame_esp->isHidden(), DBCDiscapacidad->currentText()), campos);
    if (!datos || !discapacidad)
        return false;
    // Left for last, once the required items are known to be filled in. The section's education
    // type, level and year go with it because the check depends on where the student enrols.
    return validarDocumentoYEdad(controles, campos, seccion_.tipoEducacion, seccion_.nivel, seccion_.anioEstudio);
}

// Only admitir asks for this. modificarFicha neither checks the condition nor passes it on.
bool F_ALUMNO_FLIA::validarCondicion()
{
    if (ui::comboBoundValue(DBCCondicion).isValid())
        return true;
    mostrarError(QStringLiteral("Debe indicar la condición del alumno"));
    DBCCondicion->setFocus();
    return false;
}

// Copies the boxes as they stand, without checking them. Each path that leads here has already
// passed verificarDistancia.
DocumentacionAlumno F_ALUMNO_FLIA::leerDocumentacion() const
{
    DocumentacionAlumno d;
    d.distancia = TX_distancia_escuela->text();
    d.legajo = TX_nro_legajo->text();
    d.libroMatriz = TX_nro_libro_matriz->text();
    d.nroFolio = TX_nro_folio->text();
    d.escuelaElegida = !TX_procedencia->text().isEmpty();
    d.claveProcedencia = claveProcedencia_;
    // A combo with nothing selected reports -1, which is raised to 0, so no selection and the
    // first item are stored alike. The scope and year below follow the same rule.
    d.procedencia = static_cast<short>(std::max(0, CB_procedencia->currentIndex()));
    d.descripcionProcedencia = TX_otra_procedencia->text();
    d.ambito = static_cast<short>(std::max(0, CB_procedenciaAmbito->currentIndex()));
    d.anioProcedencia = static_cast<short>(std::max(0, CB_ANIO_PROCEDE->currentIndex()));
    d.repitente = OPC_REPIT_PROCED_SI->isChecked();
    d.constEstudio = CHK_const_estud->isChecked();
    d.fotocConstEstudio = CHK_fotoc_const_estud->isChecked();
    d.fotocDni = CHK_fotoc_dni->isChecked();
    d.actualDni = CHK_actu_dni->isChecked();
    d.fotocPartNac = CHK_fotoc_part_nac->isChecked();
    d.constDoc = CHK_const_docum->isChecked();
    d.constDomic = CHK_const_domic->isChecked();
    return d;
}

FichaAlumno F_ALUMNO_FLIA::leerFicha() const
{
    FichaAlumno f;
    f.alumno = leerDatosAlumno(controlesAlumno());
    f.alumno.lenguaHablada = CB_lengua_hablada->currentText();
    f.documentacion = leerDocumentacion();

    // Only the questions the file shows; a number question only when answered.
    const std::pair<short, const QComboBox*> listas[] = {
        {1, CBLibros}, {4, CB_AL_TRABAJA}, {5, CB_AL_PrimarioCompleto}, {6, CB_AL_SALA5}, {7, CB_AL_APOYOESCOLAR}};
    // A list that is shown but unanswered is still added, with Null as its value, while a hidden
    // one is left out altogether.
    for (const auto& [dato, lista] : listas) {
        if (!lista->isHidden())
            f.otrosDatos.append({dato, respuestaLista(lista)});
    }
    const std::pair<short, const QLineEdit*> numeros[] = {{2, TX_PersonasHogar}, {3, TX_HabitacionesHogar}};
    for (const auto& [dato, caja] : numeros) {
        if (!caja->isHidden() && !caja->text().trimmed().isEmpty())
            f.otrosDatos.append({dato, caja->text().trimmed().toInt()});
    }
    // The two passes gather lists first and numbers second, so with everything shown and answered
    // the order is 1, 4, 5, 6, 7, 2, 3. Sorting by question number makes it 1 to 7.
    std::sort(f.otrosDatos.begin(), f.otrosDatos.end(),
              [](const OtroDatoAlumno& x, const OtroDatoAlumno& y) { return x.dato < y.dato; });

    const QVariant disc = ui::comboBoundValue(DBCDiscapacidad);
    const QVariant cond = ui::comboBoundValue(DBCondicionDiscapacidad);
    f.especial.discapacidad = disc.isValid() ? disc.toString() : QString();
    f.especial.condicion = cond.isValid() ? cond.toString() : QString();
    f.especial.medicacion = TX_MEDICACION->toPlainText();
    f.especial.escuelaIntegradora = TX_ESC_INTEGRA->text();
    f.especial.claveIntegradora = claveIntegradora_;
    f.especial.lugarIntegracion = TX_LUGAR_INTEGRACION->text();
    return f;
}

// Shared by the three admissions: validates, saves student and inscription through admitirAlumno,
// then turns the form into a modify file. It returns true once that save succeeds, whatever the
// TPP step does afterwards.
bool F_ALUMNO_FLIA::admitir(TipoAdmision tipo, QPushButton* boton)
{
    // While this is raised, message boxes that take the focus cannot start the document check. The
    // previous value comes back on each exit, exceptions included.
    const QScopedValueRollback<bool> guardando(guardando_, true);
    if (!validarFicha() || !validarCondicion())
        return false;
    // An undocumented new student gets a number built from sex, establishment, names and birth
    // date, so this waits until validation has passed. It is written into the box because
    // leerFicha reads the number from there.
    if (tipo == TipoAdmision::AlumnoNuevo && CB_TIPODOC->currentText() == kIndocumentado)
        MSKED_NRO_DOC->setText(generarDocumentoAlumno(sexo(), establecimientoActual().Clave(),
                                                      TX_APELL_ALUMNO->text(), TX_NOMBRE_ALUMNO->text(),
                                                      MSKED_FECHA_NACIMIENTO->maskedText()));
    InscripcionNueva inscripcion;
    inscripcion.idSeccion = seccion_.id;
    inscripcion.anioLectivo = retornarAnioLectivo();
    inscripcion.fechaDesde = MSKED_F_INSC->maskedText();
    inscripcion.idEstado = static_cast<short>(ui::comboBoundValue(DBCCondicion).toInt());
    inscripcion.hermanosEnEscuela = TX_hnos_en_estab->text().trimmed();
    try {
        // The id is assigned only when the call returns, so a failed save leaves the old one.
        // modificarFicha later uses it to say which inscription to change.
        idInscripcion_ = admitirAlumno(leerFicha(), tipo, inscripcion, establecimientoActual());
    } catch (const std::exception& e) {
        // Nothing of the save was kept: the transaction rolled back.
        if (tipo == TipoAdmision::AlumnoNuevo)
            mostrarInformacion(QStringLiteral("No se pudo agregar el alumno y su inscripción"));
        mostrarInformacion(describirError(e));
        return false;
    }
    inscripcionAbierta_ = true;
    // The admission is saved whatever happens to the TPP one: it cannot be saved twice. The file
    // goes on as the student's modify file, so what is typed next is saved with its "Guardar".
    boton->setEnabled(false);
    boton->setVisible(false);
    CB_TIPODOC->setEnabled(false);
    MSKED_NRO_DOC->setEnabled(false);
    // guardarFicha looks at this button before the admission ones, so a later save modifies the
    // inscription just made.
    btnGuardarModificarAlumnoInscripcion->setVisible(true);
    btnGuardarModificarAlumnoInscripcion->setEnabled(true);
    recordarBotones();
    if (tipo == TipoAdmision::AlumnoNuevo)
        habilitarSectores(true);
    cambios_.recordar(*this);
    mostrarInformacion(kAlumnoAgregado);
    // Comes after the document boxes are locked, since the TPP inscription reads type and number
    // from them again. The flag only chooses the wording of a failure message.
    inscribirEnTPP(tipo == TipoAdmision::Transitoria);
    return true;
}

// The result can be dropped here because admitir has already told the user how it went;
// guardarFicha is the caller that needs it.
void F_ALUMNO_FLIA::btnGuardarAgregarAlumnoInscripcion_Click()
{
    admitir(TipoAdmision::AlumnoNuevo, btnGuardarAgregarAlumnoInscripcion);
}

void F_ALUMNO_FLIA::btnGuardarAgregarInscripcion_Click()
{
    admitir(TipoAdmision::AlumnoExistente, btnGuardarAgregarInscripcion);
}

void F_ALUMNO_FLIA::btnGuardarAgregarInscripcionTransitoria_Click()
{
    admitir(TipoAdmision::Transitoria, btnGuardarAgregarInscripcionTransitoria);
}

void F_ALUMNO_FLIA::btnGuardarModificarAlumnoInscripcion_Click()
{
    modificarFicha();
}

// Saves changes to a student already enrolled. On failure it returns false before cambios_ is
// refreshed, so the earlier record of the form stays in place.
bool F_ALUMNO_FLIA::modificarFicha()
{
    const QScopedValueRollback<bool> guardando(guardando_, true);
    if (!validarFicha())
        return false;
    try {
        modificarFichaAlumno(leerFicha(), idInscripcion_, MSKED_F_INSC->maskedText(), TX_hnos_en_estab->text().trimmed(),
                             establecimientoActual());
    } catch (const std::exception& e) {
        mostrarInformacion(describirError(e));
        return false;
    }
    cambios_.recordar(*this);
    mostrarInformacion(kAlumnoModificado);
    return true;
}

// Saves through whichever button is on offer and returns true only if that save succeeded, so the
// caller can tell whether the file may be left.
bool F_ALUMNO_FLIA::guardarFicha()
{
    const std::pair<QPushButton*, TipoAdmision> altas[] = {
        {btnGuardarAgregarAlumnoInscripcion, TipoAdmision::AlumnoNuevo},
        {btnGuardarAgregarInscripcion, TipoAdmision::AlumnoExistente},
        {btnGuardarAgregarInscripcionTransitoria, TipoAdmision::Transitoria}};
    // Finds the button's position in botonesAccion() and reads the same position in
    // botonesVisibles_. The two must keep the same order, and each button asked about must be in
    // the list, or the index would fall past its end.
    const auto ofrecido = [this](const QPushButton* boton) {
        const auto botones = botonesAccion();
        const auto i = std::find(botones.begin(), botones.end(), boton) - botones.begin();
        return botonesVisibles_[std::size_t(i)] && boton->isEnabled();
    };
    if (ofrecido(btnGuardarModificarAlumnoInscripcion))
        return modificarFicha();
    for (const auto& [boton, tipo] : altas)
        if (ofrecido(boton))
            return admitir(tipo, boton);
    // The document has not been accepted yet: nothing can be saved, the file stays open and the
    // person is told what is missing.
    if (CB_TIPODOC->currentText().isEmpty()) {
        mostrarError(kFaltaTipoDocAlumno);
        CB_TIPODOC->setFocus();
    } else {
        // Reached with a type chosen, whether the number is blank or has simply not been accepted
        // yet.
        mostrarError(kVerifiqueDocAlumno);
        MSKED_NRO_DOC->setFocus();
    }
    return false;
}

// Saves the documentation alone, so only the distance is checked and the rest of the file may
// still be incomplete.
void F_ALUMNO_FLIA::BTN_GUARDAR_DOCUMENTACION_Click()
{
    if (!verificarDistancia())
        return;
    try {
        guardarDocumentacionAlumno(CB_TIPODOC->currentText(), MSKED_NRO_DOC->text().trimmed(),
                                   establecimientoActual().Clave(), leerDocumentacion());
    } catch (const std::exception& e) {
        mostrarError("No se pudo guardar la documentación del alumno: " + describirError(e));
        return;
    }
    mostrarInformacion(QStringLiteral("Documentación del alumno guardada con éxito"));
}

// Offers a second inscription in a TPP section to a student already admitted. Errors are reported
// here and not passed on, because the first inscription stands either way.
void F_ALUMNO_FLIA::inscribirEnTPP(bool transitoria)
{
    Establecimiento& e = establecimientoActual();
    // All three conditions must hold: level 60 with education type 1 in branch M gets the
    // question, while level 60 with type 2 returns without asking.
    if (e.idRama() != u"M" || (seccion_.nivel != 63 && seccion_.nivel != 60) || seccion_.tipoEducacion != 1)
        return;
    if (mostrarPregunta(QStringLiteral("¿Desea inscribir al alumno en TPP?")) != respuestaSi)
        return;
    const QString tipo = CB_TIPODOC->currentText();
    const QString nro = MSKED_NRO_DOC->text().trimmed();
    const short anio = retornarAnioLectivo();
    // Becomes true only after the commit has returned, so an exception in the insert or in the
    // commit ends in the failure message.
    bool hecho = false;
    try {
        const EleccionTPP eleccion = abridoresSecciones().F_SELECCIONAR_SECCIONES.abrirTPP(seccion_.anioEstudio, anio);
        // A picker with no TPP section has already told the user so.
        if (!eleccion.mostrado) {
        } else if (eleccion.seccion) {
            const qint32 idTpp = eleccion.seccion->idSeccion;
            // Looks for the same student in the chosen section and year before any transaction is
            // opened. A duplicate gets its own message and returns, skipping the general one at
            // the end.
            if (existeAlumnoEnSeccion(tipo, nro, anio, e.Clave(), idTpp)) {
                mostrarError(textoAlumnoDosVecesEn(e.palabraSeccion(false, true, false)));
                return;
            }
            db::Transaction transaccion(baseDatos());
            agregarInscripcion(e.Clave(), idTpp, tipo, nro, anio, MSKED_F_INSC->maskedText(),
                               static_cast<short>(ui::comboBoundValue(DBCCondicion).toInt()),
                               TX_hnos_en_estab->text().trimmed(), false, false, QString());
            transaccion.commit();
            hecho = true;
        } else {
            // The picker was closed without a section: nothing is written and nothing said.
            return;
        }
    } catch (const db::DbError& error) {
        // Database errors have their own handler, placed ahead of the general one, so that the
        // error number is shown beside the description.
        mostrarError(error.description() + " : " + QString::number(error.number()));
    } catch (const std::exception& error) {
        mostrarError(describirError(error));
    }
    // After an error the user sees its description first and then this general text. A picker that
    // was not shown also ends here, with hecho still false.
    if (hecho)
        mostrarInformacion(QStringLiteral("Alumno agregado con éxito en TPP"));
    else
        mostrarInformacion(transitoria ? QStringLiteral("El alumno no pudo ser agregado en TPP")
                                       : QStringLiteral("Alumno no pudo ser agregado en TPP"));
}
