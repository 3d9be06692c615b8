#pragma once

#include "establishment/Establecimiento.h"

#include <array>

// One school's row of the establishment master and the operations that every branch shares.
// Each branch object owns one; windows that need another school's identity make their own and
// set its key.
class EstablecimientoGral : public Establecimiento {
public:
    ClaseEstablecimiento clase() const override { return ClaseEstablecimiento::Gral; }

    using Establecimiento::textoSeccion;
    using Establecimiento::aniosEstudio;
    using Establecimiento::turnos;
    using Establecimiento::ultimoAnio;

    void ConfigurarMenu(QWidget* frm) override;
    QString agregarSeccionesNuevoAnioLectivo(const QString& clave, short AnioLectivo,
                                             short anioLectivoAnterior) override;
    QString numero() const override;
    QString codigoDistrito() const override;
    QString idDependencia() const override;
    QString Nombre() const override;
    QString idTipoOrganizacion() const override;
    QString idRama() const override;
    QString calle() const override;
    QString nroCalle() const override;
    QString Telefono() const override;
    QString codigoPostal() const override;
    QString Email() const override;
    QString localidad() const override;
    QString paraje() const override;
    QString distrito() const override;
    QString dependencia() const override;
    QString tipoOrganizacion() const override;
    QString Rama() const override;
    QString rpv() const override;
    QString Ubicacion() const override;
    QString Categoria() const override;
    QString Cooperadora() const override;
    QString Subvencion() const override;
    QString CodArea() const override;
    QString CUE() const override;
    QString Anexo() const override;
    bool Hogar() const override;
    QString DependenciaPrivada() const override;
    QString Desfavorabilidad() const override;
    QString IdLocalidad() const override;

    QString Clave() const override;
    // Stores the key and loads its row; a key without a row leaves every row value empty.
    void Clave(const QString& clave) override;

    ConsultaSql sqlSecciones(const QString& condicionWhere, short AnioLectivo, bool bajas = false,
                             const QString& sCampo = {}, short iOrden = 0) override;
    ConsultaSql sqlSeccionesPromocion(qint32 codigoNivel, short idEstado, short anioEstudioActual, short ciclo = 0,
                                      short modalidad = 0) override;
    ConsultaSql sqlSeccionesReubicar(qint32 idSeccion) override;
    ConsultaSql sqlSeccion(qint32 idSeccion, short AnioLectivo, bool bajas = false) override;
    ConsultaSql sqlSeccionesDescripcion(short AnioLectivo) override;
    QString textoSeccion(qint32 idSeccion, short AnioLectivo, db::Recordset* dt, bool bajas = false) override;
    QString palabraSeccion(bool plural, bool articulo, bool articuloMayuscula = false) const override;

    ConsultaSql TurnosTodos() override;
    ConsultaSql Modalidades(qint32 codigoNivel = 0, bool TTP = false) override;
    ConsultaSql Terminalidades(qint32 codigoModalidad, bool TTP = false) override;
    ConsultaSql OtrasTerminalidades(qint32 codigoModalidad) override;
    ConsultaSql aniosEstudio(qint32 CodigoTipoEduacion, qint32 codigoNivel, qint32 = 0) override;
    ConsultaSql LugarClases(qint32 = 0) override;
    ConsultaSql turnos(qint32 codigoNivel, qint32 tipoEducacion) override;
    short ultimoAnio(qint32 tipoEducacion, qint32 codigoNivel) override;
    short primeranio(qint32 tipoEducacion, qint32 codigoNivel) override;

    ConsultaSql retornarProgramas() override;
    ConsultaSql retornarProgramasOtros() override;
    ConsultaSql Programas() override;
    QVariant cantidadInscripciones(short IdAnio) override;
    void importacionTareas30(QTableWidget* listaTarea) override;
    bool OtroServEducativo(qint32 = 0, qint32 = 0, bool = false) override;
    ConsultaSql alumnoSalud(qint32 idSeccion = -1) override;
    ConsultaSql alumnoSae(qint32 idSeccion = -1) override;
    ConsultaSql alumnoTutores(qint32 idSeccion = -1) override;
    ConsultaSql alumnoOtrosDatos(qint32 idSeccion = -1) override;
    void listadoA(qint32 idSeccion = -1) override;
    QString reporteAlumnoTutores() override;
    QString reporteAlumnosOtrosDatos() override;
    QString reporteAlumnoSalud() override;
    QString reporteAlumnosSae() override;
    QString reporteListadoSalud() override;
    ConsultaSql bajasAlumnos(const QString& f_desde, const QString& f_hasta = {}) override;
    QString reporteBajasAlumnos() override;
    ConsultaSql nuevasInscripciones_ConRepitencia(const QString& f_desde, const QString& f_hasta = {}) override;
    ConsultaSql nuevasInscripciones_SinRepitencia(const QString& f_desde, const QString& f_hasta = {}) override;
    QString reporteNuevasInscripciones_conRepitencia() override;
    QString reporteNuevasInscripciones_sinRepitencia() override;
    void planillaAsistencias(qint32 idSeccion) override;
    void listadosPersonalizadosColumnas(QListWidget* lista) override;

    // The entry conditions of a type of education and level, without 99 / without 55, 56, 58.
    ConsultaSql estadosAnuales(qint32 tipoEducacion, qint32 codigoNivel) override;
    ConsultaSql estadosAnualesPrimerAnio(short tipoEducacion, qint32 codigoNivel) override;
    // The end-of-year conditions of a type of education and level: ordinary and in the last year
    // of study, and the final ones of students in compensation (never 80).
    using Establecimiento::estadosPromocion;
    using Establecimiento::estadosPromocionFinal;
    ConsultaSql estadosPromocion(qint32 tipoEducacion, qint32 codigoNivel) override;
    ConsultaSql estadosPromocionUltimoAnio(qint32 tipoEducacion, qint32 codigoNivel) override;
    ConsultaSql estadosPromocionFinal(qint32 tipoEducacion, qint32 codigoNivel) override;
    ConsultaSql estadosPromocionFinalUltimoAnio(qint32 tipoEducacion, qint32 codigoNivel) override;

