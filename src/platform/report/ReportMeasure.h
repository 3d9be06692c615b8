#pragma once

#include "platform/report/ReportDocument.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

class QFontMetricsF;

namespace report {

// Text widths in points, measured with the report's fonts without hinting, so any device
// draws them as wide as they were measured.
class Measure {
public:
    explicit Measure(double basePoints);
    ~Measure();
    double width(const QString& text, Style style) const;
    double lineHeight(Style style) const;
    double ascent(Style style) const;
    double descent(Style style) const;
    // Breaks a text at blanks into lines no wider than `width`; a lone dash goes with the word after
    // it, and a word wider than that is cut.
    QStringList wrap(QString text, double width, Style style) const;

private:
    const QFontMetricsF& metrics(Style style) const { return *metrics_[int(style)]; }
    double measured(const QString& text, Style style) const;
    bool evenDigits(Style style) const;
    const QVector<double>& signAdvances(Style style) const;

    QImage device_;
    std::array<std::unique_ptr<QFontMetricsF>, 5> metrics_;
    // Widths already measured: a listing repeats its words, dates and captions on every page.
    mutable std::array<QHash<QString, double>, 5> widths_;
    // Where every digit is as wide as the others and no two of them are kerned, a number is as
    // wide as as many zeros: the widths by number of digits (none known yet: empty).
    mutable std::array<QVector<double>, 5> digitWidths_;
    double basePoints_;
    mutable std::array<qint8, 5> evenDigits_{-1, -1, -1, -1, -1};  // -1 not yet known
};

}  // namespace report
