#pragma once

#include <QString>

// Opens a file or web address with the application the desktop associates with it. A
// page that is not there shows nothing; when no program can open it, an error box says so
// and names the file (where it is kept) or the address.
void abrirDocumento(const QString& ruta);

// A page of the folder "Manual" of the program folder ("c5_ingresaralsistema.htm"), in the
// desktop's browser, or in the program's own help window when there is none or it refuses
// the page. A page that is not there shows nothing.
void abrirAyuda(const QString& pagina);
// A printable manual of the folder "Manual/Pdf" of the program folder; a missing file is
// said so.
void abrirManualPdf(const QString& archivo);
