#pragma once

#include "data/consultasSecciones.h"
#include "data/docente.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// The fields of a section as each branch's writers take them: one record per set of fields, so
// that a writer is chosen by the record a caller builds and a record of one branch cannot reach
// another branch's writer. The same record serves adding and modifying; the duplicate tests
// take their own records, whose further codes are left out of the test with -1. Every field
// has an initializer, so a caller names only the fields it sets.

// EGB and EGBA: the level is the class's own.
struct SeccionEGB {
    QString Nombre{};
    qint32 anio = 0;
    QString turno{};
    QString tseccion{};
    quint8 lugar = 1;
    QString articulacon{};
    qint32 multiple = 0;
};

// Kindergarten: the year of study is the age; classes are always given at the school (place 1).
struct SeccionInicial {
    qint32 nivel = 0;
    QString Nombre{};
    qint32 anio = 0;
    QString turno{};
    QString tseccion{};
    qint32 multiple = 0;
};

// Basic secondary: the level chosen.
struct SeccionBS {
    qint32 lNivel = 0;
    QString Nombre{};
    qint32 anio = 0;
    QString turno{};
    QString tseccion{};
    quint8 lugar = 1;
    QString articulacon{};
    qint32 multiple = 0;
};

// Aesthetic education: no year of study (999); the studied level is the cycle, and a workshop
// has an area and a discipline (-1: none, stored as 0).
struct SeccionAE {
    QString Nombre{};
    qint32 nivel = 0;
    qint32 nivelcursado = 0;
    QString turno{};
    QString tseccion{};
    quint8 lugar = 1;
    QString articulacon{};
    qint32 multiple = 0;
    qint32 Area = -1;
    qint32 disciplina = -1;
};

// Early-childhood centres: the group (level) is 35 by cycle or 41 by age; -1: no cycle (0).
struct SeccionCEC {
    qint32 nivel = 0;
    QString Nombre{};
    QString turno{};
    QString tseccion{};
    qint32 anio = 0;
    quint8 lugar = 1;
    QString articulacon{};
    qint32 multiple = 0;
    qint32 ciclo = -1;
};

// Polimodal and artistic education: a modality and a terminality; idSeccionImp is the fused
// group of a Polimodal division of levels 60 and 63 when it is modified. A new section takes
// its name, level, year, shift, type, place, modality, terminality and the two texts; its group
// is given beside the record.
struct SeccionPolimodal {
    QString Nombre{};
    qint32 nivel = 0;
    qint32 anio = 0;
    QString turno{};
    QString tseccion{};
    quint8 lugar = 1;
    qint32 modalidad = 0;
    qint32 terminalidad = 0;
    qint32 codciclo = 0;
    short duracion = 0;
    qint32 coddisc = 0;
    qint32 codaten = 0;
    QString articulacon{};
    QString OtraTerminalidad{};
    QString resolucion{};
    bool MODIFICADO = false;
    qint32 idSeccionImp = 0;
};

// Adult secondary centres: as Polimodal, the level being the class's own.
struct SeccionCENS {
    QString Nombre{};
    qint32 anio = 0;
    QString turno{};
    QString tseccion{};
    quint8 lugar = 1;
    qint32 modalidad = 0;
    qint32 terminalidad = 0;
    qint32 codciclo = 0;
    short duracion = 0;
    qint32 coddisc = 0;
    qint32 codaten = 0;
    QString articulacon{};
    QString OtraTerminalidad{};
    QString resolucion{};
    bool MODIFICADO = false;
    qint32 idSeccionImp = 0;
};

// Vocational training: a course of the area (modality) and speciality (terminality), with its
// dates as typed ("dd/mm/yyyy"; an empty one keeps the stored date).
struct CursoFP {
    QString Nombre{};
    QString turno{};
    QString tseccion{};
    quint8 lugar = 1;
    qint32 modalidad = 0;
    qint32 terminalidad = 0;
    QString articulacon{};
    QString OtraTerminalidad{};
    QString fInicio{};
    QString fFin{};
};

