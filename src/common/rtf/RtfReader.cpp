// The RTF reader: a tokenizer over the bytes and a group stack of character and
// paragraph state; text runs are collected per paragraph and written to the
// document when the paragraph ends. Paragraphs inside a table (\intbl) are collected
// per cell (\cell) and row (\row); a finished row is appended to the document's
// table, with its column widths in the proportions of the row's \cellx bounds.
#include "common/rtf/RtfCodec.h"

#include "platform/CodePage.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <cctype>
#include <climits>
#include <map>
#include <string>
#include <vector>

namespace rtf {

namespace {

// The 256th nested group is still accepted; one more opening brace ends the reading with an error.
constexpr int kMaxDepth = 256;
constexpr int kMaxWordLength = 32;
// Ten digits, at most 9999999999, fit in the long long that collects them; the value is clamped to
// 32 bits afterwards.
constexpr int kMaxParamDigits = 10;
// Word processors allow 63 cells a row; further cells join the last column.
constexpr int kMaxColumns = 64;
// Beyond this many table cells in a document, rows are written as paragraphs with
// their cells separated by tabs (laying out huge tables costs more than it shows).
constexpr int kMaxTableCells = 4096;

// Says what the bytes of the current group are for: document text, font names, colour entries
// (where only the semicolons count), or nothing.
enum class Destination { Text, FontTable, ColorTable, Skip };

// Everything a closing brace undoes. The reader copies it to the stack at an opening brace and
// copies it back at the closing one, so a nested group starts with its parent's settings, Skip
// included. Font -1 stands for the document's default font, and 24 half points are 12 points.
struct State {
    Destination destination = Destination::Text;
    int font = -1;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int color = 0;
    int skipAfterUnicode = 1;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool inTable = false;
};

// A code page of 0 means the font table named none that is known, and the document's code page
// applies.
struct FontEntry {
    QString family;
    int codePage = 0;
};

struct TextRun {
    QString text;
    QTextCharFormat format;
};

struct Paragraph {
    Qt::Alignment alignment = Qt::AlignLeft;
    std::vector<TextRun> runs;
};

using Cell = std::vector<Paragraph>;

// Translates the number of \fcharset to a Windows code page, for example 204 to 1251. An unlisted
// charset gives 0, which CurrentCodePage treats as not set.
int CodePageOfCharset(int charset)
{
    static const std::map<int, int> table = {
        {0, 1252},   {128, 932},  {129, 949},  {134, 936},  {136, 950},  {161, 1253}, {162, 1254},
        {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251}, {222, 874},  {238, 1250},
    };
    const auto it = table.find(charset);
    return it == table.end() ? 0 : it->second;
}

// Used for one run. Bytes go from AddByte through FlushBytes and AddText into m_runs; the end of a
// paragraph writes them to the document or, in a table, moves them to m_cell, then m_row, then
// WriteRow. It keeps references to the bytes and the document, so both must outlive it.
class Reader {
public:
    Reader(const QByteArray& bytes, QTextDocument& document) : m_bytes(bytes), m_document(document), m_cursor(&document) {}

    bool Run(QString* error)
    {
        // Cleared before the signature test, so bytes that are not RTF leave an empty document and
        // not the former content.
        m_document.clear();
        m_cursor = QTextCursor(&m_document);
        if (!LooksLikeRtf(m_bytes))
            return Fail(error, QStringLiteral("not a rich text file"));
        while (m_pos < m_bytes.size()) {
            const char c = m_bytes[m_pos];
            if (c == '{') {
                ++m_pos;
                // The bytes read so far belong to the outer group and must become text before
                // anything inside the new group changes the font or format.
                FlushBytes();
                if (int(m_stack.size()) >= kMaxDepth)
                    return Fail(error, QStringLiteral("groups nested too deeply"));
                m_stack.push_back(m_state);
                m_groupStart = true;
                continue;
            }
            if (c == '}') {
                ++m_pos;
                FlushBytes();
                // Has to come before the state is restored, since it looks at the destination of
                // the group that is closing.
                EndGroupText();
                if (m_stack.empty())
                    return Fail(error, QStringLiteral("unbalanced closing brace"));
                m_state = m_stack.back();
                m_stack.pop_back();
                m_groupStart = false;
                // The outermost group is closed, so reading ends here with success and whatever
                // follows in the file is ignored.
                if (m_stack.empty()) {
                    Finish();
                    return true;
                }
                continue;
            }
            if (c == '\\') {
                if (!ControlWord(error))
                    return false;
                m_groupStart = false;
                continue;
            }
            ++m_pos;
            m_groupStart = false;
            if (c == '\r' || c == '\n')
                continue;
            if (m_pendingSkip > 0) {
                --m_pendingSkip;
                continue;
            }
            AddByte(c);
        }
        // A file that breaks off still gets its collected text written before the error is
        // reported.
        Finish();
        return Fail(error, QStringLiteral("file ends inside a group"));
    }

private:
    bool Fail(QString* error, const QString& reason)
    {
        if (error)
            *error = reason;
        return false;
    }

