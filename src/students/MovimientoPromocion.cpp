#include "students/MovimientoPromocion.h"

#include "core/ModuleMensajes.h"
#include "data/Mdb.h"
#include "data/consultasInscripciones.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "students/ControlesAlumno.h"

#include <functional>
#include <sqlite3.h>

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
    eliminarInscripcion(alumno.idInscripcion);
    deshacerEgreso(anteriores.first());
    return {};
}

// The whole run is one transaction and each student a savepoint inside it: one commit for the
// section, and a student who fails leaves nothing of his behind while the others stay moved. When
// the engine drops the whole transaction (a full disk) or the commit is refused, no student is
// reported as moved.
ResultadoMovimiento porAlumno(const QList<AlumnoPromocion>& alumnos,
                              const std::function<QString(const AlumnoPromocion&)>& paso)
{
    db::Database& base = baseDatos();
    ResultadoMovimiento resultado;
    try {
        db::Transaction todo(base);
        for (const AlumnoPromocion& a : alumnos) {
            QString motivo;
            try {
                db::Transaction uno(base);
                motivo = paso(a);
                if (motivo.isEmpty())
                    uno.commit();
            } catch (const std::exception& error) {
                motivo = describirError(error);
            }
            if (sqlite3_get_autocommit(base.handle()))
                throw db::DbError(db::err::Generic, motivo);
            if (motivo.isEmpty())
                resultado.hechos << a.nombre;
            else
                resultado.fallas << a.nombre + ": " + motivo;
        }
        todo.commit();
    } catch (const std::exception& error) {
        resultado.hechos.clear();
        resultado.fallas.clear();
        for (const AlumnoPromocion& a : alumnos)
            resultado.fallas << a.nombre + ": " + describirError(error);
    }
    return resultado;
}

}  // namespace

QString ResultadoMovimiento::informe(const QString& verbo) const
{
    if (fallas.isEmpty())
        return kOperacionRealizada;
    QString texto = QString("Se %1 %2 de %3 alumnos").arg(verbo).arg(hechos.size()).arg(hechos.size() + fallas.size());
    texto += hechos.isEmpty() ? QStringLiteral(".") : ": " + hechos.join("; ") + ".";
    return texto + "\n\nNo se " + verbo + ":\n" + fallas.join("\n");
}

ResultadoMovimiento moverAlumnos(const QList<AlumnoPromocion>& alumnos, const DatosMovimiento& datos)
{
    // Closing without destination writes no student data.
    const bool conDestino = datos.idSeccion != 0 || datos.pase;
    // The whole section at once: one statement for each table. A student who cannot be moved
    // is told apart before anything is written; an error of the statements themselves falls
    // back to one student at a time, so each one is still told why.
    try {
        db::Transaction todo(baseDatos());
        ResultadoMovimiento resultado;
        if (datos.compensacion) {
            QList<qint32> inscripciones;
            for (const AlumnoPromocion& a : alumnos)
                inscripciones << a.idInscripcion;
            agregarEstadoInscripciones(inscripciones, datos.condicion, datos.fecha, datos.comentario, datos.areas);
            for (const AlumnoPromocion& a : alumnos)
                resultado.hechos << a.nombre;
        } else {
            QList<InscripcionAMover> movidos;
            for (const AlumnoPromocion& a : alumnos)
                movidos.append({a.idInscripcion, conDestino ? a.tipoDoc : QString(),
                                conDestino ? a.nroDoc : QString(), conDestino ? a.hnosEnEsc : QString()});
            const PromocionHecha hecha = moverAlumnosPromocion(
                movidos, datos.condicion, datos.fecha, conDestino ? datos.clave : QString(), datos.idSeccion,
                datos.idSeccion != 0 ? datos.anioDestino : short(0), datos.comentario, datos.areas, datos.pase,
                datos.claveDestino);
            const QStringList& motivos = hecha.motivos;
            if (!hecha.errorAlimentario.isEmpty())
                resultado.erroresAlimentarios << hecha.errorAlimentario;
            for (int i = 0; i < alumnos.size(); ++i) {
                if (motivos.value(i).isEmpty())
                    resultado.hechos << alumnos[i].nombre;
                else
                    resultado.fallas << alumnos[i].nombre + ": " + motivos[i];
            }
        }
        todo.commit();
        return resultado;
    } catch (const std::exception&) {
    }
    QStringList erroresAlimentarios;
    ResultadoMovimiento resultado = porAlumno(alumnos, [&](const AlumnoPromocion& a) {
        if (datos.compensacion) {
            agregarEstadoInscripcion(a.idInscripcion, datos.condicion, datos.fecha, datos.comentario, datos.areas);
            return QString();
        }
        const PromocionHecha hecha = intentarMoverAlumnoPromocion(
            a.idInscripcion, datos.condicion, datos.fecha, conDestino ? datos.clave : QString(), datos.idSeccion,
            conDestino ? a.tipoDoc : QString(), conDestino ? a.nroDoc : QString(),
            datos.idSeccion != 0 ? datos.anioDestino : short(0), conDestino ? a.hnosEnEsc : QString(),
            datos.comentario, datos.areas, datos.pase, datos.claveDestino);
        if (!hecha.errorAlimentario.isEmpty())
            erroresAlimentarios << hecha.errorAlimentario;
        return hecha.motivos.value(0);
    });
    resultado.erroresAlimentarios = erroresAlimentarios;
    return resultado;
}

ResultadoMovimiento deshacerMovimientos(const QList<AlumnoPromocion>& alumnos, const QString& clave,
                                        short anioLectivo)
{
    return porAlumno(alumnos,
                     [&](const AlumnoPromocion& a) { return deshacerMovimiento(a, clave, anioLectivo); });
}
