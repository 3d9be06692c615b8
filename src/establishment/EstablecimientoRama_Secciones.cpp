/*
 * Handles the class sections of a school branch: opens their windows, stores and changes them,
 * tests for duplicates, counts them and sets up their prints. Writers, duplicate tests and some
 * others first ask propio whether the branch answers for itself and otherwise hand the call to
 * Establecimiento; windows, counts and prints mostly go by clase(). Data to be stored becomes a
 * FilaSeccion through filaComun or filaDe, which guardar inserts and modificar updates. Duplicate
 * tests pass through Duplicado and existe in the same manner. The writers do not run that test, so
 * a caller that needs it must ask ExisteSeccion first.
 */
#include "core/Reporte.h"
#include "data/AnioHistorico.h"
#include "data/Contexto.h"
#include "data/consultasSecciones.h"
#include "data/mod_Variables.h"
#include "establishment/AbridoresEstablecimiento.h"
#include "establishment/AjustesSecciones.h"
#include "establishment/ConstantesRama.h"
#include "establishment/EstablecimientoRama.h"
#include "establishment/SintesisSecciones.h"

namespace {

using C = ClaseEstablecimiento;
using M = Miembro;

// An optional code left out (-1) is stored as 0.
qint32 oCero(qint32 codigo)
{
    return codigo == -1 ? 0 : codigo;
}

// A section-type branch fills the name, level, year of study, shift, type, place, articulation
// and group, and some branches the modality, terminality and cycle.
template <typename Datos>
FilaSeccion filaComun(const Datos& d, qint32 nivel, qint32 anioEstudio)
{
    // Designated initializers must follow the order in which FilaSeccion declares its fields.
    // Those left out keep their defaults, so modality, terminality and cycle stay unset until a
    // filaDe fills them.
    return {.nombre = d.Nombre,
            .nivel = nivel,
            .anioEstudio = anioEstudio,
            .turno = d.turno,
            .tipoSeccion = d.tseccion,
            .lugar = d.lugar,
            .articulacion = d.articulacon,
            .idMultiple = d.multiple};
}

// Aesthetic education: the year of study is 999, the studied level goes into the cycle, the
// area and discipline into modality and terminality (both 0 without an area).
FilaSeccion filaDe(const SeccionAE& d)
{
    FilaSeccion fila = filaComun(d, d.nivel, 999);
    fila.ciclo = d.nivelcursado;
    fila.modalidad = oCero(d.Area);
    // The discipline counts only together with an area: Area 3 and disciplina 5 are stored as 3
    // and 5, but Area -1 and disciplina 5 as 0 and 0.
    fila.terminalidad = d.Area == -1 ? 0 : d.disciplina;
    return fila;
}

// Keeps both a year of study and a cycle; a ciclo of 2 is stored as 2, one of -1 as 0.
FilaSeccion filaDe(const SeccionCEC& d)
{
    FilaSeccion fila = filaComun(d, d.nivel, d.anio);
    fila.ciclo = oCero(d.ciclo);
    return fila;
}

// Sets no modality, terminality or cycle: a new section leaves them to the insert, a change writes
// them as 0.
FilaSeccion filaDe(const SeccionBS& d)
{
    return filaComun(d, d.lNivel, d.anio);
}

// Kindergarten classes are given at the school.
FilaSeccion filaDe(const SeccionInicial& d)
{
    // Place and articulation are fixed here, at 1 and an empty text, where filaComun would read
    // them from the data.
    return {.nombre = d.Nombre,
            .nivel = d.nivel,
            .anioEstudio = d.anio,
            .turno = d.turno,
            .tipoSeccion = d.tseccion,
            .lugar = 1,
            .articulacion = QString(),
            .idMultiple = d.multiple};
}

// A new section starts today; the columns the branch does not fill are 0 or empty, the change
// mark False.
void guardar(const QString& tipoEducacion, FilaSeccion fila)
{
    // QString::toInt gives 0 for a text that is not a number, so a bad type of education would be
    // stored as 0 without an error.
    fila.tipoEducacion = tipoEducacion.toInt();
    // ISO text (yyyy-MM-dd) keeps dates in calendar order even when they are compared as strings.
    fila.fechaInicio = hoy().toString(Qt::ISODate);
    insertarSeccion(fila);
}

// A change writes every column but the group and the dates, those the branch does not fill as 0
// or empty and the change mark False; a section of a group carries its shared values to the group.
void modificar(qint32 idSeccion, const QString& tipoEducacion, FilaSeccion fila)
{
    // The group must be read before the reset below, or it would be lost; a section without a
    // group gives 0.
    const qint32 grupo = fila.idMultiple.value_or(0);
    // Emptied so that the update leaves the group column alone; the group travels apart, as the
    // last argument of actualizarSeccion.
    fila.idMultiple.reset();
    fila.tipoEducacion = tipoEducacion.toInt();
    // Walks pointers to members and fills just the unset codes. For an AE section modality,
    // terminality and cycle keep their values, while duration, disability and attention become 0.
    // A new code column that a change must write belongs in this list.
    for (auto codigo : {&FilaSeccion::modalidad, &FilaSeccion::terminalidad, &FilaSeccion::ciclo,
                        &FilaSeccion::duracion, &FilaSeccion::discapacidad, &FilaSeccion::atencion})
        fila.*codigo = (fila.*codigo).value_or(0);
    // The texts need a loop of their own, since a braced list in a range-for must hold pointers of
    // one single type.
    for (auto texto : {&FilaSeccion::otraTerminalidad, &FilaSeccion::nroResolucion,
                       &FilaSeccion::descripcionTipoSeccion})
        fila.*texto = (fila.*texto).value_or(QString());
    fila.modificado = false;
    actualizarSeccion(idSeccion, fila, grupo);
}

// A duplicate of a live section of the school and working year: same type of education, level,
// type, name and shift, and each further code given (-1: not tested). The excluded section and
// group are left out.
struct Duplicado {
    // The callers name the fields they test and must do so in this order; a field they leave out
    // keeps its default and so drops out of the test.
    qint32 nivel = 0;
    QString tipoSeccion{};
    QString nombre{};
    QString turno{};
    qint32 anioEstudio = -1;
    qint32 ciclo = -1;
    // A change passes the section's own id here, otherwise the section would be found as a
    // duplicate of itself.
    qint32 idSeccion = -1;
    qint32 idMultiple = -1;
    qint32 modalidad = -1;
    qint32 terminalidad = -1;
};

bool existe(const QString& clave, const QString& tipoEducacion, const Duplicado& d)
{
    // The arguments are positional and many are plain integers, so two swapped codes would still
    // compile. The two -1 and the two empty values at the end fill parameters for which Duplicado
    // has no field.
    return existeSeccionIgual(clave, tipoEducacion.toShort(), d.nivel, d.tipoSeccion, d.nombre, d.turno,
                              d.anioEstudio, d.ciclo, d.idSeccion, d.idMultiple, d.modalidad, d.terminalidad, -1,
                              -1, {}, {});
}

// Which section counts the branch's windows show: groups, independent and total; independent
// only; or independent with a total equal to it.
enum class Cuentas : std::uint8_t { Todas, Independientes, IndependientesYTotal };

// Only Especial depends on bajas: its dropped sections are counted as independent only, its live
// ones with groups and total.
Cuentas cuentasDe(C clase, bool bajas)
{
    switch (clase) {
    case C::AA:
    case C::CENS:
    case C::FP:
        return Cuentas::Independientes;
    case C::FC:
        return Cuentas::IndependientesYTotal;
    case C::Especial:
        return bajas ? Cuentas::Independientes : Cuentas::Todas;
    // The remaining classes are listed instead of using a default, so a compiler that checks enum
    // switches can point out a new class that has no case yet.
    case C::Gral:
    case C::Inicial:
    case C::EGB:
    case C::BS:
    case C::EGBA:
    case C::AE:
    case C::CEC:
    case C::Polimodal:
        break;
    }
    return Cuentas::Todas;
}

// Counts through the general part, whose cantidadSecciones takes a section type and returns a
// single number; the branch's own method of that name returns the whole set built here.
CantidadesSecciones contarSecciones(Establecimiento& general, C clase, short anio, bool bajas)
{
    CantidadesSecciones cantidades;
    // Needed by all three kinds of Cuentas, so it is asked before the switch; the groups cost a
    // second count only where they are shown.
    const short independientes = general.cantidadSecciones(anio, QString(), bajas);
    cantidades.independientes = independientes;
    switch (cuentasDe(clase, bajas)) {
    case Cuentas::Todas: {
        const short multiples = general.cantidadSecciones(anio, "M", bajas);
        cantidades.multiples = multiples;
        // The sum of two shorts is an int, hence the cast back. With 3 groups and 12 independent
        // sections the total is 15; a sum beyond the range of short would not fit.
        cantidades.total = static_cast<short>(multiples + independientes);
        break;
    }
    case Cuentas::IndependientesYTotal:
        // No groups are asked for, so multiples stays as it started and 12 independent sections
        // give a total of 12.
        cantidades.total = independientes;
        break;
    // Multiples and total keep their starting values, as these windows show neither.
    case Cuentas::Independientes:
        break;
    }
    return cantidades;
}

}  // namespace

