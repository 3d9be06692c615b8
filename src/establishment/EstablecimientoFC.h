#pragma once

#include "establishment/EstablecimientoRama.h"

// The branch of physical-education centres: groups carry an offer, a category, a learning level, a
// timetable and teachers.
class EstablecimientoFC : public EstablecimientoRama {
public:
    ClaseEstablecimiento clase() const override { return ClaseEstablecimiento::FC; }

    ConsultaSql Programas() override;
    // Groups are copied with their timetable and teachers; categories are not study years.
    void agregarSeccionesNuevoAnioLectivo(const QString& clave, short AnioLectivo, short anioLectivoAnterior) override;
    void importacionTareas30(QTableWidget* listaTarea) override;
    // Whether the group is an extension in another educational service, whose students the
    // program holds no data of; says so unless sinMensaje. Year 0: the working year.
    bool OtroServEducativo(qint32 idSeccion = 0, qint32 anio = 0, bool sinMensaje = false) override;
    // A group given in another educational service (place 4) shows the counts recorded with its
    // timetable; any other, its open inscriptions.
    short ContarAlumnosMujSeccion(qint32 idSeccion, short anio, short lugar = 0) override;
    short ContarAlumnosTotSeccion(qint32 idSeccion, short anio, short lugar = 0) override;
};