    // Starts on the backslash and ends behind the word, its number and one delimiter. "\fs24 Hi"
    // gives the word fs with 24, and the text goes on at "H".
    bool ControlWord(QString* error)
    {
        ++m_pos;  // backslash
        if (m_pos >= m_bytes.size())
            return Fail(error, QStringLiteral("file ends after a backslash"));
        const char c = m_bytes[m_pos];
        // The cast matters: isalpha is undefined for negative values, which bytes from 0x80 up
        // would be where char is signed.
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++m_pos;
            return ControlSymbol(c, error);
        }
        std::string word;
        while (m_pos < m_bytes.size() && std::isalpha(static_cast<unsigned char>(m_bytes[m_pos]))) {
            if (int(word.size()) >= kMaxWordLength)
                return Fail(error, QStringLiteral("control word too long"));
            word.push_back(m_bytes[m_pos++]);
        }
        bool hasParam = false;
        long long param = 0;
        bool negative = false;
        if (m_pos < m_bytes.size() && m_bytes[m_pos] == '-') {
            negative = true;
            ++m_pos;
        }
        int digits = 0;
        while (m_pos < m_bytes.size() && std::isdigit(static_cast<unsigned char>(m_bytes[m_pos]))) {
            if (++digits > kMaxParamDigits)
                return Fail(error, QStringLiteral("control word parameter too long"));
            param = param * 10 + (m_bytes[m_pos++] - '0');
            hasParam = true;
        }
        if (negative)
            param = -param;
        // Just one space belongs to the control word; a second one is text.
        if (m_pos < m_bytes.size() && m_bytes[m_pos] == ' ')
            ++m_pos;
        const bool wasGroupStart = m_groupStart;
        m_groupStart = false;
        // The word may change font, format or destination, so the earlier bytes are converted
        // under the state they were read in.
        FlushBytes();
        Apply(word, hasParam, int(std::clamp<long long>(param, INT32_MIN, INT32_MAX)), wasGroupStart);
        return true;
    }

    // Called with the position already behind the symbol. It fails only when the file ends inside
    // a hex pair.
    bool ControlSymbol(char c, QString* error)
    {
        switch (c) {
        case '\'': {
            if (m_pos + 2 > m_bytes.size())
                return Fail(error, QStringLiteral("file ends inside a \\' escape"));
            bool ok = false;
            // The pair is one byte in the current code page, not a character: \'e9 gives 233,
            // which code page 1252 later turns into an e with acute accent.
            const int value = m_bytes.mid(m_pos, 2).toInt(&ok, 16);
            m_pos += 2;
            if (!ok)
                return true;  // not a hex pair: dropped
            if (m_pendingSkip > 0) {
                --m_pendingSkip;
                return true;
            }
            AddByte(char(value));
            return true;
        }
        case '*':
            // Only noted here; the next control word reaches Apply, which then skips the whole
            // group.
            m_starred = true;
            return true;
        case '~': AddText(QString(QChar(0x00A0))); return true;
        case '-': return true;  // optional hyphen
        case '_': AddText(QString(QChar(0x2011))); return true;
        case '\r':
        // A backslash before a line end means the same as \par. For CR LF the remaining LF is
        // dropped by Run.
        case '\n': FlushBytes(); EndParagraph(); return true;
        default:
            if (m_pendingSkip > 0) {
                --m_pendingSkip;
                return true;
            }
            AddByte(c);  // \\ \{ \} and any other symbol stand for themselves
            return true;
        }
    }

