#pragma once

#include "data/ConsultaSql.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// The custom listing of the school's students of a school year: chosen data, in order, of
// one section or of the whole school, filtered by conditions whose values go in bound.

struct CampoPlanilla {
    const char* titulo;   // shown to the user; the column name of the result
    const char* tabla;
    const char* columna;
};
extern const std::array<CampoPlanilla, 26> kCamposPlanilla;

// The index of the caption in the catalogue, 0 when absent.
int indiceCampo(const QString& titulo);
// The type name of the field's column ("dbText", "dbDate", "dbByte", ...), "" when unreadable.
QString tipoCampo(const QString& titulo);
// The conditions offered for a field of the type: the eight of every field, and "Que
// contenga" and "Comenzado con" for text.
QStringList condicionesTipo(const QString& tipo);
bool condicionSinValor(const QString& condicion);

struct CondicionPlanilla {
    QString campo;      // caption
    QString condicion;  // "Igual que", "Es nulo", ...
    QString valor;      // as typed; dates dd/mm/yyyy
};
// The error that refuses the condition, or "" when it can be used.
QString validarCondicion(const CondicionPlanilla& condicion);

// Rebuilds the work tables the listing reads (current states and ages on 30 June) for the
// school's inscriptions of the year, of one section when idSeccion is not 0.
void prepararPlanilla(const QString& clave, short anio, qint32 idSeccion);
// SELECT DISTINCT of the chosen captions over the school's inscriptions of the year (of one
// section when idSeccion is not 0) meeting every condition. Conditions must be valid.
ConsultaSql sqlPlanilla(const QString& clave, short anio, qint32 idSeccion, const QStringList& campos,
                        const QList<CondicionPlanilla>& condiciones);
