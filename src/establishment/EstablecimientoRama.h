#pragma once

#include "establishment/Establecimiento.h"
#include "core/AjustesVentana.h"
#include "establishment/EstablecimientoGral.h"

#include <memory>

// What the twelve branch classes share: the general part each one owns, and the members whose
// answers differ between branches only by the values of a table (section lists, lookups, the
// word for a section, grid layouts). A branch without a row in such a table answers as the
// protocol says: it forwards the member or lacks it.
class EstablecimientoRama : public Establecimiento {
public:
    QString tipoEducacion() override;
    QString palabraSeccion(bool plural, bool articulo, bool articuloMayuscula = false) const override;

    ConsultaSql sqlSecciones(const QString& condicionWhere, short AnioLectivo, bool bajas = false,
                             const QString& sCampo = {}, short iOrden = 0) override;
    ConsultaSql sqlSeccionesPromocion(qint32 codigoNivel, short idEstado, short anioEstudioActual, short ciclo = 0,
                                      short modalidad = 0) override;
    ConsultaSql sqlSeccionesReubicar(qint32 idSeccion) override;
    ConsultaSql sqlSeccion(qint32 idSeccion, short AnioLectivo, bool bajas = false) override;
    QString textoSeccion(qint32 idSeccion, short AnioLectivo, db::Recordset* dt, bool bajas = false) override;
    void DetalleSeccion(QList<ColumnaGrilla>& grilla) override;

    ConsultaSql aniosEstudio(qint32 codigo1 = 0, qint32 codigo2 = 0, qint32 codigo3 = 0) override;
    ConsultaSql turnos(qint32 nivel = 0) override;
    ConsultaSql LugarClases(qint32 idArea = 0) override;
    ConsultaSql niveles(qint32 idArea = 0) override;
    ConsultaSql tipoSeccion(quint8 Tipo = 0, qint32 nivel = 0) override;
    ConsultaSql ciclos(qint32 idArea = 0, qint32 idNivel = 0) override;
    ConsultaSql lugarClase(short oferta = 0) override;
    QString nivel() override;

    QVariant cantidadInscripciones(short IdAnio) override;

    // Health and food-service listings: AE and CEC write their own, the others forward.
    ConsultaSql alumnoSalud(qint32 idSeccion = -1) override;
    ConsultaSql alumnoSae(qint32 idSeccion = -1) override;
    ConsultaSql alumnoTutores(qint32 idSeccion = -1) override;
    ConsultaSql alumnoOtrosDatos(qint32 idSeccion = -1) override;
    // New inscriptions: with or without the last state, as the branch reports them.
    ConsultaSql nuevasInscripciones(const QString& f_desde, const QString& f_hasta = {}) override;
    QString reporteNuevasInscripciones() override;

    // ---- Section windows, writers and counts (each branch as its row of the tables says)
    using Establecimiento::cantidadSecciones;
    using Establecimiento::GuardarSeccion;
    using Establecimiento::ModificarDatosSeccion;
    using Establecimiento::ExisteSeccion;
    void abrirSecciones() override;
    void abrirSeccionesHistorico() override;
    void altaSeccion() override;
    void ModificarSeccion(qint32 seccion) override;
    // Opens the students of the section with the branch's captions and buttons.
    void abrirAlumnos(qint32 idSeccion, short iNivel) override;
    void GuardarSeccion(const SeccionEGB& datos) override;
    void GuardarSeccion(const SeccionInicial& datos) override;
    void GuardarSeccion(const SeccionBS& datos) override;
    void GuardarSeccion(const SeccionAE& datos) override;
    void GuardarSeccion(const SeccionCEC& datos) override;
    void ModificarDatosSeccion(qint32 seccion, const SeccionEGB& datos) override;
    void ModificarDatosSeccion(qint32 seccion, const SeccionInicial& datos) override;
    void ModificarDatosSeccion(qint32 seccion, const SeccionBS& datos) override;
    void ModificarDatosSeccion(qint32 seccion, const SeccionAE& datos) override;
    void ModificarDatosSeccion(qint32 seccion, const SeccionCEC& datos) override;
    bool ExisteSeccion(const DuplicadoEGB& buscada) override;
    bool ExisteSeccion(const DuplicadoInicial& buscada) override;
    bool ExisteSeccion(const DuplicadoBS& buscada) override;
    bool ExisteSeccion(const DuplicadoAE& buscada) override;
    bool ExisteSeccion(const DuplicadoCEC& buscada) override;
    CantidadesSecciones cantidadSecciones(short anio) override;
    CantidadesSecciones cantidadSeccionesBajas(short anio) override;
    short cantidadTotalSecciones(short anio) override;
    QString ConsultaAlumnosSeccion() override;
    QString ConsultaSintesisDeSeccion() override;
    QString ConsultaSintesisDeSeccionH() override;
    // Names the branch's template of the students of a section on the report control.
    void ReporteSeccion() override;
    // Names the branch's synthesis template and sets its totals, formulas 7 on.
    void ReporteSintesis() override;
    // The same for the year shown by the views of earlier years.
    void ReporteSintesis_historico() override;
    // EGB and BS: templates and make-table texts of an older section print that nothing runs.
    QString Rpt_SintesisSeccion() override;
    QString Rpt_AlumnosSeccion() override;
    ConsultaSql Rpt_Secciones() override;
    ConsultaSql Rpt_Alumnos(qint32 CodigoSeccion) override;
    // Hides, renames, enables and disables the entries of the main window `frm` by the
    // branch's rules and the data of the working school year.
    void ConfigurarMenu(QWidget* frm) override;

