#pragma once

// Registers the audit windows' entries: "FormAuditar.abrir", "FormReporteAuditar.abrir"(report file).
void registrarVentanasAuditoria();
