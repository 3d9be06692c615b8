#pragma once

#include <QString>
#include <stdexcept>

namespace report {

// Codes the report control answers from printReport; 0 is success.
namespace code {
constexpr int TemplateNotFound = 20507;  // missing or unreadable template file
constexpr int FormulaError = 20515;      // a numbered formula or the selection formula
constexpr int OutputError = 20520;       // the PDF or the printer could not be written
constexpr int TemplateInvalid = 20525;   // the template's text breaks the format
constexpr int DataError = 20599;         // the data source could not be read
}  // namespace code

// A failure of the report engine: its code and a Spanish text for the user.
class ReportError : public std::runtime_error {
public:
    ReportError(int code, const QString& text) : std::runtime_error(text.toStdString()), code_(code), text_(text) {}
    int code() const { return code_; }
    const QString& text() const { return text_; }

private:
    int code_;
    QString text_;
};

}  // namespace report