    // The entry conditions of the branch's level and year of study.
    ConsultaSql estadosAnuales(qint32 codigoNivel, qint32 anioEstudio) override;

    // ---- End-of-year movement: the conditions offered and the movement window
    using Establecimiento::estadosPromocion;
    using Establecimiento::estadosPromocionFinal;
    ConsultaSql estadosPromocion(qint32 codigoNivel, short anioEstudio, short ciclo) override;
    ConsultaSql estadosPromocionFinal(qint32 codigoNivel, short anioEstudio, short ciclo) override;
    void abrirMovimientoAlumnos(qint32 idSeccion, qint32 idInscripcion = -1, bool esCompensacion = false) override;
    void abrirMovimientoAlumnosCompensacion(qint32 idSeccion, qint32 idInscripcion = -1) override;
    void fMovAnt_miclick(bool compensa) override;

    // ---- The student file, prepared for the branch (special education stores its own data)
    void agregarAlumno(qint32 idSeccion, const QString& tipoDoc = {}, const QString& nroDoc = {},
                       const QString& hnosEsc = {}, const QString& fechaDesde = {}) override;
    void modificarAlumno(qint32 idSeccion, qint32 idInscripcion) override;
    void abrirAlumnosHistorico(qint32 idSeccion, bool baja) override;

    // ---- Temporary inscriptions by educational offer (the offer: a row of sqlOfertasEducativas)
    using Establecimiento::sqlSeccionesInscripcionTransitoria;
    ConsultaSql sqlOfertasEducativas(short AnioLectivo) override;
    void detalleOferta(QList<ColumnaGrilla>& grilla) override;
    short contarAlumnosMujeresOferta(short AnioLectivo, const db::Recordset& oferta) override;
    short contarAlumnosTotalOferta(short AnioLectivo, const db::Recordset& oferta) override;
    ConsultaSql retornarAlumnosTransitorios(short AnioLectivo, const db::Recordset& oferta) override;
    ConsultaSql sqlSeccionesInscripcionTransitoria(short AnioLectivo, const db::Recordset& oferta) override;
    void agregarAlumnoTransitorio(const QString& stOferta, const db::Recordset& oferta) override;
    void modificarAlumnoTransitorio(const QString& stOferta, const db::Recordset& oferta, const QString& tipoDoc,
                                    const QString& nroDoc) override;
    void reporteInscripcionesTransitorias(const QString& condicionWhere, short AnioLectivo) override;

    // ---- Graduates with pending areas (EGB, BS, EGBA, Polimodal)
    void abrirEgresadosPendientes() override;
    void abrirCondicionEgresado(qint32 idInscripcion, const QString& apenom) override;
    void agregarAlumnoDisc(const QString&, const QString&, const QString&, const QString&, const QString&,
                           const QString&, const QString&, const QString&) override {}
    void modificarAlumnoDisc(const QString&, const QString&, const QString&, const QString&, const QString&,
                             const QString&, const QString&, const QString&) override {}

    // ---- Indicators (Inicial, EGB, BS, Polimodal)
    QString indicadores(const QString& clave, short anio) override;

    // ---- Statistics by age: the branch's tables and their print (special education fills its own)
    void VazIzozDatos(short anio) override;
    void VazIzozImprimir(short anio) override;
    void VazIzozDatosTTP(short anio) override;
    void VazIzozDatosTAP(short anio) override;
    void VazIzozDatosCursos(short anio) override;

protected:
    // Created the first time it is needed and kept for the object's whole life.
    EstablecimientoGral& gral() const;
    Establecimiento* parteGeneral() const override { return &gral(); }
    // Whether this class answers the member with code of its own.
    bool propio(Miembro miembro) const { return contiene(entradaProtocolo(miembro).propias, clase()); }
    // The section's row of this class's list, left in `dt` when given, and its one-line description.
    QString describirSeccionPropia(qint32 idSeccion, short AnioLectivo, db::Recordset* dt, bool bajas);

private:
    // The movement window's settings for this branch and section.
    AjustesVentana ajustesMovimiento(qint32 idSeccion);

    mutable std::unique_ptr<EstablecimientoGral> gral_;
    // The last answer of the movement chooser: students in compensation.
    bool compensa_ = false;
};
