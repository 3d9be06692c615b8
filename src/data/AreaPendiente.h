#pragma once

#include <QString>
#include <QtGlobal>

// One curricular area a student carries as pending into the next year.
struct AreaPendiente {
    QString fechaDesde;  // dd/mm/yyyy as typed; the writer reads it as a date and refuses it empty
    qint32 idArea = 0;
};
