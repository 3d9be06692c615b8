#pragma once

#include "data/ConsultaSql.h"
#include "data/EstablecimientoConsultas.h"
#include "establishment/AdmisionDocumento.h"
#include "establishment/CantidadesSecciones.h"
#include "establishment/DatosSeccion.h"
#include "establishment/ProtocoloEstablecimiento.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QListWidget;
class QTableWidget;
class QWidget;
struct ColumnaGrilla;
namespace db {
class Recordset;
}

// "Not supported": a member that the object's class lacks.
constexpr int kErrorNoAdmitido = 438;
// A member that the object's class answers but whose code is not in the program yet.
constexpr int kErrorNoDisponible = 3251;

// The establishment protocol: the one interface through which the program reads the current
// school and asks for what differs between branches of education. Every member is virtual;
// when a class does not override one, the protocol table decides: a branch that forwards it
// asks its general part with the same arguments, a class that lacks it raises 438.
//
// Argument lists follow the members' declarations in the branch classes. Where branches
// declare one member with lists of different meaning but the same types, the list is shared
// and each class reads it its own way (noted at the member); the general part's own list, when
// it differs, is a second overload that the branches use on their general part.
//
// Grids are lists of column descriptions; a data source is a record set the member fills; an
// offer is the offers record set positioned on the offer; windows are passed as widgets whose
// controls carry their names.
class Establecimiento : public EstablecimientoConsultas {
public:
    ~Establecimiento() override = default;

    virtual ClaseEstablecimiento clase() const = 0;

    // ---- Identity (read-only; from the school's row or cut from the key)
    virtual QString numero() const;
    virtual QString codigoDistrito() const;
    virtual QString idDependencia() const;
    virtual QString Nombre() const;
    virtual QString idTipoOrganizacion() const;
    virtual QString idRama() const;
    virtual QString calle() const;
    virtual QString nroCalle() const;
    virtual QString Telefono() const;
    virtual QString codigoPostal() const;
    virtual QString Email() const;
    virtual QString localidad() const;
    virtual QString paraje() const;
    virtual QString distrito() const;
    virtual QString dependencia() const;
    virtual QString tipoOrganizacion() const;
    QString Rama() const override;
    virtual QString rpv() const;
    virtual QString Ubicacion() const;
    virtual QString Categoria() const;
    virtual QString Cooperadora() const;
    virtual QString Subvencion() const;
    virtual QString CodArea() const;
    virtual QString CUE() const;
    virtual QString Anexo() const;
    virtual bool Hogar() const;
    virtual QString DependenciaPrivada() const;
    virtual QString Desfavorabilidad() const;
    virtual QString IdLocalidad() const;

    // ---- Key: writing it loads the school's row
    QString Clave() const override;
    virtual void Clave(const QString& clave);