    // The order of the tests matters: words that open a destination come first, then \bin, then
    // the words of the font and colour tables, and only then those of the body text. That way \f
    // names an entry inside the font table but selects a font in the text.
    void Apply(const std::string& word, bool hasParam, int param, bool groupStart)
    {
        State& s = m_state;
        // A switch without a number or with a non-zero one turns the format on: \b and \b1 set
        // bold, \b0 clears it.
        const bool on = !hasParam || param != 0;
        if (m_starred) {
            // \* marks a destination this reader may not know: skipped whole.
            m_starred = false;
            s.destination = Destination::Skip;
            return;
        }
        if (groupStart && (word == "pntext" || word == "listtext")) {
            // The number or bullet drawn before a list paragraph: the paragraph is
            // bulleted, the drawn text is not content.
            m_bullet = true;
            // m_bullet is kept in the reader and not in State, so it outlasts this group's closing
            // brace and still holds when the paragraph is written; \pard clears it.
            s.destination = Destination::Skip;
            return;
        }
        // These names open a destination only directly after the opening brace. The closing brace
        // restores the former destination, so nothing has to end the skipping.
        if (groupStart) {
            static const char* const skipped[] = {"stylesheet", "info",     "pict",     "header",  "footer",
                                                  "headerl",    "headerr",  "headerf",  "footerl", "footerr",
                                                  "footerf",    "footnote", "fldinst",  "object",  "listtable",
                                                  "listoverridetable", "revtbl", "rsidtbl", "xmlnstbl", "themedata",
                                                  "colorschememapping", "latentstyles", "datastore", "filetbl",
                                                  "shp", "nonshppict", "comment", "annotation", "atnid", "atnauthor"};
            for (const char* name : skipped)
                if (word == name) {
                    s.destination = Destination::Skip;
                    return;
                }
        }
        if (word == "fonttbl") {
            s.destination = Destination::FontTable;
            return;
        }
        if (word == "colortbl") {
            s.destination = Destination::ColorTable;
            return;
        }
        // Tested before the Skip return because skipped pictures and objects may hold binary data
        // too, and a brace byte in it would upset the group stack.
        if (word == "bin") {
            // Binary data: skipped by its length, bounded by the file.
            if (hasParam && param > 0)
                m_pos = std::min<qsizetype>(m_bytes.size(), m_pos + param);
            return;
        }
        if (s.destination == Destination::Skip)
            return;
        // "{\f1\fcharset204 Arial;}" selects entry 1, gives it code page 1251 and, at the
        // semicolon in AddByte, the family Arial.
        if (s.destination == Destination::FontTable) {
            if (word == "f" && hasParam)
                m_tableFont = param;
            else if (word == "fcharset" && hasParam)
                m_fonts[m_tableFont].codePage = CodePageOfCharset(param);
            else if (word == "cpg" && hasParam)
                m_fonts[m_tableFont].codePage = param;
            return;
        }
        if (s.destination == Destination::ColorTable) {
            if (word == "red")
                m_red = std::clamp(param, 0, 255);
            else if (word == "green")
                m_green = std::clamp(param, 0, 255);
            else if (word == "blue")
                m_blue = std::clamp(param, 0, 255);
            m_colorHasValue = true;
            return;
        }
        if (word == "ansicpg" && hasParam)
            m_codePage = param;
        else if (word == "deff" && hasParam)
            m_defaultFont = param;
        else if (word == "par")
            EndParagraph();
        else if (word == "pard") {
            // Resets paragraph settings only; font, size and the other character formats stay
            // until \plain or the end of the group.
            s.alignment = Qt::AlignLeft;
            s.inTable = false;
            // Remembers that a paragraph was opened, so that Finish writes it even when the file
            // ends before any text of it.
            m_paragraphMarked = true;
            m_bullet = false;
        } else if (word == "ls" && hasParam) {
            m_bullet = true;
        } else if (word == "plain") {
            const State keep = s;
            s = State();
            s.destination = keep.destination;
            s.skipAfterUnicode = keep.skipAfterUnicode;
            s.alignment = keep.alignment;
            s.inTable = keep.inTable;
        } else if (word == "intbl")
            s.inTable = true;
        else if (word == "cell")
            EndCell();
        else if (word == "row")
            EndRow();
        else if (word == "trowd") {
            // Bounds and borders describe one row definition; without this reset the bounds of the
            // next row would be added to the old ones.
            m_cellBounds.clear();
            m_rowBorders = false;
        } else if (word == "cellx" && hasParam) {
            if (int(m_cellBounds.size()) < kMaxColumns)
                m_cellBounds.push_back(param);
        } else if (word.rfind("clbrdr", 0) == 0 || word.rfind("trbrdr", 0) == 0)
            m_rowBorders = true;
        else if (word == "nestcell")
            AddText(QStringLiteral("\t"));  // a nested table's cells stay in their outer cell
        else if (word == "nestrow")
            EndParagraph();
        else if (word == "ql")
            s.alignment = Qt::AlignLeft;
        else if (word == "qc")
            s.alignment = Qt::AlignHCenter;
        else if (word == "qr")
            s.alignment = Qt::AlignRight;
        else if (word == "qj")
            s.alignment = Qt::AlignJustify;
        else if (word == "b")
            s.bold = on;
        else if (word == "i")
            s.italic = on;
        else if (word == "ul")
            s.underline = on;
        else if (word == "ulnone")
            s.underline = false;
        else if (word == "fs" && hasParam && param > 0)
            s.halfPoints = std::min(param, 3276);
        else if (word == "f" && hasParam)
            s.font = param;
        else if (word == "cf" && hasParam)
            s.color = param;
        else if (word == "uc" && hasParam)
            s.skipAfterUnicode = std::clamp(param, 0, 16);
        else if (word == "u" && hasParam) {
            AddText(QString(QChar(char16_t(param < 0 ? param + 65536 : param))));
            // The return keeps this count from being cleared at the end of the method.
            m_pendingSkip = s.skipAfterUnicode;
            return;
        } else if (word == "line")
            AddText(QString(QChar::LineSeparator));
        else if (word == "tab")
            AddText(QStringLiteral("\t"));
        else if (word == "emdash")
            AddText(QString(QChar(0x2014)));
        else if (word == "endash")
            AddText(QString(QChar(0x2013)));
        else if (word == "bullet")
            AddText(QString(QChar(0x2022)));
        else if (word == "lquote")
            AddText(QString(QChar(0x2018)));
        else if (word == "rquote")
            AddText(QString(QChar(0x2019)));
        else if (word == "ldblquote")
            AddText(QString(QChar(0x201C)));
        else if (word == "rdblquote")
            AddText(QString(QChar(0x201D)));
        m_pendingSkip = 0;
    }

