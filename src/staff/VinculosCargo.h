#pragma once

#include "data/RegistrosPofa.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class EstablecimientoPofa;

// The check of a post's links before they are saved, apart from the window that edits them.

// Labour situations (list positions) that need the school the post passes to or comes from.
bool necesitaPasoA(int posicionLaboral);
bool necesitaProvieneDe(int posicionLaboral);

struct DatosVinculacion {
    QString fecha;            // "dd/mm/yyyy" as typed, "" when empty
    int laboral = -1;         // list positions, -1 none
    int frente = -1;
    QString pasoA;            // codes as chosen, blank or "<NINGUNO>" for none
    QString provieneDe;
    QString observaciones;
    QString rama;
    double horasCargo = 0;    // the post's hours or modules, 0 for a post by position
    QList<VincularSecciones> vinculos;
};

// A failed check: its message, the control (objectName) that gets the focus and the link it names.
struct FalloVinculacion {
    QString mensaje;
    QString control;
    int vinculo = -1;
};

// Each link is checked by itself: a link's career and area are asked for only when its own
// year of study has them.
std::optional<FalloVinculacion> comprobarVinculos(const DatosVinculacion& d, const EstablecimientoPofa& pofa,
                                                  const QDate& hoy);

// A school code as saved: " " for none.
QString claveEstablecimiento(const QString& codigo);
