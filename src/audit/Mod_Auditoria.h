#pragma once

#include <QList>
#include <QString>

// State and services of one audit run: the audited year, the texts of the checks, the age
// table and the students whose dates cannot be true.

void asignarAnioAuditado(short anio);
short retornarAnioAuditado();

// A row of the audit texts: the check's id, its procedure name, the short title shown while it
// runs and the text the report prints.
struct consulta {
    qint32 idTitulo = 0;
    QString procedimiento;
    QString titulo;
    QString textoReporte;
};

// The texts of the checks, from textosImportacion and textosConsolidacion.
class consultas {
public:
    void leerConsultasImportacion();
    // The report text of the first row with the id (import texts first), trimmed; "" when none.
    QString buscarTexto(qint32 idConsulta) const;
    // The row of a procedure: names beginning "_C_" among the consolidation texts, the others
    // among the import texts (case ignored); nullptr when the table has none.
    const consulta* buscarProcedimiento(const QString& procedimiento) const;

private:
    QList<consulta> importacion_;
    QList<consulta> consolidacion_;
};

struct AlumnoAuditoria {
    QString apellido;
    QString Nombre;
    QString tipoDoc;
    QString nroDoc;
};

// The school year's inscriptions of students with both parts of their document, read once for
// the run: each with its student's names, sex, dates and age (as EDADALUMNO gets it), its
// section's codes and whether it is live (in a section, neither ended nor withdrawn, its section
// live), in the order of the documents. The age table, the invalid dates and the checks that join
// the student read them from kInscripcionesAuditadas while this lives; the checks of enrolment
// read each section's count of live inscriptions (any document) from kCuentaSeccionesAuditadas.
class InscripcionesAuditadas {
public:
    InscripcionesAuditadas(const QString& clave, short anio);
    ~InscripcionesAuditadas();
    InscripcionesAuditadas(const InscripcionesAuditadas&) = delete;
    InscripcionesAuditadas& operator=(const InscripcionesAuditadas&) = delete;
};
inline constexpr const char* kInscripcionesAuditadas = "temp.inscripcionesAuditadas";
inline constexpr const char* kCuentaSeccionesAuditadas = "temp.cuentaSeccionesAuditadas";

// Refills EDADALUMNO with one row per student inscribed in the school in the year (withdrawn
// or not), aged on 30 June of that year. Reads the run's InscripcionesAuditadas.
void calcularEdadesAuditoria(short anio);
// One entry per inscription of the school and year whose birth, start, end or withdrawal date is
// filled and earlier than 1 January 1900, in inscription order. Reads the run's
// InscripcionesAuditadas.
QList<AlumnoAuditoria> buscarAlumnosFechasInvalidas();

// SQL expressions of the name lookups over COD_MODALIDAD and COD_TERMINALIDAD: the trimmed name
// of the first row whose codes equal the expressions' values (Null when there is none).
namespace Modalidades {
QString buscarModalidad(const QString& nivel, const QString& modalidad);
}
namespace Terminalidades {
QString buscarTerminalidad(const QString& terminalidad, const QString& modalidad);
}
