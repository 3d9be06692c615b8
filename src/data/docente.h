#pragma once

#include <QString>

// One teacher of a physical-education group, as the group forms collect them and the
// section writer adds them to the staff.
struct docente {
    QString Sexo;
    QString SitRevista;  // code of the job situation; "4" is the substitute
    QString Telefono;
    QString Nro_doc;
    QString Tipo_doc;
    QString Nombre;
    QString Apellidos;
};
