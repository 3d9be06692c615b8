/*
 * Saves a student together with his temporary inscription, either adding it or changing it. Both
 * saves take the student by value, so trimming the number and filling in the language leave the
 * caller's copy alone. Each one runs in a single transaction: the student is written first, and
 * the commit depends on what happens to the inscription.
 */
#include "students/GuardadoTransitorio.h"

#include "data/Mdb.h"
#include "students/FichaAlumnoGuardado.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"

namespace {

// The student update writes every column: the language he has stays, as this file asks none.
void conservarLengua(DatosAlumno& alumno)
{
    // Must run before actualizarAlumno, which would overwrite the value to be kept. If there is no
    // such student or his language is Null, alumno keeps what it came with.
    db::Recordset rs = baseDatos().openRecordset("SELECT LENGUA_HABLADA FROM ALUMNO WHERE TIPO_DOC = ? AND NRO_DOC = ?",
                                                 {db::storedText(alumno.tipoDoc), db::storedText(alumno.nroDoc)});
    if (!rs.eof() && !rs.value("LENGUA_HABLADA").isNull())
        alumno.lenguaHablada = rs.value("LENGUA_HABLADA").toString();
}

// An empty box gives Null for a new inscription and 0 for a change; " 3 " gives 3 in both.
QVariant hermanos(const QString& texto, bool nueva)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return nueva ? QVariant() : QVariant(0);
    return t.toInt();
}

}  // namespace

InscripcionTransitoriaRepetida::InscripcionTransitoriaRepetida()
    : std::runtime_error("El alumno ya tiene una inscripción transitoria en esta oferta con otro ciclo; "
                         "no puede inscribirse en la misma oferta en dos ciclos.")
{
}

void agregarAlumnoTransitorio(DatosAlumno alumno, bool nuevo, const DestinoTransitorio& d, const QDate& fechaDesde,
                              const QString& hermanosEnEscuela)
{
    alumno.nroDoc = alumno.nroDoc.trimmed();
    db::Transaction transaccion(baseDatos());
    if (nuevo) {
        insertarAlumno(alumno);
    } else {
        conservarLengua(alumno);
        actualizarAlumno(alumno);
    }
    // The key leaves the cycle out: the same offer in another cycle cannot go beside it.
    const QVariant ciclo = cicloInscripcionTransitoria(d.clave, d.anio, alumno.tipoDoc, alumno.nroDoc, d.oferta);
    // If the stored cycle is 2 and cycle 3 is asked for, this throws and the student's insert or
    // update is undone with it. The same cycle, or no stored inscription, goes on to the insert.
    if (ciclo.isValid() && ciclo.toInt() != d.oferta.ciclo)
        throw InscripcionTransitoriaRepetida();
    agregarInscripcionTransitoria(d.clave, d.anio, alumno.tipoDoc, alumno.nroDoc, d.oferta, fechaDesde,
                                  hermanos(hermanosEnEscuela, true));
    transaccion.commit();
}

bool modificarAlumnoTransitorio(DatosAlumno alumno, const DestinoTransitorio& d, const QDate& fechaDesde,
                                const QString& hermanosEnEscuela)
{
    alumno.nroDoc = alumno.nroDoc.trimmed();
    db::Transaction transaccion(baseDatos());
    conservarLengua(alumno);
    actualizarAlumno(alumno);
    // The student is already written when the inscription is looked for, so the commit has to wait
    // for this answer.
    const bool hallada = modificarInscripcionTransitoria(d.clave, d.anio, alumno.tipoDoc, alumno.nroDoc, d.oferta,
                                                         fechaDesde, hermanos(hermanosEnEscuela, false));
    // Without its inscription nothing of the save is kept.
    if (hallada)
        transaccion.commit();
    return hallada;
}
