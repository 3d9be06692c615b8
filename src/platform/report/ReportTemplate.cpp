/*
 * Turns the text of a report template into a Template and finds the placeholders in its lines.
 * parse() walks the lines once, handing section headers to startSection() and "key = value" lines
 * to entry(), which fill the Template held by the Parser. Checks that span several sections wait
 * for finish(), since keys and sections may come in any order. Errors leave as ReportError at the
 * first problem, so a caller gets either a complete template or none. load() adds file reading and
 * puts the file name in front of those errors.
 */
#include "platform/report/ReportTemplate.h"

#include "platform/report/ReportError.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSizeF>
#include <algorithm>
#include <cmath>

namespace report {

namespace {

// Used by both make() and pageLayout(). The two must agree, or the area the report is laid out in
// would differ from the one the printer is given.
constexpr double kMarginMm = 12;

// Keys, section names and words of the format are matched without case or accents.
QString fold(const QString& text)
{
    // Form D splits an accented letter into its base and a combining mark, and the loop drops the
    // marks: " Orientación " becomes "orientacion". The literals that folded text is compared with
    // must therefore be lower case and without accents.
    const QString decomposed = text.trimmed().normalized(QString::NormalizationForm_D);
    QString out;
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            out += c.toLower();
    return out;
}

// Line numbers start at 1; 0 means that the problem belongs to the template as a whole and leaves
// the number out of the message. It always throws, and callers count on not getting control back.
[[noreturn]] void invalid(int line, const QString& message)
{
    if (line > 0)
        throw ReportError(code::TemplateInvalid, QString("Plantilla no válida, línea %1: %2").arg(line).arg(message));
    throw ReportError(code::TemplateInvalid, "Plantilla no válida: " + message);
}

// Blank items are dropped, so "A, ,B," gives A and B, and a blank value gives an empty list.
QStringList fieldList(const QString& value)
{
    QStringList out;
    for (const QString& part : value.split(',', Qt::SkipEmptyParts))
        if (!part.trimmed().isEmpty())
            out << part.trimmed();
    return out;
}

// Both limits are included. Text that is not an integer, such as "9.5" or an empty value, is
// refused with the same message as a number out of range.
int wholeNumber(int line, const QString& key, const QString& value, int min, int max)
{
    bool ok = false;
    const int n = value.toInt(&ok);
    if (!ok || n < min || n > max)
        invalid(line, QString("'%1' debe ser un número entre %2 y %3").arg(key).arg(min).arg(max));
    return n;
}

// State of one parse. Paper, orientation and font size start at their defaults and stay apart from
// the Template until finish() builds the page from them, so a template without [pagina] gets
// vertical A4 at 9 points.
struct Parser {
    Template t;
    QString section;
    int sectionLine = 0;
    QSet<QString> seenSections;
    QString paper = "a4", orientation = "vertical";
    double fontPoints = 9;

    // Opens a section, and the keys that follow go to it until the next header. Each [columna] or
    // [grupo] header appends a new element, so their order in the file is the order in the
    // template.
    void startSection(int line, const QString& name)
    {
        static const QSet<QString> known = {"pagina", "titulo", "encabezado", "pie",     "datos",
                                            "columna", "ficha",  "grupo",      "totales"};
        static const QSet<QString> repeatable = {"columna", "grupo"};
        section = fold(name);
        sectionLine = line;
        if (!known.contains(section))
            invalid(line, QString("sección desconocida [%1]").arg(name));
        if (!repeatable.contains(section) && seenSections.contains(section))
            invalid(line, QString("la sección [%1] aparece dos veces").arg(name));
        // Recorded even for a section that stays empty: finish() tells a missing [pie] from an
        // empty one by this set.
        seenSections.insert(section);
        if (section == "columna")
            t.columns.append(Column());
        else if (section == "grupo")
            t.groups.append(Group());
        else if (section == "totales")
            t.totals.present = true;
    }

