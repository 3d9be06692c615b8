#pragma once

class QIODevice;

namespace report {

struct Document;

// Writes the document as a PDF, page by page: the report's fonts embedded with only the
// glyphs it uses, each page's drawing compressed as soon as it is laid out, so a listing of
// thousands of pages holds one page at a time. False when a write to `out` fails.
bool writePdfTo(const Document& document, QIODevice& out);

}  // namespace report
