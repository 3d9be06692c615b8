#include "establishment/EstablecimientoModalidad.h"

#include "data/Contexto.h"
#include "data/Mdb_Tolk.h"
#include "data/consultasSecciones.h"
#include "data/mod_Variables.h"

const char* const kTerminalidadAgregada = "S";

namespace {

using C = ClaseEstablecimiento;
using M = Miembro;

// The columns every modality branch fills; those it does not use are 0 or empty.
template <typename Datos>
FilaSeccion filaComun(int tipoEducacion, qint32 nivel, qint32 anioEstudio, const Datos& d)
{
    return {.nombre = d.Nombre,
            .tipoEducacion = tipoEducacion,
            .nivel = nivel,
            .anioEstudio = anioEstudio,
            .turno = d.turno,
            .tipoSeccion = d.tseccion,
            .lugar = d.lugar,
            .modalidad = d.modalidad,
            .terminalidad = d.terminalidad,
            .articulacion = d.articulacon,
            .otraTerminalidad = d.OtraTerminalidad};
}

// A new section starts today unless given its dates (a vocational course), which
// insertarSeccion checks.
void agregar(FilaSeccion fila, qint32 multiple, const QString& inicio = hoy().toString(Qt::ISODate),
             const QString& fin = {})
{
    fila.idMultiple = multiple;
    fila.fechaInicio = inicio;
    fila.fechaFin = fin;
    insertarSeccion(fila);
}

// Polimodal, AA and CENS change also the cycle, duration, disability, attention and resolution,
// and mark the section modified; the type description, the group and the dates stay.
template <typename Datos>
FilaSeccion editada(int tipoEducacion, qint32 nivel, const Datos& d)
{
    FilaSeccion fila = filaComun(tipoEducacion, nivel, d.anio, d);
    fila.ciclo = d.codciclo;
    fila.duracion = d.duracion;
    fila.discapacidad = d.coddisc;
    fila.atencion = d.codaten;
    fila.nroResolucion = d.resolucion;
    fila.modificado = true;
    return fila;
}

}  // namespace

ConsultaSql EstablecimientoModalidad::Modalidades(qint32 codigoNivel, bool TTP)
{
    // FP asks for the modalities (its areas) of its own level.
    if (clase() == C::FP)
        return gral().Modalidades(nivel().toInt());
    return Establecimiento::Modalidades(codigoNivel, TTP);
}

ConsultaSql EstablecimientoModalidad::TipoCurso()
{
    if (!propio(M::TipoCurso))
        return Establecimiento::TipoCurso();
    return {"SELECT TIPSECC.CT_TIPO_SE, TIPSECC.DESCTIPSEC FROM TIPSECC WHERE TIPSECC.CT_TIPO_ED = ? "
            "AND TIPSECC.CT_NIVEL = ?",
            {tipoEducacion().toInt(), nivel().toInt()}};
}

ConsultaSql EstablecimientoModalidad::Seccionfusionada(qint32 codigoFusionada)
{
    if (!propio(M::Seccionfusionada))
        return Establecimiento::Seccionfusionada(codigoFusionada);
    return sqlSecciones("SECCIONES.ID_MULTIPLE=" + QString::number(codigoFusionada), retornarAnioLectivo());
}

void EstablecimientoModalidad::AgregarTerminalidad(qint32 codigoModalidad, qint32 codigoTerminalidad,
                                                   const QString& NombreTerminalidad)
{
    if (!propio(M::AgregarTerminalidad))
        return Establecimiento::AgregarTerminalidad(codigoModalidad, codigoTerminalidad, NombreTerminalidad);
    insertarTerminalidad(codigoModalidad, codigoTerminalidad, NombreTerminalidad.trimmed(),
                         QString::fromLatin1(kTerminalidadAgregada), 0);
}

// ---- Duplicate tests: same type of education, level, type, name, shift and year of study;
// modality and terminality take no part.

bool EstablecimientoModalidad::SeccionExiste(const DuplicadoPolimodal& b)
{
    if (!propio(M::SeccionExiste))
        return Establecimiento::SeccionExiste(b);
    return existeSeccionIgual(Clave(), tipoEducacion().toShort(), b.nivel, b.tseccion, b.Nombre, b.turno, b.anio, -1,
                              b.idSeccion, -1, -1, -1, -1, -1, {}, {});
}