// ---- Windows

void EstablecimientoRama::abrirSecciones()
{
    // The same window serves the different branches; what varies between them comes in the
    // settings made from the class.
    abridoresEstablecimiento().F_VER_SECCIONES.abrir(ajustesListaSecciones(clase()));
}

void EstablecimientoRama::abrirSeccionesHistorico()
{
    abridoresEstablecimiento().Form_SeccionesHistorico.abrir(ajustesSeccionesHistorico(clase()));
}

void EstablecimientoRama::altaSeccion()
{
    // Adding and changing share formularioSeccion; only the change also hands over a section id.
    abridoresEstablecimiento().formularioSeccion.alta(clase());
}

void EstablecimientoRama::ModificarSeccion(qint32 seccion)
{
    abridoresEstablecimiento().formularioSeccion.abrirModificar(clase(), seccion);
}

// ---- Writers

void EstablecimientoRama::GuardarSeccion(const SeccionEGB& datos)
{
    // The qualified call runs the base version directly; without the qualifier it would come back
    // to this overload and recurse.
    if (!propio(M::GuardarSeccion))
        return Establecimiento::GuardarSeccion(datos);
    // EGB data is given the branch's own level, whereas the other overloads take the level from
    // the data itself.
    guardar(tipoEducacion(), filaComun(datos, nivel().toInt(), datos.anio));
}