    // ---- Section lists
    // The school's sections of a year with what the branch's grid shows. condicionWhere is an
    // extra condition of the caller's own making (text values through db::quote, no bound
    // values); the school's key is bound. sCampo: a grid column to sort by first; iOrden: 0
    // ascending, else descending.
    virtual ConsultaSql sqlSecciones(const QString& condicionWhere, short AnioLectivo, bool bajas = false,
                                     const QString& sCampo = {}, short iOrden = 0);
    // The live sections of the target year into which a student of the level and study year
    // moves with the end-of-year state; the general part reads the first three.
    virtual ConsultaSql sqlSeccionesPromocion(qint32 codigoNivel, short idEstado, short anioEstudioActual,
                                              short ciclo = 0, short modalidad = 0);
    // The other live sections of the working year.
    virtual ConsultaSql sqlSeccionesReubicar(qint32 idSeccion);
    virtual ConsultaSql sqlSeccion(qint32 idSeccion, short AnioLectivo, bool bajas = false);
    QString textoSeccion(qint32 idSeccion, short AnioLectivo) final;
    // With a data source, the section's record set is left in it for the caller's window.
    virtual QString textoSeccion(qint32 idSeccion, short AnioLectivo, db::Recordset* dt, bool bajas = false);
    virtual ConsultaSql TurnosTodos();
    // Especial: the speciality.
    virtual ConsultaSql OtrasTerminalidades(qint32 codigoModalidad);
    // EGB, EGBA, CEC, CENS: no argument; BS: (lNivel); Polimodal, AA: (codigoNivel);
    // Especial: (idArea, idNivel, [Idciclo]); Gral: (CodigoTipoEduacion, codigoNivel).
    virtual ConsultaSql aniosEstudio(qint32 codigo1 = 0, qint32 codigo2 = 0, qint32 codigo3 = 0);
    virtual ConsultaSql aniosEstudio(short nivel, const QString& tseccion);  // Inicial
    // FP: no argument.
    virtual ConsultaSql Modalidades(qint32 codigoNivel = 0, bool TTP = false);
    virtual ConsultaSql Terminalidades(qint32 codigoModalidad, bool TTP = false);
    // Especial: the area.
    virtual ConsultaSql LugarClases(qint32 idArea = 0);
    // The level (Especial: the area); EGB, EGBA, CENS, FP and FC take none.
    virtual ConsultaSql turnos(qint32 nivel = 0);
    virtual ConsultaSql turnos(qint32 codigoNivel, qint32 tipoEducacion);  // Gral
    virtual ConsultaSql estadosPromocionUltimoAnio(qint32 tipoEducacion, qint32 codigoNivel);
    virtual ConsultaSql estadosPromocion(qint32 codigoNivel, short anioEstudio, short ciclo);
    virtual ConsultaSql estadosPromocion(qint32 tipoEducacion, qint32 codigoNivel);  // Gral
    virtual short ultimoAnio(qint32 codigoNivel, const QString& tabla, const QString& Campo,
                             short ciclo = 999);                                  // Especial
    virtual short ultimoAnio(qint32 tipoEducacion, qint32 codigoNivel);           // Gral
    virtual short primeranio(qint32 tipoEducacion, qint32 codigoNivel);
    // Branches: (codigoNivel, anioEstudio); Gral: (tipoEducacion, codigoNivel).
    virtual ConsultaSql estadosAnuales(qint32 codigo1, qint32 codigo2);
    virtual ConsultaSql estadosAnualesPrimerAnio(short tipoEducacion, qint32 codigoNivel);
    virtual ConsultaSql sqlOfertasEducativas(short AnioLectivo);
    // The live section counts of the year that the branch's section windows show.
    virtual CantidadesSecciones cantidadSecciones(short anio);
    // Live sections of the year ("M": distinct groups; anything else: single sections), with
    // `condicion` appended to the WHERE clause (text of the caller's own making); bajas: the
    // dropped ones instead. The type has no default: a one-argument call is the branches' member.
    virtual short cantidadSecciones(short anio, const QString& tipoSeccion, bool bajas = false,
                                    const QVariant& condicion = {});  // Gral

    // ---- Statistics (VavEdo)
    virtual ConsultaSql VazIzozAlumnosPorSeccionPorEdad(const QString& clave, short anio, qint32 idSeccion,
                                                        qint32 tipoEducacion, qint32 nivel = -1);
    virtual ConsultaSql VazIzozAlumnosEspecialPorEdad(const QString& clave, short anio, qint32 tipoEducacion,
                                                      qint32 nivel = -1);
    virtual ConsultaSql VazIzozAlumnosPorSeccionPorEdadEsp(const QString& clave, short anio, qint32 idSeccion,
                                                           qint32 tipoEducacion, qint32 nivel = -1);
    virtual QString VazIzozBuscarAbreviatura(qint32 nivel, qint32 modalidad = -1);
    virtual QString VazIzozReferencias(const QString& tabla);
    virtual short VazIzozRepitentes(qint32 idSeccion, short anio);
    virtual short VazIzozRepitentesMujeres(qint32 idSeccion, short anio);
    virtual short VazIzozReinscriptos(qint32 idSeccion, short anio);
    virtual short VazIzozReinscriptosMujeres(qint32 idSeccion, short anio);

    virtual ConsultaSql sqlSeccionesDescripcion(short AnioLectivo);
    virtual void listadosPersonalizadosColumnas(QListWidget* lista);
    virtual ConsultaSql sqlSeccionesInscripcionTransitoria(short AnioLectivo, const db::Recordset& oferta);
    virtual ConsultaSql sqlSeccionesInscripcionTransitoria(short AnioLectivo, qint32 tipoEd, qint32 nivel,
                                                           qint32 anoEs, const QString& turno, qint32 modal = 0,
                                                           const QVariant& termi = {});  // Gral

