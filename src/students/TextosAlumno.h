/*
 * Shared Spanish messages for the student windows; being inline, each constant is a single object
 * across all the sources that include it.
 */
#pragma once

#include <QString>

// Texts that several student windows show.
inline const QString kAlumnoAgregado = QStringLiteral("Alumno agregado con éxito");
inline const QString kAlumnoModificado = QStringLiteral("Alumno modificado con éxito");
inline const QString kPreguntaGuardarAntesDeNuevo =
    QStringLiteral("¿Desea guardar los cambios antes de cargar un nuevo alumno?");
inline const QString kAlumnoNoEncontrado = QStringLiteral("No se encuentra el alumno.");
inline const QString kSinAlumnosParaModificar = QStringLiteral("No hay alumnos para modificar");
inline const QString kSinAlumnosParaBaja = QStringLiteral("No hay alumnos para dar de baja");
// The date of a move of students.
inline const QString kFaltaFechaMovimiento = QStringLiteral("Debe ingresar la fecha de movimiento");
// Kept apart from the text above, which is for a date left blank, while this one is for a date
// that was entered wrongly.
inline const QString kFechaMovimientoInvalida = QStringLiteral("La fecha de movimiento es no válida");
