#include "platform/report/ReportControl.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/SelectionFormula.h"
#include "platform/ui/DialogService.h"

#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QRegularExpression>
#include <stdexcept>

namespace report {

namespace {

void checkIndex(int index)
{
    if (index < 0 || index >= ReportControl::FormulaCount)
        throw std::out_of_range(QString("No existe la fórmula %1 (0 a 20).").arg(index).toStdString());
}

// "nombre = 'valor'", "nombre=valor": the name and the value without its quotes.
std::pair<QString, QString> readFormula(int index, const QString& text)
{
    static const QRegularExpression name(R"(^\w+$)", QRegularExpression::UseUnicodePropertiesOption);
    const int eq = int(text.indexOf('='));
    const QString left = eq < 0 ? QString() : text.left(eq).trimmed();
    if (!name.match(left).hasMatch())
        throw ReportError(code::FormulaError,
                          QString("La fórmula %1 no tiene la forma nombre = valor: %2").arg(index).arg(text));
    QString value = text.mid(eq + 1).trimmed();
    if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return {left, value};
}

// While the preview is up the pointer is the ordinary one, whatever the caller set.
class NormalPointer {
public:
    NormalPointer() : pushed_(QGuiApplication::overrideCursor() != nullptr)
    {
        if (pushed_)
            QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~NormalPointer()
    {
        if (pushed_)
            QGuiApplication::restoreOverrideCursor();
    }
    NormalPointer(const NormalPointer&) = delete;
    NormalPointer& operator=(const NormalPointer&) = delete;

private:
    bool pushed_;
};

}  // namespace

void ReportControl::setFormula(int index, const QString& text)
{
    checkIndex(index);
    formulas_[index] = text;
}

QString ReportControl::formula(int index) const
{
    checkIndex(index);
    return formulas_[index];
}

std::unique_ptr<Layout> ReportControl::build()
{
    if (reportFileName_.isEmpty())
        throw ReportError(code::TemplateNotFound, "No se indicó la plantilla del reporte.");
    const Template t = Template::load(reportFileName_);
    Formulas formulas;
    for (int i = 0; i < FormulaCount; ++i)
        if (!formulas_[i].trimmed().isEmpty()) {
            const auto [name, value] = readFormula(i, formulas_[i]);
            formulas.insert(name, value);
        }
    const SelectionFilter selection = SelectionFilter::parse(selectionFormula_);
    if (!t.hasSource() && !selection.where.isEmpty())
        throw ReportError(code::FormulaError, "La fórmula de selección no tiene filas que elegir: el reporte no lee datos.");
    DataSet data;
    if (t.hasSource()) {
        if (!database_)
            throw ReportError(code::DataError, "El reporte no tiene una base de datos de la que leer.");
        // The engine's cached pages go back before the rows are read, which brings in only the
        // pages they are on, and again once the rows are held, before the pages are laid out.
        db::releaseCachedPages();
        data = readData(*database_, t, selection);
        db::releaseCachedPages();
    }
    auto layout = std::make_unique<Layout>(t, std::move(formulas), std::move(data),
                                           printDate_.isValid() ? printDate_ : QDate::currentDate());
    if (layout->title().isEmpty())
        layout->setTitle(QFileInfo(reportFileName_).completeBaseName());
    return layout;
}

// Runs one print step: 0 when it succeeds, else the engine code with its text kept.
int ReportControl::run(const std::function<void()>& step)
{
    lastErrorText_.clear();
    try {
        step();
        return 0;
    } catch (const ReportError& e) {
        lastErrorText_ = e.text();
        return e.code();
    } catch (const db::DbError& e) {
        lastErrorText_ = e.text();
        return code::DataError;
    }
}

int ReportControl::printReport()
{
    return run([this] {
        std::unique_ptr<Layout> layout = build();
        if (destination_ == Destination::PdfFile) {
            if (printFileName_.isEmpty())
                throw ReportError(code::OutputError, "No se indicó el archivo PDF del reporte.");
            writePdf(layout->document(), printFileName_);
            return;
        }
        // The preview lays out its pages as they come into sight, and the rest while it is up.
        const QString caption = windowTitle_.isEmpty() ? layout->title() : windowTitle_;
        ReportPreview preview(std::move(layout), caption, QApplication::activeWindow());
        if (windowState_ != 0)
            preview.setWindowState(Qt::WindowMaximized);
        NormalPointer pointer;
        ui::DialogService::instance().runModal(preview);
    });
}

int ReportControl::renderText(QString& text)
{
    return run([&] { text = build()->document().toText(); });
}

}  // namespace report
