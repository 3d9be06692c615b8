#pragma once

#include <QString>

// The help desk named at the end of the audit report: settings of the user's configuration
// file (group "auditoria"), with the desk's usual number and address when unset.
QString telefonoMesaAyuda();
QString correoMesaAyuda();
