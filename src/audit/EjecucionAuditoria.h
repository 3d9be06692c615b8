#pragma once

#include <QString>
#include <functional>

class Establecimiento;
class archivo;

// What the audit window sees of a run; every member may be left empty.
struct ProgresoAuditoria {
    std::function<void()> limpiar;                 // empties the progress list
    std::function<void(const QString&)> agregar;   // adds a progress line (pending events run)
    std::function<void()> avanzar;                 // moves the progress bar on
    std::function<bool()> cancelado;               // "Detener" was pressed
};

enum class FinAuditoria { completa, cancelada, sinClave };

// The folder "Reportes" of the program folder (made when missing), ending in "/".
QString carpetaReportes();

// Audits the school's data of the year: refills the result tables and the age table, writes
// the school's report "Reportes/<Clave>.txt" from its start and appends the run's texts to the
// general file. A cancelled run leaves the school's report empty and the general file without
// its closing time. Database errors are thrown, after the work of the run is rolled back.
FinAuditoria auditar(Establecimiento& escuela, short anio, archivo& general, const ProgresoAuditoria& progreso = {});
// The same without a window: the school of the key, the general file opened and closed here.
FinAuditoria auditarDatos(const QString& clave, short anio);
