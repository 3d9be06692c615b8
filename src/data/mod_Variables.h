#pragma once

#include <QString>

short retornarAnioLectivo();
void asignarAnioLectivo(short anio);
short retornarAnioDestino();
void asignarAnioDestino(short anio);
void asignarClaveSesion(const QString& texto);
QString retornarClaveSesion();

// Characters 5-6 of an establishment key: the organisation type.
QString extraerTipoOrganizacion(const QString& clave);
// Character 5 of an establishment key.
QString extraerLetraClave(const QString& clave);
