#pragma once

#include <functional>

// Runs what a button, list or menu command of a window does. An error rolls back any
// transaction left open and reaches the user in an error box (its text, "number: description"
// for a database error); the window stays as it was.
void ejecutarAccion(const std::function<void()>& accion);

// Runs one step of a sequence whose steps stand alone (a row's counts, the fields of a loaded
// section): a step that fails is passed over and the caller goes on with the next.
void intentarPaso(const std::function<void()>& paso);
