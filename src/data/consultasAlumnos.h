#pragma once

#include "data/ConsultaSql.h"

#include <QString>

// Students, their tutors and the link between them, the checks the student and tutor
// windows make, and the SQL texts those windows bind. Persons are identified by document
// type and number. The writers run no transaction of their own except quitarTutorAlumno (which
// nests in its caller's); the windows wrap each save in one.

// A student as the student file saves it. Texts go in as typed; the writer stores them
// (the document too) in their stored form, and every check compares a typed document in
// that same form. The birth date is needed: an empty one is refused.
struct DatosAlumno {
    QString tipoDoc;
    QString nroDoc;
    short idEstadoDoc = 0;    // 0: no state (Null)
    QString apellidos;
    QString nombres;
    QString sexo;
    QString fechaNacimiento;  // dd/mm/yyyy
    QString nacionalidad;
    short idLugarNac = 0;     // 0: no birthplace code (Null)
    QString lugarNac;
    QString calle;
    QString numero;
    QString piso;
    QString torre;
    QString dpto;
    QString telefono;
    QString codigoPostal;
    QString localidad;
    QString cantHermanos;     // "" : unknown (Null)
    QString lenguaHablada;    // "NINGUNA" is stored empty
};

// A family member or tutor as the tutor window saves it.
struct DatosTutor {
    QString tipoDoc;
    QString nroDoc;
    short idEstadoDoc = 0;  // 0: no state (Null)
    QString apellido;
    QString nombre;
    QString nacionalidad;
    QString calle;
    QString numero;
    QString piso;
    QString torre;
    QString dpto;
    QString telefono;
    QString codigoPostal;
    QString localidad;
    QString ocupacion;
    QString nivelInstruccion;      // code as text; "" is Null
    QString hastaAnio;             // "" is Null
    bool viveCon = false;
    bool esJefeHogar = false;
    QString idCategoriaOcupacion;  // code as text; "" is Null
};

// A student's special-education row (ALUMNO_ESPECIAL) as the student file gives it. Only what
// is given is written: an empty text leaves its column out (Null on a new row, the stored value
// on an update). The integrating school is stored as its key, when its name is shown.
struct DatosEspecialesAlumno {
    QString discapacidad;      // bound codes as text, "" none
    QString condicion;
    QString medicacion;
    QString escuelaIntegradora;  // the name shown in its box
    QString claveIntegradora;
    QString lugarIntegracion;
};

// ---- Writers. Database errors (a duplicate document, a value that does not fit its
// column) go to the caller.

void insertarAlumno(const DatosAlumno& alumno);
// Edits every field but the document; a document of no student raises 3021 "El alumno a
// modificar no existe en la base de datos" and writes nothing.
void actualizarAlumno(const DatosAlumno& alumno);

void agregarTutor(const DatosTutor& tutor);
// Does nothing when no tutor has that document.
void modificarTutor(const DatosTutor& tutor);

void agregarTutorAlumno(const QString& tipoDocTut, const QString& nroDocTut, const QString& tipoDocAlu,
                        const QString& nroDocAlu, short idParentesco);
// Does nothing when the link does not exist.
void modificarParentesco(const QString& tipoDocTut, const QString& nroDocTut, const QString& tipoDocAlu,
                         const QString& nroDocAlu, short idParentesco);
void agregarAlumnoEspecial(const QString& tipoDoc, const QString& nroDoc, const DatosEspecialesAlumno& datos);
// Writes over the student's row, or adds it when he has none.
void modificarAlumnoEspecial(const QString& tipoDoc, const QString& nroDoc, const DatosEspecialesAlumno& datos);

// Removes the link and, when borrarTutorSinAlumnos and the tutor is left without students, the
// tutor's row too; both or neither. False when there was no link (nothing removed). The caller
// asks its questions before: nothing here asks.
bool quitarTutorAlumno(const QString& tipoDocTut, const QString& nroDocTut, const QString& tipoDocAlu,
                       const QString& nroDocAlu, bool borrarTutorSinAlumnos);

// ---- What the windows and the school model tell about a document another student has.
// "Ya existe un alumno con este tipo y número de documento."
QString textoAlumnoYaExiste();
// The same, and that the student cannot be inscribed twice in `seccion` (the branch's word for a
// section, with its article).
QString textoAlumnoDosVecesEn(const QString& seccion);

// ---- Checks and lookups.

bool existeAlumno(const QString& tipoDoc, const QString& nroDoc);
bool existeTutor(const QString& tipoDoc, const QString& nroDoc);
bool existeTutorAlumno(const QString& tipoDocTut, const QString& nroDocTut, const QString& tipoDocAlu,
                       const QString& nroDocAlu);
// The student already has a tutor of that kinship.
bool existeParentescoAlumno(const QString& tipoDocAlu, const QString& nroDocAlu, short idParentesco);
// A tutor of the student other than the one given has that kinship.
bool existeOtroTutorParentesco(const QString& tipoDocAlu, const QString& nroDocAlu, const QString& tipoDocTut,
                               const QString& nroDocTut, short idParentesco);
int contarAlumnosTutor(const QString& tipoDocTut, const QString& nroDocTut);
// The number lies in a range of DNI numbers issued for people born that year.
bool existeRangoDni(const QString& nroDoc, int anioNacimiento);
// The school age of a type of education, level and year of study; 0 when none.
int retornarEdadSobreedad(int ctTipoEd, int ctNivel, int anioEst);

// ---- SQL texts for the student and tutor windows.

ConsultaSql sqlDatosAlumno(const QString& tipoDoc, const QString& nroDoc);
ConsultaSql sqlDocumentacionAlumno(const QString& tipoDoc, const QString& nroDoc, const QString& clave);
ConsultaSql sqlOtrosDatosAlumno(const QString& tipoDoc, const QString& nroDoc);
ConsultaSql sqlFichaSaludAlumno(const QString& tipoDoc, const QString& nroDoc);
ConsultaSql sqlSaludAlumno(const QString& tipoDoc, const QString& nroDoc);
ConsultaSql sqlTutor(const QString& tipoDoc, const QString& nroDoc);
// One line per tutor of the student: MOSTRAR ("SURNAME , NAME - KINSHIP", Null when the
// kinship code is unknown), the tutor's columns and ID_PARENTESCO, by kinship.
ConsultaSql sqlTutoresAlumno(const QString& tipoDocAlu, const QString& nroDocAlu);
// Every tutor of the database, of all schools.
ConsultaSql sqlTutores();
// Students with an open inscription in a live section that meet the condition: a text
// beginning with WHERE, with its bound values ("WHERE ALUMNO.APELLIDOS LIKE ?").
ConsultaSql sqlBusquedaAlumnos(const ConsultaSql& condicion);
ConsultaSql sqlNacionalidades();
ConsultaSql sqlMotivosBaja(const QString& tipoBaja);
ConsultaSql sqlSaeVigentes();

// ---- The merges of an import, each a table's rows of another database that it lacks, by the
// student's or tutor's document (FusionPorClave, FusionFilas.h).
struct FusionPorClave;
const FusionPorClave& fusionAlumnos();
const FusionPorClave& fusionTutores();
// By both documents.
const FusionPorClave& fusionTutoresAlumnos();
const FusionPorClave& fusionAlumnosEspeciales();
