#pragma once

// Entries of the grade windows and of the custom listing.
void registrarCalificaciones();
