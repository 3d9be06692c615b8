#pragma once

// Registers the entries of the student search, the inscription picker and the students of a
// section with the window opener.
void registrarListasAlumnos();