    // Stores one key in the part of the template that the open section stands for. The key is
    // compared folded, while messages quote it as written. Values are kept as typed, except where
    // they name a choice, a number or a list.
    void entry(int line, const QString& rawKey, const QString& value)
    {
        const QString key = fold(rawKey);
        auto unknown = [&] { invalid(line, QString("clave desconocida '%1' en [%2]").arg(rawKey.trimmed(), section)); };
        if (section.isEmpty())
            invalid(line, "se esperaba una sección entre corchetes antes de las claves");
        if (section == "pagina") {
            if (key == "papel")
                paper = fold(value);
            else if (key == "orientacion")
                orientation = fold(value);
            else if (key == "letra")
                fontPoints = wholeNumber(line, rawKey.trimmed(), value, 5, 20);
            else
                unknown();
        } else if (section == "titulo") {
            // unknown() ends in invalid(), which throws, so the line below is reached only for
            // 'linea'.
            if (key != "linea")
                unknown();
            t.titleLines << value;
        } else if (section == "encabezado" || section == "pie") {
            // [encabezado] and [pie] share the left, centre and right keys; 'linea' belongs to
            // [encabezado] alone and is refused in [pie].
            RunningLine& running = section == "pie" ? t.runningFoot : t.runningHead;
            if (key == "linea" && section == "encabezado")
                t.headerLines << value;
            else if (key == "izquierda")
                running.left = value;
            else if (key == "centro")
                running.centre = value;
            else if (key == "derecha")
                running.right = value;
            else
                unknown();
        } else if (section == "ficha") {
            if (key == "linea")
                t.recordLines.append({RecordLine::Text, value, {}});
            else if (key == "subtitulo")
                t.recordLines.append({RecordLine::Heading, value, {}});
            else if (key == "firmas") {
                QStringList captions;
                // Empty parts are kept, unlike in fieldList(): "Cliente||Gerente" makes three
                // signature places, the middle one without a caption.
                for (const QString& caption : value.split('|'))
                    captions << caption.trimmed();
                t.recordLines.append({RecordLine::Signatures, QString(), captions});
            } else
                unknown();
        } else if (section == "datos") {
            // Repeated 'sql' lines are joined with a blank, so a long SELECT can be spread over
            // several lines; a repeated 'tabla' or 'nombre' replaces the earlier value.
            if (key == "tabla")
                t.sourceTable = value;
            else if (key == "sql")
                t.sourceSql += (t.sourceSql.isEmpty() ? "" : " ") + value;
            else if (key == "nombre")
                t.sourceName = value;
            else if (key == "orden")
                for (const QString& item : fieldList(value)) {
                    // "FECHA desc, NOMBRE" gives FECHA descending, then NOMBRE ascending. Further
                    // 'orden' lines add keys after these.
                    const QStringList words = item.split(' ', Qt::SkipEmptyParts);
                    const QString direction = words.size() > 1 ? fold(words.last()) : QString();
                    if (words.size() > 2 || (words.size() == 2 && direction != "asc" && direction != "desc"))
                        invalid(line, QString("orden no válido '%1' (campo, o campo asc/desc)").arg(item));
                    t.order.append({words.first(), direction == "desc"});
                }
            else
                unknown();
        } else if (section == "columna") {
            // last() is valid because startSection() appended a column when it opened this
            // section.
            Column& c = t.columns.last();
            if (key == "titulo")
                c.caption = value;
            else if (key == "campo")
                c.field = value;
            else if (key == "ancho")
                c.maxChars = wholeNumber(line, rawKey.trimmed(), value, 1, 400);
            else if (key == "alineacion") {
                const QString a = fold(value);
                // Remembered so that finish() doesn't override an explicit "izquierda", which is
                // equal to the default, on a number column.
                c.alignGiven = true;
                if (a == "izquierda")
                    c.align = Align::Left;
                else if (a == "derecha")
                    c.align = Align::Right;
                else if (a == "centro")
                    c.align = Align::Center;
                else
                    invalid(line, QString("alineación '%1' desconocida (izquierda, derecha o centro)").arg(value));
            } else if (key == "formato") {
                const QString f = fold(value);
                if (f == "texto")
                    c.format = Format::Text;
                else if (f == "fecha")
                    c.format = Format::Date;
                else if (f == "numero")
                    c.format = Format::Number;
                else
                    invalid(line, QString("formato '%1' desconocido (texto, fecha o numero)").arg(value));
            } else if (key == "decimales")
                c.decimals = wholeNumber(line, rawKey.trimmed(), value, 0, 6);
            else
                unknown();
        } else if (section == "grupo") {
            // A second 'campo' replaces the group's fields, whereas 'linea', 'pie' and 'sumar' add
            // to what is already there.
            Group& g = t.groups.last();
            if (key == "campo")
                g.fields = fieldList(value);
            else if (key == "linea")
                g.lines << value;
            else if (key == "pie")
                g.footer << value;
            else if (key == "sumar")
                g.sums << fieldList(value);
            else
                unknown();
        } else if (section == "totales") {
            if (key == "pie")
                t.totals.footer << value;
            else if (key == "sumar")
                t.totals.sums << fieldList(value);
            else
                unknown();
        }
    }

