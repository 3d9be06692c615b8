#pragma once

#include "data/consultasInscripcionesEstados.h"

#include <QList>
#include <QString>
#include <QStringList>

// The end-of-year movement of the chosen students of a section, in one transaction: a student
// who cannot be moved is left out with why, and does not stop the others.

struct AlumnoPromocion {
    qint32 idInscripcion = 0;
    QString tipoDoc;
    QString nroDoc;
    QString hnosEnEsc;
    QString nombre;  // surnames, ", " and names, for the report
};

// What is written for each student. idSeccion 0 and an empty clave close the inscription
// without a new one; `compensacion` records state 80 and leaves the inscription open.
struct DatosMovimiento {
    short condicion = 0;
    QString fecha;
    QString clave;
    qint32 idSeccion = 0;
    short anioDestino = 0;
    QString comentario;
    AreasPendientes areas;
    bool pase = false;
    QString claveDestino;
    bool compensacion = false;
};

struct ResultadoMovimiento {
    QStringList hechos;   // names of the students handled
    QStringList fallas;   // "name: why" of the others
    // Descriptions of failed copies of the food service (each undid only its copy), in order.
    QStringList erroresAlimentarios;
    // kOperacionRealizada when nothing failed; otherwise who was handled and who
    // was not, with why: "Se movieron 1 de 2 alumnos: ...", "No se movieron: ..." for `verbo`
    // "movieron".
    QString informe(const QString& verbo) const;
};

ResultadoMovimiento moverAlumnos(const QList<AlumnoPromocion>& alumnos, const DatosMovimiento& datos);
// Undoes the movement of students who stand in the target section: their inscription there
// goes and their only closed inscription of the school in the working year opens again.
ResultadoMovimiento deshacerMovimientos(const QList<AlumnoPromocion>& alumnos, const QString& clave,
                                        short anioLectivo);
