/*
 * Changes the document type and number of a family member or tutor. The list supplies the person,
 * and accepting reads his record again, checks the new pair against his nationality and against
 * the tutors already recorded, and writes the change once confirmed.
 */
#include "students/F_CAMBIAR_DOCUMENTO_FLIARES.h"

#include "abridores/AbridoresAlumnos.h"
#include "core/ModuleMensajes.h"
#include "data/CambioDocumento.h"
#include "data/Mdb.h"
#include "data/consultasAlumnos.h"
#include "platform/db/Recordset.h"
#include "students/TextosAlumno.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

F_CAMBIAR_DOCUMENTO_FLIARES::F_CAMBIAR_DOCUMENTO_FLIARES(QWidget* parent)
    : VentanaCambioDocumento("F_CAMBIAR_DOCUMENTO_FLIARES",
                             QStringLiteral("CAMBIAR TIPO Y NÚMERO DE DOCUMENTO FAMILIAR/TUTOR"),
                             QStringLiteral("FAMILIAR:"), QStringLiteral("c8_4.htm#familiar"), false, parent)
{
}

void F_CAMBIAR_DOCUMENTO_FLIARES::BuscarFliar()
{
    const std::optional<TutorElegido> tutor = abridoresAlumnos().F_VER_LISTA_FLIARES.abrir();
    if (!tutor)
        return;
    F_CAMBIAR_DOCUMENTO_FLIARES ventana(QApplication::activeWindow());
    ventana.abrir(tutor->tipoDoc, tutor->nroDoc, tutor->apellido, tutor->nombre);
}

void F_CAMBIAR_DOCUMENTO_FLIARES::BtnAceptar_Click()
{
    const QString tipoActual = LblTipoDoc->text().trimmed();
    const QString nroActual = LblNroDoc->text().trimmed();
    const ConsultaSql consulta = sqlTutor(tipoActual, nroActual);
    db::Recordset tutor = baseDatos().openRecordset(consulta.sql, consulta.params);
    // The record is looked up by the document shown in the window, so it may be gone by now;
    // without it there is no nationality to check.
    if (tutor.eof()) {
        mostrarError(QStringLiteral("No se encuentra el familiar/tutor."));
        return;
    }
    const QString nacionalidad = tutor.value(QStringLiteral("NACIONALIDAD")).toString().trimmed().toUpper();

    const QString tipo = CbTipoDocNuevo->currentText();
    const QString numero = MskedNroDocNuevo->text().trimmed();
    const QHash<CampoPersona, QWidget*> campos = this->campos();
    // Only the DNI's length: a tutor's sex is not recorded.
    if (tipo == QLatin1String("DNI") && numero.size() <= 7) {
        // Called for its message and focus only: the length has already decided the refusal, so
        // the result is not used. "1234567", with 7 characters, stops here; "12345678" goes on.
        aplicarControl(validarDni(tipo, numero, QString()), campos);
        MskedNroDocNuevo->setCursorPosition(0);
        return;
    }
    // The nationality rule is put as a question, so the user may accept a pair that does not fit
    // it.
    if (!aplicarControl(preguntar(validarDocumentoNacionalidad(tipo, numero, nacionalidad)), campos))
        return;
    // The new pair must not belong to a recorded tutor, since type and number are what identify
    // him.
    if (existeTutor(tipo, numero)) {
        mostrarError(kFamiliarYaExiste);
        return;
    }
    if (confirmarCambio())
        realizarCambio([&] { cambiarDocumentoTutor(tipoActual, nroActual, tipo, numero); });
}
