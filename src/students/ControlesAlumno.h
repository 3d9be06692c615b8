#pragma once

#include "core/ValidacionesPersona.h"
#include "data/consultasAlumnos.h"
#include "establishment/AdmisionDocumento.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <exception>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace db {
class Recordset;
}
namespace ui {
class MaskedDateEdit;
}

// The document type of a student without a document: the system numbers him itself.
inline const QString kIndocumentado = QStringLiteral("INDOCUMENTADO");

// The states of a document, by their number 1 to 4 (`idEstadoDoc` - 1).
inline constexpr const char* kEstadosDocumento[] = {"BUENO", "MALO", "EN TRAMITE", "NO POSEE"};

// Tells the person what the check of a typed document found: a refusal in an error box (0), a
// question (Sí: 1, otherwise 0); 2 when no student holds the document.
short responderAdmision(const AdmisionDocumento& admision);

// Key filter of surnames and names: letters and the apostrophe of names such as D'ANGELO.
int filtrarNombre(int tecla);
// A dd/mm/yyyy box as wide as a date.
ui::MaskedDateEdit* crearCajaFecha(const char* nombre, QWidget* padre);
// The date of a dd/mm/yyyy text; an invalid date when the text is not a valid date.
QDate leerFecha(const QString& texto);
// What the user reads of a failure: a database error's description, another error's text.
QString describirError(const std::exception& error);
// The same with a database error's number first ("number: description").
QString textoDeError(const std::exception& error);

// The personal boxes that every student file shows, so that the files read, check and load a
// student the same way.
struct ControlesAlumno {
    QComboBox* tipoDoc = nullptr;
    QLineEdit* nroDoc = nullptr;
    QComboBox* estadoDoc = nullptr;  // items carry the state id
    ui::MaskedDateEdit* fechaInscripcion = nullptr;
    QLineEdit* apellidos = nullptr;
    QLineEdit* nombres = nullptr;
    QComboBox* sexo = nullptr;  // items carry 1 female, 2 male
    ui::MaskedDateEdit* fechaNacimiento = nullptr;
    QComboBox* nacionalidad = nullptr;
    QLineEdit* otraNacionalidad = nullptr;
    QComboBox* lugarNac = nullptr;  // the position is the code
    QLineEdit* localidadNac = nullptr;
    QLineEdit* calle = nullptr;
    QLineEdit* numero = nullptr;
    QLineEdit* piso = nullptr;
    QLineEdit* torre = nullptr;
    QLineEdit* dpto = nullptr;
    QLineEdit* codigoPostal = nullptr;
    QLineEdit* telefono = nullptr;
    QLineEdit* localidad = nullptr;
    QLineEdit* cantHermanos = nullptr;
};

// Each box no longer than the ALUMNO column it is saved to.
void limitarCajasAlumno(const ControlesAlumno& c);
// "F" for the female entry, otherwise "M".
QString letraSexo(const ControlesAlumno& c);
// The fields where a refused check puts the focus.
QHash<CampoPersona, QWidget*> camposAlumno(const ControlesAlumno& c);
// The required fields, with their messages.
bool validarRequeridosAlumno(const ControlesAlumno& c, const QHash<CampoPersona, QWidget*>& campos);
// Then, in order, the inscription date, the document rules, the birth date and the school age of
// the offer or section, stopping at the first refusal.
bool validarDocumentoYEdad(const ControlesAlumno& c, const QHash<CampoPersona, QWidget*>& campos, int tipoEducacion,
                           int nivel, int anioEstudio);
// The student as the boxes show him; the spoken language is left to the caller.
DatosAlumno leerDatosAlumno(const ControlesAlumno& c);
// Fills the boxes from a student row, from the names to the nationality (a nationality that the
// list lacks comes back as "OTRA NACIONALIDAD" with its text).
void llenarDatosAlumno(const ControlesAlumno& c, const db::Recordset& alumno);

// The read-only box "TX_seccion_oferta" of two lines that names the section or offer the file
// is loading.
QPlainTextEdit* crearCajaOferta(QWidget* padre);