    // The font's code page wins over the document's, so Cyrillic text in a font of charset 204 is
    // read as 1251 although \ansicpg says 1252. The last resort is 1252.
    int CurrentCodePage() const
    {
        const auto it = m_fonts.find(m_state.font >= 0 ? m_state.font : m_defaultFont);
        if (it != m_fonts.end() && it->second.codePage > 0)
            return it->second.codePage;
        return m_codePage > 0 ? m_codePage : 1252;
    }

    void AddByte(char c)
    {
        switch (m_state.destination) {
        case Destination::Skip: return;
        case Destination::FontTable:
            // The semicolon ends a name. The name is kept to 256 bytes, so a table without
            // semicolons cannot grow it further.
            if (c == ';') {
                m_fonts[m_tableFont].family = QString::fromLatin1(m_fontName).trimmed();
                m_fontName.clear();
            } else if (m_fontName.size() < 256) {
                m_fontName.push_back(c);
            }
            return;
        case Destination::ColorTable:
            if (c == ';') {
                // An entry without components is stored as an invalid colour to keep the
                // numbering: ";\red255\green0\blue0;" gives an automatic colour at 0 and red at 1.
                m_colors.push_back(m_colorHasValue ? QColor(m_red, m_green, m_blue) : QColor());
                m_red = m_green = m_blue = 0;
                m_colorHasValue = false;
            }
            return;
        case Destination::Text:
            // The code page is fixed at the first byte and the bytes are converted together,
            // because in double-byte code pages one character takes two of them, such as \'b0\'a1
            // in 936.
            if (m_textBytes.empty())
                m_bytesCodePage = CurrentCodePage();
            m_textBytes.push_back(c);
            return;
        }
    }

