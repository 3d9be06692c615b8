/*
 * Moves a student or a tutor to a new document type and number in the tables that refer to the
 * person by that pair. Each public function first refuses a new pair that is already taken, then
 * hands its own table list to reescribirDocumento, which runs one UPDATE per table. An error on
 * the way skips the commit and reaches the caller.
 */
#include "data/CambioDocumento.h"

#include "data/Mdb.h"
#include "data/consultasAlumnos.h"
#include "platform/db/DbError.h"

#include <span>

namespace {

struct TablaDocumento {
    const char* tabla;
    const char* columnaTipo;
    const char* columnaNumero;
};

constexpr TablaDocumento kTablasAlumno[] = {
    {"TUTOR_ALUMNO", "TIPO_DOC_ALU", "NRO_DOC_ALU"},   {"ALUMNO", "TIPO_DOC", "NRO_DOC"},
    {"ALUMNO_ESPECIAL", "TIPO_DOC", "NRO_DOC"},        {"SALUD_ALUM", "TIPO_DOC", "NRO_DOC"},
    {"FICHA_SALUD_ALUM", "TIPO_DOC", "NRO_DOC"},       {"INSCRIPCIONES", "TIPO_DOC", "NRO_DOC"},
    {"DOCUMENTACION_ALUM", "TIPO_DOC", "NRO_DOC"},     {"OTROS_DATOS_ALUM", "TIPO_DOC", "NRO_DOC"},
    {"INSCRIPCIONES_TRANSITORIAS", "TIPO_DOC", "NRO_DOC"},
};

// TUTOR_ALUMNO is in both lists because its rows carry two documents, the student's in the _ALU
// columns and the tutor's in the _TUT ones.
constexpr TablaDocumento kTablasTutor[] = {
    {"TUTOR", "TIPO_DOC", "NRO_DOC"},
    {"TUTOR_ALUMNO", "TIPO_DOC_TUT", "NRO_DOC_TUT"},
};

// One transaction over every table of the list: all of them change or none.
void reescribirDocumento(std::span<const TablaDocumento> tablas, const QString& tipoActual, const QString& nroActual,
                         const QString& tipoNuevo, const QString& nroNuevo)
{
    db::Transaction transaccion(baseDatos());
    for (const TablaDocumento& t : tablas) {
        const QString tipo = QString::fromLatin1(t.columnaTipo);
        const QString numero = QString::fromLatin1(t.columnaNumero);
        // Plain UPDATE: a clash must fail the whole change, never be skipped.
        baseDatos().execute("UPDATE " + validarTabla(QString::fromLatin1(t.tabla)) + " SET " + tipo + " = ?, " +
                                numero + " = ? WHERE " + tipo + " = ? AND " + numero + " = ?",
                            {tipoNuevo, nroNuevo, tipoActual, nroActual});
    }
    transaccion.commit();
}

}  // namespace

void cambiarDocumentoAlumno(const QString& tipoActual, const QString& nroActual, const QString& tipoNuevo,
                            const QString& nroNuevo)
{
    // Giving the current pair as the new one is refused too, since the stored student is found
    // under it.
    if (existeAlumno(tipoNuevo, nroNuevo))
        throw db::DbError(3022, textoAlumnoYaExiste());
    reescribirDocumento(kTablasAlumno, tipoActual, nroActual, tipoNuevo, nroNuevo);
}

void cambiarDocumentoTutor(const QString& tipoActual, const QString& nroActual, const QString& tipoNuevo,
                           const QString& nroNuevo)
{
    if (existeTutor(tipoNuevo, nroNuevo))
        throw db::DbError(3022, kFamiliarYaExiste);
    reescribirDocumento(kTablasTutor, tipoActual, nroActual, tipoNuevo, nroNuevo);
}
