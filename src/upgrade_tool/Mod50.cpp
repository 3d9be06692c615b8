/*
 * Runs the last upgrade step, from the level codes and tables through the establishments master to
 * the users' passwords, and gathers the steps of all versions for the dispatch. pasosZelmo hands
 * over the functions themselves, so nothing runs until one of them is called.
 */
#include "upgrade_tool/Mod50.h"

#include "upgrade_tool/CodigosActualizacion.h"
#include "upgrade_tool/Mod40.h"
#include "upgrade_tool/Mod41.h"

// Fills a slot of the dispatch with a function that leaves the database unchanged.
void ejecutarPasoVacio(Modificador&) {}

void ejecutarActualizador50(Modificador& m)
{
    agregarCodigosNiveles(m);
    actualizarTablasNiveles(m);
    actualizarMaestroEstablecimientos(m);
    actualizarTablasEspecial(m);
    cifrarClavesUsuarios(m);
}

void cifrarClavesUsuarios(Modificador& m)
{
    // Older files declare the password 25 characters wide; it now holds a hash.
    m.esquemaBD().cifrarClavesUsuariosBD();
}

void agregarCodigosNiveles(Modificador& m)
{
    insertarCodigos(m, codigosNiveles());
}

void actualizarTablasNiveles(Modificador& m)
{
    reemplazarTabla(m, "AREAS_NIVEL");
    reemplazarTabla(m, "ANIOS_ESTUDIO");
    reemplazarTabla(m, "COD_NIVEL", {"CODIGO"});
    reemplazarTabla(m, "TS_NIVEL_COMPATIBLE");
}

PasosActualizacion pasosZelmo()
{
    PasosActualizacion pasos;
    pasos.actualizador40 = ejecutarActualizador40;
    pasos.actualizador41 = ejecutarActualizador41;
    pasos.pasoVacio = ejecutarPasoVacio;
    pasos.actualizador50 = ejecutarActualizador50;
    return pasos;
}
