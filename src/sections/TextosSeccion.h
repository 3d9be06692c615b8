#pragma once

#include <QString>

// Texts that several section forms show. In a template %1 is the branch's word for a section
// ("Sección"), %2 the word with its article ("la Sección"), %3 with a capital article
// ("La Sección"); textoSeccion puts them in.
QString textoSeccion(const char* plantilla);

// Saving.
inline constexpr char kSeccionYaExiste[] = "%3 que está intentando agregar ya existe.";
inline constexpr char kModificacionRealizada[] = "Modificación realizada con éxito";
inline constexpr char kModificacionesRealizadas[] = "Las modificaciones se realizaron correctamente";

// A section of several years, one row a year.
inline constexpr char kTipoDeVariosAnios[] =
    "El tipo de %1 que esta intentando agregar requiere de más de un año de estudio. El nombre y el turno "
    "permanecen fijos.";
inline constexpr char kAnioCreado[] = "Año de %1 creado con éxito.";
inline constexpr char kAnioMultipleCreado[] = "Año de %1 Múltiple creado con éxito.";
inline constexpr char kAnioYaExiste[] = "El año que desea ingresar, ya existe en %2.";
inline constexpr char kPreguntaTerminarCarga[] = "¿Desea terminar con la carga?";
inline constexpr char kPreguntaUltimoAnio[] = "El último año no ha sido creado. ¿Desea crearlo?";

// The field checks of the forms that say what one "Debe" do...
inline constexpr char kDebeSeleccionarTipo[] = "Debe seleccionar el tipo de %1";
inline constexpr char kDebeSeleccionarNivel[] = "Debe seleccionar el nivel";
inline constexpr char kDebeSeleccionarCiclo[] = "Debe seleccionar el ciclo";
inline constexpr char kDebeSeleccionarTurno[] = "Debe seleccionar el turno";
inline constexpr char kDebeIngresarNombre[] = "Debe ingresar un nombre para %2";
inline constexpr char kDebeIngresarExtension[] = "Debe ingresar el lugar de extensión.";

// ... and of those that say what "Falta".
inline constexpr char kFaltaEspecialidad[] = "Falta seleccionar especialidad.";
inline constexpr char kFaltaOtraEspecialidad[] = "Falta ingresar especialidad.";
inline constexpr char kFaltaAnio[] = "Falta seleccionar año de estudio.";
inline constexpr char kFaltaTurno[] = "Falta seleccionar turno.";
inline constexpr char kFaltaNombre[] = "Falta ingresar nombre de %1.";
inline constexpr char kFaltaLugarDictado[] = "Falta seleccionar lugar de dictado de clases.";
inline constexpr char kFaltaLugarExtension[] = "Falta ingresar lugar de dictado de clases en extensión.";
