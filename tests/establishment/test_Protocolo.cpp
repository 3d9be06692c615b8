#include "core/AbridorVentanas.h"
#include "core/docente.h"
#include "data/consultasSecciones.h"
#include "data/ColumnaGrilla.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DialogService.h"
#include "support/ProgramaTemporal.h"

#include <QDialog>
#include <QListWidget>
#include <QTableWidget>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

// Every member of the establishment protocol, asked of every class: it answers (with its own
// code or its general part's) or fails with 438, exactly as the table says.

namespace {

using C = ClaseEstablecimiento;

// What the members are handed: a window, lists, a grid and an offer record.
struct Valores {
    Valores()
    {
        tareas.setColumnCount(1);
        for (int i = 0; i < 40; ++i) {
            ColumnaGrilla columna;
            columna.titulo = columna.campoDatos = QString("Columna%1").arg(i);
            grilla << columna;
        }
    }
    QWidget ventana;
    QListWidget lista;
    QTableWidget tareas;
    QList<ColumnaGrilla> grilla;
    db::Recordset oferta;
};

using Llamada = std::function<void(Establecimiento&, C, Valores&)>;

// A member; the classes that answer it with code of their own and those that hand it to their
// general part ("todas": the twelve branches); every other class lacks it. `construido`: its
// answer is in the program already (the others may still say "not available yet").
struct MiembroTabla {
    const char* nombre;
    const char* propias;
    const char* reenvian;
    bool construido;
    Llamada llamar;
};

const MiembroTabla kMiembros[] = {
    {"numero", "Gral", "todas", true,
     [](Establecimiento& e, C, Valores&) { e.numero(); }},
    {"codigoDistrito", "Gral", "todas", true,
     [](Establecimiento& e, C, Valores&) { e.codigoDistrito(); }},
    {"idDependencia", "Gral", "todas", true,
     [](Establecimiento& e, C, Valores&) { e.idDependencia(); }},
    {"Nombre", "Gral", "todas", true,
     [](Establecimiento& e, C, Valores&) { e.Nombre(); }},
    {"idTipoOrganizacion", "Gral", "todas", true,
     [](Establecimiento& e, C, Valores&) { e.idTipoOrganizacion(); }},
    {"idRama", "Gral", "todas", true,
     [](Establecimiento& e, C, Valores&) { e.idRama(); }},
    {"calle", "Gral", "todas", true,
     [](Establecimiento& e, C, Valores&) { e.calle(); }},
    {"nroCalle", "Gral", "todas", true,
     [](Establecimiento& e, C, Valores&) { e.nroCalle(); }},
    {"Telefono", "Gral", "todas", true,
     [](Establecimiento& e, C, Valores&) { e.Telefono(); }},
    {"codigoPostal", "Gral", "todas", true,
     [](Establecimiento& e, C, Valores&) { e.codigoPostal(); }},
    {"Email", "Gral", "todas", true,
     [](Establecimiento& e, C, Valores&) { e.Email(); }},
    {"localidad", "Gral", "todas", true,
     [](Establecimiento& e, C, Valores&) { e.localidad(); }},
    {"paraje", "Gral", "todas", true,
     [](Establecimiento& e, C, Valores&) { e.paraje(); }},
    {"distrito", "Gral", "todas", true,
     [](Establecimiento& e, C, Valores&) { e.distrito(); }},
    {"dependencia", "Gral", "todas", true,
     [](Establecimiento& e, C, Valores&) { e.dependencia(); }},
    {"tipoOrganizacion", "Gral", "todas", true,
     [](Establecimiento& e, C, Valores&) { e.tipoOrganizacion(); }},
    {"Rama", "Gral", "todas", true,
     [](Establecimiento& e, C, Valores&) { e.Rama(); }},
    {"rpv", "Gral", "todas", true,
     [](Establecimiento& e, C, Valores&) { e.rpv(); }},
    {"Ubicacion", "Gral", "todas", true,
     [](Establecimiento& e, C, Valores&) { e.Ubicacion(); }},
    {"Categoria", "Gral", "todas", true,
     [](Establecimiento& e, C, Valores&) { e.Categoria(); }},
    {"Cooperadora", "Gral", "todas", true,
     [](Establecimiento& e, C, Valores&) { e.Cooperadora(); }},
    {"Subvencion", "Gral", "todas", true,
     [](Establecimiento& e, C, Valores&) { e.Subvencion(); }},
    {"CodArea", "Gral", "todas", true,
     [](Establecimiento& e, C, Valores&) { e.CodArea(); }},
    {"CUE", "Gral", "todas", true,
     [](Establecimiento& e, C, Valores&) { e.CUE(); }},
    {"Anexo", "Gral", "todas", true,
     [](Establecimiento& e, C, Valores&) { e.Anexo(); }},
    {"Hogar", "Gral", "todas", true,
     [](Establecimiento& e, C, Valores&) { e.Hogar(); }},
    {"DependenciaPrivada", "Gral", "todas", true,
     [](Establecimiento& e, C, Valores&) { e.DependenciaPrivada(); }},
    {"Desfavorabilidad", "Gral", "todas", true,
     [](Establecimiento& e, C, Valores&) { e.Desfavorabilidad(); }},
    {"IdLocalidad", "Gral", "todas", true,
     [](Establecimiento& e, C, Valores&) { e.IdLocalidad(); }},
    {"Clave", "Gral", "todas", true,
     [](Establecimiento& e, C, Valores&) { e.Clave(); e.Clave(QString("1234PP0005")); }},
    {"sqlSecciones", "Gral AE CEC Polimodal AA CENS FP FC Especial", "Inicial EGB BS EGBA", true,
     [](Establecimiento& e, C, Valores&) { e.sqlSecciones(QString(), short(1)); }},
    {"sqlSeccionesPromocion", "Gral Inicial AE CEC Polimodal AA CENS FP FC Especial", "EGB BS EGBA", true,
     [](Establecimiento& e, C, Valores&) { e.sqlSeccionesPromocion(qint32(1), short(1), short(1)); }},
    {"sqlSeccionesReubicar", "Gral AE CEC Polimodal AA CENS FP FC Especial", "Inicial EGB BS EGBA", true,
     [](Establecimiento& e, C, Valores&) { e.sqlSeccionesReubicar(qint32(1)); }},
    {"sqlSeccion", "Gral AE CEC Polimodal AA CENS FP FC Especial", "Inicial EGB BS EGBA", true,
     [](Establecimiento& e, C, Valores&) { e.sqlSeccion(qint32(1), short(1)); }},
    {"textoSeccion", "Gral AE CEC Polimodal AA CENS FP FC Especial", "Inicial EGB BS EGBA", true,
     [](Establecimiento& e, C, Valores&) {
         e.textoSeccion(qint32(1), short(1), static_cast<db::Recordset*>(nullptr));
     }},
    {"TurnosTodos", "Gral", "Polimodal CENS", true,
     [](Establecimiento& e, C, Valores&) { e.TurnosTodos(); }},
    {"OtrasTerminalidades", "Gral", "Polimodal AA CENS FP Especial", true,
     [](Establecimiento& e, C, Valores&) { e.OtrasTerminalidades(qint32(1)); }},
    {"aniosEstudio", "Gral Inicial EGB BS EGBA CEC Especial", "Polimodal AA CENS", true,
     [](Establecimiento& e, C c, Valores&) {
         if (c == C::Inicial)
             e.aniosEstudio(short(1), QString());
         else
             e.aniosEstudio();
     }},
    {"Modalidades", "Gral FP", "Polimodal AA CENS", true,
     [](Establecimiento& e, C, Valores&) { e.Modalidades(); }},
    {"Terminalidades", "Gral", "AE Polimodal AA CENS FP", true,
     [](Establecimiento& e, C, Valores&) { e.Terminalidades(qint32(1)); }},
    {"LugarClases", "Gral Polimodal AA CENS FP Especial", "", true,
     [](Establecimiento& e, C, Valores&) { e.LugarClases(); }},
    {"turnos", "Gral Inicial EGB BS EGBA AE CEC FC Especial", "Polimodal AA CENS FP", true,
     [](Establecimiento& e, C c, Valores&) {
         if (c == C::Gral)
             e.turnos(qint32(1), qint32(1));
         else
             e.turnos();
     }},
    {"estadosPromocionUltimoAnio", "Gral", "", true,
     [](Establecimiento& e, C, Valores&) { e.estadosPromocionUltimoAnio(qint32(1), qint32(1)); }},
    {"estadosPromocion", "Gral todas", "", true,
     [](Establecimiento& e, C c, Valores&) {
         if (c == C::Gral)
             e.estadosPromocion(qint32(1), qint32(1));
         else
             e.estadosPromocion(qint32(1), short(1), short(1));
     }},
    {"ultimoAnio", "Gral Especial", "", true,
     [](Establecimiento& e, C c, Valores&) {
         if (c == C::Gral)
             e.ultimoAnio(qint32(1), qint32(1));
         else
             e.ultimoAnio(qint32(1), QString(), QString());
     }},
    {"primeranio", "Gral", "", true,
     [](Establecimiento& e, C, Valores&) { e.primeranio(qint32(1), qint32(1)); }},
    {"estadosAnuales", "Gral todas", "", false,
     [](Establecimiento& e, C, Valores&) { e.estadosAnuales(qint32(1), qint32(1)); }},
    {"estadosAnualesPrimerAnio", "Gral", "", false,
     [](Establecimiento& e, C, Valores&) { e.estadosAnualesPrimerAnio(short(1), qint32(1)); }},
    {"sqlOfertasEducativas", "Gral AE CEC Polimodal AA CENS FP FC Especial", "Inicial EGB BS EGBA", true,
     [](Establecimiento& e, C, Valores&) { e.sqlOfertasEducativas(short(1)); }},
    {"cantidadSecciones", "Gral todas", "", true,
     [](Establecimiento& e, C c, Valores&) {
         if (c == C::Gral)
             e.cantidadSecciones(short(1), QString());
         else
             e.cantidadSecciones(short(1));
     }},
    {"VazIzozAlumnosPorSeccionPorEdad", "Gral", "", false,
     [](Establecimiento& e, C, Valores&) {
         e.VazIzozAlumnosPorSeccionPorEdad(QString(), short(1), qint32(1), qint32(1));
     }},
    {"VazIzozAlumnosEspecialPorEdad", "Gral", "", false,
     [](Establecimiento& e, C, Valores&) { e.VazIzozAlumnosEspecialPorEdad(QString(), short(1), qint32(1)); }},
    {"VazIzozAlumnosPorSeccionPorEdadEsp", "Gral", "", false,
     [](Establecimiento& e, C, Valores&) {
         e.VazIzozAlumnosPorSeccionPorEdadEsp(QString(), short(1), qint32(1), qint32(1));
     }},
    {"VazIzozBuscarAbreviatura", "Gral", "", false,
     [](Establecimiento& e, C, Valores&) { e.VazIzozBuscarAbreviatura(qint32(1)); }},
    {"VazIzozReferencias", "Gral", "", false,
     [](Establecimiento& e, C, Valores&) { e.VazIzozReferencias(QString()); }},
    {"VazIzozRepitentes", "Gral", "", false,
     [](Establecimiento& e, C, Valores&) { e.VazIzozRepitentes(qint32(1), short(1)); }},
    {"VazIzozRepitentesMujeres", "Gral", "", false,
     [](Establecimiento& e, C, Valores&) { e.VazIzozRepitentesMujeres(qint32(1), short(1)); }},
    {"VazIzozReinscriptos", "Gral", "", false,
     [](Establecimiento& e, C, Valores&) { e.VazIzozReinscriptos(qint32(1), short(1)); }},
    {"VazIzozReinscriptosMujeres", "Gral", "", false,
     [](Establecimiento& e, C, Valores&) { e.VazIzozReinscriptosMujeres(qint32(1), short(1)); }},
    {"sqlSeccionesDescripcion", "Gral", "EGB BS", true,
     [](Establecimiento& e, C, Valores&) { e.sqlSeccionesDescripcion(short(1)); }},
    {"listadosPersonalizadosColumnas", "Gral", "EGB BS", false,
     [](Establecimiento& e, C, Valores& v) { e.listadosPersonalizadosColumnas(&v.lista); }},
    {"sqlSeccionesInscripcionTransitoria", "Gral todas", "", true,
     [](Establecimiento& e, C c, Valores& v) {
         if (c == C::Gral)
             e.sqlSeccionesInscripcionTransitoria(short(1), qint32(1), qint32(1), qint32(1), QString());
         else
             e.sqlSeccionesInscripcionTransitoria(short(1), v.oferta);
     }},
    {"planillaAsistencias", "Gral", "Inicial EGB BS EGBA AE CEC Polimodal AA CENS FP Especial", false,
     [](Establecimiento& e, C, Valores&) { e.planillaAsistencias(qint32(1)); }},
    {"alumnoTutores", "Gral AE CEC FC", "Inicial EGB BS EGBA Polimodal AA CENS FP Especial", true,
     [](Establecimiento& e, C, Valores&) { e.alumnoTutores(); }},
    {"alumnoSalud", "Gral AE CEC FC", "Inicial EGB BS EGBA Polimodal AA CENS FP Especial", true,
     [](Establecimiento& e, C, Valores&) { e.alumnoSalud(); }},
    {"alumnoSae", "Gral AE CEC FC", "Inicial EGB BS EGBA Polimodal AA CENS FP Especial", true,
     [](Establecimiento& e, C, Valores&) { e.alumnoSae(); }},
    {"alumnoOtrosDatos", "Gral AE CEC FC", "Inicial EGB BS EGBA Polimodal AA CENS FP Especial", true,
     [](Establecimiento& e, C, Valores&) { e.alumnoOtrosDatos(); }},
    {"listadoA", "Gral FC", "Inicial EGB BS EGBA AE CEC Polimodal AA CENS FP Especial", true,
     [](Establecimiento& e, C, Valores&) { e.listadoA(); }},
    {"ConsultaSintesisDeSeccion", "Gral AE CEC FC Especial", "Inicial EGB BS EGBA Polimodal AA CENS FP", true,
     [](Establecimiento& e, C, Valores&) { e.ConsultaSintesisDeSeccion(); }},
    {"ConfigurarMenu", "Gral todas", "", true,
     [](Establecimiento& e, C, Valores& v) { e.ConfigurarMenu(&v.ventana); }},
    {"palabraSeccion", "Gral AE Polimodal FP FC Especial", "Inicial EGB BS EGBA CEC AA CENS", true,
     [](Establecimiento& e, C, Valores&) { e.palabraSeccion(false, false); }},
    {"cantidadSeccionesConAlumnos", "Gral", "", true,
     [](Establecimiento& e, C, Valores&) { e.cantidadSeccionesConAlumnos(short(1)); }},
    {"reporteInscripcionesTransitorias", "Gral todas", "", true,
     [](Establecimiento& e, C, Valores&) { e.reporteInscripcionesTransitorias(QString(), short(1)); }},
    {"CrearTabla_SintesisDeSeccion", "Gral FC", "Inicial EGB BS EGBA AE CEC Polimodal AA CENS FP Especial", false,
     [](Establecimiento& e, C, Valores&) { e.CrearTabla_SintesisDeSeccion(); }},
    {"ConsultaAlumnosSeccion", "Gral FC Especial", "Inicial EGB BS EGBA AE CEC Polimodal AA CENS FP", true,
     [](Establecimiento& e, C, Valores&) { e.ConsultaAlumnosSeccion(); }},
    {"nivelPermiteInscripcionDoble", "Gral Especial", "", false,
     [](Establecimiento& e, C c, Valores&) {
         if (c == C::Gral)
             e.nivelPermiteInscripcionDoble(short(1), QString(), QString(), short(1), QString());
         else
             e.nivelPermiteInscripcionDoble(short(1), qint32(1), QString(), QString(), short(1));
     }},
    {"CrearTabla_SintesisDeSeccionH", "Gral FC", "Inicial EGB BS EGBA AE CEC Polimodal AA CENS FP Especial", true,
     [](Establecimiento& e, C, Valores&) { e.CrearTabla_SintesisDeSeccionH(); }},
    {"ConsultaSintesisDeSeccionH", "Gral AE CEC FC", "Inicial EGB BS EGBA Polimodal AA CENS FP Especial", true,
     [](Establecimiento& e, C, Valores&) { e.ConsultaSintesisDeSeccionH(); }},
    {"reporteAlumnoTutores", "Gral FC", "Inicial EGB BS EGBA AE CEC Polimodal AA CENS FP Especial", true,
     [](Establecimiento& e, C, Valores&) { e.reporteAlumnoTutores(); }},
    {"reporteAlumnosOtrosDatos", "Gral FC", "Inicial EGB BS EGBA AE CEC Polimodal AA CENS FP Especial", true,
     [](Establecimiento& e, C, Valores&) { e.reporteAlumnosOtrosDatos(); }},
    {"reporteAlumnoSalud", "Gral FC", "Inicial EGB BS EGBA AE CEC Polimodal AA CENS FP Especial", true,
     [](Establecimiento& e, C, Valores&) { e.reporteAlumnoSalud(); }},
    {"reporteAlumnosSae", "Gral FC", "Inicial EGB BS EGBA AE CEC Polimodal AA CENS FP Especial", true,
     [](Establecimiento& e, C, Valores&) { e.reporteAlumnosSae(); }},
    {"reporteListadoSalud", "Gral FC", "Inicial EGB BS EGBA AE CEC Polimodal AA CENS FP Especial", true,
     [](Establecimiento& e, C, Valores&) { e.reporteListadoSalud(); }},
    {"bajasAlumnos", "Gral FC Especial", "Inicial EGB BS EGBA AE CEC Polimodal AA CENS FP", true,
     [](Establecimiento& e, C, Valores&) { e.bajasAlumnos(QString()); }},
    {"reporteBajasAlumnos", "Gral FC", "Inicial EGB BS EGBA AE CEC Polimodal AA CENS FP Especial", true,
     [](Establecimiento& e, C, Valores&) { e.reporteBajasAlumnos(); }},
    {"nuevasInscripciones_ConRepitencia", "Gral", "", false,
     [](Establecimiento& e, C, Valores&) { e.nuevasInscripciones_ConRepitencia(QString()); }},
    {"nuevasInscripciones_SinRepitencia", "Gral", "", false,
     [](Establecimiento& e, C, Valores&) { e.nuevasInscripciones_SinRepitencia(QString()); }},
    {"reporteNuevasInscripciones_conRepitencia", "Gral", "", false,
     [](Establecimiento& e, C, Valores&) { e.reporteNuevasInscripciones_conRepitencia(); }},
    {"reporteNuevasInscripciones_sinRepitencia", "Gral", "", false,
     [](Establecimiento& e, C, Valores&) { e.reporteNuevasInscripciones_sinRepitencia(); }},
    {"validaInscripcion", "Gral Especial", "Inicial EGB BS EGBA AE CEC Polimodal AA CENS FP FC", false,
     [](Establecimiento& e, C, Valores&) {
         e.validaInscripcion(QString(), QString(), qint32(1), short(1), qint32(1), short(1));
     }},
    {"validaInscripcionTransitoria", "Gral Especial", "Inicial EGB BS EGBA AE CEC Polimodal AA CENS FP FC", true,
     [](Establecimiento& e, C, Valores&) {
         e.validaInscripcionTransitoria(QString(), QString(), short(1), qint32(1), short(1));
     }},
    {"retornarProgramas", "Gral", "todas", true,
     [](Establecimiento& e, C, Valores&) { e.retornarProgramas(); }},
    {"retornarProgramasOtros", "Gral", "todas", true,
     [](Establecimiento& e, C, Valores&) { e.retornarProgramasOtros(); }},
    {"Programas", "Gral FC Especial", "Inicial EGB BS EGBA AE CEC Polimodal AA CENS FP", true,
     [](Establecimiento& e, C, Valores&) { e.Programas(); }},
    {"cantidadInscripciones", "Gral todas", "", true,
     [](Establecimiento& e, C, Valores&) { e.cantidadInscripciones(short(1)); }},
    {"agregarAlumnoDisc", "Gral todas", "", false,
     [](Establecimiento& e, C, Valores&) {
         e.agregarAlumnoDisc(QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString());
     }},
    {"modificarAlumnoDisc", "Gral todas", "", false,
     [](Establecimiento& e, C, Valores&) {
         e.modificarAlumnoDisc(QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                               QString());
     }},
    {"importacionTareas30", "Gral FC Especial", "Inicial EGB BS EGBA AE CEC Polimodal AA CENS FP", true,
     [](Establecimiento& e, C, Valores& v) { e.importacionTareas30(&v.tareas); }},
    {"agregarSeccionesNuevoAnioLectivo", "Gral FC", "Inicial EGB BS EGBA AE CEC Polimodal AA CENS FP Especial", true,
     [](Establecimiento& e, C, Valores&) { e.agregarSeccionesNuevoAnioLectivo(QString(), short(1), short(1)); }},
    {"estadosPromocionFinalUltimoAnio", "Gral", "", true,
     [](Establecimiento& e, C, Valores&) { e.estadosPromocionFinalUltimoAnio(qint32(1), qint32(1)); }},
    {"estadosPromocionFinal", "Gral EGB BS EGBA Polimodal", "", true,
     [](Establecimiento& e, C c, Valores&) {
         if (c == C::Gral)
             e.estadosPromocionFinal(qint32(1), qint32(1));
         else
             e.estadosPromocionFinal(qint32(1), short(1), short(1));
     }},
    {"ContarAlumnosMujSeccion", "Gral FC", "Inicial EGB BS EGBA AE CEC Polimodal AA CENS FP Especial", true,
     [](Establecimiento& e, C, Valores&) { e.ContarAlumnosMujSeccion(qint32(1), short(1)); }},
    {"ContarAlumnosTotSeccion", "Gral FC", "Inicial EGB BS EGBA AE CEC Polimodal AA CENS FP Especial", true,
     [](Establecimiento& e, C, Valores&) { e.ContarAlumnosTotSeccion(qint32(1), short(1)); }},
    {"OtroServEducativo", "Gral FC", "Inicial EGB BS EGBA AE CEC Polimodal AA CENS FP Especial", true,
     [](Establecimiento& e, C, Valores&) { e.OtroServEducativo(); }},
    {"nivel", "EGB EGBA CENS FP", "", true,
     [](Establecimiento& e, C, Valores&) { e.nivel(); }},
    {"Rpt_SintesisSeccion", "EGB BS", "", true,
     [](Establecimiento& e, C, Valores&) { e.Rpt_SintesisSeccion(); }},
    {"Rpt_AlumnosSeccion", "EGB BS", "", true,
     [](Establecimiento& e, C, Valores&) { e.Rpt_AlumnosSeccion(); }},
    {"Rpt_Secciones", "EGB BS", "", true,
     [](Establecimiento& e, C, Valores&) { e.Rpt_Secciones(); }},
    {"Rpt_Alumnos", "EGB BS", "", true,
     [](Establecimiento& e, C, Valores&) { e.Rpt_Alumnos(qint32(1)); }},
    {"aniosEstudioModif", "BS", "", true,
     [](Establecimiento& e, C, Valores&) { e.aniosEstudioModif(qint32(1)); }},
    {"sqlSeccionesPromocionES", "BS", "", true,
     [](Establecimiento& e, C, Valores&) { e.sqlSeccionesPromocionES(qint32(1), short(1), short(1)); }},
    {"altaSeccion", "todas", "", true,
     [](Establecimiento& e, C, Valores&) { e.altaSeccion(); }},
    {"ModificarSeccion", "todas", "", true,
     [](Establecimiento& e, C, Valores&) { e.ModificarSeccion(qint32(1)); }},
    {"niveles", "todas", "", true,
     [](Establecimiento& e, C, Valores&) { e.niveles(); }},
    {"tipoEducacion", "todas", "", true,
     [](Establecimiento& e, C, Valores&) { e.tipoEducacion(); }},
    {"tipoSeccion", "Inicial EGB BS EGBA AE CEC Especial", "", true,
     [](Establecimiento& e, C, Valores&) { e.tipoSeccion(); }},
    {"nivelesCursados", "AE", "", true,
     [](Establecimiento& e, C, Valores&) { e.nivelesCursados(qint32(1)); }},
    {"lugares", "AE", "", true,
     [](Establecimiento& e, C, Valores&) { e.lugares(qint32(1)); }},
    {"areas", "AE Especial", "", true,
     [](Establecimiento& e, C, Valores&) { e.areas(); }},
    {"disciplinas", "AE", "", true,
     [](Establecimiento& e, C, Valores&) { e.disciplinas(qint32(1)); }},
    {"GuardarSeccion", "Inicial EGB BS EGBA AE CEC FC", "", false,
     [](Establecimiento& e, C c, Valores&) {
         if (c == C::Inicial)
             e.GuardarSeccion(SeccionInicial{});
         else if (c == C::BS)
             e.GuardarSeccion(SeccionBS{});
         else if (c == C::AE)
             e.GuardarSeccion(SeccionAE{});
         else if (c == C::CEC)
             e.GuardarSeccion(SeccionCEC{});
         else if (c == C::FC)
             e.GuardarSeccion(GrupoFC{});
         else
             e.GuardarSeccion(SeccionEGB{});
     }},
    {"ModificarDatosSeccion", "todas", "", false,
     [](Establecimiento& e, C c, Valores&) {
         if (c == C::Inicial)
             e.ModificarDatosSeccion(1, SeccionInicial{});
         else if (c == C::Polimodal || c == C::AA)
             e.ModificarDatosSeccion(1, SeccionPolimodal{});
         else if (c == C::BS)
             e.ModificarDatosSeccion(1, SeccionBS{});
         else if (c == C::AE)
             e.ModificarDatosSeccion(1, SeccionAE{});
         else if (c == C::CEC)
             e.ModificarDatosSeccion(1, SeccionCEC{});
         else if (c == C::CENS)
             e.ModificarDatosSeccion(1, SeccionCENS{});
         else if (c == C::FP)
             e.ModificarDatosSeccion(1, CursoFP{});
         else if (c == C::FC)
             e.ModificarDatosSeccion(1, GrupoFC{});
         else if (c == C::Especial)
             e.ModificarDatosSeccion(1, SeccionEspecial{});
         else
             e.ModificarDatosSeccion(1, SeccionEGB{});
     }},
    {"ExisteSeccion", "Inicial EGB BS EGBA AE CEC FC Especial", "", false,
     [](Establecimiento& e, C c, Valores&) {
         if (c == C::Inicial)
             e.ExisteSeccion(DuplicadoInicial{});
         else if (c == C::BS)
             e.ExisteSeccion(DuplicadoBS{});
         else if (c == C::AE)
             e.ExisteSeccion(DuplicadoAE{});
         else if (c == C::CEC)
             e.ExisteSeccion(DuplicadoCEC{});
         else if (c == C::FC)
             e.ExisteSeccion(DuplicadoFC{});
         else if (c == C::Especial)
             e.ExisteSeccion(SeccionEspecial{});
         else
             e.ExisteSeccion(DuplicadoEGB{});
     }},
    {"agregarAlumno", "todas", "", false,
     [](Establecimiento& e, C, Valores&) { e.agregarAlumno(qint32(1)); }},
    {"modificarAlumno", "todas", "", false,
     [](Establecimiento& e, C, Valores&) { e.modificarAlumno(qint32(1), qint32(1)); }},
    {"DetalleSeccion", "todas", "", true,
     [](Establecimiento& e, C, Valores& v) { e.DetalleSeccion(v.grilla); }},
    {"agregarAlumnoTransitorio", "todas", "", true,
     [](Establecimiento& e, C, Valores& v) { e.agregarAlumnoTransitorio(QString(), v.oferta); }},
    {"modificarAlumnoTransitorio", "todas", "", true,
     [](Establecimiento& e, C, Valores& v) {
         e.modificarAlumnoTransitorio(QString(), v.oferta, QString(), QString());
     }},
    {"retornarAlumnosTransitorios", "todas", "", true,
     [](Establecimiento& e, C, Valores& v) { e.retornarAlumnosTransitorios(short(1), v.oferta); }},
    {"abrirSecciones", "todas", "", true,
     [](Establecimiento& e, C, Valores&) { e.abrirSecciones(); }},
    {"VazIzozDatos", "todas", "", false,
     [](Establecimiento& e, C, Valores&) { e.VazIzozDatos(short(1)); }},
    {"VazIzozImprimir", "todas", "", false,
     [](Establecimiento& e, C, Valores&) { e.VazIzozImprimir(short(1)); }},
    {"cantidadSeccionesBajas", "todas", "", true,
     [](Establecimiento& e, C, Valores&) { e.cantidadSeccionesBajas(short(1)); }},
    {"abrirSeccionesHistorico", "todas", "", true,
     [](Establecimiento& e, C, Valores&) { e.abrirSeccionesHistorico(); }},
    {"ReporteSintesis", "todas", "", true,
     [](Establecimiento& e, C, Valores&) { e.ReporteSintesis(); }},
    {"ReporteSeccion", "todas", "", true,
     [](Establecimiento& e, C, Valores&) { e.ReporteSeccion(); }},
    {"contarAlumnosMujeresOferta", "todas", "", true,
     [](Establecimiento& e, C, Valores& v) { e.contarAlumnosMujeresOferta(short(1), v.oferta); }},
    {"contarAlumnosTotalOferta", "todas", "", true,
     [](Establecimiento& e, C, Valores& v) { e.contarAlumnosTotalOferta(short(1), v.oferta); }},
    {"detalleOferta", "todas", "", true,
     [](Establecimiento& e, C, Valores& v) { e.detalleOferta(v.grilla); }},
    {"cantidadTotalSecciones", "Inicial EGB BS EGBA AE CEC Polimodal AA CENS FP FC", "", true,
     [](Establecimiento& e, C, Valores&) { e.cantidadTotalSecciones(short(1)); }},
    {"ReporteSintesis_historico", "todas", "", true,
     [](Establecimiento& e, C, Valores&) { e.ReporteSintesis_historico(); }},
    {"abrirAlumnos", "todas", "", false,
     [](Establecimiento& e, C, Valores&) { e.abrirAlumnos(qint32(1), short(1)); }},
    {"abrirAlumnosHistorico", "todas", "", false,
     [](Establecimiento& e, C, Valores&) { e.abrirAlumnosHistorico(qint32(1), false); }},
    {"abrirMovimientoAlumnos", "todas", "", true,
     [](Establecimiento& e, C, Valores&) { e.abrirMovimientoAlumnos(qint32(1)); }},
    {"nuevasInscripciones", "todas", "", true,
     [](Establecimiento& e, C, Valores&) { e.nuevasInscripciones(QString()); }},
    {"reporteNuevasInscripciones", "todas", "", false,
     [](Establecimiento& e, C, Valores&) { e.reporteNuevasInscripciones(); }},
    {"grupos", "CEC", "", true,
     [](Establecimiento& e, C, Valores&) { e.grupos(); }},
    {"ciclos", "Inicial CEC Especial", "", true,
     [](Establecimiento& e, C, Valores&) { e.ciclos(); }},
    {"lugarClase", "CEC FC", "", true,
     [](Establecimiento& e, C, Valores&) { e.lugarClase(); }},
    {"SeccionExiste", "Polimodal AA CENS FP", "", true,
     [](Establecimiento& e, C c, Valores&) {
         if (c == C::CENS)
             e.SeccionExiste(QString(), QString(), qint32(1), QString(), qint32(1));
         else if (c == C::FP)
             e.SeccionExiste(QString(), QString(), QString(), qint32(1));
         else
             e.SeccionExiste(qint32(1), QString(), QString(), qint32(1), QString(), qint32(1));
     }},
    {"AgregarSeccion", "Polimodal AA CENS FP Especial", "", true,
     [](Establecimiento& e, C c, Valores&) {
         if (c == C::CENS)
             e.AgregarSeccion(QString(), qint32(1), QString(), QString(), quint8(1), qint32(1), qint32(1), QString(),
                              QString());
         else if (c == C::FP)
             e.AgregarSeccion(QString(), QString(), QString(), quint8(1), qint32(1), qint32(1), QString(), QString(),
                              QString(), QString());
         else if (c == C::Especial)
             e.AgregarSeccion(QString(), qint32(1), qint32(1), qint32(1), QString(), qint32(1), qint32(1), qint32(1),
                              qint32(1), QString(), QString(), quint8(1), QString());
         else
             e.AgregarSeccion(QString(), qint32(1), qint32(1), QString(), QString(), quint8(1), qint32(1), qint32(1),
                              QString(), QString());
     }},
    {"AgregarTerminalidad", "Polimodal AA", "", true,
     [](Establecimiento& e, C, Valores&) { e.AgregarTerminalidad(qint32(1), qint32(1), QString()); }},
    {"Seccionfusionada", "Polimodal", "", true,
     [](Establecimiento& e, C, Valores&) { e.Seccionfusionada(qint32(1)); }},
    {"indicadores", "Inicial EGB BS Polimodal", "", false,
     [](Establecimiento& e, C, Valores&) { e.indicadores(QString(), short(1)); }},
    {"abrirEgresadosPendientes", "EGB BS EGBA Polimodal", "", true,
     [](Establecimiento& e, C, Valores&) { e.abrirEgresadosPendientes(); }},
    {"abrirCondicionEgresado", "EGB BS EGBA Polimodal", "", true,
     [](Establecimiento& e, C, Valores&) { e.abrirCondicionEgresado(qint32(1), QString()); }},
    {"fMovAnt_miclick", "EGB BS EGBA Polimodal", "", true,
     [](Establecimiento& e, C, Valores&) { e.fMovAnt_miclick(false); }},
    {"abrirMovimientoAlumnosCompensacion", "EGB BS EGBA Polimodal", "", true,
     [](Establecimiento& e, C, Valores&) { e.abrirMovimientoAlumnosCompensacion(qint32(1)); }},
    {"VazIzozDatosTTP", "AA", "", false,
     [](Establecimiento& e, C, Valores&) { e.VazIzozDatosTTP(short(1)); }},
    {"VazIzozDatosTAP", "AA", "", false,
     [](Establecimiento& e, C, Valores&) { e.VazIzozDatosTAP(short(1)); }},
    {"VazIzozDatosCursos", "AA", "", false,
     [](Establecimiento& e, C, Valores&) { e.VazIzozDatosCursos(short(1)); }},
    {"TipoCurso", "FP", "", true,
     [](Establecimiento& e, C, Valores&) { e.TipoCurso(); }},
    {"Categorias", "FC", "", true,
     [](Establecimiento& e, C, Valores&) { e.Categorias(); }},
    {"subCategorias", "FC", "", true,
     [](Establecimiento& e, C, Valores&) { e.subCategorias(short(1)); }},
    {"nivelAprendizaje", "FC", "", true,
     [](Establecimiento& e, C, Valores&) { e.nivelAprendizaje(); }},
    {"ofertas", "FC", "", true,
     [](Establecimiento& e, C, Valores&) { e.ofertas(false); }},
    {"terminalidad", "FC", "", true,
     [](Establecimiento& e, C, Valores&) { e.terminalidad(short(1)); }},
    {"sqlSeccionHorario", "FC", "", true,
     [](Establecimiento& e, C, Valores&) { e.sqlSeccionHorario(qint32(1), short(1)); }},
    {"sqlSeccionesHorario", "FC", "", true,
     [](Establecimiento& e, C, Valores&) { e.sqlSeccionesHorario(QString(), short(1)); }},
    {"sqlDocentesACargo", "FC", "", true,
     [](Establecimiento& e, C, Valores&) { e.sqlDocentesACargo(); }},
    {"PLANILLA_1", "FC", "", false,
     [](Establecimiento& e, C, Valores&) { e.PLANILLA_1(); }},
    {"ALUMNOS_X_OFERTA", "FC", "", false,
     [](Establecimiento& e, C, Valores&) { e.ALUMNOS_X_OFERTA(); }},
    {"ALUMNOS_X_GIMN", "FC", "", false,
     [](Establecimiento& e, C, Valores&) { e.ALUMNOS_X_GIMN(); }},
    {"ALUMNOS_X_DEPOR", "FC", "", false,
     [](Establecimiento& e, C, Valores&) { e.ALUMNOS_X_DEPOR(); }},
    {"textoSecc", "Especial", "", true,
     [](Establecimiento& e, C, Valores&) { e.textoSecc(qint32(1), short(1)); }},
    {"sqlNivel", "Especial", "", true,
     [](Establecimiento& e, C, Valores&) { e.sqlNivel(QString(), short(1), short(1), short(1)); }},
    {"sqlNivelInt", "Especial", "", true,
     [](Establecimiento& e, C, Valores&) { e.sqlNivelInt(QString(), short(1), short(1), short(1)); }},
    {"Especialidades", "Especial", "", true,
     [](Establecimiento& e, C, Valores&) { e.Especialidades(qint32(1), qint32(1)); }},
    {"DiscapacidadPredom", "Especial", "", true,
     [](Establecimiento& e, C, Valores&) { e.DiscapacidadPredom(qint32(1), qint32(1), qint32(1)); }},
    {"TipoAtencion", "Especial", "", true,
     [](Establecimiento& e, C, Valores&) { e.TipoAtencion(qint32(1), qint32(1), qint32(1)); }},
    {"ProximoIdMultiple", "Especial", "", true,
     [](Establecimiento& e, C, Valores&) { e.ProximoIdMultiple(); }},
    {"Imprimir_Listado1", "Especial", "", false,
     [](Establecimiento& e, C, Valores&) { e.Imprimir_Listado1(); }},
    {"Imprimir_Listado2", "Especial", "", false,
     [](Establecimiento& e, C, Valores&) { e.Imprimir_Listado2(); }},
    {"Imprimir_Listado3", "Especial", "", false,
     [](Establecimiento& e, C, Valores&) { e.Imprimir_Listado3(); }},
    {"Imprimir_Listado4", "Especial", "", false,
     [](Establecimiento& e, C, Valores&) { e.Imprimir_Listado4(); }},
    {"Imprimir_Listado5", "Especial", "", false,
     [](Establecimiento& e, C, Valores&) { e.Imprimir_Listado5(); }},
    {"Imprimir_Listado6", "Especial", "", false,
     [](Establecimiento& e, C, Valores&) { e.Imprimir_Listado6(); }},
    {"Imprimir_Listado7", "Especial", "", false,
     [](Establecimiento& e, C, Valores&) { e.Imprimir_Listado7(); }},
    {"Imprimir_Listado8", "Especial", "", false,
     [](Establecimiento& e, C, Valores&) { e.Imprimir_Listado8(); }},
    {"ReporteEdad", "Especial", "", false,
     [](Establecimiento& e, C, Valores&) { e.ReporteEdad(); }},
    {"bajasAlumnos_esp", "Especial", "", true,
     [](Establecimiento& e, C, Valores&) { e.bajasAlumnos_esp(QString()); }},
    {"nivelPermiteCompatible", "Especial", "", false,
     [](Establecimiento& e, C, Valores&) {
         e.nivelPermiteCompatible(short(1), qint32(1), QString(), QString(), short(1));
     }},
    {"VazIzozNivel", "Especial", "", false,
     [](Establecimiento& e, C, Valores&) { e.VazIzozNivel(short(1), short(1), short(1)); }},
    {"cantidadAluPorEdad", "Especial", "", false,
     [](Establecimiento& e, C, Valores&) {
         e.cantidadAluPorEdad(QString(), short(1), short(1), short(1), short(1), short(1));
     }},
    {"cantidadAluPorAreaPeda", "Especial", "", true,
     [](Establecimiento& e, C, Valores&) { e.cantidadAluPorAreaPeda(QString(), short(1), qint32(1)); }},
    {"cantidadAluPorAreaPreTa", "Especial", "", true,
     [](Establecimiento& e, C, Valores&) { e.cantidadAluPorAreaPreTa(QString(), short(1), qint32(1)); }},
    {"cantidadAluPorAreaFP", "Especial", "", true,
     [](Establecimiento& e, C, Valores&) { e.cantidadAluPorAreaFP(QString(), short(1), qint32(1)); }},
    {"cantidadAluPorAreaInte", "Especial", "", true,
     [](Establecimiento& e, C, Valores&) { e.cantidadAluPorAreaInte(QString(), short(1), qint32(1)); }},
    {"cantidadAluPorNivel", "Especial", "", false,
     [](Establecimiento& e, C, Valores&) { e.cantidadAluPorNivel(QString(), short(1), short(1), short(1)); }},
    {"cantidadAluVarones", "Especial", "", false,
     [](Establecimiento& e, C, Valores&) { e.cantidadAluVarones(QString(), short(1), short(1), short(1)); }},
};

// Answers every box with its do-nothing button and closes every window unseen, so that a
// member that talks to the user cannot stop the run.
class DialogosSinUsuario : public ui::DialogService {
public:
    DialogosSinUsuario() : anterior_(ui::DialogService::setInstance(this)) {}
    ~DialogosSinUsuario() override { ui::DialogService::setInstance(anterior_); }
    ui::MessageResult showMessage(ui::MessageIcon, const QString&, const QString&, ui::MessageButtons b) override
    {
        return ui::safeAnswer(b);
    }
    QString chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
    int runModal(QDialog&) override { return QDialog::Rejected; }

private:
    ui::DialogService* anterior_;
};

QStringList clases(const QString& texto)
{
    QString t = texto;
    t.replace("todas", "Inicial EGB BS EGBA AE CEC Polimodal AA CENS FP FC Especial");
    return t.split(' ', Qt::SkipEmptyParts);
}

class Protocolo : public ::testing::Test {
protected:
    void SetUp() override
    {
        programa.copiarBaseCompleta();
        programa.conectar();
        quitarVentanas();  // each member alone: a window it opens is another branch's, not the current school's
        auto actual = crearEstablecimiento(C::EGB);
        actual->Clave("1001PP0001");
        asignarEstablecimientoActual(std::move(actual));
    }
    void TearDown() override { asignarEstablecimientoActual(nullptr); }