void EstablecimientoRama::GuardarSeccion(const SeccionInicial& datos)
{
    // Each overload asks about its own Miembro value, so a branch can own the writer for one kind
    // of data and leave another to the general part. A new overload needs its matching value here.
    if (!propio(M::GuardarSeccion_Inicial))
        return Establecimiento::GuardarSeccion(datos);
    guardar(tipoEducacion(), filaDe(datos));
}

void EstablecimientoRama::GuardarSeccion(const SeccionBS& datos)
{
    if (!propio(M::GuardarSeccion_BS))
        return Establecimiento::GuardarSeccion(datos);
    guardar(tipoEducacion(), filaDe(datos));
}

void EstablecimientoRama::GuardarSeccion(const SeccionAE& datos)
{
    if (!propio(M::GuardarSeccion_AE))
        return Establecimiento::GuardarSeccion(datos);
    guardar(tipoEducacion(), filaDe(datos));
}

void EstablecimientoRama::GuardarSeccion(const SeccionCEC& datos)
{
    if (!propio(M::GuardarSeccion_CEC))
        return Establecimiento::GuardarSeccion(datos);
    guardar(tipoEducacion(), filaDe(datos));
}

void EstablecimientoRama::ModificarDatosSeccion(qint32 seccion, const SeccionEGB& datos)
{
    if (!propio(M::ModificarDatosSeccion))
        return Establecimiento::ModificarDatosSeccion(seccion, datos);
    // The level is again the branch's, so a change also rewrites the stored level with it.
    modificar(seccion, tipoEducacion(), filaComun(datos, nivel().toInt(), datos.anio));
}

void EstablecimientoRama::ModificarDatosSeccion(qint32 seccion, const SeccionInicial& datos)
{
    if (!propio(M::ModificarDatosSeccion_Inicial))
        return Establecimiento::ModificarDatosSeccion(seccion, datos);
    modificar(seccion, tipoEducacion(), filaDe(datos));
}

void EstablecimientoRama::ModificarDatosSeccion(qint32 seccion, const SeccionBS& datos)
{
    if (!propio(M::ModificarDatosSeccion_BS))
        return Establecimiento::ModificarDatosSeccion(seccion, datos);
    modificar(seccion, tipoEducacion(), filaDe(datos));
}

