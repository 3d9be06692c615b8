#pragma once

#include "establishment/EstablecimientoRama.h"

// The branch of special education (organisation types beginning "E"): sections carry an area, a
// level, a cycle, a speciality, a disability and an attention.
class EstablecimientoEspecial : public EstablecimientoRama {
public:
    ClaseEstablecimiento clase() const override { return ClaseEstablecimiento::Especial; }

    using Establecimiento::textoSeccion;
    using Establecimiento::ultimoAnio;
    QString textoSeccion(qint32 idSeccion, short AnioLectivo, db::Recordset* dt, bool bajas = false) override;
    QString textoSecc(qint32 idSeccion, short AnioLectivo, db::Recordset* dt = nullptr, bool bajas = false) override;
    ConsultaSql areas() override;
    // The highest value of the column among the study years of the level (and cycle, unless 999).
    short ultimoAnio(qint32 codigoNivel, const QString& tabla, const QString& Campo, short ciclo = 999) override;
    ConsultaSql Programas() override;
    void importacionTareas30(QTableWidget* listaTarea) override;
    // The students of the working year in each area (InscripcionesPorArea).
    QVariant cantidadInscripciones(short IdAnio) override;

    // ---- Admission: levels that need another inscription first, levels held only once
    using Establecimiento::nivelPermiteInscripcionDoble;
    AdmisionDocumento validaInscripcion(const QString& tipoDoc, const QString& nroDoc, qint32 idSeccion, short nivel,
                               qint32 modalidad, short AnioLectivo) override;
    bool nivelPermiteInscripcionDoble(short ct_nivel, qint32 ct_modal, const QString& tipoDoc,
                                      const QString& nroDoc, short AnioLectivo) override;
    bool nivelPermiteCompatible(short ct_nivel, qint32 ct_modal, const QString& tipoDoc, const QString& nroDoc,
                                short AnioLectivo) override;
    void agregarAlumnoDisc(const QString& tipoDoc, const QString& nroDoc, const QString& discapacidad,
                           const QString& condicion, const QString& medicacion, const QString& esc_integracion,
                           const QString& clave, const QString& lug_integracion) override;
    void modificarAlumnoDisc(const QString& tipoDoc, const QString& nroDoc, const QString& discapacidad,
                             const QString& condicion, const QString& medicacion, const QString& esc_integracion,
                             const QString& clave, const QString& lug_integracion) override;

    // ---- Sections and the lists of their form
    using Establecimiento::AgregarSeccion;
    using EstablecimientoRama::ExisteSeccion;
    using EstablecimientoRama::ModificarDatosSeccion;
    void AgregarSeccion(const SeccionEspecial& datos, qint32 idmultiple = 0) override;
    // The group and the dates stay.
    void ModificarDatosSeccion(qint32 idSeccion, const SeccionEspecial& datos) override;
    // Every column takes part, the texts too; idSeccion 0 leaves none out.
    bool ExisteSeccion(const SeccionEspecial& buscada, qint32 idSeccion = 0) override;
    // The school's highest group id of any year plus 1.
    qint32 ProximoIdMultiple() override;
    ConsultaSql Especialidades(qint32 idArea, qint32 idNivel) override;
    ConsultaSql TipoAtencion(qint32 idArea, qint32 idNivel, qint32 IdDiscapacidad) override;
    ConsultaSql DiscapacidadPredom(qint32 idArea, qint32 idNivel, qint32 Idciclo, bool SinEfecto = false) override;
    // The rows the level statistics loop by; empty for a level they do not break down.
    ConsultaSql sqlNivel(const QString& condicionWhere, short AnioLectivo, short CodArea, short ctnivel,
                         short codciclo = 0, bool bajas = false) override;
    ConsultaSql sqlNivelInt(const QString& condicionWhere, short AnioLectivo, short CodArea, short codigo,
                            short codciclo = 0, bool bajas = false) override;

    // ---- Students of each area in the year (open inscriptions of live sections); the three
    // other areas count only students who are not in the pedagogical one.
    short cantidadAluPorAreaPeda(const QString& clave, short anio, qint32 idArea) override;
    short cantidadAluPorAreaPreTa(const QString& clave, short anio, qint32 idArea) override;
    short cantidadAluPorAreaFP(const QString& clave, short anio, qint32 idArea) override;
    short cantidadAluPorAreaInte(const QString& clave, short anio, qint32 idArea) override;
    AdmisionDocumento validaInscripcionTransitoria(const QString& tipoDoc, const QString& nroDoc, short nivel,
                                          qint32 modalidad, short AnioLectivo) override;

    // ---- Statistics by age: one row per level and cycle of the code tables, with or without
    // students (VAZIzoz_Especial, VAZIzoz_Especial_Int, VAZIzoz_Especial_Fp). A generation
    // is one whole: when it fails the tables keep the previous one.
    void VazIzozDatos(short anio) override;
    void VazIzozNivel(short anio, short CodArea, short ctnivel, short codciclo = 0) override;
    // Students of the area and level (and cycle, for the early levels of the pedagogical area)
    // with an open inscription of the year in a live section; each counts once.
    short cantidadAluPorNivel(const QString& clave, short anio, short CodArea, short ctnivel,
                              short codciclo = 0) override;
    short cantidadAluVarones(const QString& clave, short anio, short CodArea, short ctnivel,
                             short codciclo = 0) override;
    // Those whose age on 30 June of the year lies in the range.
    short cantidadAluPorEdad(const QString& clave, short anio, short CodArea, short ctnivel, short edadInicio,
                             short edadFin, short codciclo = 0) override;

    // ---- The summaries of the school, built for the working year and printed from "Rpts".
    void Imprimir_Listado1() override;
    void Imprimir_Listado2() override;
    void Imprimir_Listado3() override;
    void Imprimir_Listado4() override;
    void Imprimir_Listado5() override;
    void Imprimir_Listado6() override;
    void Imprimir_Listado7() override;
    void Imprimir_Listado8() override;
    // Names the template of the pedagogical table by age; prints nothing.
    void ReporteEdad() override;

    // ---- Withdrawals of a period: those of its special-education sections (bajasAlumnos_esp).
    ConsultaSql bajasAlumnos(const QString& f_desde, const QString& f_hasta = {}) override;
    ConsultaSql bajasAlumnos_esp(const QString& f_desde, const QString& f_hasta = {}) override;
};