bool EstablecimientoModalidad::SeccionExiste(const DuplicadoCENS& b)
{
    if (!propio(M::SeccionExiste_CENS))
        return Establecimiento::SeccionExiste(b);
    return existeSeccionIgual(Clave(), tipoEducacion().toShort(), nivel().toInt(), b.tseccion, b.Nombre, b.turno,
                              b.anio, -1, b.idSeccion, -1, -1, -1, -1, -1, {}, {});
}

bool EstablecimientoModalidad::SeccionExiste(const DuplicadoFP& b)
{
    if (!propio(M::SeccionExiste_FP))
        return Establecimiento::SeccionExiste(b);
    return existeSeccionIgual(Clave(), tipoEducacion().toShort(), nivel().toInt(), b.tseccion, b.Nombre, b.turno, 999,
                              -1, b.idSeccion, -1, -1, -1, -1, -1, {}, {});
}

// ---- Writers

void EstablecimientoModalidad::AgregarSeccion(const SeccionPolimodal& d, qint32 CodigoMult)
{
    if (!propio(M::AgregarSeccion))
        return Establecimiento::AgregarSeccion(d, CodigoMult);
    agregar(filaComun(tipoEducacion().toInt(), d.nivel, d.anio, d), clase() == C::Polimodal ? CodigoMult : 0);
}

void EstablecimientoModalidad::AgregarSeccion(const SeccionCENS& d, qint32 CodigoMult)
{
    if (!propio(M::AgregarSeccion_CENS))
        return Establecimiento::AgregarSeccion(d, CodigoMult);
    agregar(filaComun(tipoEducacion().toInt(), nivel().toInt(), d.anio, d), CodigoMult);
}

void EstablecimientoModalidad::AgregarSeccion(const CursoFP& d)
{
    if (!propio(M::AgregarSeccion_FP))
        return Establecimiento::AgregarSeccion(d);
    agregar(filaComun(tipoEducacion().toInt(), nivel().toInt(), 999, d), 0, d.fInicio, d.fFin);
}

void EstablecimientoModalidad::ModificarDatosSeccion(qint32 idSeccion, const SeccionPolimodal& datos)
{
    if (!propio(M::ModificarDatosSeccion_Polimodal))
        return Establecimiento::ModificarDatosSeccion(idSeccion, datos);
    FilaSeccion fila = editada(tipoEducacion().toInt(), datos.nivel, datos);
    // The secondary levels of a Polimodal school keep their group: they also write the type
    // description (empty) and the change mark given, and a fused row carries its shared values
    // to the rest of the group.
    if (clase() == C::Polimodal && (datos.nivel == 60 || datos.nivel == 63)) {
        fila.descripcionTipoSeccion = QString();
        fila.modificado = datos.MODIFICADO;
        actualizarSeccion(idSeccion, fila, datos.idSeccionImp);
        return;
    }
    actualizarSeccion(idSeccion, fila);
}

void EstablecimientoModalidad::ModificarDatosSeccion(qint32 idSeccion, const SeccionCENS& datos)
{
    if (!propio(M::ModificarDatosSeccion_CENS))
        return Establecimiento::ModificarDatosSeccion(idSeccion, datos);
    actualizarSeccion(idSeccion, editada(tipoEducacion().toInt(), nivel().toInt(), datos));
}

void EstablecimientoModalidad::ModificarDatosSeccion(qint32 idSeccion, const CursoFP& datos)
{
    if (!propio(M::ModificarDatosSeccion_FP))
        return Establecimiento::ModificarDatosSeccion(idSeccion, datos);
    // An empty date keeps the one stored.
    // The codes a course does not use are written 0 and the resolution empty; marked modified.
    FilaSeccion fila = filaComun(tipoEducacion().toInt(), nivel().toInt(), 999, datos);
    fila.ciclo = 0;
    fila.duracion = 0;
    fila.discapacidad = 0;
    fila.atencion = 0;
    fila.nroResolucion = QString();
    fila.modificado = true;
    fila.fechaInicio = datos.fInicio;
    fila.fechaFin = datos.fFin;
    actualizarSeccion(idSeccion, fila);
}