    void finish()
    {
        static const QHash<QString, QPageSize::PageSizeId> papers = {
            {"a4", QPageSize::A4}, {"carta", QPageSize::Letter}, {"oficio", QPageSize::Legal}};
        if (!papers.contains(paper))
            invalid(0, QString("papel '%1' desconocido (A4, Carta u Oficio)").arg(paper));
        if (orientation != "vertical" && orientation != "horizontal")
            invalid(0, QString("orientación '%1' desconocida (vertical u horizontal)").arg(orientation));
        t.page = PageFormat::make(papers.value(paper),
                                  orientation == "horizontal" ? QPageLayout::Landscape : QPageLayout::Portrait, fontPoints);

        if (!t.sourceTable.isEmpty() && !t.sourceSql.isEmpty())
            invalid(0, "[datos] lleva 'tabla' o 'sql', no las dos");
        // Without a source there are no rows to fill columns, groups or totals. A template made
        // only of titles, running lines and [ficha] text passes.
        if (!t.hasSource() && (!t.columns.isEmpty() || !t.groups.isEmpty() || t.totals.present || !t.order.isEmpty()))
            invalid(0, "las columnas, grupos, totales y el orden necesitan un origen en [datos]");
        if (!t.columns.isEmpty() && !t.recordLines.isEmpty())
            invalid(0, "una plantilla lleva [columna] o [ficha], no las dos");

        for (Column& c : t.columns) {
            if (c.field.isEmpty())
                invalid(0, QString("la columna '%1' no tiene campo").arg(c.caption));
            // Decided here because 'formato' may come before or after 'alineacion' within the
            // column.
            if (!c.alignGiven && c.format == Format::Number)
                c.align = Align::Right;
        }
        // Only a template with no [pie] at all gets the page number; writing an empty [pie] is the
        // way to have no foot.
        if (!seenSections.contains("pie"))
            t.runningFoot.centre = "Página {pagina} de {paginas}";

        // Sums are printed under their columns, so a summed field has to be the field of some
        // column. Case is ignored but accents count, as the comparison doesn't go through fold().
        auto checkSums = [&](const QStringList& sums) {
            for (const QString& field : sums) {
                const bool shown = std::any_of(t.columns.begin(), t.columns.end(), [&](const Column& c) {
                    return c.field.compare(field, Qt::CaseInsensitive) == 0;
                });
                if (!shown)
                    invalid(0, QString("'sumar' nombra '%1', que no es el campo de ninguna columna").arg(field));
            }
        };
        for (const Group& g : t.groups) {
            if (g.fields.isEmpty())
                invalid(0, "un [grupo] no tiene campo");
            checkSums(g.sums);
        }
        checkSums(t.totals.sums);

        // Gathers the lines that may hold placeholders, so that an unknown format word is reported
        // when the template is read, before any page is laid out.
        QStringList texts = t.titleLines + t.headerLines + t.totals.footer;
        for (const RunningLine* r : {&t.runningHead, &t.runningFoot})
            texts << r->left << r->centre << r->right;
        for (const RecordLine& r : t.recordLines)
            texts << r.text << r.captions;
        for (const Group& g : t.groups)
            texts << g.lines << g.footer;
        for (const QString& text : texts)
            for (const Placeholder& p : findPlaceholders(text))
                if (!p.valid)
                    invalid(0, QString("formato desconocido en '%1' (fecha, numero o numero:decimales)")
                                   .arg(text.mid(p.position, p.length)));
    }
};

}  // namespace

// Gives the printable size in points: the 12 mm margin is about 34 points, so upright A4, 595 x
// 842, leaves about 527 x 774. For landscape the paper size is turned before the margins come off.
PageFormat PageFormat::make(QPageSize::PageSizeId paper, QPageLayout::Orientation orientation, double fontPoints)
{
    PageFormat f;
    f.paper = paper;
    f.orientation = orientation;
    f.fontPoints = fontPoints;
    QSizeF size = QPageSize(paper).size(QPageSize::Point);
    if (orientation == QPageLayout::Landscape)
        size.transpose();
    const double margin = kMarginMm * 72.0 / 25.4;
    f.width = size.width() - 2 * margin;
    f.height = size.height() - 2 * margin;
    return f;
}

QPageLayout PageFormat::pageLayout() const
{
    return QPageLayout(QPageSize(paper), orientation, QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                       QPageLayout::Millimeter);
}

Template Template::parse(const QString& source)
{
    QString text = source;
    // A byte order mark isn't a blank to trimmed(), so it would stay on the first line and hide
    // its '[' or '#'.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    Parser p;
    const QStringList lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        const int number = i + 1;
        // '#' and ';' mark a comment only at the start of a line; within a value they are ordinary
        // text.
        if (line.isEmpty() || line.startsWith('#') || line.startsWith(';'))
            continue;
        if (line.startsWith('[')) {
            if (!line.endsWith(']'))
                invalid(number, "falta el corchete de cierre de la sección");
            p.startSection(number, line.mid(1, line.size() - 2));
            continue;
        }
        // Only the first '=' separates, so "sql = SELECT * FROM T WHERE A = 1" keeps its condition
        // whole. With eq at 0 the key would be empty, which is refused too.
        const int eq = line.indexOf('=');
        if (eq <= 0)
            invalid(number, QString("se esperaba 'clave = valor': %1").arg(line));
        p.entry(number, line.left(eq), line.mid(eq + 1).trimmed());
    }
    p.finish();
    return p.t;
}