    // ---- Listings
    virtual void planillaAsistencias(qint32 idSeccion);
    virtual ConsultaSql alumnoTutores(qint32 idSeccion = -1);
    virtual ConsultaSql alumnoSalud(qint32 idSeccion = -1);
    virtual ConsultaSql alumnoSae(qint32 idSeccion = -1);
    virtual ConsultaSql alumnoOtrosDatos(qint32 idSeccion = -1);
    virtual void listadoA(qint32 idSeccion = -1);
    virtual QString ConsultaSintesisDeSeccion();
    virtual void ConfigurarMenu(QWidget* frm);
    QString palabraSeccion(bool plural, bool articulo, bool articuloMayuscula = false) const override;
    virtual short cantidadSeccionesConAlumnos(short anio, const QString& tipoSeccion = {}, bool bajas = false,
                                              const QVariant& condicion = {});
    virtual void reporteInscripcionesTransitorias(const QString& condicionWhere, short AnioLectivo);
    virtual void CrearTabla_SintesisDeSeccion();
    virtual QString ConsultaAlumnosSeccion();
    virtual bool nivelPermiteInscripcionDoble(short ct_nivel, qint32 ct_modal, const QString& tipoDoc,
                                              const QString& nroDoc, short AnioLectivo);  // Especial
    virtual bool nivelPermiteInscripcionDoble(short ct_nivel, const QString& tipoDoc, const QString& nroDoc,
                                              short AnioLectivo, const QString& clave);   // Gral
    virtual void CrearTabla_SintesisDeSeccionH();
    virtual QString ConsultaSintesisDeSeccionH();
    virtual QString reporteAlumnoTutores();
    virtual QString reporteAlumnosOtrosDatos();
    virtual QString reporteAlumnoSalud();
    virtual QString reporteAlumnosSae();
    virtual QString reporteListadoSalud();
    virtual ConsultaSql bajasAlumnos(const QString& f_desde, const QString& f_hasta = {});
    virtual QString reporteBajasAlumnos();
    virtual ConsultaSql nuevasInscripciones_ConRepitencia(const QString& f_desde, const QString& f_hasta = {});
    virtual ConsultaSql nuevasInscripciones_SinRepitencia(const QString& f_desde, const QString& f_hasta = {});
    virtual QString reporteNuevasInscripciones_conRepitencia();
    virtual QString reporteNuevasInscripciones_sinRepitencia();
    virtual AdmisionDocumento validaInscripcion(const QString& tipoDoc, const QString& nroDoc, qint32 idSeccion, short nivel,
                                       qint32 modalidad, short AnioLectivo);
    virtual AdmisionDocumento validaInscripcionTransitoria(const QString& tipoDoc, const QString& nroDoc, short nivel,
                                               qint32 modalidad, short AnioLectivo);

    // ---- Programmes and general answers
    virtual ConsultaSql retornarProgramas();
    virtual ConsultaSql retornarProgramasOtros();
    virtual ConsultaSql Programas();
    // Empty, but for special education: its InscripcionesPorArea of the working year.
    virtual QVariant cantidadInscripciones(short IdAnio);
    virtual void agregarAlumnoDisc(const QString& tipoDoc, const QString& nroDoc, const QString& discapacidad,
                                   const QString& condicion, const QString& medicacion,
                                   const QString& esc_integracion, const QString& clave,
                                   const QString& lug_integracion);
    virtual void modificarAlumnoDisc(const QString& tipoDoc, const QString& nroDoc, const QString& discapacidad,
                                     const QString& condicion, const QString& medicacion,
                                     const QString& esc_integracion, const QString& clave,
                                     const QString& lug_integracion);
    virtual void importacionTareas30(QTableWidget* listaTarea);
    QString agregarSeccionesNuevoAnioLectivo(const QString& clave, short AnioLectivo,
                                             short anioLectivoAnterior) override;
    virtual ConsultaSql estadosPromocionFinalUltimoAnio(qint32 tipoEducacion, qint32 codigoNivel);
    virtual ConsultaSql estadosPromocionFinal(qint32 codigoNivel, short anioEstudio, short ciclo);
    virtual ConsultaSql estadosPromocionFinal(qint32 tipoEducacion, qint32 codigoNivel);  // Gral
    // The general part does not read `lugar`.
    virtual short ContarAlumnosMujSeccion(qint32 idSeccion, short anio, short lugar = 0);
    virtual short ContarAlumnosTotSeccion(qint32 idSeccion, short anio, short lugar = 0);
    // The general part reads no argument.
    virtual bool OtroServEducativo(qint32 idSeccion = 0, qint32 anio = 0, bool sinMensaje = false);
    virtual QString nivel();
    virtual QString Rpt_SintesisSeccion();
    virtual QString Rpt_AlumnosSeccion();
    virtual ConsultaSql Rpt_Secciones();
    virtual ConsultaSql Rpt_Alumnos(qint32 CodigoSeccion);
    virtual ConsultaSql aniosEstudioModif(qint32 lNivel);
    virtual ConsultaSql sqlSeccionesPromocionES(qint32 codigoNivel, short idEstado, short anioEstudioActual);