void EstablecimientoRama::ModificarDatosSeccion(qint32 seccion, const SeccionAE& datos)
{
    if (!propio(M::ModificarDatosSeccion_AE))
        return Establecimiento::ModificarDatosSeccion(seccion, datos);
    modificar(seccion, tipoEducacion(), filaDe(datos));
}

void EstablecimientoRama::ModificarDatosSeccion(qint32 seccion, const SeccionCEC& datos)
{
    if (!propio(M::ModificarDatosSeccion_CEC))
        return Establecimiento::ModificarDatosSeccion(seccion, datos);
    modificar(seccion, tipoEducacion(), filaDe(datos));
}

// ---- Duplicate tests

bool EstablecimientoRama::ExisteSeccion(const DuplicadoEGB& b)
{
    if (!propio(M::ExisteSeccion))
        return Establecimiento::ExisteSeccion(b);
    // No cycle, modality or terminality is given, so two sections that differ only in those still
    // count as duplicates.
    return existe(Clave(), tipoEducacion(),
                  {.nivel = nivel().toInt(), .tipoSeccion = b.tseccion, .nombre = b.Nombre, .turno = b.turno,
                   .anioEstudio = b.anio, .idSeccion = b.idSeccion, .idMultiple = b.idmultiple});
}

bool EstablecimientoRama::ExisteSeccion(const DuplicadoInicial& b)
{
    if (!propio(M::ExisteSeccion_Inicial))
        return Establecimiento::ExisteSeccion(b);
    return existe(Clave(), tipoEducacion(),
                  {.nivel = b.nivel, .tipoSeccion = b.tseccion, .nombre = b.Nombre, .turno = b.turno,
                   .anioEstudio = b.anio, .idSeccion = b.idSeccion, .idMultiple = b.idmultiple});
}

bool EstablecimientoRama::ExisteSeccion(const DuplicadoBS& b)
{
    if (!propio(M::ExisteSeccion_BS))
        return Establecimiento::ExisteSeccion(b);
    return existe(Clave(), tipoEducacion(),
                  {.nivel = b.lNivel, .tipoSeccion = b.tseccion, .nombre = b.Nombre, .turno = b.turno,
                   .anioEstudio = b.anio, .idSeccion = b.idSeccion, .idMultiple = b.idmultiple});
}

// The year of study is not tested: the studied level is.
bool EstablecimientoRama::ExisteSeccion(const DuplicadoAE& b)
{
    if (!propio(M::ExisteSeccion_AE))
        return Establecimiento::ExisteSeccion(b);
    // The stored year of study is the constant 999 for this kind, so testing it would tell no two
    // of these sections apart. An Area or disciplina of -1 goes through unchanged and leaves that
    // code out of the test.
    return existe(Clave(), tipoEducacion(),
                  {.nivel = b.nivel, .tipoSeccion = b.tseccion, .nombre = b.Nombre, .turno = b.turno,
                   .ciclo = b.nivelcursado, .idSeccion = b.idSeccion, .idMultiple = b.idmultiple,
                   .modalidad = b.Area, .terminalidad = b.disciplina});
}

bool EstablecimientoRama::ExisteSeccion(const DuplicadoCEC& b)
{
    if (!propio(M::ExisteSeccion_CEC))
        return Establecimiento::ExisteSeccion(b);
    // Year and cycle are both tested, so equal names in different cycles are allowed; with a ciclo
    // of -1 the year alone decides.
    return existe(Clave(), tipoEducacion(),
                  {.nivel = b.nivel, .tipoSeccion = b.tseccion, .nombre = b.Nombre, .turno = b.turno,
                   .anioEstudio = b.anio, .ciclo = b.ciclo, .idSeccion = b.idSeccion, .idMultiple = b.idmultiple});
}

// ---- Counts

CantidadesSecciones EstablecimientoRama::cantidadSecciones(short anio)
{
    return contarSecciones(gral(), clase(), anio, false);
}

CantidadesSecciones EstablecimientoRama::cantidadSeccionesBajas(short anio)
{
    // Same path as the live count, but the flag also changes which figures Especial gets, through
    // cuentasDe.
    return contarSecciones(gral(), clase(), anio, true);
}

// Gives the independent count as the total, unlike contarSecciones, which adds the groups for
// classes under Cuentas::Todas.
short EstablecimientoRama::cantidadTotalSecciones(short anio)
{
    if (!propio(M::cantidadTotalSecciones))
        return Establecimiento::cantidadTotalSecciones(anio);
    // Independent sections only; no group is added.
    return gral().cantidadSecciones(anio, QString());
}

