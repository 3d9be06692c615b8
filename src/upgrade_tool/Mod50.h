#pragma once

#include "upgrade_tool/Modificador.h"

// The update to the last service pack and the steps of every version.

void ejecutarPasoVacio(Modificador& m);
void ejecutarActualizador50(Modificador& m);

void agregarCodigosNiveles(Modificador& m);
void actualizarTablasNiveles(Modificador& m);
void actualizarMaestroEstablecimientos(Modificador& m);
void actualizarTablasEspecial(Modificador& m);
void ajustarAlumnoEspecial(Modificador& m);
void actualizarTablasEstadisticaEspecial(Modificador& m);
// No password is left in the earlier versions' scrambled form, which gives it back.
void cifrarClavesUsuarios(Modificador& m);

// Every step of the tool, for the dispatch.
PasosActualizacion pasosZelmo();
