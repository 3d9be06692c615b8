#pragma once

#include "data/docente.h"
#include "establishment/EstablecimientoRama.h"

#include <QList>

// The branch of physical-education centres: groups carry an offer, a category, a learning level, a
// timetable and teachers.
class EstablecimientoFC : public EstablecimientoRama {
public:
    ClaseEstablecimiento clase() const override { return ClaseEstablecimiento::FC; }

    ConsultaSql Programas() override;
    // Groups are copied with their timetable and teachers; categories are not study years.
    QString agregarSeccionesNuevoAnioLectivo(const QString& clave, short AnioLectivo,
                                             short anioLectivoAnterior) override;
    void importacionTareas30(QTableWidget* listaTarea) override;
    // Whether the group is an extension in another educational service, whose students the
    // program holds no data of; the window that would open them says so (sinMensaje is not read
    // here). Year 0: the working year.
    bool OtroServEducativo(qint32 idSeccion = 0, qint32 anio = 0, bool sinMensaje = false) override;
    // A group given in another educational service (place 4) shows the counts recorded with its
    // timetable; any other, its open inscriptions.
    short ContarAlumnosMujSeccion(qint32 idSeccion, short anio, short lugar = 0) override;
    short ContarAlumnosTotSeccion(qint32 idSeccion, short anio, short lugar = 0) override;

    // ---- Groups: a group, its timetable and its teachers are written together, all or nothing.
    using EstablecimientoRama::GuardarSeccion;
    using EstablecimientoRama::ModificarDatosSeccion;
    using EstablecimientoRama::ExisteSeccion;
    void GuardarSeccion(const GrupoFC& datos) override;
    void ModificarDatosSeccion(qint32 idSeccion, const GrupoFC& datos, qint32 multiple = 0) override;
    // A live group of the school and year with the same number, shift, offer, category,
    // subcategory and learning level; speciality -1 and empty texts are not compared.
    bool ExisteSeccion(const DuplicadoFC& buscada) override;

    ConsultaSql ofertas(bool cicloLectivo) override;
    ConsultaSql terminalidad(short oferta) override;
    ConsultaSql Categorias() override;
    ConsultaSql subCategorias(short Categoria) override;
    ConsultaSql nivelAprendizaje() override;
    // One row per group, day and teacher of the school in the working year; a day without
    // teachers gives no row.
    ConsultaSql sqlSeccionHorario(qint32 idSeccion, short AnioLectivo, bool bajas = false) override;
    ConsultaSql sqlSeccionesHorario(const QString& condicionWhere, short AnioLectivo, bool bajas = false) override;
    // Each teacher of the group (of every group when idSeccion is not above 0) once.
    ConsultaSql sqlDocentesACargo(qint32 idSeccion = 0, const QString& condicionWhere = {}) override;

    // ---- Listings
    void ALUMNOS_X_OFERTA() override;
    void ALUMNOS_X_GIMN() override;
    void ALUMNOS_X_DEPOR() override;
    void PLANILLA_1() override;
    void CrearTabla_SintesisDeSeccion() override;
    // The synthesis of the year shown by the views of earlier years: the groups held in another
    // educational service count their declared numbers, the others their inscriptions.
    void CrearTabla_SintesisDeSeccionH() override;

    // ---- Student listings: their work tables describe each group as a centre does.
    ConsultaSql alumnoTutores(qint32 idSeccion = -1) override;
    ConsultaSql alumnoOtrosDatos(qint32 idSeccion = -1) override;
    ConsultaSql alumnoSalud(qint32 idSeccion = -1) override;
    ConsultaSql alumnoSae(qint32 idSeccion = -1) override;
    void listadoA(qint32 idSeccion = -1) override;
    ConsultaSql bajasAlumnos(const QString& f_desde, const QString& f_hasta = {}) override;
    ConsultaSql nuevasInscripciones(const QString& f_desde, const QString& f_hasta = {}) override;
    QString reporteAlumnoTutores() override;
    QString reporteAlumnosOtrosDatos() override;
    QString reporteAlumnoSalud() override;
    QString reporteAlumnosSae() override;
    QString reporteListadoSalud() override;
    QString reporteBajasAlumnos() override;

    // The teachers of the group being edited, shared by the group form and its teachers dialog.
    QList<docente> docentes;
};

// The current establishment as a physical-education centre; error 438 for any other branch.
EstablecimientoFC& establecimientoFC();