// ---- Prints

QString EstablecimientoRama::ConsultaAlumnosSeccion()
{
    // FC and Especial answer it as their own, with the same query as the general part.
    return gral().ConsultaAlumnosSeccion();
}

QString EstablecimientoRama::ConsultaSintesisDeSeccion()
{
    switch (clase()) {
    case C::AE:
    case C::CEC:
        return "Rpt_Sintesis_Seccion_AE_CEC";
    case C::Especial:
        return "Rpt_Sintesis_Seccion_esp";
    case C::Gral:
    case C::Inicial:
    case C::EGB:
    case C::BS:
    case C::EGBA:
    case C::Polimodal:
    case C::AA:
    case C::CENS:
    case C::FP:
    case C::FC:
        break;
    }
    // FC names the general part's query as its own.
    return gral().ConsultaSintesisDeSeccion();
}

// The split differs from the current-year query: here FC has a name of its own and Especial falls
// back to the general part.
QString EstablecimientoRama::ConsultaSintesisDeSeccionH()
{
    switch (clase()) {
    case C::AE:
    case C::CEC:
        return "Rpt_Sintesis_historico_AE_CEC";
    case C::FC:
        return "Rpt_Sintesis_Seccion_CEF_historico";
    case C::Gral:
    case C::Inicial:
    case C::EGB:
    case C::BS:
    case C::EGBA:
    case C::Polimodal:
    case C::AA:
    case C::CENS:
    case C::FP:
    case C::Especial:
        break;
    }
    return gral().ConsultaSintesisDeSeccionH();
}

void EstablecimientoRama::ReporteSeccion()
{
    // The template name comes from the per-class constants as a plain char string, hence the
    // conversion to QString.
    controlReporte().setReportFileName(QString::fromLatin1(constantesRama(clase()).plantillaListaSeccion));
}

void EstablecimientoRama::ReporteSintesis()
{
    // Held by reference, so the template and formulas are set on the control that controlReporte()
    // hands out and not on a copy.
    report::ReportControl& control = controlReporte();
    control.setReportFileName(plantillaSintesis(clase()));
    const QStringList formulas = formulasSintesis(*this, gral(), retornarAnioLectivo());
    // The position in the list decides the slot: the first text goes to formula 7, the second to
    // 8. Reordering formulasSintesis would therefore move texts on the print, and an empty list
    // sets nothing.
    for (int i = 0; i < formulas.size(); ++i)
        control.setFormula(7 + i, formulas[i]);
}

void EstablecimientoRama::ReporteSintesis_historico()
{
    report::ReportControl& control = controlReporte();
    control.setReportFileName(plantillaSintesisHistorico(clase()));
    // Uses the historical year in place of the working year; the slots again start at 7, so the
    // list order matters here as well.
    const QStringList formulas = formulasSintesisHistorico(*this, gral(), retornarAnioHistorico());
    for (int i = 0; i < formulas.size(); ++i)
        control.setFormula(7 + i, formulas[i]);
}

// ---- An older section print of EGB and BS, kept in the protocol; nothing calls it

QString EstablecimientoRama::Rpt_SintesisSeccion()
{
    if (!propio(M::Rpt_SintesisSeccion))
        return Establecimiento::Rpt_SintesisSeccion();
    return "egb_sintesisseccion.rpt";
}

QString EstablecimientoRama::Rpt_AlumnosSeccion()
{
    if (!propio(M::Rpt_AlumnosSeccion))
        return Establecimiento::Rpt_AlumnosSeccion();
    return "egb_alumnosseccion.rpt";
}

// The sections of the school and working year with their enrolment, read from TMP_MatriculaM
// and TMP_MatriculaTotal (made by whoever runs it).
ConsultaSql EstablecimientoRama::Rpt_Secciones()
{
    if (!propio(M::Rpt_Secciones))
        return Establecimiento::Rpt_Secciones();
    // The left joins keep sections without enrolment, with M and Total null. CREATE TABLE fails if
    // TMP_SeccionMatricula already exists, so it has to be dropped before a second run. The bound
    // values follow the question marks: school key, then year.
    return {"CREATE TABLE TMP_SeccionMatricula AS SELECT S.ID_SECCION, S.CT_ANO_ES AS AnioEstudio, "
            "upper(S.CT_SECCION) AS Seccion, S.CT_TURNO AS Turno, S.CT_TIPO_SE AS TipoSeccion, "
            "S.COD_LUGAR AS LugarClase, M.M, T.Total FROM SECCIONES S "
            "LEFT JOIN TMP_MatriculaM M ON M.ID_SECCION = S.ID_SECCION "
            "LEFT JOIN TMP_MatriculaTotal T ON T.ID_SECCION = S.ID_SECCION "
            "WHERE S.CLAVE = ? AND S.ANIO_LECTIVO = ?",
            {Clave(), retornarAnioLectivo()}};
}

