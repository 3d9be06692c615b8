#pragma once

#include <functional>

// Runs what a button or list of a sections window does. An error rolls back any transaction
// left open and reaches the user as "number: description"; the window stays as it was.
void ejecutarAccion(const std::function<void()>& accion);
