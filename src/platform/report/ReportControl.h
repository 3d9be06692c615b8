#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

namespace db {
class Database;
}

namespace report {

class Layout;

enum class Destination {
    Window = 0,   // the preview window, shown modally through the dialog service
    PdfFile = 1,  // a PDF written to printFileName()
};

// The report control: a template file, numbered formulas, a record selection formula and
// the open database as data source, printed to a preview window or a PDF file.
//
// Formulas are texts "nombre = 'valor'" or "nombre=valor"; the template shows them as
// {nombre}. The selection formula keeps the rows it names
// ("{RptTUTORES.NRO_DOC_ALU} = '123' and {RptTUTORES.TIPO_DOC_ALU} = 'DNI'"); its values are
// bound, never written into SQL.
class ReportControl {
public:
    static constexpr int FormulaCount = 21;  // formulas 0 to 20

    void setReportFileName(const QString& path) { reportFileName_ = path; }
    const QString& reportFileName() const { return reportFileName_; }

    // Throws std::out_of_range outside 0..20; "" leaves the formula unset.
    void setFormula(int index, const QString& text);
    QString formula(int index) const;

    void setSelectionFormula(const QString& formula) { selectionFormula_ = formula; }
    const QString& selectionFormula() const { return selectionFormula_; }

    // The database the template reads; it must outlive the printing.
    void setDataSource(db::Database* database) { database_ = database; }
    db::Database* dataSource() const { return database_; }

    void setDestination(Destination destination) { destination_ = destination; }
    Destination destination() const { return destination_; }
    void setPrintFileName(const QString& path) { printFileName_ = path; }
    const QString& printFileName() const { return printFileName_; }

    // The date the report is printed on, {fechaImpresion} in the template; today unless set.
    void setPrintDate(const QDate& date) { printDate_ = date; }

    // Caption of the preview window; empty: the report's first title line.
    void setWindowTitle(const QString& title) { windowTitle_ = title; }
    const QString& windowTitle() const { return windowTitle_; }
    // State of the preview window: 0 normal size, anything else maximised.
    void setWindowState(int state) { windowState_ = state; }
    int windowState() const { return windowState_; }

    // Prints to the destination. Answers 0, or an error code (report::code) with its text
    // in lastErrorText().
    int printReport();
    // The plain-text rendering of what printReport would print; same answer.
    int renderText(QString& text);
    const QString& lastErrorText() const { return lastErrorText_; }

private:
    int run(const std::function<void()>& step);
    std::unique_ptr<Layout> build();

    QString reportFileName_;
    std::array<QString, FormulaCount> formulas_;
    QString selectionFormula_;
    db::Database* database_ = nullptr;
    Destination destination_ = Destination::Window;
    QString printFileName_;
    QString windowTitle_;
    QDate printDate_;
    int windowState_ = 0;
    QString lastErrorText_;
};

}  // namespace report
