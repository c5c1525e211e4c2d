// The RTF writer: a font table and a colour table of what the document uses, then
// one \pard ... \par per block with one group per run of equal formatting.
#include "common/rtf/RtfCodec.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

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

}  // namespace

QByteArray WriteRtf(const QTextDocument& document)
{
    std::vector<QString> fonts{document.defaultFont().family()};
    std::vector<QColor> colors;
    QByteArray body;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        body += "\\pard" + AlignmentWord(block.blockFormat().alignment()) + ' ';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            const int font = IndexOf(fonts, FamilyOf(format, document));
            double points = format.fontPointSize();
            if (points <= 0)
                points = document.defaultFont().pointSizeF() > 0 ? document.defaultFont().pointSizeF() : 12;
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
        if (block.next().isValid())
            body += "\\par\n";
    }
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