// Physical-education centres: a group with its offer, category, subcategory and learning level,
// its weekly timetable and its teachers; cicloL_accionV 1 school year, 2 summer programme.
struct GrupoFC {
    quint8 cicloL_accionV = 1;
    qint32 ofertaEducativa = 0;
    qint32 Categoria = 0;
    qint32 subcategoria = 0;
    qint32 nivelAprendizaje = 0;
    QString turno{};
    QString nroGrupo{};
    quint8 lugar = 1;
    short duracion = 0;
    QList<HorarioDia> dias{};
    QList<docente> docentes{};
    QString Nombreseccion{};
    short totalAlumnos = 0;
    short totalVarones = 0;
    short totalMujeres = 0;
    qint32 terminalidad = 0;
    QString otraOferta{};
    QString OtraEspecialidad{};
    QString Extension{};
};

// Special education: every column is chosen in the form, the group apart.
struct SeccionEspecial {
    QString IdTipoSeccion{};
    qint32 idArea = 0;
    qint32 idNivel = 0;
    qint32 IdEspecialidad = 0;
    QString OtraEspecialidad{};
    qint32 Idciclo = 0;
    qint32 IdAnio = 0;
    qint32 IdDiscapacidad = 0;
    qint32 IdAtencion = 0;
    QString IdTurno{};
    QString Nombre{};
    quint8 IdDictadoClases = 1;
    QString LugarExtension{};
};

// ---- Duplicate tests: a live section of the school and working year with the same type of
// education, level, type, name and shift and each further code given; idSeccion and idmultiple
// leave out the section with that id and the sections of that group.

struct DuplicadoEGB {
    QString tseccion{};
    QString Nombre{};
    QString turno{};
    qint32 anio = -1;
    qint32 idSeccion = -1;
    qint32 idmultiple = -1;
};

struct DuplicadoInicial {
    qint32 nivel = 0;
    QString tseccion{};
    QString Nombre{};
    QString turno{};
    qint32 anio = -1;
    qint32 idSeccion = -1;
    qint32 idmultiple = -1;
};

struct DuplicadoBS {
    QString tseccion{};
    QString Nombre{};
    qint32 lNivel = 0;
    QString turno{};
    qint32 anio = -1;
    qint32 idSeccion = -1;
    qint32 idmultiple = -1;
};

// The year of study is not tested.
struct DuplicadoAE {
    QString tseccion{};
    QString Nombre{};
    qint32 nivel = 0;
    QString turno{};
    qint32 nivelcursado = -1;
    qint32 idSeccion = -1;
    qint32 idmultiple = -1;
    qint32 Area = -1;
    qint32 disciplina = -1;
};

struct DuplicadoCEC {
    qint32 nivel = 0;
    QString tseccion{};
    QString Nombre{};
    QString turno{};
    qint32 anio = -1;
    qint32 ciclo = -1;
    qint32 idSeccion = -1;
    qint32 idmultiple = -1;
};

// Polimodal and AA: the level chosen; modality and terminality are not compared.
struct DuplicadoPolimodal {
    qint32 nivel = 0;
    QString tseccion{};
    QString Nombre{};
    qint32 anio = 0;
    QString turno{};
    qint32 idSeccion = -1;
};

// CENS: the level is the class's own.
struct DuplicadoCENS {
    QString Nombre{};
    QString tseccion{};
    qint32 anio = 0;
    QString turno{};
    qint32 idSeccion = -1;
};

// FP: a course has no year of study (999).
struct DuplicadoFP {
    QString Nombre{};
    QString tseccion{};
    QString turno{};
    qint32 idSeccion = -1;
};

// Level 28, type "I"; the speciality and the empty texts are not compared.
struct DuplicadoFC {
    qint32 ofertaEducativa = 0;
    qint32 Categoria = 0;
    qint32 subcategoria = 0;
    qint32 nivelAprendizaje = 0;
    QString turno{};
    QString nroGrupo{};
    qint32 terminalidad = -1;
    QString otraOferta{};
    QString OtraEspecialidad{};
    qint32 idSeccion = -1;
};
