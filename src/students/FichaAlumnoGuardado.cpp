/*
 * Saves a student file to the database, for an admission or for a change to an existing
 * inscription. admitirAlumno and modificarFichaAlumno each open a transaction, run one of the two
 * student writers inside it, then write the inscription and commit last. The student writers open
 * no transaction themselves, so a direct caller must hold one or a failure midway leaves a partial
 * save.
 */
#include "students/FichaAlumnoGuardado.h"

#include "data/InscripcionesTransitorias.h"
#include "data/Mdb.h"
#include "data/consultasInscripcionesEstados.h"
#include "establishment/Establecimiento.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

namespace {

// The special-education data have separate calls for adding and modifying, so nuevo must match how
// the student himself was written.
void guardarEspecial(const FichaAlumno& f, Establecimiento& e, bool nuevo)
{
    const DatosEspecialesAlumno& x = f.especial;
    const QString nro = f.alumno.nroDoc.trimmed();
    if (nuevo)
        e.agregarAlumnoDisc(f.alumno.tipoDoc, nro, x.discapacidad, x.condicion, x.medicacion, x.escuelaIntegradora,
                            x.claveIntegradora, x.lugarIntegracion);
    else
        e.modificarAlumnoDisc(f.alumno.tipoDoc, nro, x.discapacidad, x.condicion, x.medicacion,
                              x.escuelaIntegradora, x.claveIntegradora, x.lugarIntegracion);
}

}  // namespace

// The student goes in first, as the later rows carry his document type and number.
void guardarAlumnoNuevo(const FichaAlumno& ficha, const QString& clave, Establecimiento& establecimiento)
{
    insertarAlumno(ficha.alumno);
    guardarDocumentacionAlumno(ficha.alumno.tipoDoc, ficha.alumno.nroDoc, clave, ficha.documentacion);
    guardarOtrosDatos(ficha.alumno.tipoDoc, ficha.alumno.nroDoc, ficha.otrosDatos);
    guardarEspecial(ficha, establecimiento, true);
}

// The update of the student comes first, so an error there stops the save before the other tables
// are touched.
void guardarAlumnoExistente(const FichaAlumno& ficha, const QString& clave, Establecimiento& establecimiento)
{
    actualizarAlumno(ficha.alumno);
    guardarDocumentacionAlumno(ficha.alumno.tipoDoc, ficha.alumno.nroDoc, clave, ficha.documentacion);
    guardarOtrosDatos(ficha.alumno.tipoDoc, ficha.alumno.nroDoc, ficha.otrosDatos);
    guardarEspecial(ficha, establecimiento, false);
}

qint32 admitirAlumno(const FichaAlumno& ficha, TipoAdmision tipo, const InscripcionNueva& inscripcion,
                     Establecimiento& establecimiento)
{
    const QString clave = establecimiento.Clave();
    db::Transaction transaccion(baseDatos());
    // AlumnoExistente and Transitoria both take the else branch: in both the student is already
    // recorded.
    if (tipo == TipoAdmision::AlumnoNuevo)
        guardarAlumnoNuevo(ficha, clave, establecimiento);
    else
        guardarAlumnoExistente(ficha, clave, establecimiento);
    const qint32 id = agregarInscripcion(clave, inscripcion.idSeccion, ficha.alumno.tipoDoc, ficha.alumno.nroDoc.trimmed(),
                                         inscripcion.anioLectivo, inscripcion.fechaDesde, inscripcion.idEstado,
                                         inscripcion.hermanosEnEscuela, false, false, QString());
    // The temporary inscription goes in the same transaction that adds the definitive one, so the
    // student cannot end up with both or with neither.
    if (tipo == TipoAdmision::Transitoria)
        eliminarInscripcionTransitoria(clave, ficha.alumno.tipoDoc, ficha.alumno.nroDoc.trimmed(),
                                       inscripcion.anioLectivo);
    transaccion.commit();
    return id;
}

void modificarFichaAlumno(const FichaAlumno& ficha, qint32 idInscripcion, const QString& fechaDesde,
                          const QString& hermanosEnEscuela, Establecimiento& establecimiento)
{
    db::Transaction transaccion(baseDatos());
    guardarAlumnoExistente(ficha, establecimiento.Clave(), establecimiento);
    // modificarInscripcion writes the two health flags along with the date, so they are read first
    // and passed back. A stored 0 or Null becomes false, 1 or -1 becomes true.
    db::Recordset salud = baseDatos().openRecordset(
        "SELECT INF_SALU_COMPL, INF_SALU_ACTU FROM INSCRIPCIONES WHERE ID_INSCRIPCION = ?", {idInscripcion});
    // No row means the inscription does not exist; throwing before the commit also discards the
    // student update above.
    if (salud.eof())
        throw db::DbError(db::err::NoCurrentRecord, kInscripcionInexistente);
    modificarInscripcion(idInscripcion, fechaDesde, hermanosEnEscuela, salud.value(0).toInt() != 0,
                         salud.value(1).toInt() != 0);
    transaccion.commit();
}
