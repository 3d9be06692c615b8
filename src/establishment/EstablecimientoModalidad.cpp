#include "establishment/EstablecimientoModalidad.h"

#include "core/Contexto.h"
#include "core/mod_Variables.h"
#include "data/Mdb_Tolk.h"
#include "data/consultasSecciones.h"

const char* const kTerminalidadAgregada = "S";

namespace {

using C = ClaseEstablecimiento;
using M = Miembro;

// A section of a modality branch as it is added: every column these branches do not use is 0
// or empty, the change mark False.
struct SeccionModalidad {
    QString nombre;
    qint32 nivel = 0;
    qint32 anioEstudio = 0;
    QString turno;
    QString tipoSeccion;
    int lugar = 0;
    qint32 modalidad = 0;
    qint32 terminalidad = 0;
    QString extension;
    QString otraTerminalidad;
    qint32 multiple = 0;
};

// Starts today unless given its dates (a vocational course), which insertarSeccion checks.
void agregar(const QString& tipoEducacion, const SeccionModalidad& s, const QString& inicio = hoy().toString(Qt::ISODate),
             const QString& fin = {})
{
    insertarSeccion(s.nombre.trimmed(), tipoEducacion.toInt(), s.nivel, s.turno, s.tipoSeccion, s.lugar,
                    s.anioEstudio, s.modalidad, s.terminalidad, 0, 0, 0, 0, s.extension.trimmed(),
                    s.otraTerminalidad.trimmed(), {}, false, inicio, fin, s.multiple, {});
}

void editar(Establecimiento& e, qint32 idSeccion, const DatosSeccionEditada& datos)
{
    if (!editarSeccion(idSeccion, e.Clave(), datos))
        seccionNoEncontrada();
}

// Polimodal, AA and CENS change the same columns; the dates stay.
template <typename Datos>
DatosSeccionEditada editada(int tipoEducacion, qint32 nivel, const Datos& d)
{
    return {d.Nombre,    tipoEducacion, nivel,      d.anio,       d.turno,       d.tseccion,
            d.lugar,     d.modalidad,   d.terminalidad, d.codciclo, d.duracion, d.coddisc,
            d.codaten,   d.articulacon, d.OtraTerminalidad, d.resolucion, {}, {}};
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
    const qint32 multiple = clase() == C::Polimodal ? CodigoMult : 0;
    agregar(tipoEducacion(), {d.Nombre, d.nivel, d.anio, d.turno, d.tseccion, d.lugar, d.modalidad, d.terminalidad,
                              d.articulacon, d.OtraTerminalidad, multiple});
}

void EstablecimientoModalidad::AgregarSeccion(const SeccionCENS& d, qint32 CodigoMult)
{
    if (!propio(M::AgregarSeccion_CENS))
        return Establecimiento::AgregarSeccion(d, CodigoMult);
    agregar(tipoEducacion(), {d.Nombre, nivel().toInt(), d.anio, d.turno, d.tseccion, d.lugar, d.modalidad,
                              d.terminalidad, d.articulacon, d.OtraTerminalidad, CodigoMult});
}

void EstablecimientoModalidad::AgregarSeccion(const CursoFP& d)
{
    if (!propio(M::AgregarSeccion_FP))
        return Establecimiento::AgregarSeccion(d);
    agregar(tipoEducacion(),
            {d.Nombre, nivel().toInt(), 999, d.turno, d.tseccion, d.lugar, d.modalidad, d.terminalidad, d.articulacon,
             d.OtraTerminalidad, 0},
            d.fInicio, d.fFin);
}

void EstablecimientoModalidad::ModificarDatosSeccion(qint32 idSeccion, const SeccionPolimodal& datos)
{
    if (!propio(M::ModificarDatosSeccion_Polimodal))
        return Establecimiento::ModificarDatosSeccion(idSeccion, datos);
    // The secondary levels of a Polimodal school keep their group: a fused row carries its shared
    // values to the rest of the group.
    if (clase() == C::Polimodal && (datos.nivel == 60 || datos.nivel == 63)) {
        actualizarSeccion(idSeccion, datos.Nombre.trimmed(), tipoEducacion().toInt(), datos.nivel, datos.anio,
                          datos.turno, datos.tseccion, datos.lugar, datos.modalidad, datos.terminalidad,
                          datos.codciclo, datos.duracion, datos.coddisc, datos.codaten, datos.articulacon.trimmed(),
                          datos.OtraTerminalidad.trimmed(), datos.resolucion.trimmed(), datos.MODIFICADO,
                          datos.idSeccionImp, {}, {}, {});
        return;
    }
    editar(*this, idSeccion, editada(tipoEducacion().toInt(), datos.nivel, datos));
}

void EstablecimientoModalidad::ModificarDatosSeccion(qint32 idSeccion, const SeccionCENS& datos)
{
    if (!propio(M::ModificarDatosSeccion_CENS))
        return Establecimiento::ModificarDatosSeccion(idSeccion, datos);
    editar(*this, idSeccion, editada(tipoEducacion().toInt(), nivel().toInt(), datos));
}

void EstablecimientoModalidad::ModificarDatosSeccion(qint32 idSeccion, const CursoFP& datos)
{
    if (!propio(M::ModificarDatosSeccion_FP))
        return Establecimiento::ModificarDatosSeccion(idSeccion, datos);
    // An empty date keeps the one stored.
    editar(*this, idSeccion,
           {datos.Nombre, tipoEducacion().toInt(), nivel().toInt(), 999, datos.turno, datos.tseccion, datos.lugar,
            datos.modalidad, datos.terminalidad, 0, 0, 0, 0, datos.articulacon, datos.OtraTerminalidad, {},
            datos.fInicio, datos.fFin});
}