    ProgramaTemporal programa;
    DialogosSinUsuario dialogos;
};

TEST_F(Protocolo, cadaClaseRespondeOFaltaComoDiceLaTabla)
{
    EXPECT_EQ(std::size(kMiembros), 200u);
    for (const MiembroTabla& m : kMiembros) {
        const QStringList responden = clases(m.propias) + clases(m.reenvian);
        for (int i = 0; i < kCantidadClases; ++i) {
            const C clase = static_cast<C>(i);
            auto objeto = crearEstablecimiento(clase);
            Valores valores;
            int numero = 0;
            QString descripcion;
            try {
                m.llamar(*objeto, clase, valores);
            } catch (const db::DbError& e) {
                numero = e.number();
                descripcion = e.description();
            } catch (const std::exception& e) {  // the member's own refusal (a section not found): it answered
                descripcion = QString::fromUtf8(e.what());
            }
            const std::string donde = (nombreClase(clase) + "." + m.nombre + ": " + descripcion).toStdString();
            if (!responden.contains(nombreClase(clase))) {
                EXPECT_EQ(numero, kErrorNoAdmitido) << donde;
                continue;
            }
            EXPECT_NE(numero, kErrorNoAdmitido) << donde;
            // A built member may meet a member still to come on its way, but not be one itself.
            if (m.construido && numero == kErrorNoDisponible) {
                EXPECT_FALSE(descripcion.endsWith(QString(": ") + m.nombre)) << donde;
            }
        }
    }
}

// A section record reaches the writer of the classes it belongs to; any other class, handed it,
// answers as the protocol says for that record (438), never with another branch's writer.
TEST_F(Protocolo, cadaRegistroDeSeccionLlegaSoloAlEscritorDeSusClases)
{
    using Escribir = std::function<void(Establecimiento&)>;
    const struct {
        const char* clases;
        Escribir escribir;
    } registros[] = {
        {"EGB EGBA", [](Establecimiento& e) { e.GuardarSeccion(SeccionEGB{}); }},
        {"EGB EGBA", [](Establecimiento& e) { e.ModificarDatosSeccion(1, SeccionEGB{}); }},
        {"EGB EGBA", [](Establecimiento& e) { e.ExisteSeccion(DuplicadoEGB{}); }},
        {"Inicial", [](Establecimiento& e) { e.GuardarSeccion(SeccionInicial{}); }},
        {"Inicial", [](Establecimiento& e) { e.ModificarDatosSeccion(1, SeccionInicial{}); }},
        {"Inicial", [](Establecimiento& e) { e.ExisteSeccion(DuplicadoInicial{}); }},
        {"BS", [](Establecimiento& e) { e.GuardarSeccion(SeccionBS{}); }},
        {"BS", [](Establecimiento& e) { e.ModificarDatosSeccion(1, SeccionBS{}); }},
        {"BS", [](Establecimiento& e) { e.ExisteSeccion(DuplicadoBS{}); }},
        {"AE", [](Establecimiento& e) { e.GuardarSeccion(SeccionAE{}); }},
        {"AE", [](Establecimiento& e) { e.ModificarDatosSeccion(1, SeccionAE{}); }},
        {"AE", [](Establecimiento& e) { e.ExisteSeccion(DuplicadoAE{}); }},
        {"CEC", [](Establecimiento& e) { e.GuardarSeccion(SeccionCEC{}); }},
        {"CEC", [](Establecimiento& e) { e.ModificarDatosSeccion(1, SeccionCEC{}); }},
        {"CEC", [](Establecimiento& e) { e.ExisteSeccion(DuplicadoCEC{}); }},
        {"Polimodal AA", [](Establecimiento& e) { e.ModificarDatosSeccion(1, SeccionPolimodal{}); }},
        {"CENS", [](Establecimiento& e) { e.ModificarDatosSeccion(1, SeccionCENS{}); }},
        {"FP", [](Establecimiento& e) { e.ModificarDatosSeccion(1, CursoFP{}); }},
        {"FC", [](Establecimiento& e) { e.GuardarSeccion(GrupoFC{}); }},
        {"FC", [](Establecimiento& e) { e.ModificarDatosSeccion(1, GrupoFC{}); }},
        {"FC", [](Establecimiento& e) { e.ExisteSeccion(DuplicadoFC{}); }},
        {"Especial", [](Establecimiento& e) { e.ModificarDatosSeccion(1, SeccionEspecial{}); }},
        {"Especial", [](Establecimiento& e) { e.ExisteSeccion(SeccionEspecial{}); }},
    };
    for (const auto& r : registros) {
        const QStringList suyas = QString(r.clases).split(' ');
        for (int i = 0; i < kCantidadClases; ++i) {
            auto objeto = crearEstablecimiento(static_cast<C>(i));
            int numero = 0;
            try {
                r.escribir(*objeto);
            } catch (const db::DbError& e) {
                numero = e.number();
            } catch (const std::exception&) {  // a section not found: the writer answered
            }
            const QString clase = nombreClase(static_cast<C>(i));
            EXPECT_EQ(numero == kErrorNoAdmitido, !suyas.contains(clase))
                << (clase + " con " + r.clases).toStdString();
        }
    }
}

TEST_F(Protocolo, unMiembroQueFaltaDiceQueElObjetoNoLoAdmite)
{
    auto egb = crearEstablecimiento(C::EGB);
    try {
        egb->TurnosTodos();
        FAIL() << "TurnosTodos de EGB debía fallar";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.text(), "438: El objeto no admite esta propiedad o método");
    }
}

}  // namespace
