#pragma once

#include "data/consultasAlumnos.h"

#include <QList>
#include <QString>
#include <QVariant>

class Establecimiento;

// What the student file saves, as plain data, and the writers of each save. Every save runs in
// one transaction: a failure leaves nothing of it behind and reaches the caller.

// The documentation a student handed in at a school, with the school of origin.
struct DocumentacionAlumno {
    // Box texts of the four numbers: a new row stores Null for an empty box, an updated one 0.
    QString distancia;
    QString legajo;
    QString libroMatriz;
    QString nroFolio;
    QString claveProcedencia;        // key of the school chosen in the search ("" none)
    bool escuelaElegida = false;     // the school box shows a school
    short procedencia = 0;           // 0 none, 1 "Esta Provincia", 2 "Este País", 3 "Otro País"
    QString descripcionProcedencia;
    short ambito = 0;                // 0 none, 1 "Estatal", 2 "Privado"
    short anioProcedencia = 0;       // 0: none chosen
    bool repitente = false;
    bool constEstudio = false;
    bool fotocConstEstudio = false;
    bool fotocDni = false;
    bool actualDni = false;
    bool fotocPartNac = false;
    bool constDoc = false;
    bool constDomic = false;
};

// One answer of the other-data questions: its code and value (Null for none).
struct OtroDatoAlumno {
    short dato;
    QVariant valor;
};

// The special-education row, as the establishment receives it.
struct DatosEspecialesAlumno {
    QString discapacidad;      // bound codes as text, "" none
    QString condicion;
    QString medicacion;
    QString escuelaIntegradora;  // the name shown in its box
    QString claveIntegradora;
    QString lugarIntegracion;
};

struct FichaAlumno {
    DatosAlumno alumno;
    DocumentacionAlumno documentacion;
    QList<OtroDatoAlumno> otrosDatos;  // only the questions the file shows and the user answered
    DatosEspecialesAlumno especial;
};

// The inscription an admission opens.
struct InscripcionNueva {
    qint32 idSeccion = 0;
    short anioLectivo = 0;
    QString fechaDesde;  // dd/mm/yyyy
    short idEstado = 0;  // entry condition
    QString hermanosEnEscuela;
};

enum class TipoAdmision {
    AlumnoNuevo,       // a student the database does not know
    AlumnoExistente,   // a known student, updated
    Transitoria,       // a known student with a temporary inscription, which goes
};

// Writes the student, his documentation at the school, the other data, the special-education
// row and the inscription with its first state, all or nothing. Answers the inscription id.
qint32 admitirAlumno(const FichaAlumno& ficha, TipoAdmision tipo, const InscripcionNueva& inscripcion,
                     Establecimiento& establecimiento);

// Updates the student and the inscription's date and siblings. The health flags are the
// stored ones: the health sheet may have saved them while the file was open.
void modificarFichaAlumno(const FichaAlumno& ficha, qint32 idInscripcion, const QString& fechaDesde,
                          const QString& hermanosEnEscuela, Establecimiento& establecimiento);

// The documentation row alone, updated or added, in its own transaction.
void guardarDocumentacionAlumno(const QString& tipoDoc, const QString& nroDoc, const QString& clave,
                                const DocumentacionAlumno& documentacion);

// ---- The steps, for a caller that runs its own transaction.

void guardarAlumnoNuevo(const FichaAlumno& ficha, const QString& clave, Establecimiento& establecimiento);
// A document of no student raises: an inscription is never written for a student who is not there.
void guardarAlumnoExistente(const FichaAlumno& ficha, const QString& clave, Establecimiento& establecimiento);
void guardarOtrosDatos(const QString& tipoDoc, const QString& nroDoc, const QList<OtroDatoAlumno>& datos);