    // ---- Admission of a student (the messages use the current establishment's word)
    using Establecimiento::nivelPermiteInscripcionDoble;
    AdmisionDocumento validaInscripcion(const QString& tipoDoc, const QString& nroDoc, qint32 idSeccion, short nivel,
                               qint32 modalidad, short AnioLectivo) override;
    bool nivelPermiteInscripcionDoble(short ct_nivel, const QString& tipoDoc, const QString& nroDoc,
                                      short AnioLectivo, const QString& clave) override;

    // ---- Temporary inscriptions by educational offer
    using Establecimiento::sqlSeccionesInscripcionTransitoria;
    AdmisionDocumento validaInscripcionTransitoria(const QString& tipoDoc, const QString& nroDoc, short nivel,
                                          qint32 modalidad, short AnioLectivo) override;
    ConsultaSql sqlOfertasEducativas(short AnioLectivo) override;
    ConsultaSql sqlSeccionesInscripcionTransitoria(short AnioLectivo, qint32 tipoEd, qint32 nivel, qint32 anoEs,
                                                   const QString& turno, qint32 modal = 0,
                                                   const QVariant& termi = {}) override;
    // Rebuilds RPT_INSCRIPCIONES_TRANSITORIAS with the year's temporary inscriptions of the school.
    void reporteInscripcionesTransitorias(const QString& condicionWhere, short AnioLectivo) override;
    void agregarAlumnoDisc(const QString&, const QString&, const QString&, const QString&, const QString&,
                           const QString&, const QString&, const QString&) override {}
    void modificarAlumnoDisc(const QString&, const QString&, const QString&, const QString&, const QString&,
                             const QString&, const QString&, const QString&) override {}

    // ---- Section counts and the synthesis work tables of the working year
    using Establecimiento::cantidadSecciones;
    short cantidadSecciones(short anio, const QString& tipoSeccion, bool bajas = false,
                            const QVariant& condicion = {}) override;
    // The same count, of the sections with at least one inscription (open or closed).
    short cantidadSeccionesConAlumnos(short anio, const QString& tipoSeccion = {}, bool bajas = false,
                                      const QVariant& condicion = {}) override;
    // Open inscriptions of the section, of girls only; `lugar` is not read.
    short ContarAlumnosMujSeccion(qint32 idSeccion, short anio, short lugar = 0) override;
    short ContarAlumnosTotSeccion(qint32 idSeccion, short anio, short lugar = 0) override;
    QString ConsultaAlumnosSeccion() override;
    QString ConsultaSintesisDeSeccion() override;
    QString ConsultaSintesisDeSeccionH() override;
    // With the current establishment's key and section query.
    void CrearTabla_SintesisDeSeccion() override;
    // The same for the year shown by the views of earlier years, with those who left.
    void CrearTabla_SintesisDeSeccionH() override;

    // ---- Statistics by age: counts of a section of this school, age queries, report texts
    ConsultaSql VazIzozAlumnosPorSeccionPorEdad(const QString& clave, short anio, qint32 idSeccion,
                                                qint32 tipoEducacion, qint32 nivel = -1) override;
    ConsultaSql VazIzozAlumnosEspecialPorEdad(const QString& clave, short anio, qint32 tipoEducacion,
                                              qint32 nivel = -1) override;
    ConsultaSql VazIzozAlumnosPorSeccionPorEdadEsp(const QString& clave, short anio, qint32 idSeccion,
                                                   qint32 tipoEducacion, qint32 nivel = -1) override;
    QString VazIzozBuscarAbreviatura(qint32 nivel, qint32 modalidad = -1) override;
    QString VazIzozReferencias(const QString& tabla) override;
    short VazIzozRepitentes(qint32 idSeccion, short anio) override;
    short VazIzozRepitentesMujeres(qint32 idSeccion, short anio) override;
    short VazIzozReinscriptos(qint32 idSeccion, short anio) override;
    short VazIzozReinscriptosMujeres(qint32 idSeccion, short anio) override;

    // The row values, in the order in which they are read.
    enum class Dato {
        Nombre, calle, nroCalle, Telefono, Email, codigoPostal, localidad, paraje, rpv, distrito, dependencia,
        tipoOrganizacion, Rama, Categoria, Subvencion, Cooperadora, Ubicacion, CodArea, CUE, Anexo,
        DependenciaPrivada, Desfavorabilidad, IdLocalidad, Cantidad_
    };

private:
    QString dato(Dato d) const { return datos_[static_cast<std::size_t>(d)]; }

    QString clave_;
    std::array<QString, static_cast<std::size_t>(Dato::Cantidad_)> datos_;
    bool hogar_ = false;
};

// The annual states of a type of education and level, with `filtro` appended to the condition.
ConsultaSql listaAnual(qint32 tipoEducacion, qint32 nivel, const QString& filtro = {});
// The promotion states of a type of education and level, likewise; unordered when asked.
ConsultaSql listaPromocion(qint32 tipoEducacion, qint32 nivel, const QString& filtro = {}, bool ordenada = true);
// The programmes that exist for a branch code; FC and Especial leave them unsorted.
ConsultaSql sqlProgramas(const QString& idRama, bool ordenados);
// Sets the task rows of the import of a version-3.0 file (rows 0 to 3 are the caller's).
void escribirTareasImportacion30(QTableWidget* listaTarea, ClaseEstablecimiento clase);
