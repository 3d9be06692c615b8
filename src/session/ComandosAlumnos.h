#pragma once

class QWidget;

// Commands of the main window's "Alumnos" menu that choose a section or a student first.

// The section picker of the working year; the chosen section receives a new student.
void darDeAltaEnSeccion();
// The student search, captioned as the main window's menu item; the chosen student's
// certificate of regular attendance, or his inscription form with his health and food-service
// sheets.
void imprimirConstanciaAlumnoElegido(const QWidget& menuPrincipal);
void imprimirFichaAlumnoElegido(const QWidget& menuPrincipal);
// The student search; the chosen student's end-of-year movement.
void moverAlumnoElegido();