    // ---- Section forms and lookups
    virtual void altaSeccion();
    virtual void ModificarSeccion(qint32 seccion);
    // Especial: the area.
    virtual ConsultaSql niveles(qint32 idArea = 0);
    // The digits of the branch's type of education.
    virtual QString tipoEducacion();
    // Tipo 0 all, 1 single-year, 2 multi-year types; EGB and EGBA read no level, Especial nothing.
    virtual ConsultaSql tipoSeccion(quint8 Tipo = 0, qint32 nivel = 0);
    virtual ConsultaSql nivelesCursados(qint32 nivel);
    virtual ConsultaSql lugares(qint32 nivel);
    virtual ConsultaSql areas();
    virtual ConsultaSql disciplinas(qint32 Area);

    // The section writers and the duplicate test: the record decides which branch's member is
    // asked, and a class that does not answer it gives the protocol's answer.
    virtual void GuardarSeccion(const SeccionEGB& datos);        // EGB, EGBA
    virtual void GuardarSeccion(const SeccionInicial& datos);    // Inicial
    virtual void GuardarSeccion(const SeccionBS& datos);         // BS
    virtual void GuardarSeccion(const SeccionAE& datos);         // AE
    virtual void GuardarSeccion(const SeccionCEC& datos);        // CEC
    virtual void GuardarSeccion(const GrupoFC& datos);           // FC

    virtual void ModificarDatosSeccion(qint32 seccion, const SeccionEGB& datos);          // EGB, EGBA
    virtual void ModificarDatosSeccion(qint32 seccion, const SeccionInicial& datos);      // Inicial
    virtual void ModificarDatosSeccion(qint32 idSeccion, const SeccionPolimodal& datos);  // Polimodal, AA
    virtual void ModificarDatosSeccion(qint32 seccion, const SeccionBS& datos);           // BS
    virtual void ModificarDatosSeccion(qint32 seccion, const SeccionAE& datos);           // AE
    virtual void ModificarDatosSeccion(qint32 seccion, const SeccionCEC& datos);          // CEC
    virtual void ModificarDatosSeccion(qint32 idSeccion, const SeccionCENS& datos);       // CENS
    virtual void ModificarDatosSeccion(qint32 idSeccion, const CursoFP& datos);           // FP
    // The group of a modified group: type "I" has none to carry its values to.
    virtual void ModificarDatosSeccion(qint32 idSeccion, const GrupoFC& datos, qint32 multiple = 0);  // FC
    virtual void ModificarDatosSeccion(qint32 idSeccion, const SeccionEspecial& datos);   // Especial

    virtual bool ExisteSeccion(const DuplicadoEGB& buscada);      // EGB, EGBA
    virtual bool ExisteSeccion(const DuplicadoInicial& buscada);  // Inicial
    virtual bool ExisteSeccion(const DuplicadoBS& buscada);       // BS
    virtual bool ExisteSeccion(const DuplicadoAE& buscada);       // AE
    virtual bool ExisteSeccion(const DuplicadoCEC& buscada);      // CEC
    virtual bool ExisteSeccion(const DuplicadoFC& buscada);       // FC
    // Every column of the record is compared; idSeccion 0 leaves none out.
    virtual bool ExisteSeccion(const SeccionEspecial& buscada, qint32 idSeccion = 0);  // Especial

