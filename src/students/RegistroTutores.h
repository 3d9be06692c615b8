#pragma once

// Entries of the tutor windows: a student's tutor file, the list of recorded tutors and the
// change of a tutor's document.
void registrarTutores();
