#pragma once

// Entries of the temporary-inscription windows: the offers and the students of an offer.
void registrarInscripcionTransitoria();