    // ---- Students
    virtual void agregarAlumno(qint32 idSeccion, const QString& tipoDoc = {}, const QString& nroDoc = {},
                               const QString& hnosEsc = {}, const QString& fechaDesde = {});
    virtual void modificarAlumno(qint32 idSeccion, qint32 idInscripcion);
    // Lays out a grid bound to this class's sqlSecciones.
    virtual void DetalleSeccion(QList<ColumnaGrilla>& grilla);
    virtual void agregarAlumnoTransitorio(const QString& stOferta, const db::Recordset& oferta);
    virtual void modificarAlumnoTransitorio(const QString& stOferta, const db::Recordset& oferta,
                                            const QString& tipoDoc, const QString& nroDoc);
    virtual ConsultaSql retornarAlumnosTransitorios(short AnioLectivo, const db::Recordset& oferta);
    virtual void abrirSecciones();
    virtual void VazIzozDatos(short anio);
    virtual void VazIzozImprimir(short anio);
    // The dropped section counts of the year, as the previous-years view shows them.
    virtual CantidadesSecciones cantidadSeccionesBajas(short anio);
    virtual void abrirSeccionesHistorico();
    virtual void ReporteSintesis();
    virtual void ReporteSeccion();
    virtual short contarAlumnosMujeresOferta(short AnioLectivo, const db::Recordset& oferta);
    virtual short contarAlumnosTotalOferta(short AnioLectivo, const db::Recordset& oferta);
    virtual void detalleOferta(QList<ColumnaGrilla>& grilla);
    virtual short cantidadTotalSecciones(short anio);
    virtual void ReporteSintesis_historico();
    virtual void abrirAlumnos(qint32 idSeccion, short iNivel);
    virtual void abrirAlumnosHistorico(qint32 idSeccion, bool baja);
    // EGB, BS, EGBA and Polimodal read no third argument.
    virtual void abrirMovimientoAlumnos(qint32 idSeccion, qint32 idInscripcion = -1, bool esCompensacion = false);
    virtual ConsultaSql nuevasInscripciones(const QString& f_desde, const QString& f_hasta = {});
    virtual QString reporteNuevasInscripciones();
    virtual ConsultaSql grupos();
    // Especial: (idArea, idNivel).
    virtual ConsultaSql ciclos(qint32 idArea = 0, qint32 idNivel = 0);
    // FC: the educational offer.
    virtual ConsultaSql lugarClase(short oferta = 0);

    // ---- Modality and terminality branches
    virtual bool SeccionExiste(const DuplicadoPolimodal& buscada);  // Polimodal, AA
    virtual bool SeccionExiste(const DuplicadoCENS& buscada);       // CENS
    virtual bool SeccionExiste(const DuplicadoFP& buscada);         // FP
    // A new section of the group given (0: none).
    virtual void AgregarSeccion(const SeccionPolimodal& datos, qint32 CodigoMult = 0);  // Polimodal, AA
    virtual void AgregarSeccion(const SeccionCENS& datos, qint32 CodigoMult = 0);       // CENS
    virtual void AgregarSeccion(const CursoFP& datos);                                   // FP
    virtual void AgregarSeccion(const SeccionEspecial& datos, qint32 idmultiple = 0);   // Especial
    virtual void AgregarTerminalidad(qint32 codigoModalidad, qint32 codigoTerminalidad,
                                     const QString& NombreTerminalidad);
    virtual ConsultaSql Seccionfusionada(qint32 codigoFusionada);

    // ---- Indicators, movements and graduates
    virtual QString indicadores(const QString& clave, short anio);
    virtual void abrirEgresadosPendientes();
    virtual void abrirCondicionEgresado(qint32 idInscripcion, const QString& apenom);
    virtual void fMovAnt_miclick(bool compensa);
    virtual void abrirMovimientoAlumnosCompensacion(qint32 idSeccion, qint32 idInscripcion = -1);
    virtual void VazIzozDatosTTP(short anio);
    virtual void VazIzozDatosTAP(short anio);
    virtual void VazIzozDatosCursos(short anio);
    virtual ConsultaSql TipoCurso();

