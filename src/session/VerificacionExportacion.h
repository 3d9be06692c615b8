#pragma once

#include <QString>
#include <optional>

// Kinds of exchange file the export dialog makes.
namespace tipoExportacion {
constexpr int sae = 2;          // school food service
constexpr int salud = 3;        // health commission
constexpr int tercerCiclo = 5;  // third cycle of EGB
constexpr int resguardo = 7;    // backup
constexpr int periodica = 8;    // periodic submission to the authority
constexpr int polimodal = 9;
}  // namespace tipoExportacion

// Why the school's data do not allow an export yet; shown as an error or as information.
struct RechazoExportacion {
    QString mensaje;
    bool esError = true;
};

// The first item the school `clave` lacks for an export of that kind, in the kind's order of
// checks; nothing when the export may go on. Kinds without checks always may.
std::optional<RechazoExportacion> controlarExportacion(int tipo, const QString& clave);

// Shows the refusal, if any, and answers whether the export may go on.
bool verificarExportacion(int tipo, const QString& clave);
