#pragma once

// Puts the program's own windows in every window opener of every subsystem (the "Abridores"
// headers). Called at start-up; a test calls it to undo the fakes it put in their place.
void registrarVentanas();

// Each window subsystem's own, called by registrarVentanas.
// Installs the students windows in every opener of their subsystem.
void registrarVentanasAlumnos();
// Installs the audit windows in every opener of their subsystem.
void registrarVentanasAuditoria();
// Installs the statistics windows in every opener of their subsystem.
void registrarVentanasEstadisticas();
// Installs the previous-years windows in every opener of their subsystem.
void registrarVentanasHistorico();
// Installs the exchange windows in every opener of their subsystem.
void registrarVentanasIntercambio();
// Installs the school's data windows in every opener of their subsystem.
void registrarVentanasPerfil();
// Installs the roster's windows in every opener of their subsystem.
void registrarVentanasPofa();
// Installs the listing windows in every opener of their subsystem.
void registrarVentanasReportes();
// Installs the sections windows in every opener of their subsystem.
void registrarVentanasSecciones();
