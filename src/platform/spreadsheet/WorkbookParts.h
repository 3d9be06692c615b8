#pragma once

// The fixed parts of a workbook of one sheet, as written byte for byte.
namespace spreadsheet::parts {

extern const char* const kContentTypes;       // "[Content_Types].xml"
extern const char* const kPackageRelations;   // "_rels/.rels"
extern const char* const kWorkbookRelations;  // "xl/_rels/workbook.xml.rels"
extern const char* const kWorkbook;           // "xl/workbook.xml"
extern const char* const kTheme;              // "xl/theme/theme1.xml"
extern const char* const kApplication;        // "docProps/app.xml"

}  // namespace spreadsheet::parts
