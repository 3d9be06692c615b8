#pragma once

#include <QString>
#include <cstdint>
#include <initializer_list>

// The thirteen establishment classes: the general part and the twelve branches.
enum class ClaseEstablecimiento : std::uint8_t {
    Gral, Inicial, EGB, BS, EGBA, AE, CEC, Polimodal, AA, CENS, FP, FC, Especial
};
constexpr int kCantidadClases = 13;

// A set of establishment classes, one bit each.
using Clases = std::uint16_t;
constexpr Clases bitDe(ClaseEstablecimiento c) { return Clases(1u << static_cast<int>(c)); }
constexpr Clases de(std::initializer_list<ClaseEstablecimiento> clases)
{
    Clases resultado = 0;
    for (ClaseEstablecimiento c : clases)
        resultado |= bitDe(c);
    return resultado;
}
constexpr bool contiene(Clases clases, ClaseEstablecimiento c) { return (clases & bitDe(c)) != 0; }

// "Gral", "Inicial", ... "Especial".
QString nombreClase(ClaseEstablecimiento clase);

// One entry per virtual member of Establecimiento. A member whose classes declare it with
// argument lists of different types is one entry per C++ overload (suffix: the class whose
// list it is).
enum class Miembro : std::uint16_t {
    numero, codigoDistrito, idDependencia, Nombre, idTipoOrganizacion, idRama, calle, nroCalle, Telefono,
    codigoPostal, Email, localidad, paraje, distrito, dependencia, tipoOrganizacion, Rama, rpv, Ubicacion,
    Categoria, Cooperadora, Subvencion, CodArea, CUE, Anexo, Hogar, DependenciaPrivada, Desfavorabilidad,
    IdLocalidad, Clave, sqlSecciones, sqlSeccionesPromocion, sqlSeccionesReubicar, sqlSeccion, textoSeccion,
    TurnosTodos, OtrasTerminalidades, aniosEstudio, aniosEstudio_Inicial, Modalidades, Terminalidades,
    LugarClases, turnos, turnos_Gral, estadosPromocionUltimoAnio, estadosPromocion, estadosPromocion_Gral,
    ultimoAnio, ultimoAnio_Gral, primeranio, estadosAnuales, estadosAnualesPrimerAnio, sqlOfertasEducativas,
    cantidadSecciones, cantidadSecciones_Gral, VazIzozAlumnosPorSeccionPorEdad,
    VazIzozAlumnosEspecialPorEdad, VazIzozAlumnosPorSeccionPorEdadEsp, VazIzozBuscarAbreviatura,
    VazIzozReferencias, VazIzozRepitentes, VazIzozRepitentesMujeres, VazIzozReinscriptos,
    VazIzozReinscriptosMujeres, sqlSeccionesDescripcion, listadosPersonalizadosColumnas,
    sqlSeccionesInscripcionTransitoria, sqlSeccionesInscripcionTransitoria_Gral, planillaAsistencias,
    alumnoTutores, alumnoSalud, alumnoSae, alumnoOtrosDatos, listadoA, ConsultaSintesisDeSeccion,
    ConfigurarMenu, palabraSeccion, cantidadSeccionesConAlumnos, reporteInscripcionesTransitorias,
    CrearTabla_SintesisDeSeccion, ConsultaAlumnosSeccion, nivelPermiteInscripcionDoble,
    nivelPermiteInscripcionDoble_Gral, CrearTabla_SintesisDeSeccionH, ConsultaSintesisDeSeccionH,
    reporteAlumnoTutores, reporteAlumnosOtrosDatos, reporteAlumnoSalud, reporteAlumnosSae,
    reporteListadoSalud, bajasAlumnos, reporteBajasAlumnos, nuevasInscripciones_ConRepitencia,
    nuevasInscripciones_SinRepitencia, reporteNuevasInscripciones_conRepitencia,
    reporteNuevasInscripciones_sinRepitencia, validaInscripcion, validaInscripcionTransitoria,
    retornarProgramas, retornarProgramasOtros, Programas, cantidadInscripciones, agregarAlumnoDisc,
    modificarAlumnoDisc, importacionTareas30, agregarSeccionesNuevoAnioLectivo,
    estadosPromocionFinalUltimoAnio, estadosPromocionFinal, estadosPromocionFinal_Gral,
    ContarAlumnosMujSeccion, ContarAlumnosTotSeccion, OtroServEducativo, nivel, Rpt_SintesisSeccion,
    Rpt_AlumnosSeccion, Rpt_Secciones, Rpt_Alumnos, aniosEstudioModif, sqlSeccionesPromocionES, altaSeccion,
    ModificarSeccion, niveles, tipoEducacion, tipoSeccion, nivelesCursados, lugares, areas, disciplinas,
    GuardarSeccion, GuardarSeccion_Inicial, GuardarSeccion_BS, GuardarSeccion_AE, GuardarSeccion_CEC,
    GuardarSeccion_FC, ModificarDatosSeccion, ModificarDatosSeccion_Inicial, ModificarDatosSeccion_Polimodal,
    ModificarDatosSeccion_BS, ModificarDatosSeccion_AE, ModificarDatosSeccion_CEC, ModificarDatosSeccion_CENS,
    ModificarDatosSeccion_FP, ModificarDatosSeccion_FC, ModificarDatosSeccion_Especial, ExisteSeccion,
    ExisteSeccion_Inicial, ExisteSeccion_BS, ExisteSeccion_AE, ExisteSeccion_CEC, ExisteSeccion_FC,
    ExisteSeccion_Especial, agregarAlumno, modificarAlumno, DetalleSeccion, agregarAlumnoTransitorio,
    modificarAlumnoTransitorio, retornarAlumnosTransitorios, abrirSecciones, VazIzozDatos, VazIzozImprimir,
    cantidadSeccionesBajas, abrirSeccionesHistorico, ReporteSintesis, ReporteSeccion,
    contarAlumnosMujeresOferta, contarAlumnosTotalOferta, detalleOferta, cantidadTotalSecciones,
    ReporteSintesis_historico, abrirAlumnos, abrirAlumnosHistorico, abrirMovimientoAlumnos,
    nuevasInscripciones, reporteNuevasInscripciones, grupos, ciclos, lugarClase, SeccionExiste,
    SeccionExiste_CENS, SeccionExiste_FP, AgregarSeccion, AgregarSeccion_CENS, AgregarSeccion_FP,
    AgregarSeccion_Especial, AgregarTerminalidad, Seccionfusionada, indicadores, abrirEgresadosPendientes,
    abrirCondicionEgresado, fMovAnt_miclick, abrirMovimientoAlumnosCompensacion, VazIzozDatosTTP,
    VazIzozDatosTAP, VazIzozDatosCursos, TipoCurso, Categorias, subCategorias, nivelAprendizaje, ofertas,
    terminalidad, sqlSeccionHorario, sqlSeccionesHorario, sqlDocentesACargo, PLANILLA_1, ALUMNOS_X_OFERTA,
    ALUMNOS_X_GIMN, ALUMNOS_X_DEPOR, textoSecc, sqlNivel, sqlNivelInt, Especialidades, DiscapacidadPredom,
    TipoAtencion, ProximoIdMultiple, Imprimir_Listado1, Imprimir_Listado2, Imprimir_Listado3,
    Imprimir_Listado4, Imprimir_Listado5, Imprimir_Listado6, Imprimir_Listado7, Imprimir_Listado8,
    ReporteEdad, bajasAlumnos_esp, nivelPermiteCompatible, VazIzozNivel, cantidadAluPorEdad,
    cantidadAluPorAreaPeda, cantidadAluPorAreaPreTa, cantidadAluPorAreaFP, cantidadAluPorAreaInte,
    cantidadAluPorNivel, cantidadAluVarones,
    Cantidad_
};

// Who answers a member: the classes with code of their own and the branches that hand it,
// unchanged, to their general part. Every other class lacks it (error 438).
struct EntradaProtocolo {
    Miembro miembro;
    const char* nombre;
    Clases propias;
    Clases reenvian;
};

const EntradaProtocolo& entradaProtocolo(Miembro miembro);
