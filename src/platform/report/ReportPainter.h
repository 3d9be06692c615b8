#pragma once

#include <QString>

class QPagedPaintDevice;

namespace report {

struct Document;

// Paints the pages on a printer or a PDF writer, the layout's points scaled to the device's
// printable area, so another paper keeps the page breaks.
// False when the device cannot be painted on.
bool paintDocument(const Document& document, QPagedPaintDevice& device);

// Writes the document to a PDF file; throws ReportError (OutputError) when it cannot.
void writePdf(const Document& document, const QString& path);

}  // namespace report
