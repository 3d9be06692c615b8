#pragma once

#include "platform/ui/DialogService.h"

#include <QString>

// Small helpers of the upgrade tool.

QString textoVersionAplicacion();   // "Versión 1.0.43"
QString nombreProductoAplicacion();  // "Zelmo"
QString leyendaAplicacion();         // maker, department and product
bool existeArchivoCarpeta(const QString& ruta);
// A message box of the tool with only an OK button.
void informar(const QString& titulo, const QString& texto, ui::MessageIcon icono = ui::MessageIcon::Information);
// In the program folder: the old database file "Base de datos.mdb" (found without regard to
// case) becomes "Base de Datos1.mdb" when that one is missing; when both exist the old one is
// left as it is. Either file is made readable and writable by its owner. The old file's path
// when it was renamed, else "".
QString normalizarNombreBase(const QString& carpeta);

// A file of `carpeta` whose name equals `nombre` without regard to case ("" when none).
QString buscarArchivo(const QString& carpeta, const QString& nombre);

inline const QString kNombreBaseHerramienta = "Base de Datos1.mdb";
inline const QString kNombreBaseAnterior = "Base de datos.mdb";
inline const QString kNombreBaseActualizacion = "bdUpdate.mdb";
