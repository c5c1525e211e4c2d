// The RTF writer: a font table and a colour table of what the document uses, then
// one \pard ... \par per block with one group per run of equal formatting; a table
// as rows (\trowd, \cellx bounds from its column widths) of \intbl paragraphs, each
// cell ended by \cell and each row by \row.
#include "common/rtf/RtfCodec.h"

#include <QTextBlock>
#include <QTextList>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextTable>

#include <vector>

namespace rtf {

namespace {

QString FamilyOf(const QTextCharFormat& format, const QTextDocument& document)
{
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.front().isEmpty())
        return families.front();
    return document.defaultFont().family();
}

int IndexOf(std::vector<QString>& table, const QString& value)
{
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i] == value)
            return int(i);
    table.push_back(value);
    return int(table.size() - 1);
}

int ColorIndex(std::vector<QColor>& table, const QTextCharFormat& format)
{
    if (!format.hasProperty(QTextFormat::ForegroundBrush))
        return 0;
    const QColor color = format.foreground().color();
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i] == color)
            return int(i) + 1;
    table.push_back(color);
    return int(table.size());
}

void AppendText(QByteArray& out, const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == QChar::LineSeparator || u == '\n') {
            out += "\\line ";
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else if (u < 0x20) {
            continue;
        } else {
            out += "\\u" + QByteArray::number(int(int16_t(u))) + '?';
        }
    }
}

QByteArray AlignmentWord(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignHCenter)
        return "\\qc";
    if (alignment & Qt::AlignRight)
        return "\\qr";
    if (alignment & Qt::AlignJustify)
        return "\\qj";
    return "\\ql";
}

// The twips a table's rows span: a page's text width.
constexpr int kRowTwips = 9638;

class BodyWriter {
public:
    explicit BodyWriter(const QTextDocument& document) : m_document(document), fonts{document.defaultFont().family()} {}

    void Frame(const QTextFrame* frame)
    {
        bool pendingBreak = false;
        for (auto it = frame->begin(); !it.atEnd(); ++it) {
            if (pendingBreak)
                body += "\\par\n";
            pendingBreak = false;
            if (const auto* table = qobject_cast<const QTextTable*>(it.currentFrame())) {
                Table(*table);
            } else if (const QTextFrame* child = it.currentFrame()) {
                Frame(child);
                pendingBreak = true;  // the frame's last paragraph ends before the next block
            } else {
                Block(it.currentBlock(), "");
                pendingBreak = true;
            }
        }
    }

    QByteArray body;
    const QTextDocument& m_document;
    std::vector<QString> fonts;
    std::vector<QColor> colors;

private:
    void Block(const QTextBlock& block, const char* extra)
    {
        body += "\\pard" + QByteArray(extra) + AlignmentWord(block.blockFormat().alignment());
        if (block.textList())  // a bullet before the text, hanging in the indent (no space after the group)
            body += "\\fi-360\\li360{\\pntext \\u8226?\\tab}{\\*\\pn\\pnlvlblt\\pnindent360{\\pntxtb\\u8226?}}";
        else
            body += ' ';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            const int font = IndexOf(fonts, FamilyOf(format, m_document));
            double points = format.fontPointSize();
            if (points <= 0)
                points = m_document.defaultFont().pointSizeF() > 0 ? m_document.defaultFont().pointSizeF() : 12;
            body += "{\\f" + QByteArray::number(font) + "\\fs" + QByteArray::number(qRound(points * 2));
            if (format.fontWeight() >= QFont::Bold)
                body += "\\b";
            if (format.fontItalic())
                body += "\\i";
            if (format.fontUnderline())
                body += "\\ul";
            const int color = ColorIndex(colors, format);
            if (color)
                body += "\\cf" + QByteArray::number(color);
            body += ' ';
            AppendText(body, fragment.text());
            body += '}';
        }
    }

    // The blocks of a cell, nested frames flattened, one \intbl paragraph each.
    void CellBlocks(const QTextFrame* frame, bool& first)
    {
        for (auto it = frame->begin(); !it.atEnd(); ++it) {
            if (const QTextFrame* child = it.currentFrame()) {
                CellBlocks(child, first);
                continue;
            }
            if (!first)
                body += "\\par\n";
            first = false;
            Block(it.currentBlock(), "\\intbl");
        }
    }

    void Table(const QTextTable& table)
    {
        const QTextTableFormat format = table.format();
        const QList<QTextLength> widths = format.columnWidthConstraints();
        QByteArray definition = "\\trowd";
        int right = 0;
        for (int c = 0; c < table.columns(); ++c) {
            const bool given = c < widths.size() && widths[c].type() == QTextLength::PercentageLength;
            right += int(kRowTwips * (given ? widths[c].rawValue() / 100.0 : 1.0 / table.columns()));
            if (format.border() > 0)
                definition += "\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs";
            definition += "\\cellx" + QByteArray::number(right);
        }
        for (int r = 0; r < table.rows(); ++r) {
            body += definition + '\n';
            for (int c = 0; c < table.columns(); ++c) {
                const QTextTableCell cell = table.cellAt(r, c);
                bool first = true;
                for (auto it = cell.begin(); !it.atEnd(); ++it) {
                    if (const QTextFrame* child = it.currentFrame()) {
                        CellBlocks(child, first);
                        continue;
                    }
                    if (!first)
                        body += "\\par\n";
                    first = false;
                    Block(it.currentBlock(), "\\intbl");
                }
                if (first)
                    body += "\\pard\\intbl ";
                body += "\\cell\n";
            }
            body += "\\row\n";
        }
    }
};

}  // namespace

QByteArray WriteRtf(const QTextDocument& document)
{
    BodyWriter writer(document);
    writer.Frame(document.rootFrame());
    const std::vector<QString>& fonts = writer.fonts;
    const std::vector<QColor>& colors = writer.colors;
    const QByteArray& body = writer.body;
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (size_t i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + QByteArray::number(int(i)) + "\\fnil\\fcharset0 ";
        AppendText(out, fonts[i]);
        out += ";}";
    }
    out += "}\n{\\colortbl;";
    for (const QColor& c : colors)
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
               QByteArray::number(c.blue()) + ';';
    out += "}\n" + body + "}\n";
    return out;
}

}  // namespace rtf