    // Must run before the destination changes, since AddText drops text when the destination is
    // not Text.
    void FlushBytes()
    {
        if (m_textBytes.empty())
            return;
        std::string bytes;
        // The buffer has to be empty before AddText is called, because AddText calls this method
        // again and the two would otherwise never return.
        bytes.swap(m_textBytes);
        QString text;
        bool ascii = true;
        for (char c : bytes)
            ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (ascii) {
            text = QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
        } else {
            const std::wstring wide = platform::MultiByteToWide(bytes, m_bytesCodePage);
            // When the conversion yields nothing, the bytes are taken as Latin-1 so that the text
            // is not lost.
            text = wide.empty() ? QString::fromLatin1(bytes.data(), qsizetype(bytes.size()))
                                : QString::fromStdWString(wide);
        }
        AddText(text);
    }

    void AddText(const QString& given)
    {
        // \~ and \_ also get here from skipped groups and the tables, as ControlSymbol does not
        // look at the destination.
        if (m_state.destination != Destination::Text || given.isEmpty())
            return;
        // Bytes collected before this text come first.
        FlushBytes();
        // Control characters are no text (a tab is written as \tab, but some
        // writers leave it as it is).
        QString text;
        text.reserve(given.size());
        for (const QChar c : given)
            if (c.unicode() >= 0x20 || c == QLatin1Char('\t'))
                text += c;
        if (text.isEmpty())
            return;
        QTextCharFormat format;
        const auto font = m_fonts.find(m_state.font >= 0 ? m_state.font : m_defaultFont);
        if (font != m_fonts.end() && !font->second.family.isEmpty())
            format.setFontFamilies({font->second.family});
        // Sizes are in half points, so \fs21 gives 10.5 points.
        format.setFontPointSize(m_state.halfPoints / 2.0);
        format.setFontWeight(m_state.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(m_state.italic);
        format.setFontUnderline(m_state.underline);
        // Colour 0, a number outside the table and an automatic entry set no foreground, which
        // leaves the text in the default colour.
        if (m_state.color > 0 && m_state.color < int(m_colors.size()) && m_colors[size_t(m_state.color)].isValid())
            format.setForeground(m_colors[size_t(m_state.color)]);
        if (!m_runs.empty() && m_runs.back().format == format)
            m_runs.back().text += text;
        else
            m_runs.push_back({text, format});
        // Kept because a closing brace may restore another alignment before the paragraph is
        // written; EndCell and Finish use it for text already collected.
        m_alignment = m_state.alignment;
    }

    // Stores a last font or colour whose closing semicolon is absent, as in "{\f0 Arial}".
    void EndGroupText()
    {
        if (m_state.destination == Destination::FontTable && !m_fontName.isEmpty()) {
            m_fonts[m_tableFont].family = QString::fromLatin1(m_fontName).trimmed();
            m_fontName.clear();
        }
        if (m_state.destination == Destination::ColorTable && m_colorHasValue) {
            m_colors.push_back(QColor(m_red, m_green, m_blue));
            m_colorHasValue = false;
        }
    }

    // Inside a table the paragraph waits in m_cell until its row is complete; elsewhere it goes
    // straight to the document.
    void EndParagraph()
    {
        if (m_state.destination != Destination::Text)
            return;
        FlushBytes();
        if (m_state.inTable)
            m_cell.push_back(TakeParagraph(m_state.alignment));
        else
            WriteParagraph(m_state.alignment);
        m_paragraphMarked = false;
    }

    Paragraph TakeParagraph(Qt::Alignment alignment)
    {
        Paragraph paragraph{alignment, {}};
        paragraph.runs.swap(m_runs);
        return paragraph;
    }

    void EndCell()
    {
        if (m_state.destination != Destination::Text)
            return;
        FlushBytes();
        // The test of m_runs is made before TakeParagraph empties it. An empty cell still gets one
        // empty paragraph, so the cells after it keep their columns.
        m_cell.push_back(TakeParagraph(m_runs.empty() ? m_state.alignment : m_alignment));
        m_row.push_back(std::move(m_cell));
        // A vector that was moved from has no guaranteed content, so it is emptied explicitly for
        // the next cell.
        m_cell.clear();
        m_paragraphMarked = false;
    }

    void EndRow()
    {
        if (m_state.destination != Destination::Text)
            return;
        FlushBytes();
        // Content after the last \cell becomes a cell of its own, so it is not lost or carried
        // into the next row.
        if (!m_runs.empty() || !m_cell.empty())
            EndCell();
        WriteRow();
    }

    void WriteParagraph(Qt::Alignment alignment)
    {
        // The first paragraph uses the block that a cleared document already has; only later ones
        // need a new block.
        if (m_table)
            LeaveTable();  // the empty block after the table takes the paragraph
        else if (m_blocks > 0)
            m_cursor.insertBlock();
        // insertBlock repeats the format of the block before it, so a fresh format is set to stop
        // alignment and list membership from carrying over.
        QTextBlockFormat block;
        block.setAlignment(alignment);
        m_cursor.setBlockFormat(block);
        // Bulleted paragraphs in a row share one list, and one without a bullet ends it: bullet,
        // bullet, plain, bullet makes two lists.
        if (!m_bullet)
            m_list = nullptr;
        else if (m_list)
            m_list->add(m_cursor.block());
        else
            m_list = m_cursor.createList(QTextListFormat::ListDisc);
        for (const auto& run : m_runs)
            m_cursor.insertText(run.text, run.format);
        m_runs.clear();
        ++m_blocks;
    }

    void LeaveTable()
    {
        // With no current table, the next row starts a new one.
        m_table = nullptr;
        m_cursor.movePosition(QTextCursor::End);
    }

    // With `first` set, the cell's existing empty block takes the first paragraph; otherwise each
    // paragraph starts a new block behind what the cell holds.
    static void WriteCellParagraphs(QTextCursor& cursor, const Cell& cell, bool first)
    {
        for (const Paragraph& paragraph : cell) {
            if (!first)
                cursor.insertBlock();
            first = false;
            QTextBlockFormat block;
            block.setAlignment(paragraph.alignment);
            cursor.setBlockFormat(block);
            for (const auto& run : paragraph.runs)
                cursor.insertText(run.text, run.format);
        }
    }

    // Used only when a table is created, so its first row decides widths and borders. Bounds 2000
    // and 6000 for two columns give 2000/6000 = 33.3% and 4000/6000 = 66.7%. Without usable
    // bounds, or when their number differs from the columns, a column gets an equal share.
    QTextTableFormat TableFormat(int columns) const
    {
        QTextTableFormat format;
        format.setCellPadding(2);
        format.setCellSpacing(0);
        format.setBorderCollapse(true);
        format.setBorder(m_rowBorders ? 1 : 0);
        format.setBorderBrush(QColor(Qt::black));
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        // Widths in the proportions of the cells' right bounds (twips from the row's left).
        QList<QTextLength> widths;
        int left = 0;
        const int total = m_cellBounds.empty() ? 0 : m_cellBounds.back();
        for (int c = 0; c < columns; ++c) {
            const int right = c < int(m_cellBounds.size()) ? m_cellBounds[size_t(c)] : left;
            if (total <= 0 || right <= left || int(m_cellBounds.size()) != columns)
                widths.push_back(QTextLength(QTextLength::PercentageLength, 100.0 / columns));
            else
                widths.push_back(QTextLength(QTextLength::PercentageLength, 100.0 * (right - left) / total));
            left = std::max(left, right);
        }
        format.setColumnWidthConstraints(widths);
        return format;
    }

    void WriteRow()
    {
        std::vector<Cell> row;
        row.swap(m_row);
        // Takes the larger of the cells read and the bounds declared: two cells with three bounds
        // give three columns, the last one blank.
        const int columns = std::min(std::max<int>(int(row.size()), int(m_cellBounds.size())), kMaxColumns);
        if (row.empty())
            return;
        // The count runs over all tables of the document: with 4090 cells so far, a row of 10 is
        // written as a paragraph, which also ends the current table.
        if (m_tableCells + columns > kMaxTableCells) {
            WriteRowAsParagraph(row);
            return;
        }
        m_tableCells += columns;
        if (!m_table) {
            m_cursor.movePosition(QTextCursor::End);
            m_table = m_cursor.insertTable(1, columns, TableFormat(columns));
        } else {
            // Rows that follow each other share one table. A narrower row leaves its last cells
            // blank, a wider one adds columns to the whole table.
            m_table->appendRows(1);
            if (m_table->columns() < columns)
                m_table->appendColumns(columns - m_table->columns());
        }
        ++m_blocks;
        const int r = m_table->rows() - 1;
        for (size_t c = 0; c < row.size(); ++c) {
            // With 64 columns, cell 70 goes to column 63. As 70 is greater than 63, `first` is
            // false and its paragraphs are appended to that cell.
            const int column = std::min(int(c), columns - 1);
            QTextCursor cursor = m_table->cellAt(r, column).lastCursorPosition();
            WriteCellParagraphs(cursor, row[c], int(c) <= column);
        }
    }

    // Expects m_runs to be empty, which EndRow and Finish ensure by closing the open cell first.
    // Paragraphs within a cell are joined by a space.
    void WriteRowAsParagraph(std::vector<Cell>& row)
    {
        for (size_t c = 0; c < row.size(); ++c) {
            if (c > 0)
                m_runs.push_back({QStringLiteral("\t"), QTextCharFormat()});
            for (size_t p = 0; p < row[c].size(); ++p) {
                if (p > 0)
                    m_runs.push_back({QStringLiteral(" "), QTextCharFormat()});
                for (auto& run : row[c][p].runs)
                    m_runs.push_back(std::move(run));
            }
        }
        WriteParagraph(Qt::AlignLeft);
    }

    // Closes what is still open from the inside out: bytes, cell, row, then the last paragraph.
    // After the outermost brace the state is back at its defaults, so an open row is recognised by
    // m_row and m_cell, and the alignment of collected text comes from m_alignment.
    void Finish()
    {
        FlushBytes();
        // Text after the last \cell of a row the file leaves open is its last cell.
        if (!m_runs.empty() && (m_state.inTable || !m_row.empty() || !m_cell.empty()))
            EndCell();
        if (!m_cell.empty())
            m_row.push_back(std::move(m_cell));
        if (!m_row.empty())
            WriteRow();
        // Without open text or an opened paragraph nothing is added, so a closing \par leaves no
        // extra empty line; a file without any content still gets one paragraph.
        if (!m_runs.empty() || m_paragraphMarked || m_blocks == 0)
            WriteParagraph(m_runs.empty() ? m_state.alignment : m_alignment);
    }

    const QByteArray& m_bytes;
    QTextDocument& m_document;
    QTextCursor m_cursor;
    qsizetype m_pos = 0;
    State m_state;
    std::vector<State> m_stack;
    bool m_groupStart = false;
    bool m_starred = false;
    int m_pendingSkip = 0;
    int m_codePage = 1252;
    int m_defaultFont = 0;
    int m_tableFont = 0;
    QByteArray m_fontName;
    std::map<int, FontEntry> m_fonts;
    std::vector<QColor> m_colors;
    bool m_colorHasValue = false;
    int m_red = 0, m_green = 0, m_blue = 0;
    std::string m_textBytes;
    int m_bytesCodePage = 1252;
    std::vector<TextRun> m_runs;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_paragraphMarked = false;
    // The paragraph is a bullet list item; the list of the bulleted paragraphs just read.
    bool m_bullet = false;
    // Belongs to the document; null while the last paragraph written was not bulleted.
    QTextList* m_list = nullptr;
    // Paragraphs and table rows written so far; 0 means the document's initial block is still
    // unused.
    int m_blocks = 0;
    // The table being read: the row's cell bounds and borders, the cells read so far.
    std::vector<int> m_cellBounds;
    bool m_rowBorders = false;
    Cell m_cell;
    std::vector<Cell> m_row;
    QTextTable* m_table = nullptr;
    int m_tableCells = 0;
};

}  // namespace

bool LooksLikeRtf(const QByteArray& bytes)
{
    return bytes.size() >= 5 && bytes.left(5).toLower() == "{\\rtf";
}

// The reader lives only for this call, and `error` is left untouched on success.
bool ReadRtf(const QByteArray& bytes, QTextDocument& document, QString* error)
{
    return Reader(bytes, document).Run(error);
}

}  // namespace rtf
