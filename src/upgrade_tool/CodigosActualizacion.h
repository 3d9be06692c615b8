#pragma once

#include "upgrade_tool/PasosComunes.h"

// The code rows the upgrades add, one builder per code table (key columns first).

InsertCodigo armarInsertNacionalidad(int id, const QString& nacionalidad, const QString& limitrofe,
                                     const QString& nacion);
InsertCodigo armarInsertOrganizacion(const QString& codigo, const QString& descripcion, const QString& rama,
                                     const QString& establecimiento);
InsertCodigo armarInsertRama(const QString& codigo, const QString& descripcion);
InsertCodigo armarInsertEstado(int id, const QString& descripcion);
InsertCodigo armarInsertLugarClase(int codigo, const QString& descripcion);
InsertCodigo armarInsertModalidad(int nivel, int modalidad, const QString& nombre);
InsertCodigo armarInsertTurno(int tipoEducacion, int nivel, const QString& codigo, const QString& descripcion);
InsertCodigo armarInsertEstadoAnual(int tipoEducacion, int nivel, int estado);
InsertCodigo armarInsertEstadoPromocion(int tipoEducacion, int nivel, int estado);
InsertCodigo armarInsertMotivoBaja(const QString& descripcion, const QString& tipoBaja);
InsertCodigo armarInsertNivelReporte(const QString& codigo, const QString& descripcion, const QString& abreviatura);
InsertCodigo armarInsertSobreedad(int tipoEducacion, const QString& nombreTipo, int nivel, const QString& nombreNivel,
                                  int anio, int edad);
InsertCodigo armarInsertTipoSeccion(int tipoEducacion, int nivel, const QString& tipo, const QString& descripcion);
InsertCodigo armarInsertTerminalidad(int modalidad, qint32 terminalidad, const QString& nombre,
                                     const QString& agregada, int duracion);

// The 39 rows of the levels 60 and 61 (upgrade to 4.1).
QList<InsertCodigo> codigosSecundariaBasica();
// The 41 state and code rows of the upgrade to 5.0.
QList<InsertCodigo> codigosEstados41();
// The 102 rows of the levels 63, 64, 67, 33 and 65 (last service pack).
QList<InsertCodigo> codigosNiveles();
