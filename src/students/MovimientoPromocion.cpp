#include "students/MovimientoPromocion.h"

#include "data/Mdb.h"
#include "data/consultasInscripciones.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "students/ControlesAlumno.h"

namespace {

// Why the student's movement cannot be undone; empty when it was undone.
QString deshacerMovimiento(const AlumnoPromocion& alumno, const QString& clave, short anioLectivo)
{
    const ConsultaSql consulta = sqlInscripcionesAlumno(clave, alumno.tipoDoc, alumno.nroDoc, anioLectivo, false);
    QList<qint32> anteriores;
    for (db::Recordset rs = baseDatos().openRecordset(consulta.sql, consulta.params); !rs.eof(); rs.moveNext())
        anteriores << rs.value(QStringLiteral("ID_INSCRIPCION")).toInt();
    if (anteriores.isEmpty())
        return QStringLiteral("No puede deshacer esta inscripción porque no hay una inscripción anterior para este "
                              "alumno.\nEsta inscripción no se provoco por un movimiento.");
    if (anteriores.size() > 1)
        return QStringLiteral("Hay mas de una inscripción en el año lectivo anterior para el alumno");
    db::Transaction t(baseDatos());
    eliminarInscripcion(alumno.idInscripcion);
    deshacerEgreso(anteriores.first());
    t.commit();
    return {};
}

}  // namespace

QString ResultadoMovimiento::informe(const QString& verbo) const
{
    if (fallas.isEmpty())
        return QStringLiteral("Operación realizada con éxito");
    QString texto = QString("Se %1 %2 de %3 alumnos").arg(verbo).arg(hechos.size()).arg(hechos.size() + fallas.size());
    texto += hechos.isEmpty() ? QStringLiteral(".") : ": " + hechos.join("; ") + ".";
    return texto + "\n\nNo se " + verbo + ":\n" + fallas.join("\n");
}

ResultadoMovimiento moverAlumnos(const QList<AlumnoPromocion>& alumnos, const DatosMovimiento& datos)
{
    ResultadoMovimiento resultado;
    for (const AlumnoPromocion& a : alumnos) {
        QString motivo;
        if (datos.compensacion) {
            try {
                agregarEstadoInscripcion(a.idInscripcion, datos.condicion, datos.fecha, datos.comentario, datos.areas);
            } catch (const std::exception& error) {
                motivo = describirError(error);
            }
        } else {
            // Closing without destination writes no student data.
            const bool conDestino = datos.idSeccion != 0 || datos.pase;
            motivo = intentarMoverAlumnoPromocion(
                a.idInscripcion, datos.condicion, datos.fecha, conDestino ? datos.clave : QString(), datos.idSeccion,
                conDestino ? a.tipoDoc : QString(), conDestino ? a.nroDoc : QString(),
                datos.idSeccion != 0 ? datos.anioDestino : short(0), conDestino ? a.hnosEnEsc : QString(),
                datos.comentario, datos.areas, datos.pase, datos.claveDestino);
        }
        if (motivo.isEmpty())
            resultado.hechos << a.nombre;
        else
            resultado.fallas << a.nombre + ": " + motivo;
    }
    return resultado;
}

ResultadoMovimiento deshacerMovimientos(const QList<AlumnoPromocion>& alumnos, const QString& clave,
                                        short anioLectivo)
{
    ResultadoMovimiento resultado;
    for (const AlumnoPromocion& a : alumnos) {
        QString motivo;
        try {
            motivo = deshacerMovimiento(a, clave, anioLectivo);
        } catch (const std::exception& error) {
            motivo = describirError(error);
        }
        if (motivo.isEmpty())
            resultado.hechos << a.nombre;
        else
            resultado.fallas << a.nombre + ": " + motivo;
    }
    return resultado;
}
