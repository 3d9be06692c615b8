/*
 * Adds and redirects links in a finished PDF by searching its text with patterns and appending a
 * second version of the objects that change. The page list and trailer numbers are read first.
 * Each sheet's annotation list is then followed to its links, and the new objects are closed with
 * their own cross-reference table and trailer. Nothing already written moves, so the old byte
 * offsets stay valid.
 */
#include "platform/report/PdfLinks.h"

#include <QRegularExpression>
#include <map>

namespace report {

namespace {

// The text between "N 0 obj" and "endobj" of the last version of object N.
QString objectBody(const QString& pdf, int number)
{
    // The number must start a line, so looking for object 2 does not match inside "12 0 obj".
    const QRegularExpression object(QString(R"re((?:^|\n)%1 0 obj\n(.*?)\nendobj)re").arg(number),
                                    QRegularExpression::DotMatchesEverythingOption);
    QString body;
    // An update repeats an object's number further down, so the last match is the one in force; an
    // unknown number gives an empty body.
    for (auto it = object.globalMatch(pdf); it.hasNext();)
        body = it.next().captured(1);
    return body;
}

QList<int> references(const QString& text)
{
    static const QRegularExpression reference(R"re((\d+) 0 R)re");
    QList<int> numbers;
    for (auto it = reference.globalMatch(text); it.hasNext();)
        numbers << it.next().captured(1).toInt();
    return numbers;
}

// Gives -1 when the pattern is absent, which the caller tells apart from a real number.
int lastNumber(const QString& pdf, const QString& pattern)
{
    const QRegularExpression re(pattern);
    int value = -1;
    for (auto it = re.globalMatch(pdf); it.hasNext();)
        value = it.next().captured(1).toInt();
    return value;
}

// A PDF literal string as text: "\(" and "\\" stand for themselves.
QString unescaped(const QString& literal)
{
    QString text;
    for (qsizetype i = 0; i < literal.size(); ++i) {
        if (literal[i] == u'\\' && i + 1 < literal.size())
            ++i;
        text += literal[i];
    }
    return text;
}

QString jump(const QString& rect, int pageObject)
{
    return QString("<<\n/Type /Annot\n/Subtype /Link\n/Rect [%1]\n/Border [0 0 0]\n/Dest [%2 0 R /XYZ null null null]\n>>")
        .arg(rect)
        .arg(pageObject);
}

}  // namespace

QByteArray withInternalLinks(const QByteArray& bytes, const QList<PdfLink>& added, const LinkTarget& target)
{
    // Latin-1 maps each byte to one character and back, so binary streams do not upset the search.
    const QString pdf = QString::fromLatin1(bytes);
    static const QRegularExpression kids(R"re(/Type /Pages\s*/Kids\s*\[([^\]]*)\])re");
    const QList<int> pages = references(kids.match(pdf).captured(1));
    const int size = lastNumber(pdf, R"re(/Size (\d+))re");
    const int root = lastNumber(pdf, R"re(/Root (\d+) 0 R)re");
    const int info = lastNumber(pdf, R"re(/Info (\d+) 0 R)re");
    const int previous = lastNumber(pdf, R"re(startxref\s*(\d+))re");
    if (pages.isEmpty() || size < 0 || root < 0 || previous < 0)
        return bytes;

    QByteArray out = bytes;
    std::map<int, qsizetype> offsets;
    auto write = [&](int number, const QString& body) {
        offsets[number] = out.size();
        out += QString("%1 0 obj\n%2\nendobj\n").arg(number).arg(body).toLatin1();
    };
    static const QRegularExpression annots(R"re(/Annots (\d+) 0 R)re");
    // The greedy URI group runs to the last parenthesis before the closing brackets, so escaped
    // parentheses inside the address stay in it.
    static const QRegularExpression uriLink(R"re(/Rect \[([^\]]*)\].*/S /URI\s*/URI \((.*)\)\s*>>\s*>>)re",
                                            QRegularExpression::DotMatchesEverythingOption);
    int next = size;
    for (int sheet = 0; sheet < pages.size(); ++sheet) {
        const QRegularExpressionMatch list = annots.match(objectBody(pdf, pages[sheet]));
        if (!list.hasMatch())
            continue;
        const int listObject = list.captured(1).toInt();
        QStringList entries;
        bool changed = false;
        for (int annotation : references(objectBody(pdf, listObject))) {
            entries << QString("%1 0 R").arg(annotation);
            const QRegularExpressionMatch m = uriLink.match(objectBody(pdf, annotation));
            const int to = m.hasMatch() ? target(sheet, unescaped(m.captured(2))) : -1;
            // The jump reuses the annotation's number, so the sheet's list needs no rewriting for
            // it.
            if (to >= 0 && to < pages.size())
                write(annotation, jump(m.captured(1), pages[to]));
        }
        for (const PdfLink& link : added) {
            if (link.sheet != sheet || link.target < 0 || link.target >= pages.size())
                continue;
            const QRectF& a = link.area;
            // With y growing upwards, top() is the lower edge: an area at 100, 200 sized 50 by 10
            // gives "100.00 200.00 150.00 210.00".
            write(next, jump(QString("%1 %2 %3 %4").arg(a.left(), 0, 'f', 2).arg(a.top(), 0, 'f', 2)
                                 .arg(a.right(), 0, 'f', 2).arg(a.bottom(), 0, 'f', 2),
                             pages[link.target]));
            entries << QString("%1 0 R").arg(next++);
            changed = true;
        }
        if (changed)
            write(listObject, "[ " + entries.join(u' ') + " ]");
    }
    if (offsets.empty())
        return bytes;

    const qsizetype xref = out.size();
    out += "xref\n";
    // Each object gets a subsection of its own because the numbers may have gaps; each entry must
    // be exactly 20 bytes, line end included.
    for (const auto& [number, offset] : offsets)
        out += QString("%1 1\n%2 00000 n \n").arg(number).arg(offset, 10, 10, QChar(u'0')).toLatin1();
    // Size is one above the highest number: from 40, two added links take 40 and 41 and leave 42.
    QString trailer = QString("trailer\n<<\n/Size %1\n/Root %2 0 R\n").arg(next).arg(root);
    if (info >= 0)
        trailer += QString("/Info %1 0 R\n").arg(info);
    // Prev leads readers to the earlier table for every object not rewritten here.
    trailer += QString("/Prev %1\n>>\nstartxref\n%2\n%%EOF\n").arg(previous).arg(xref);
    out += trailer.toLatin1();
    return out;
}

}  // namespace report
