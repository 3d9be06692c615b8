/*
 * Reads and writes the school years and the session key held in the shared context, and cuts the
 * type codes out of an establishment key.
 */
#include "data/mod_Variables.h"

#include "data/Contexto.h"

short retornarAnioLectivo() { return contexto().anioLectivoActual; }
void asignarAnioLectivo(short anio) { contexto().anioLectivoActual = anio; }
short retornarAnioDestino() { return contexto().anioLectivoDestino; }
void asignarAnioDestino(short anio) { contexto().anioLectivoDestino = anio; }
void asignarClaveSesion(const QString& texto) { contexto().claveSesion = texto; }
QString retornarClaveSesion() { return contexto().claveSesion; }

QString extraerTipoOrganizacion(const QString& clave)
{
    // Positions count from 0: "ABCDEFG" gives "EF", and a key too short gives what is left.
    return clave.mid(4, 2);
}

QString extraerLetraClave(const QString& clave)
{
    return clave.mid(4, 1);
}
