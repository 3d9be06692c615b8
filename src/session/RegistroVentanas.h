#pragma once

// Puts the program's own windows in every window opener of every subsystem (the "Abridores"
// headers). Called at start-up; a test calls it to undo the fakes it put in their place.
void registrarVentanas();
