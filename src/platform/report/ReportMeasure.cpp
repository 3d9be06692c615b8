#include "platform/report/ReportMeasure.h"

#include <QFontMetricsF>

namespace report {

QFont reportFont(Style style, double basePoints)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setHintingPreference(QFont::PreferNoHinting);
    double points = basePoints;
    switch (style) {
    case Style::Normal:
        break;
    case Style::Bold:
        font.setBold(true);
        break;
    case Style::Title:
        points = basePoints * 1.45;
        font.setBold(true);
        break;
    case Style::Subtitle:
        points = basePoints * 1.15;
        font.setBold(true);
        break;
    case Style::Small:
        points = basePoints * 0.85;
        break;
    }
    font.setPointSizeF(points);
    return font;
}

Measure::Measure(double basePoints) : device_(1, 1, QImage::Format_ARGB32), basePoints_(basePoints)
{
    // 720 dots per inch: ten dots to the point, for fractional precision.
    device_.setDotsPerMeterX(28346);
    device_.setDotsPerMeterY(28346);
    for (int s = 0; s < int(metrics_.size()); ++s)
        metrics_[s] = std::make_unique<QFontMetricsF>(reportFont(Style(s), basePoints), &device_);
}

namespace {

bool onlyDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The characters of telephones, document and street numbers and dates.
const QString kNumberSigns = QStringLiteral("0123456789-/.");

bool onlyNumberSigns(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!kNumberSigns.contains(c))
            return false;
    return true;
}

}  // namespace

Measure::~Measure() = default;

double Measure::width(const QString& text, Style style) const
{
    // Document numbers are many and seldom repeat: their widths go by their length.
    if (onlyDigits(text) && evenDigits(style)) {
        QVector<double>& byLength = digitWidths_[int(style)];
        const qsizetype length = text.size();
        if (byLength.size() <= length)
            byLength.resize(length + 1, -1);
        if (byLength[length] < 0)
            byLength[length] = measured(QString(length, u'0'), style);
        return byLength[length];
    }
    // Telephones seldom repeat either: where no two of their characters are kerned, a text of
    // them is as wide as its characters one by one. The font's own advances are summed, as its
    // measure sums them, before they turn into points.
    if (onlyNumberSigns(text)) {
        const QVector<double>& advances = signAdvances(style);
        if (!advances.isEmpty()) {
            double sum = 0;
            for (QChar c : text)
                sum += advances[kNumberSigns.indexOf(c)];
            return sum / 10;
        }
    }
    return measured(text, style);
}

// Each number sign's advance in the font, or none when a pair of them is kerned; found once for
// each font.
const QVector<double>& Measure::signAdvances(Style style) const
{
    static QHash<std::pair<double, int>, QVector<double>> known;
    const auto font = std::make_pair(basePoints_, int(style));
    auto found = known.constFind(font);
    if (found == known.cend()) {
        QVector<double> advances;
        for (QChar c : kNumberSigns)
            advances << metrics(style).horizontalAdvance(QString(c));
        bool apart = true;
        for (qsizetype a = 0; a < kNumberSigns.size() && apart; ++a)
            for (qsizetype b = 0; b < kNumberSigns.size() && apart; ++b)
                apart = metrics(style).horizontalAdvance(QString(kNumberSigns[a]) + kNumberSigns[b]) ==
                        advances[a] + advances[b];
        found = known.insert(font, apart ? advances : QVector<double>());
    }
    return *found;
}

// Every pair of digits as wide as two zeros; found once for each font.
bool Measure::evenDigits(Style style) const
{
    qint8& even = evenDigits_[int(style)];
    if (even < 0) {
        static QHash<std::pair<double, int>, bool> known;
        const auto font = std::make_pair(basePoints_, int(style));
        if (!known.contains(font)) {
            const double zeros = metrics(style).horizontalAdvance(QStringLiteral("00"));
            bool all = true;
            for (char a = '0'; a <= '9' && all; ++a)
                for (char b = '0'; b <= '9' && all; ++b)
                    all = metrics(style).horizontalAdvance(QString(QLatin1Char(a)) + QLatin1Char(b)) == zeros;
            known.insert(font, all);
        }
        even = known.value(font) ? 1 : 0;
    }
    return even == 1;
}

double Measure::measured(const QString& text, Style style) const
{
    // Bounded, so a listing of many thousands of different names holds no more than this.
    constexpr qsizetype kKept = 20000;
    QHash<QString, double>& known = widths_[int(style)];
    const auto found = known.constFind(text);
    if (found != known.cend())
        return *found;
    const double width = metrics(style).horizontalAdvance(text) / 10;
    if (known.size() >= kKept)
        known.clear();
    known.insert(text, width);
    return width;
}

double Measure::lineHeight(Style style) const
{
    return metrics(style).lineSpacing() / 10;
}

double Measure::ascent(Style style) const
{
    return metrics(style).ascent() / 10;
}

double Measure::descent(Style style) const
{
    return metrics(style).descent() / 10;
}

QStringList Measure::wrap(QString text, double width, Style style) const
{
    width += 0.01;  // a text measured to fit its width exactly still fits
    text.replace('\n', ' ').remove('\r');
    if (this->width(text, style) <= width)
        return {text};
    // A dash between two parts ("Turno:TARDE - Sección:AZUL") goes with the part after it: no
    // line ends on it.
    QStringList words;
    for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
        if (!words.isEmpty() && words.constLast() == u"-")
            words.last() += ' ' + word;
        else
            words << word;
    }
    QStringList out;
    QString line;
    for (QString word : words) {
        const QString joined = line.isEmpty() ? word : line + ' ' + word;
        if (this->width(joined, style) <= width) {
            line = joined;
            continue;
        }
        if (!line.isEmpty())
            out << line;
        line.clear();
        while (this->width(word, style) > width && word.size() > 1) {
            int n = 1;
            while (n < word.size() && this->width(word.left(n + 1), style) <= width)
                ++n;
            out << word.left(n);
            word = word.mid(n);
        }
        line = word;
    }
    if (!line.isEmpty() || out.isEmpty())
        out << line;
    return out;
}

}  // namespace report
