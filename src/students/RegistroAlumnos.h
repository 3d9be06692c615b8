#pragma once

// Registers the entries of the students windows with the window opener.
void registrarVentanasAlumnos();