Template Template::load(const QString& path)
{
    QFile file(path);
    // Tested before opening, so a folder with that name is also reported as a template not found.
    if (!QFileInfo(path).isFile())
        throw ReportError(code::TemplateNotFound, QString("No se encuentra la plantilla del reporte \"%1\".").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(code::TemplateNotFound,
                          QString("No se puede leer la plantilla del reporte \"%1\": %2").arg(path, file.errorString()));
    try {
        return parse(QString::fromUtf8(file.readAll()));
    } catch (const ReportError& e) {
        // The code is passed on unchanged, so callers can still tell the kinds of error apart;
        // only the text gains the file name.
        throw ReportError(e.code(), QFileInfo(path).fileName() + ": " + e.text());
    }
}

// Returns the placeholders in text order, without overlaps, since the pattern admits no braces
// inside. Positions and lengths include the braces, so a caller can cut out or replace that
// stretch directly. An unknown format is returned with valid false instead of throwing.
QList<Placeholder> findPlaceholders(const QString& text)
{
    static const QRegularExpression braces(R"(\{([^{}]+)\})");
    QList<Placeholder> out;
    for (auto it = braces.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QStringList parts = m.captured(1).split(':');
        Placeholder p;
        p.position = int(m.capturedStart());
        p.length = int(m.capturedLength());
        p.name = parts[0].trimmed();
        // Braces around blanks, or with nothing before the colon, aren't placeholders and stay as
        // plain text.
        if (p.name.isEmpty())
            continue;
        const QString format = parts.size() > 1 ? fold(parts[1]) : QString();
        if (format == "fecha" && parts.size() == 2)
            p.format = Format::Date;
        else if (format == "numero" && parts.size() <= 3) {
            p.format = Format::Number;
            // "{TOTAL:numero:2}" gives two decimals and "{TOTAL:numero}" keeps the default 0;
            // "{TOTAL:numero:7}" is marked invalid, as 0 to 6 is the accepted range.
            if (parts.size() == 3) {
                bool ok = false;
                p.decimals = parts[2].trimmed().toInt(&ok);
                p.valid = ok && p.decimals >= 0 && p.decimals <= 6;
            }
        } else if (parts.size() > 1 && !(format == "texto" && parts.size() == 2))
            p.valid = false;
        out << p;
    }
    return out;
}

}  // namespace report
