#pragma once

// The school year chosen in the views of earlier years; the windows opened from there read it.
void asignarAnioHistorico(short anio);
short retornarAnioHistorico();
