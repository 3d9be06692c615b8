#pragma once

#include "data/ConsultaSql.h"

#include <QList>
#include <QString>

class Establecimiento;

// What the checks' SQL depends on: the school, the audited year, its type of education, the
// codes of its levels in order, and this year (for impossible birth years).
struct ContextoAuditoria {
    QString clave;
    short anio = 0;
    int tipoEducacion = 0;
    QList<int> niveles;
    int anioActual = 0;
};
ContextoAuditoria contextoAuditoria(Establecimiento& escuela, short anio);

// The SQL that finds what the check of the id reports; empty when the id has no check or none of
// the school's levels is one the check looks at. Checks 1 and 71 rebuild their work tables first.
ConsultaSql sqlConsultaAuditoria(qint32 idTitulo, const ContextoAuditoria& contexto);
