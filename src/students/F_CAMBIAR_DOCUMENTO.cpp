/*
 * Changes a student's document type and number after checking the new pair against the sex and
 * nationality recorded for him. The search supplies the student, the base window shows the present
 * document, and accepting runs the checks in order, stopping at the first that fails. The change
 * is written only after the user confirms it.
 */
#include "students/F_CAMBIAR_DOCUMENTO.h"

#include "abridores/AbridoresAlumnos.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "data/CambioDocumento.h"
#include "data/Mdb.h"
#include "data/consultasAlumnos.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Recordset.h"
#include "students/ControlesAlumno.h"
#include "students/TextosAlumno.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {


}  // namespace

F_CAMBIAR_DOCUMENTO::F_CAMBIAR_DOCUMENTO(QWidget* parent)
    : VentanaCambioDocumento("F_CAMBIAR_DOCUMENTO", QStringLiteral("CAMBIAR TIPO Y NÚMERO DE DOCUMENTO"),
                             QStringLiteral("ALUMNO:"), paginaAyuda(PaginaAyuda::CambiarDocumento), true, parent)
{
}

void F_CAMBIAR_DOCUMENTO::BuscarAlumno()
{
    const std::optional<AlumnoElegido> alumno = abridoresAlumnos().F_BUSCAR_ALUMNOS.abrirCambiarDocumentoAlumno();
    if (!alumno)
        return;
    F_CAMBIAR_DOCUMENTO ventana(QApplication::activeWindow());
    ventana.abrir(alumno->tipoDoc, alumno->nroDoc, alumno->apellido, alumno->nombre);
}

void F_CAMBIAR_DOCUMENTO::BtnAceptar_Click()
{
    const QString tipoActual = LblTipoDoc->text().trimmed();
    const QString nroActual = LblNroDoc->text().trimmed();
    const ConsultaSql consulta = sqlDatosAlumno(tipoActual, nroActual);
    db::Recordset alumno = baseDatos().openRecordset(consulta.sql, consulta.params);
    if (alumno.eof()) {
        mostrarError(kAlumnoNoEncontrado);
        return;
    }
    const QString sexo = alumno.value(QStringLiteral("SEXO")).toString();
    // Trimmed and in capitals, the form in which the nationality goes into the check below.
    const QString nacionalidad = alumno.value(QStringLiteral("NACIONALIDAD")).toString().trimmed().toUpper();
    const QString apellidos = alumno.value(QStringLiteral("APELLIDOS")).toString();
    const QString nombres = alumno.value(QStringLiteral("NOMBRES")).toString();
    const QDate nacimiento = alumno.value(QStringLiteral("FECHA_NAC")).toDate();

    const QString tipo = CbTipoDocNuevo->currentText();
    QString numero = MskedNroDocNuevo->text().trimmed();
    const QHash<CampoPersona, QWidget*> campos = this->campos();

    // The civic books' sex rule is a question here; their other rules stay refusals.
    ResultadoControl libreta = validarLibreta(tipo, numero, sexo);
    // The rule is recognised by the start of its message, so rewording that message in
    // `validarLibreta` would turn the question back into a refusal.
    if (libreta.mensaje.startsWith(QLatin1String("El sexo debe ser")))
        libreta = preguntar(libreta);
    // The `||` chain stops at the first control not passed, so the user deals with one problem at
    // a time.
    if (!aplicarControl(libreta, campos) || !aplicarControl(validarDni(tipo, numero, sexo), campos) ||
        !aplicarControl(preguntar(validarDocumentoNacionalidad(tipo, numero, nacionalidad)), campos))
        return;
    // An undocumented student is left out because his number is only generated below; what the box
    // holds now is not the one to be stored.
    if (tipo != kIndocumentado && existeAlumno(tipo, numero)) {
        mostrarError(textoAlumnoYaExiste());
        return;
    }
    if (tipo == kIndocumentado) {
        numero = generarDocumentoAlumno(sexo, establecimientoActual().Clave(), apellidos, nombres,
                                        nacimiento.toString(QStringLiteral("dd/MM/yyyy")));
        // The generated number replaces whatever was typed and is in the box before the user is
        // asked to confirm.
        MskedNroDocNuevo->setText(numero);
    }
    if (confirmarCambio())
        realizarCambio([&] { cambiarDocumentoAlumno(tipoActual, nroActual, tipo, numero); });
}
