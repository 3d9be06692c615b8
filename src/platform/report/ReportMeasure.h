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
    // Breaks a text at blanks into lines no wider than `width`; a word wider than that is cut.
    QStringList wrap(QString text, double width, Style style) const;

private:
    const QFontMetricsF& metrics(Style style) const { return *metrics_[int(style)]; }

    QImage device_;
    std::array<std::unique_ptr<QFontMetricsF>, 5> metrics_;
    // Widths already measured: a listing repeats its words, dates and captions on every page.
    mutable std::array<QHash<QString, double>, 5> widths_;
};

}  // namespace report
