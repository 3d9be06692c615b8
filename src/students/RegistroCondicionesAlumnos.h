#pragma once

// Entries of the condition window and of the lists of graduates and students in compensation.
void registrarCondicionesAlumnos();
