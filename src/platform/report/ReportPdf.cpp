/*
 * Writes a report as a PDF 1.4 file straight to a device, with its own font subsets. writePdfTo
 * leads: PageDrawing turns each page into drawing operators, asking two EmbeddedFont objects for
 * glyph numbers and widths, and PdfFile writes the numbered objects and remembers where each
 * began. The fonts collect the glyphs used while pages are encoded, so they must be written after
 * the last page. Objects may refer to later ones, because the table of offsets closes the file. A
 * failed write is remembered in PdfFile and reported at the end of each page and of the file.
 */
#include "platform/report/ReportPdf.h"

#include "platform/report/ReportDeflate.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportMeasure.h"

#include <QDateTime>
#include <QIODevice>
#include <QRawFont>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string>

namespace report {

namespace {

// ---- TrueType tables, big-endian ----------------------------------------------------------

quint16 u16(const QByteArray& b, qsizetype at)
{
    // A read outside the table gives 0, so a missing or short table yields zeros and no access
    // past its end.
    return at >= 0 && at + 2 <= b.size() ? qFromBigEndian<quint16>(b.constData() + at) : 0;
}

// The same two bytes read as a signed value: 0xFFFF is -1.
qint16 s16(const QByteArray& b, qsizetype at)
{
    return qint16(u16(b, at));
}

quint32 u32(const QByteArray& b, qsizetype at)
{
    return at >= 0 && at + 4 <= b.size() ? qFromBigEndian<quint32>(b.constData() + at) : 0;
}

void put16(QByteArray& b, quint16 v)
{
    char c[2];
    qToBigEndian(v, c);
    b.append(c, 2);
}

void put32(QByteArray& b, quint32 v)
{
    char c[4];
    qToBigEndian(v, c);
    b.append(c, 4);
}

void padTo4(QByteArray& b)
{
    while (b.size() % 4)
        b.append('\0');
}

// Takes a copy because it pads it. The sum is of big-endian words and wraps at 32 bits: the bytes
// 00 00 00 01 02 count as 1 + 0x02000000.
quint32 checksum(QByteArray data)
{
    padTo4(data);
    quint32 sum = 0;
    for (qsizetype i = 0; i < data.size(); i += 4)
        sum += u32(data, i);
    return sum;
}

// A font file of the given tables, in the order of their tags.
QByteArray fontFile(const std::map<QByteArray, QByteArray>& tables)
{
    const int n = int(tables.size());
    int power = 1, log = 0;
    // Finds the largest power of two not above the number of tables, for the header's search
    // fields. Nine tables give power 8 and log 3, so the fields are 128, 3 and 16.
    while (power * 2 <= n) {
        power *= 2;
        ++log;
    }
    QByteArray out;
    put32(out, 0x00010000);
    put16(out, quint16(n));
    put16(out, quint16(power * 16));
    put16(out, quint16(log));
    put16(out, quint16(n * 16 - power * 16));
    // Offsets count from the start of the file, past a header of 12 bytes and 16 for each table:
    // the first of nine tables starts at 156.
    const quint32 start = 12 + 16 * n;
    QByteArray body;
    // The map hands out the tags in ascending order, as the directory requires. A tag must have
    // four bytes, or every later field would shift.
    for (const auto& [tag, data] : tables) {
        out += tag;
        put32(out, checksum(data));
        put32(out, start + quint32(body.size()));
        // The length is the one before padding; only the start of the next table is aligned.
        put32(out, quint32(data.size()));
        body += data;
        padTo4(body);
    }
    return out + body;
}

// ---- PDF text -----------------------------------------------------------------------------

// A number as the page's drawing writes it, to a thousandth, followed by a blank. Written
// whole into the output: a page's drawing is mostly numbers.
template <typename Bytes>
void number(Bytes& out, double value)
{
    char text[32];
    int n = 0;
    // Working in whole thousandths avoids exponents and locale: -12.3456 becomes -12346 and is
    // written as "-12.346 ". A tiny negative value rounds to 0 and gets no sign.
    qint64 thousandths = qRound64(value * 1000);
    if (thousandths < 0) {
        text[n++] = '-';
        thousandths = -thousandths;
    }
    char digits[24];
    int d = 0;
    qint64 whole = thousandths / 1000;
    // The digits come out last first and are turned round below. The do loop gives 0 its one
    // digit.
    do {
        digits[d++] = char('0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    while (d > 0)
        text[n++] = digits[--d];
    int fraction = int(thousandths % 1000);
    if (fraction != 0) {
        text[n++] = '.';
        // Stops when nothing is left, so trailing zeros are dropped: 50 thousandths write "05"
        // after the point.
        for (int scale = 100; fraction != 0; scale /= 10) {
            text[n++] = char('0' + fraction / scale);
            fraction %= scale;
        }
    }
    text[n++] = ' ';
    out.append(text, n);
}

// Writes the low 16 bits only, so 0x41 gives 0041; callers split larger characters into surrogates
// first.
template <typename Bytes>
void hex4(Bytes& out, uint value)
{
    static const char digits[] = "0123456789ABCDEF";
    const char c[4] = {digits[(value >> 12) & 15], digits[(value >> 8) & 15], digits[(value >> 4) & 15],
                       digits[value & 15]};
    out.append(c, 4);
}

// A glyph number as the two bytes of a literal string: those that would end the string or escape
// the next byte, and a carriage return (a reader takes it for a line's end), escaped.
void glyphBytes(std::string& out, uint glyph)
{
    // The high byte goes first, and each byte is escaped on its own: glyph 0x0028 becomes a zero
    // byte, a backslash and a parenthesis.
    for (const char c : {char(glyph >> 8), char(glyph & 0xFF)}) {
        if (c == '(' || c == ')' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += c;
        }
    }
}

// A text for the document's information: UTF-16 with its byte-order mark, in hexadecimal.
QByteArray infoText(const QString& text)
{
    // Goes by UTF-16 units, so surrogate pairs need no special care: "Añ" gives <FEFF004100F1>.
    // Hexadecimal also spares escaping the parentheses of a title.
    QByteArray out = "<FEFF";
    for (QChar c : text)
        hex4(out, c.unicode());
    return out + ">";
}

class PdfFile;

// ---- fonts --------------------------------------------------------------------------------

// One of the report's fonts as the PDF embeds it: glyph numbers for its texts, and at the end
// the font program with only the glyphs drawn (the others left empty, so numbers hold).
class EmbeddedFont {
public:
    // Reads the font's measures from its own tables at their fixed offsets and converts them to
    // thousandths of an em, the unit PDF uses for glyph widths.
    EmbeddedFont(const QFont& font, const QByteArray& tag) : raw_(QRawFont::fromFont(font))
    {
        const QByteArray head = raw_.fontTable("head"), hhea = raw_.fontTable("hhea");
        const QByteArray hmtx = raw_.fontTable("hmtx"), maxp = raw_.fontTable("maxp");
        // Comes before any call of toThousandths, which divides by it; at least 1, so a missing
        // table cannot cause a division by zero.
        unitsPerEm_ = std::max<int>(1, u16(head, 18));
        glyphCount_ = u16(maxp, 4);
        const int metrics = u16(hhea, 34);
        widths_.resize(glyphCount_);
        int advance = 0;
        // The table may hold fewer advances than there are glyphs; the rest share the last one.
        // With 3 advances and 5 glyphs, glyphs 3 and 4 take the advance of glyph 2.
        for (int g = 0; g < glyphCount_; ++g) {
            if (g < metrics)
                advance = u16(hmtx, 4 * g);
            widths_[g] = toThousandths(advance);
        }
        used_.fill(false, glyphCount_);
        // Glyph 0 stands in for characters the font lacks, so it is always embedded.
        if (glyphCount_ > 0)
            used_[0] = true;
        glyphOfChar_.fill(-1);
        box_ = {toThousandths(s16(head, 36)), toThousandths(s16(head, 38)), toThousandths(s16(head, 40)),
                toThousandths(s16(head, 42))};
        ascent_ = toThousandths(s16(hhea, 4));
        descent_ = toThousandths(s16(hhea, 6));
        // Six letters and a plus sign before the name mark a font subset in PDF. The blanks go
        // because a PDF name cannot hold them as they are.
        name_ = tag + "+" + raw_.familyName().remove(' ').toLatin1() + (font.bold() ? "-Bold" : "");
    }

    // Appends the text's glyph numbers, two bytes each; answers its width in thousandths of an em.
    int encode(const QString& text, std::string& out)
    {
        int width = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            uint code = text[i].unicode();
            // A surrogate pair counts as one character; a lone surrogate is looked up as it
            // stands.
            if (QChar::isHighSurrogate(code) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                code = QChar::surrogateToUcs4(text[i], text[i + 1]);
                ++i;
            }
            const quint32 g = glyph(code);
            // Only the first use of a glyph is recorded, so when two characters share a glyph,
            // text copied from the PDF shows the first one met. Glyph 0 gets no character, as it
            // may stand for many.
            if (!used_[g]) {
                used_[g] = true;
                if (g != 0)
                    chars_.emplace(g, code);
            }
            // A plain sum of advances without kerning, from the same widths that the file lists,
            // so a reader moves along the line by the same amounts.
            width += widths_[g];
            glyphBytes(out, g);
        }
        return width;
    }

    // The font's objects: the font, its descendant, descriptor, program and text map.
    void write(PdfFile& file, int first) const;

private:
    // For example 1139 units in an em of 2048 give 556.
    int toThousandths(int units) const { return qRound(units * 1000.0 / unitsPerEm_); }

    // Finds the glyph for a character. Characters below 0x250 are remembered after the first
    // lookup; others ask the font each time.
    quint32 glyph(uint code)
    {
        if (code < glyphOfChar_.size() && glyphOfChar_[code] >= 0)
            return quint32(glyphOfChar_[code]);
        const QChar pair[2] = {QChar(QChar::highSurrogate(code)), QChar(QChar::lowSurrogate(code))};
        const QString text = QChar::requiresSurrogates(code) ? QString(pair, 2) : QString(QChar(char16_t(code)));
        const QList<quint32> glyphs = raw_.glyphIndexesForString(text);
        // No glyph, or a number past the glyph count, falls back to glyph 0, so the result can
        // index the tables by glyph.
        const quint32 g = glyphs.isEmpty() || glyphs.first() >= quint32(glyphCount_) ? 0 : glyphs.first();
        if (code < glyphOfChar_.size())
            glyphOfChar_[code] = qint32(g);
        return g;
    }

    QByteArray program() const;
    QByteArray widthsArray() const;
    QByteArray textMap() const;

    QRawFont raw_;
    int unitsPerEm_ = 1000;
    int glyphCount_ = 0;
    QVector<int> widths_;              // by glyph, in thousandths of an em
    QVector<bool> used_;               // by glyph
    std::map<quint32, uint> chars_;    // each glyph drawn and the character it shows
    std::array<qint32, 0x250> glyphOfChar_;  // the Latin letters, looked up once
    std::array<int, 4> box_{};
    int ascent_ = 0, descent_ = 0;
    QByteArray name_;
};

// Builds the reduced font file. It first gathers the glyphs to keep, then rewrites the outlines
// and their offsets, and copies the other tables whole because glyph numbers do not change.
QByteArray EmbeddedFont::program() const
{
    const QByteArray loca = raw_.fontTable("loca"), glyf = raw_.fontTable("glyf");
    QByteArray head = raw_.fontTable("head");
    const bool longOffsets = s16(head, 50) == 1;
    // Short offsets are stored halved: a stored 100 means byte 200.
    auto offset = [&](int g) -> qsizetype { return longOffsets ? u32(loca, 4 * g) : qsizetype(u16(loca, 2 * g)) * 2; };
    // The glyphs drawn and the parts they are made of.
    QVector<bool> keep(glyphCount_, false);
    QVector<int> pending;
    for (int g = 0; g < glyphCount_; ++g)
        if (used_[g])
            pending << g;
    while (!pending.isEmpty()) {
        const int g = pending.takeLast();
        // Skipping glyphs already kept ends the loop even when parts repeat or refer back to each
        // other. Part numbers come from the font data, hence the range check.
        if (g >= glyphCount_ || keep[g])
            continue;
        keep[g] = true;
        const qsizetype start = offset(g), end = offset(g + 1);
        // An outline starts with a header of 10 bytes whose first value is the number of contours.
        // Only a negative number marks a glyph composed of others; an empty or simple glyph has no
        // parts to follow.
        if (end - start < 10 || s16(glyf, start) >= 0)
            continue;
        for (qsizetype at = start + 10; at + 4 <= end;) {
            const quint16 flags = u16(glyf, at);
            pending << u16(glyf, at + 2);
            // Steps over the part's flags and number, then its two offsets, which take 4 bytes as
            // words or 2 as bytes.
            at += 4 + ((flags & 0x1) ? 4 : 2);
            // An optional scale follows: one value, two, or a matrix of four, at 2 bytes each.
            // With word offsets and a single scale the next part is 4 + 4 + 2 = 10 bytes on.
            at += (flags & 0x8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0;
            // This flag says that another part follows.
            if (!(flags & 0x20))
                break;
        }
    }
    QByteArray newGlyf, newLoca;
    for (int g = 0; g < glyphCount_; ++g) {
        // Every glyph gets an entry, kept or not. A dropped glyph starts where the next one does,
        // which makes it empty without moving the numbers after it.
        put32(newLoca, quint32(newGlyf.size()));
        if (keep[g]) {
            newGlyf += glyf.mid(offset(g), offset(g + 1) - offset(g));
            padTo4(newGlyf);
        }
    }
    // One entry more than there are glyphs, since a glyph ends where the next begins.
    put32(newLoca, quint32(newGlyf.size()));
    // Both fields are changed in place, so the table must be long enough to hold them. The second
    // must agree with the four-byte offsets written above.
    if (head.size() >= 54) {
        qToBigEndian<quint32>(0, head.data() + 8);  // checksum adjustment, not checked by readers
        qToBigEndian<qint16>(1, head.data() + 50);  // long offsets in loca
    }
    std::map<QByteArray, QByteArray> tables{{"head", head}, {"glyf", newGlyf}, {"loca", newLoca}};
    // The metrics and the hinting tables, where the font has them. No character map is needed,
    // because the PDF names glyphs by number.
    for (const char* tag : {"hhea", "hmtx", "maxp", "cvt ", "fpgm", "prep"}) {
        const QByteArray table = raw_.fontTable(tag);
        if (!table.isEmpty())
            tables.emplace(QByteArray(tag), table);
    }
    return fontFile(tables);
}

// Lists each used glyph with its own width, such as "36 [667] 68 [556] ".
QByteArray EmbeddedFont::widthsArray() const
{
    QByteArray out = "[";
    for (int g = 0; g < glyphCount_; ++g)
        if (used_[g])
            out += QByteArray::number(g) + " [" + QByteArray::number(widths_[g]) + "] ";
    return out + "]";
}

// Maps glyph numbers back to characters, so that a reader can search and copy the text.
QByteArray EmbeddedFont::textMap() const
{
    QByteArray out = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    auto it = chars_.begin();
    while (it != chars_.end()) {
        QByteArray block;
        int n = 0;
        // A block may hold at most 100 entries and states its count first, so it is gathered
        // before its heading is written: 250 glyphs make blocks of 100, 100 and 50.
        for (; it != chars_.end() && n < 100; ++it, ++n) {
            block += '<';
            hex4(block, it->first);
            block += "> <";
            // Characters past 0xFFFF are written as two UTF-16 units: U+1F600 gives <D83DDE00>.
            if (QChar::requiresSurrogates(it->second)) {
                hex4(block, QChar::highSurrogate(it->second));
                hex4(block, QChar::lowSurrogate(it->second));
            } else {
                hex4(block, it->second);
            }
            block += ">\n";
        }
        out += QByteArray::number(n) + " beginbfchar\n" + block + "endbfchar\n";
    }
    return out + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

// ---- the file -----------------------------------------------------------------------------

class PdfFile {
public:
    explicit PdfFile(QIODevice& out) : out_(out) {}

    bool ok() const { return ok_; }

    void write(const QByteArray& bytes)
    {
        // After the first failure nothing more is sent to the device, and ok() stays false.
        if (ok_ && out_.write(bytes) != bytes.size())
            ok_ = false;
        // Counted here instead of asking the device for its position, so offsets start from the
        // first byte written, whatever the device.
        at_ += bytes.size();
    }

    void object(int number, const QByteArray& body)
    {
        begin(number);
        write(body + "\nendobj\n");
    }

    // A stream, compressed; `entries` go into its dictionary beside the length.
    void stream(int number, QByteArrayView data, const QByteArray& entries = {})
    {
        // The fastest level: a page's drawing is mostly repeated operators and packs well anyway.
        const QByteArray packed = deflater_.compress(data);  // qCompress puts the size first
        begin(number);
        // The length is that of the packed data, which is why the data is compressed whole
        // beforehand. The extra entries follow the filter's name directly, so they must begin with
        // a blank.
        write("<< /Length " + QByteArray::number(packed.size()) + " /Filter /FlateDecode" + entries + " >>\nstream\n");
        write(packed);
        write("\nendstream\nendobj\n");
    }

    // The table of where each object starts, and the trailer.
    void finish(int root, int info)
    {
        // Taken before the table is written: the last lines of the file point a reader here.
        const qint64 start = at_;
        // Entry 0 is the fixed head of the list of free objects, so the size is the highest object
        // number plus one.
        QByteArray table = "xref\n0 " + QByteArray::number(offsets_.size()) + "\n0000000000 65535 f \n";
        char entry[24];
        for (int i = 1; i < offsets_.size(); ++i) {
            // Each entry must be exactly 20 bytes, because readers jump to the one they want by
            // multiplying. Offset 15 gives "0000000015 00000 n", a blank and a line end.
            std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(offsets_[i]));
            table += entry;
        }
        write(table + "trailer\n<< /Size " + QByteArray::number(offsets_.size()) + " /Root " + QByteArray::number(root) +
              " 0 R /Info " + QByteArray::number(info) + " 0 R >>\nstartxref\n" + QByteArray::number(start) + "\n%%EOF\n");
    }

private:
    void begin(int number)
    {
        // Objects come in any order: page object 14 is the first written, and the slots below it
        // stay 0 until their objects follow.
        if (offsets_.size() <= number)
            offsets_.resize(number + 1, 0);
        // The offset must be that of the object's number, so it is noted before the heading goes
        // out.
        offsets_[number] = at_;
        write(QByteArray::number(number) + " 0 obj\n");
    }

    QIODevice& out_;
    Deflater deflater_;
    bool ok_ = true;
    qint64 at_ = 0;
    // By object number; slot 0 belongs to no object.
    QVector<qint64> offsets_;
};

// Takes five consecutive object numbers from `first`: a font at 4 fills 4 to 8. Identity-H and the
// identity map together make each two-byte code in a text the glyph number itself, which is what
// encode writes.
void EmbeddedFont::write(PdfFile& file, int first) const
{
    const QByteArray ref = " 0 R";
    auto n = [](int v) { return QByteArray::number(v); };
    file.object(first, "<< /Type /Font /Subtype /Type0 /BaseFont /" + name_ + " /Encoding /Identity-H /DescendantFonts [" +
                           n(first + 1) + ref + "] /ToUnicode " + n(first + 4) + ref + " >>");
    file.object(first + 1, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name_ +
                               " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                               " /FontDescriptor " + n(first + 2) + ref + " /CIDToGIDMap /Identity /W " + widthsArray() +
                               " >>");
    file.object(first + 2, "<< /Type /FontDescriptor /FontName /" + name_ + " /Flags 4 /FontBBox [" + n(box_[0]) + " " +
                               n(box_[1]) + " " + n(box_[2]) + " " + n(box_[3]) + "] /ItalicAngle 0 /Ascent " + n(ascent_) +
                               " /Descent " + n(descent_) + " /CapHeight " + n(ascent_) + " /StemV 80 /FontFile2 " +
                               n(first + 3) + ref + " >>");
    // Call only after the last encode: glyphs used later would be absent from the program, the
    // widths and the text map.
    const QByteArray font = program();
    // Length1 is the size of the font before compression.
    file.stream(first + 3, font, " /Length1 " + n(int(font.size())));
    file.stream(first + 4, textMap());
}

// ---- pages --------------------------------------------------------------------------------

bool isBold(Style style)
{
    // These styles share the bold font program and the others the regular one; the size is set
    // with each font selection, so two programs serve all five styles.
    return style == Style::Bold || style == Style::Title || style == Style::Subtitle;
}

// Draws the pages' items in the layout's points, the same way the painter does: shading
// first, then rules and texts in their order.
class PageDrawing {
public:
    // Sizes and line measures depend only on the style, so they are worked out once for all pages.
    // The fonts are borrowed and must outlive the drawing.
    PageDrawing(const Document& document, std::array<EmbeddedFont*, 2> fonts)
        : fonts_(fonts), measure_(document.format.fontPoints)
    {
        for (int s = 0; s < kStyles; ++s) {
            const Style style = Style(s);
            sizes_[s] = reportFont(style, document.format.fontPoints).pointSizeF();
            // Used by text() to centre a line: with an ascent of 9 and a descent of 3, a box 20
            // high leaves 4 above, and the baseline lies 13 below its top.
            ascents_[s] = measure_.ascent(style);
            heights_[s] = measure_.ascent(style) + measure_.descent(style);
        }
    }

    std::string content(const Page& page, double scale, double left, double top)
    {
        std::string out;
        out.reserve(64 * 1024);
        // Saves the graphics state and sets a matrix that turns the y axis over, since the layout
        // counts down and PDF counts up. With scale 1, left 50 and top 792, the layout's point
        // (10, 20) lands at (60, 772).
        out += "q ";
        number(out, scale);
        out += "0 0 ";
        number(out, -scale);
        number(out, left);
        number(out, top);
        // Square line ends and a stroke grey of about 0x55 / 255, as the painter draws its rules.
        out += "cm\n2 J 0.333 G\n";
        // Each page's drawing starts with a fresh graphics state, so what the last page set must
        // be forgotten. No real grey, width or style is -1, so the first use writes its operator.
        grey_ = -1;
        lineWidth_ = -1;
        textStyle_ = -1;
        for (const Item& item : page.items)
            if (item.kind == Item::Fill) {
                // Cut to one of 255 steps first, as on the screen.
                setGrey(out, int(item.weight * 255) / 255.0);
                rectangle(out, item.box);
                out += "re f\n";
            }
        for (const Item& item : page.items) {
            if (item.kind == Item::Rule) {
                // Lines cannot be drawn inside a text object, so an open one is closed first.
                endText(out);
                // Neighbouring rules often share a width, which is then written once.
                if (item.weight != lineWidth_) {
                    lineWidth_ = item.weight;
                    number(out, lineWidth_);
                    out += "w\n";
                }
                number(out, item.box.left());
                number(out, item.box.top());
                out += "m ";
                number(out, item.box.right());
                number(out, item.box.bottom());
                out += "l S\n";
            } else if (item.kind == Item::Text && !item.text.isEmpty()) {
                text(out, item);
            }
        }
        // Closes the text object the last item may have left open, before the state saved at the
        // start is restored.
        endText(out);
        out += "Q\n";
        return out;
    }

private:
    static constexpr int kStyles = 5;

    void setGrey(std::string& out, double grey)
    {
        // Compares exactly, which works because the same weight always gives the same value.
        if (grey == grey_)
            return;
        grey_ = grey;
        number(out, grey);
        out += "g\n";
    }

    // The texts in a row share one text object, and its font while they keep their style.
    void endText(std::string& out)
    {
        if (textStyle_ < 0)
            return;
        out += "ET\n";
        // The next text then opens a new object and selects its font again.
        textStyle_ = -1;
    }

    static void rectangle(std::string& out, const QRectF& box)
    {
        number(out, box.x());
        number(out, box.y());
        number(out, box.width());
        number(out, box.height());
    }

    void text(std::string& out, const Item& item)
    {
        const int s = int(item.style);
        EmbeddedFont& font = *fonts_[isBold(item.style) ? 1 : 0];
        // The buffer is a member so that its memory serves text after text.
        glyphs_.clear();
        // From thousandths of an em to points: 2224 at size 10 is 22.24, so a text set to the
        // right in a box ending at 200 starts at 177.76.
        const double width = font.encode(item.text, glyphs_) * sizes_[s] / 1000;
        const QRectF& box = item.box;
        const double x = item.align == Align::Right    ? box.right() - width
                         : item.align == Align::Center ? box.left() + (box.width() - width) / 2
                                                       : box.left();
        // Centred down the box as one line.
        const double baseline = box.top() + (box.height() - heights_[s]) / 2 + ascents_[s];
        // The same greys as the painter's. Setting a colour is allowed inside a text object as
        // well as before it.
        setGrey(out, item.style == Style::Small ? 0x44 / 255.0 : 0);
        if (textStyle_ < 0)
            out += "BT ";
        // F0 and F1 are the names the page resources give to the regular and bold fonts.
        if (textStyle_ != s) {
            out += isBold(item.style) ? "/F1 " : "/F0 ";
            number(out, sizes_[s]);
            out += "Tf ";
            textStyle_ = s;
        }
        // The -1 turns the letters upright again, as the page's matrix has flipped them. The
        // position is absolute, so no text depends on the one before.
        out += "1 0 0 -1 ";
        number(out, x);
        number(out, baseline);
        out += "Tm (";
        out += glyphs_;
        out += ") Tj\n";
    }

    std::array<EmbeddedFont*, 2> fonts_;
    const Measure measure_;
    std::array<double, kStyles> sizes_{}, ascents_{}, heights_{};
    std::string glyphs_;
    double grey_ = -1, lineWidth_ = -1;
    int textStyle_ = -1;  // the style of the open text object's font, -1 outside one
};

}  // namespace

// Writes the whole PDF from the device's current position and answers false when a write failed.
// The device must be open for writing; flushing and closing it is left to the caller.
bool writePdfTo(const Document& document, QIODevice& out)
{
    // Objects: 1 the catalogue, 2 the page tree, 3 the information, 4 to 13 the two fonts,
    // then each page and its drawing.
    constexpr int kCatalog = 1, kPages = 2, kInfo = 3, kFirstFont = 4, kFirstPage = 14;
    const double base = document.format.fontPoints;
    // The fonts are created for their outlines and widths; the size of each text comes from
    // PageDrawing.
    EmbeddedFont regular(reportFont(Style::Normal, base), "VNTRAA");
    EmbeddedFont bold(reportFont(Style::Bold, base), "VNTRAB");
    PageDrawing drawing(document, {&regular, &bold});

    const QPageLayout layout = document.format.pageLayout();
    const QRectF paper = layout.fullRect(QPageLayout::Point);
    const QRectF printable = layout.paintRect(QPageLayout::Point);
    // The layout's points to the printable area, the same across and down.
    const double scale = std::min(printable.width() / std::max(1.0, document.format.width),
                                  printable.height() / std::max(1.0, document.format.height));
    QByteArray mediaBox = "[0 0 ";
    number(mediaBox, paper.width());
    number(mediaBox, paper.height());
    mediaBox += "]";
    const QByteArray resources = "<< /Font << /F0 " + QByteArray::number(kFirstFont) + " 0 R /F1 " +
                                 QByteArray::number(kFirstFont + 5) + " 0 R >> /ProcSet [/PDF /Text] >>";

    PdfFile file(out);
    // The comment with bytes above 127 tells programs that move the file to treat it as binary.
    file.write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    QByteArray kids;
    // A PDF should have at least one page, so an empty document gets one with an empty drawing.
    const int count = std::max(1, document.pageCount());
    for (int p = 0; p < count; ++p) {
        // Page p takes 14 + 2p and its drawing the number after: the third page is 18 and 19.
        const int object = kFirstPage + 2 * p;
        kids += QByteArray::number(object) + " 0 R ";
        file.object(object, "<< /Type /Page /Parent " + QByteArray::number(kPages) + " 0 R /MediaBox " + mediaBox +
                                " /Resources " + resources + " /Contents " + QByteArray::number(object + 1) + " 0 R >>");
        // PDF measures from the bottom of the paper, so the top edge is turned round: 842 high
        // with a margin of 50 gives 792.
        const std::string content = p < document.pageCount()
                                        ? drawing.content(document.page(p), scale, printable.left(),
                                                          paper.height() - printable.top())
                                        : std::string();
        file.stream(object + 1, QByteArrayView(content.data(), qsizetype(content.size())));
        // Stops at the first failed page and spares unpacking the rest.
        if (!file.ok())
            return false;
    }
    // Only now are all the glyphs in use known.
    regular.write(file, kFirstFont);
    bold.write(file, kFirstFont + 5);
    file.object(kPages, "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(count) + " >>");
    file.object(kCatalog, "<< /Type /Catalog /Pages " + QByteArray::number(kPages) + " 0 R >>");
    file.object(kInfo, "<< /Title " + infoText(document.title) + " /Creator (Vantora) /CreationDate (D:" +
                           QDateTime::currentDateTime().toString("yyyyMMddHHmmss").toLatin1() + ") >>");
    // Must come last, when the offsets of all objects have been noted.
    file.finish(kCatalog, kInfo);
    return file.ok();
}

}  // namespace report
