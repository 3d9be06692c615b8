#pragma once

// Entries of the end-of-year movement window and its chooser.
void registrarPromocionAlumnos();
