#pragma once

#include "core/EstadoMenu.h"
#include "establishment/ProtocoloEstablecimiento.h"

#include <QString>

// Which commands of the main window a school's branch offers, under what captions, and which
// of them the data of the working school year allow.

// What the rules read of the school and the working year.
struct DatosMenu {
    bool inscriptosAbiertos = false;  // open inscriptions in live sections of the year
    bool inscriptos = false;          // any inscription in a section of the year, closed ones too
    bool secciones = false;           // live sections in the year
    bool datosSae = false;            // open inscriptions with school-food-service rows
    bool datosSalud = false;          // open inscriptions of the year whose student has a health sheet
};

// Asks the database, for the school and the working year.
DatosMenu leerDatosMenu(const QString& clave);

// Every entry the rules of the class touch, as they leave it when they run on the window as
// designed. The general part applies the general rules alone.
EstadoMenu estadoMenu(ClaseEstablecimiento clase, const DatosMenu& datos);

// The branch's caption of its graduates with pending areas or curricular spaces: the menu
// command and the title of their list. Empty for a branch without one of its own.
QString tituloEgresadosPendientes(ClaseEstablecimiento clase);
