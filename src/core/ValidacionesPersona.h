#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>

class QComboBox;
class QTableView;
class QWidget;

// The rules that decide whether what was typed about a person may be saved, shared by
// every person form. A check answers a ResultadoControl; the form hands it to
// aplicarControl, which shows the message and moves the focus, and stops its save at the
// first check that fails. Checks that must ask the user (a Yes/No question) ask it
// themselves through mostrarPregunta.

// The fields of a person form that a check points at.
enum class CampoPersona {
    Ninguno,
    TipoDoc,
    NroDoc,
    FechaInscripcion,
    Apellido,
    Nombre,
    Sexo,
    FechaNacimiento,
    Nacionalidad,
    OtraNacionalidad,
    Parentesco,
    Discapacidad,
};

struct ResultadoControl {
    bool valido = true;
    QString mensaje;                          // shown with mostrarError; empty when a question was asked
    CampoPersona foco = CampoPersona::Ninguno;  // the field at fault
    bool limpiarNumero = false;               // the number box is emptied

    explicit operator bool() const { return valido; }
};

// Shows the refusal's message, empties the number box when the rule says so and puts the
// focus on the field at fault unless that field is disabled. Answers r.valido.
bool aplicarControl(const ResultadoControl& r, const QHash<CampoPersona, QWidget*>& campos);

// The refusals of these checks that several windows (and the import) show.
inline const QString kFaltaApellidoAlumno = QStringLiteral("Debe ingresar el apellido del alumno");
inline const QString kFaltaDiscapacidad = QStringLiteral("Debe indicar la discapacidad del alumno");
inline const QString kSexoMasculinoPorM =
    QStringLiteral("El sexo debe ser masculino si el número de documento comienza con 'M'.");
inline const QString kSexoFemeninoPorF =
    QStringLiteral("El sexo debe ser femenino si el número de documento comienza con 'F'.");
inline const QString kSexoMasculinoPorLE = QStringLiteral("El sexo debe ser masculino para el tipo de documento 'LE'.");
inline const QString kFaltaTipoDocAlumno = QStringLiteral("Debe seleccionar un tipo de documento del alumno");
inline const QString kVerifiqueDocAlumno = QStringLiteral("Verifique el número de documento del alumno");
inline const QString kFechaNacimientoInvalida = QStringLiteral("Fecha de nacimiento no válida.");
inline const QString kNacimientoDespuesDelAnio =
    QStringLiteral("Verifique el año de nacimiento, no puede ser mayor al año lectivo");
inline const QString kFechaInscripcionInvalida = QStringLiteral("La fecha de inscripción no es correcta.");
inline const QString kInscripcionFueraDelAnio =
    QStringLiteral("El año de la fecha de inscripción debe coincidir con el año lectivo actual.");

// ---- Required fields. Dates are the box texts as typed ("__/__/____" or "" when empty);
// otraNacionalidad is std::nullopt while its box is hidden. A blank is not empty.

ResultadoControl validarDatosAlumno(const QString& tipoDoc, const QString& nroDoc, const QString& sexo,
                                    const QString& fechaNacimiento, const QString& fechaInscripcion,
                                    const QString& apellido, const QString& nombre, const QString& nacionalidad,
                                    const std::optional<QString>& otraNacionalidad);
// parentesco: the bound value of the kinship combo.
ResultadoControl validarDatosTutor(const QString& tipoDoc, const QString& nroDoc, const QVariant& parentesco,
                                   const QString& apellidos, const QString& nombres, const QString& nacionalidad,
                                   const std::optional<QString>& otraNacionalidad);
ResultadoControl validarDiscapacidad(bool visible, const QString& discapacidad);

// ---- Document rules; sexo is "F" or "M".

ResultadoControl validarDni(const QString& tipoDoc, const QString& nroDoc, const QString& sexo);
// LE and LC civic books.
ResultadoControl validarLibreta(const QString& tipoDoc, const QString& nroDoc, const QString& sexo);
ResultadoControl validarDocumentoNacionalidad(const QString& tipoDoc, const QString& nroDoc,
                                              const QString& nacionalidad);
// An Argentine DNI against the numbers usually issued in the birth year (asks when not).
ResultadoControl validarDniSegunAnio(const QString& tipoDoc, const QString& nroDoc, const QString& fechaNacimiento);

// ---- Dates and age, against the working school year.

ResultadoControl validarFechaNacimiento(const QString& fecha);
ResultadoControl validarFechaInscripcion(const QString& fecha);
// The school age against the theoretical age of the year attended (asks when they differ).
ResultadoControl validarEdadEscolar(const QString& fechaNacimiento, int ctTipoEd, int ctNivel, int ctAnioEst);

// Whole years completed on the reference date.
int calcularEdadAFecha(const QDate& nacimiento, const QDate& referencia);
// calcularEdadAFecha expressed in months.
int calcularEdadMeses(const QDate& nacimiento, const QDate& referencia);
// The age on 30 June of the school year.
int calcularEdadEscolar(const QDate& nacimiento, int anio);

// ---- Generated document numbers of undocumented persons.

// clave_SEXO_APENOMddmmyyyy; fechaNacimiento as dd/mm/yyyy.
QString generarDocumentoAlumno(const QString& sexo, const QString& clave, const QString& apellido,
                               const QString& nombre, const QString& fechaNacimiento);
// clave_APENOM
QString generarDocumentoTutor(const QString& clave, const QString& apellidos, const QString& nombres);
// Undocumented persons of ALUMNO or TUTOR whose number begins with prefijo.
int contarIndocumentados(const QString& prefijo, const QString& tabla);

// ---- Standard lists of person forms.

void cargarTiposDocumento(QComboBox* combo, bool conIndocumentado);
void cargarSiNo(QComboBox* combo);
void cargarNacionalidades(QComboBox* combo);

// "Caption:value - Caption:value" of the visible columns of the grid's current row.
QString describirSeccionGrilla(const QTableView* grilla);

// ---- Whether the school's own data are complete enough to export (clave: the current
// establishment's key).

bool existeDirector(const QString& clave);
bool existeResponsable(const QString& clave);
bool existeBiblioteca(const QString& clave);
bool existeEquipamiento(const QString& clave);
bool existeMedioAmbiente(const QString& clave);
bool existenProgramas(const QString& clave);
// False when the school's master row lacks a required field, with the missing items in
// faltantes ("- Calle - Teléfono "); also false, faltantes untouched, when the key has
// no row.
bool verificarDatosEstablecimiento(const QString& clave, QString& faltantes);