// The open inscriptions of the section in the working year, with the section's descriptions,
// the student's data and his first tutor (the one recorded first).
ConsultaSql EstablecimientoRama::Rpt_Alumnos(qint32 CodigoSeccion)
{
    if (!propio(M::Rpt_Alumnos))
        return Establecimiento::Rpt_Alumnos(CodigoSeccion);
    // Code tables are left joined, so a missing description gives null and does not lose the
    // student. Shift, type and year match on type of education and level too, as the bare code may
    // repeat between them. Of tutor links with rowid 4 and 9 only 4 is taken, keeping one row per
    // inscription; without a link the tutor columns are null. Values are bound as section, year,
    // key, an order unlike that of Rpt_Secciones.
    return {"CREATE TABLE TMP_Seccion AS SELECT I.ID_INSCRIPCION, S.ID_SECCION, S.CT_SECCION, "
            "N.DESCRIP AS NIVEL, A.ANIO_EST, T.DESCRIP AS TURNO, TS.DESCTIPSEC, L.DESC_LUGAR, "
            "AL.TIPO_DOC, AL.NRO_DOC, AL.APELLIDOS, AL.NOMBRES, AL.SEXO, AL.FECHA_NAC, AL.LUGAR_NAC, "
            "AL.NACIONALIDAD, AL.DOMI1_CALLE, AL.DOMI1_NRO, AL.DOMI1_PISO, AL.DOMI1_DPTO, AL.LOCALIDAD, "
            "AL.TELEFONO1, TU.APELLIDO AS APELLIDO_TUTOR, TU.NOMBRE AS NOMBRE_TUTOR, TU.OCUPACION "
            "FROM INSCRIPCIONES I "
            "INNER JOIN ALUMNO AL ON AL.TIPO_DOC = I.TIPO_DOC AND AL.NRO_DOC = I.NRO_DOC "
            "INNER JOIN SECCIONES S ON S.ID_SECCION = I.ID_SECCION AND S.ANIO_LECTIVO = I.ANIO_LECTIVO "
            "AND S.CLAVE = I.CLAVE "
            "LEFT JOIN COD_NIVEL N ON N.CODIGO = S.CT_NIVEL "
            "LEFT JOIN ANIOS_ESTUDIO A ON A.CT_TIPO_ED = S.CT_TIPO_ED AND A.CT_NIVEL = S.CT_NIVEL "
            "AND A.CT_ANO_ES = S.CT_ANO_ES "
            "LEFT JOIN COD_TURNOS T ON T.CT_TIPO_ED = S.CT_TIPO_ED AND T.CT_NIVEL = S.CT_NIVEL "
            "AND T.CODIGO = S.CT_TURNO "
            "LEFT JOIN TIPSECC TS ON TS.CT_TIPO_ED = S.CT_TIPO_ED AND TS.CT_NIVEL = S.CT_NIVEL "
            "AND TS.CT_TIPO_SE = S.CT_TIPO_SE "
            "LEFT JOIN COD_LUGAR_CLASE L ON L.COD_LUGAR = S.COD_LUGAR "
            "LEFT JOIN TUTOR_ALUMNO TA ON TA.rowid = (SELECT min(P.rowid) FROM TUTOR_ALUMNO P "
            "WHERE P.TIPO_DOC_ALU = AL.TIPO_DOC AND P.NRO_DOC_ALU = AL.NRO_DOC) "
            "LEFT JOIN TUTOR TU ON TU.TIPO_DOC = TA.TIPO_DOC_TUT AND TU.NRO_DOC = TA.NRO_DOC_TUT "
            "WHERE I.ID_SECCION = ? AND I.ANIO_LECTIVO = ? AND I.CLAVE = ? AND I.FECHA_HASTA IS NULL",
            {CodigoSeccion, retornarAnioLectivo(), Clave()}};
}
