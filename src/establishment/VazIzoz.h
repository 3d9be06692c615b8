#pragma once

#include "data/ConsultaSql.h"
#include "establishment/ProtocoloEstablecimiento.h"

#include <QHash>
#include <QString>
#include <QStringList>

class Establecimiento;

// Statistics by age: the work tables of each branch, filled one row per live section with
// students, and the record of the school and year each table was last generated for.

// Open inscriptions of a section in the year, its girls, and the inscriptions that carry a
// repeating (53, 59) or a re-enrolled (60) state, each inscription counted once.
struct ConteosSeccion {
    int alumnos = 0;
    int mujeres = 0;
    int repitentes = 0;
    int repitentesMujeres = 0;
    int reinscriptos = 0;
    int reinscriptosMujeres = 0;
};
// By section id, of every section of the school and year (idSeccion -1) or of one.
QHash<qint32, ConteosSeccion> conteosVazIzoz(const QString& clave, short anio, qint32 idSeccion = -1);

// Students by live section (idSeccion -1: every one) and age, of the type of education and, unless
// -1, of the level: columns idSeccion, edad, CuentaDeALUMNO. Ages come from EDADALUMNO.
ConsultaSql consultaEdadesSecciones(const QString& clave, short anio, qint32 idSeccion, qint32 tipoEducacion,
                                    qint32 nivel);

// The tables that the branch's generation fills and its print reads.
QStringList tablasVazIzoz(ClaseEstablecimiento clase);

// One generation of the school's statistics by age, all or nothing: the ages on 30 June of the
// year, the branch's tables, and the record of the school and year they were made for.
void generarVazIzoz(Establecimiento& establecimiento, short anio);

// Raises, telling the user to generate first, unless `tabla` was last generated for that school
// and year.
void exigirGeneracionVazIzozVigente(const QString& tabla, const QString& clave, short anio);