    // ---- Physical-education centres
    virtual ConsultaSql Categorias();
    virtual ConsultaSql subCategorias(short Categoria);
    virtual ConsultaSql nivelAprendizaje();
    virtual ConsultaSql ofertas(bool cicloLectivo);
    virtual ConsultaSql terminalidad(short oferta);
    virtual ConsultaSql sqlSeccionHorario(qint32 idSeccion, short AnioLectivo, bool bajas = false);
    virtual ConsultaSql sqlSeccionesHorario(const QString& condicionWhere, short AnioLectivo, bool bajas = false);
    virtual ConsultaSql sqlDocentesACargo(qint32 idSeccion = 0, const QString& condicionWhere = {});
    virtual void PLANILLA_1();
    virtual void ALUMNOS_X_OFERTA();
    virtual void ALUMNOS_X_GIMN();
    virtual void ALUMNOS_X_DEPOR();

    // ---- Special education
    virtual QString textoSecc(qint32 idSeccion, short AnioLectivo, db::Recordset* dt = nullptr, bool bajas = false);
    virtual ConsultaSql sqlNivel(const QString& condicionWhere, short AnioLectivo, short CodArea, short ctnivel,
                                 short codciclo = 0, bool bajas = false);
    virtual ConsultaSql sqlNivelInt(const QString& condicionWhere, short AnioLectivo, short CodArea, short codigo,
                                    short codciclo = 0, bool bajas = false);
    virtual ConsultaSql Especialidades(qint32 idArea, qint32 idNivel);
    virtual ConsultaSql DiscapacidadPredom(qint32 idArea, qint32 idNivel, qint32 Idciclo, bool SinEfecto = false);
    virtual ConsultaSql TipoAtencion(qint32 idArea, qint32 idNivel, qint32 IdDiscapacidad);
    virtual qint32 ProximoIdMultiple();
    virtual void Imprimir_Listado1();
    virtual void Imprimir_Listado2();
    virtual void Imprimir_Listado3();
    virtual void Imprimir_Listado4();
    virtual void Imprimir_Listado5();
    virtual void Imprimir_Listado6();
    virtual void Imprimir_Listado7();
    virtual void Imprimir_Listado8();
    virtual void ReporteEdad();
    virtual ConsultaSql bajasAlumnos_esp(const QString& f_desde, const QString& f_hasta = {});
    virtual bool nivelPermiteCompatible(short ct_nivel, qint32 ct_modal, const QString& tipoDoc,
                                        const QString& nroDoc, short AnioLectivo);
    virtual void VazIzozNivel(short anio, short CodArea, short ctnivel, short codciclo = 0);
    virtual short cantidadAluPorEdad(const QString& clave, short anio, short CodArea, short ctnivel,
                                     short edadInicio, short edadFin, short codciclo = 0);
    virtual short cantidadAluPorAreaPeda(const QString& clave, short anio, qint32 idArea);
    virtual short cantidadAluPorAreaPreTa(const QString& clave, short anio, qint32 idArea);
    virtual short cantidadAluPorAreaFP(const QString& clave, short anio, qint32 idArea);
    virtual short cantidadAluPorAreaInte(const QString& clave, short anio, qint32 idArea);
    virtual short cantidadAluPorNivel(const QString& clave, short anio, short CodArea, short ctnivel,
                                      short codciclo = 0);
    virtual short cantidadAluVarones(const QString& clave, short anio, short CodArea, short ctnivel,
                                     short codciclo = 0);

protected:
    // The general part that answers what this object forwards; none for the general part itself.
    virtual Establecimiento* parteGeneral() const { return nullptr; }
    // What a class without code of its own for `miembro` answers: 438 when it lacks the member,
    // 3251 when its code is still to come.
    [[noreturn]] void sinCodigoPropio(Miembro miembro) const;

private:
    template <typename Llamada>
    decltype(auto) responder(Miembro miembro, Llamada&& llamada) const;
};

// Raises 438, "El objeto no admite esta propiedad o método".
[[noreturn]] void lanzarNoAdmitido();
