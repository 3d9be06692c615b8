#pragma once

class QPrinter;

namespace report {

// A printer that writes a file (the print dialog's "print to file") keeps school data: the
// file is made owner-only before anything is printed into it, so no one else can read it at
// any moment. A printer that prints on paper needs nothing. False when the file could not be
// created or protected; nothing should be printed then.
bool prepareOutputFile(QPrinter& printer);

}  // namespace report
