// The RTF codec: hand-laid files, a file written by a word processor, round trips
// and malformed input.
#include "common/rtf/RtfCodec.h"

#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <gtest/gtest.h>

#include <memory>

namespace {

// One stretch of equally formatted text, flattened to plain values so that expectations compare
// strings, flags and numbers instead of Qt format objects. Blocks fills it by position, so the
// order of the fields here has to match the order of the values there. points is 0 where the text
// sets no point size, and an invalid color means that no foreground was set.
struct RunView {
    QString text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    double points = 0;
    QString family;
    QColor color;
};

// A paragraph as its horizontal alignment and its runs in text order. An empty paragraph has no
// runs, and Text then gives an empty string.
struct BlockView {
    Qt::Alignment alignment;
    std::vector<RunView> runs;
    QString Text() const
    {
        QString out;
        for (const auto& r : runs)
            out += r.text;
        return out;
    }
};

// Walks the blocks in document order, which takes in the paragraphs inside frames and table cells
// too. A Qt fragment holds text of a single character format, so a change of format starts a new
// run; that is what lets the tests count runs and index them.
std::vector<BlockView> Blocks(const QTextDocument& document)
{
    std::vector<BlockView> out;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        BlockView view;
        // The mask drops the vertical bits, so that the value compares equal to a bare
        // Qt::AlignRight or Qt::AlignJustify.
        view.alignment = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat c = f.charFormat();
            // The list is empty when the format names no family, so front() may only be called
            // after the isEmpty() check below.
            const QStringList families = c.fontFamilies().toStringList();
            // Bold is a threshold, so heavier weights count as bold too. An unset foreground would
            // read as a default brush, whose colour is black; hasProperty keeps it apart from text
            // that was really set to black.
            view.runs.push_back({f.text(), c.fontWeight() >= QFont::Bold, c.fontItalic(), c.fontUnderline(),
                                 c.fontPointSize(), families.isEmpty() ? QString() : families.front(),
                                 c.hasProperty(QTextFormat::ForegroundBrush) ? c.foreground().color() : QColor()});
        }
        out.push_back(view);
    }
    return out;
}

// Reports a failed read together with the reader's message, but still returns the document, so the
// caller's own expectations show how far the read came. The fatal ASSERT_ macros cannot be used
// here, since they need a function returning void.
std::unique_ptr<QTextDocument> Read(const QByteArray& bytes)
{
    auto document = std::make_unique<QTextDocument>();
    QString error;
    EXPECT_TRUE(rtf::ReadRtf(bytes, *document, &error)) << error.toStdString();
    return document;
}

TEST(RtfReader, HandLaidFileGivesItsRunsAndParagraphs)
{
    // \fs counts half points, so \fs24 is 12 points and \fs40 is 20. The lone semicolon at the
    // start of the colour table is entry 0, which makes \cf1 the red and \cf2 the blue.
    const QByteArray file =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
        "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
        "{\\*\\generator Hand;}{\\info{\\title ignored}}"
        "\\pard\\qc\\f0\\fs24 Plain {\\b bold} {\\i\\cf1 red italic}\\par\n"
        "\\pard\\qr{\\ul under}\\ulnone  {\\f1\\fs40\\cf2 big}\\par\n"
        "\\pard\\qj caf\\'e9 \\u20013?\\u25991? tab\\tab x\\line y\\par}";
    const auto document = Read(file);
    const auto blocks = Blocks(*document);
    // Three \par give three blocks: the last one, right before the closing brace, must not leave
    // an empty fourth paragraph.
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].alignment, Qt::AlignHCenter);
    EXPECT_EQ(blocks[0].Text(), QStringLiteral("Plain bold red italic"));
    // The space between the two groups falls back to the plain format and is a run of its own:
    // "Plain ", "bold", " " and "red italic". The italic run is therefore at index 3.
    ASSERT_EQ(blocks[0].runs.size(), 4u);
    EXPECT_FALSE(blocks[0].runs[0].bold);
    EXPECT_EQ(blocks[0].runs[0].family, QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(blocks[0].runs[0].points, 12.0);
    EXPECT_TRUE(blocks[0].runs[1].bold);
    EXPECT_EQ(blocks[0].runs[1].text, QStringLiteral("bold"));
    EXPECT_TRUE(blocks[0].runs[3].italic);
    EXPECT_EQ(blocks[0].runs[3].color, QColor(255, 0, 0));

    EXPECT_EQ(blocks[1].alignment, Qt::AlignRight);
    EXPECT_TRUE(blocks[1].runs[0].underline);
    EXPECT_EQ(blocks[1].runs[0].text, QStringLiteral("under"));
    const RunView& big = blocks[1].runs.back();
    EXPECT_EQ(big.text, QStringLiteral("big"));
    EXPECT_EQ(big.family, QStringLiteral("Times New Roman"));
    EXPECT_DOUBLE_EQ(big.points, 20.0);
    EXPECT_EQ(big.color, QColor(0, 0, 255));

    EXPECT_EQ(blocks[2].alignment, Qt::AlignJustify);
    EXPECT_EQ(blocks[2].Text(), QStringLiteral("café 中文 tab\tx") + QChar(QChar::LineSeparator) + QStringLiteral("y"));
}

TEST(RtfReader, WordProcessorFileKeepsRunsParagraphsAndUnicode)
{
    // The macro has to be a string literal, since the compiler joins it to the file name written
    // next to it.
    QFile file(QStringLiteral(QUILLAST_TEST_DATA "/libreoffice_styles.rtf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto document = Read(file.readAll());
    const auto blocks = Blocks(*document);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].alignment, Qt::AlignHCenter);
    EXPECT_EQ(blocks[0].Text(), QStringLiteral("Centred bold and italic"));
    // Both flags stay false when no run has exactly the wanted text, so they check the borders of
    // the run as well as its format. Searching by text leaves open how the rest of the paragraph
    // is divided.
    bool sawBold = false, sawItalic = false;
    for (const auto& run : blocks[0].runs) {
        if (run.text == QStringLiteral("bold"))
            sawBold = run.bold && !run.italic;
        if (run.text == QStringLiteral("italic"))
            sawItalic = run.italic && !run.bold;
    }
    EXPECT_TRUE(sawBold);
    EXPECT_TRUE(sawItalic);
    EXPECT_EQ(blocks[1].alignment, Qt::AlignRight);
    EXPECT_EQ(blocks[1].Text(), QStringLiteral("underlined red 20"));
    bool sawUnderline = false, sawRed = false;
    for (const auto& run : blocks[1].runs) {
        if (run.text == QStringLiteral("underlined"))
            sawUnderline = run.underline;
        if (run.text == QStringLiteral("red 20"))
            sawRed = run.color == QColor(255, 0, 0) && run.points == 20.0 && run.family == QStringLiteral("DejaVu Serif");
    }
    EXPECT_TRUE(sawUnderline);
    EXPECT_TRUE(sawRed);
    EXPECT_EQ(blocks[2].Text(), QStringLiteral("Unicode 中文 Ünïcödé €"));
}

TEST(RtfReader, CodePageBytesByDocumentAndFont)
{
    // GB2312 bytes of 你好 under \ansicpg936, and under a font of charset 134.
    const auto byDocument = Read("{\\rtf1\\ansi\\ansicpg936 \\'c4\\'e3\\'ba\\'c3}");
    // Each character takes two escapes, c4 e3 and then ba c3, so the reader has to gather
    // neighbouring bytes before it decodes them.
    EXPECT_EQ(byDocument->toPlainText(), QStringLiteral("你好"));
    const auto byFont =
        Read("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset134 SimSun;}}\\f1 \\'c4\\'e3\\f0 \\'e9}");
    // The charset of \f1 overrides the document's code page while that font is current. \f0 names
    // no charset, so \'e9 is decoded by 1252 again.
    EXPECT_EQ(byFont->toPlainText(), QStringLiteral("你é"));
    // \uc2 skips two fallback bytes after each \u.
    const auto skipped = Read("{\\rtf1\\uc2 a\\u20320\\'c4\\'e3b}");
    // One \' escape counts as one skipped byte, not as four characters of source: c4 and e3 are
    // dropped and b stays.
    EXPECT_EQ(skipped->toPlainText(), QStringLiteral("a你b"));
    // Control characters are no text, whichever way they come.
    const auto controls = Read(QByteArray("{\\rtf1 a\\'05b\x01" "c\\u7?d}"));
    EXPECT_EQ(controls->toPlainText(), QStringLiteral("abcd"));
}

TEST(RtfCodec, WriteThenReadGivesTheSameDocument)
{
    QTextDocument original;
    QTextCursor cursor(&original);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontPointSize(18);
    bold.setFontFamilies({QStringLiteral("DejaVu Sans")});
    // Braces and backslashes are RTF syntax. Unescaped, they would come back as a group and a
    // control word instead of text.
    cursor.insertText(QStringLiteral("Bold {braces} \\ back"), bold);
    QTextCharFormat red;
    red.setForeground(QColor(200, 10, 20));
    red.setFontItalic(true);
    red.setFontUnderline(true);
    // 9.5 points are 19 half points, so this odd size still fits the whole number that \fs takes.
    red.setFontPointSize(9.5);
    // The emoji is a surrogate pair in the QString, so both halves have to come back, and in
    // order, for the texts to match.
    cursor.insertText(QStringLiteral(" 红色 ünï 😀"), red);
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    cursor.insertBlock(right);
    cursor.insertText(QStringLiteral("second\tline"), QTextCharFormat());
    cursor.insertBlock(QTextBlockFormat());  // an empty last paragraph

    const QByteArray written = rtf::WriteRtf(original);
    // The cast matters where char is signed: a byte of 0x80 or more would be negative there and
    // pass the comparison.
    for (char c : written)
        ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "the writer writes ASCII only";
    const auto copy = Read(written);
    const auto a = Blocks(original);
    const auto b = Blocks(*copy);
    // Equal sizes are needed before b is indexed by a's positions. The original has three blocks,
    // so a lost empty last paragraph shows here.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].alignment, b[i].alignment) << i;
        EXPECT_EQ(a[i].Text(), b[i].Text()) << i;
    }
    ASSERT_EQ(b[0].runs.size(), 2u);
    EXPECT_TRUE(b[0].runs[0].bold);
    EXPECT_DOUBLE_EQ(b[0].runs[0].points, 18.0);
    EXPECT_EQ(b[0].runs[0].family, QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(b[0].runs[1].italic);
    EXPECT_TRUE(b[0].runs[1].underline);
    EXPECT_DOUBLE_EQ(b[0].runs[1].points, 9.5);
    EXPECT_EQ(b[0].runs[1].color, QColor(200, 10, 20));
    // Written again, the copy gives the same bytes.
    EXPECT_EQ(rtf::WriteRtf(*copy), written);
}

TEST(RtfReader, MalformedInputEndsWithAnError)
{
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // Most of these inputs break off early, but the long word and the long parameter sit in
    // properly closed groups, so there it is the length itself that has to be refused. The
    // parameter has 15 digits and does not fit into 32 bits.
    const Case cases[] = {
        {"not rtf", "hello"},
        {"unclosed group", "{\\rtf1 text {\\b more"},
        {"backslash at end", "{\\rtf1 a\\"},
        {"hex cut short", "{\\rtf1 a\\'4"},
        {"deep nesting", "{\\rtf1 " + QByteArray(1000, '{')},
        {"long word", "{\\rtf1 \\" + QByteArray(100, 'a') + "}"},
        {"long parameter", "{\\rtf1 \\fs123456789012345 x}"},
    };
    for (const auto& c : cases) {
        // A fresh document and message for each case, so that a non-empty error can only come from
        // this read.
        QTextDocument document;
        QString error;
        EXPECT_FALSE(rtf::ReadRtf(c.bytes, document, &error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
    }
    // A huge \bin length is bounded by the file.
    QTextDocument document;
    // Two billion raw bytes are announced and three follow. The call leaves out the error
    // argument, which is therefore optional.
    EXPECT_FALSE(rtf::ReadRtf("{\\rtf1 a\\bin2000000000 xyz", document));
    // The five characters {\rtf have to stand at the very start, with the letters in mixed case
    // allowed: four of them are too few, and one leading space is enough to refuse the text.
    EXPECT_TRUE(rtf::LooksLikeRtf("{\\RtF1"));
    EXPECT_TRUE(rtf::LooksLikeRtf("{\\rTf"));
    EXPECT_FALSE(rtf::LooksLikeRtf("{\\rt"));
    EXPECT_FALSE(rtf::LooksLikeRtf(" {\\rtf"));
}

}  // namespace

namespace {

// The one table directly in the document's root frame, or null.
QTextTable* TableOf(const QTextDocument& document)
{
    QTextTable* found = nullptr;
    // childFrames gives direct children only, so a table nested in a cell is not found. Frames
    // that are no tables fail the cast and are passed over.
    for (QTextFrame* frame : document.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
            EXPECT_EQ(found, nullptr) << "one table only";
            found = table;
        }
    return found;
}

// selectedText marks the end of a paragraph inside the selection with U+2029. Turning that into a
// bar lets a cell of two paragraphs be compared as one line, such as "B2|B2 second line".
QString CellText(QTextTable& table, int row, int column)
{
    const QTextTableCell cell = table.cellAt(row, column);
    QTextCursor cursor = cell.firstCursorPosition();
    // KeepAnchor leaves the anchor at the start of the cell; a plain move would select nothing.
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('|'));
}

// The 3x3 table LibreOffice writes for a .docx table of columns 4, 8 and 4 cm with
// borders, a text paragraph before and after it, and a cell of two paragraphs.
void ExpectLibreOfficeTable(const QTextDocument& document)
{
    // A fatal assertion leaves only this function, and the calling test goes on with its next
    // step.
    QTextTable* table = TableOf(document);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rows(), 3);
    ASSERT_EQ(table->columns(), 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // Column letter and row number as in a spreadsheet: r = 1 and c = 1 give B2, the one
            // cell with a second paragraph.
            const QString name = QString(QChar(u'A' + c)) + QString::number(r + 1);
            EXPECT_EQ(CellText(*table, r, c), r == 1 && c == 1 ? name + "|B2 second line" : name)
                << r << "," << c;
        }
    // The columns of 4, 8 and 4 cm are 25, 50 and 25 percent of 16 cm. The tolerance of 1 leaves
    // room for rounding.
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 3);
    EXPECT_NEAR(widths[0].rawValue(), 25, 1);
    EXPECT_NEAR(widths[1].rawValue(), 50, 1);
    EXPECT_NEAR(widths[2].rawValue(), 25, 1);
    EXPECT_GT(table->format().border(), 0) << "the cells have borders";
    // The paragraphs around the table stay outside it.
    EXPECT_EQ(document.begin().text(), QStringLiteral("Before the table"));
    // The last cursor position lies in the last cell, so the next block is the first one behind
    // the table. A stray empty paragraph there would fail the check.
    const QTextBlock after = table->lastCursorPosition().block().next();
    EXPECT_EQ(after.text(), QStringLiteral("After the table"));
    EXPECT_EQ(document.findBlock(table->firstPosition()).previous().text(), QStringLiteral("Before the table"));
}

QByteArray LibreOfficeTable()
{
    QFile file(QStringLiteral(QUILLAST_TEST_DATA "/libreoffice_table.rtf"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

}  // namespace

TEST(RtfReader, LibreOfficeTableIsReadAsATableAndWrittenBackAsOne)
{
    const auto document = Read(LibreOfficeTable());
    {
        // The trace lives in a block of its own, so its label ends before the second pass and a
        // failure in the shared helper tells which pass it came from.
        SCOPED_TRACE("read");
        ExpectLibreOfficeTable(*document);
    }
    const auto copy = Read(rtf::WriteRtf(*document));
    {
        SCOPED_TRACE("written and read again");
        ExpectLibreOfficeTable(*copy);
    }
    EXPECT_EQ(copy->toPlainText(), document->toPlainText());
}

TEST(RtfReader, TableRowsWithoutBoundsOrEndsStillSeparateTheirCells)
{
    struct Case {
        const char* name;
        QByteArray rtf;
        int rows, columns;
        QString lastCell;
    };
    // Without \cellx the columns follow from the \cell marks. With rows of one and two cells the
    // longer row sets the width, and the last cell is still c. In the third case b has neither
    // \cell nor \row behind it and must still land in the second cell.
    const Case cases[] = {
        {"no \\cellx", "{\\rtf1 \\trowd\\intbl a\\cell b\\cell\\row\\trowd\\intbl c\\cell d\\cell\\row\\pard e\\par}", 2, 2,
         "d"},
        {"rows of different lengths", "{\\rtf1 \\trowd\\cellx100\\intbl a\\cell\\row\\trowd\\cellx100\\cellx200\\intbl b\\cell c\\cell\\row}",
         2, 2, "c"},
        {"file ends inside a row", "{\\rtf1 \\trowd\\cellx100\\cellx200\\intbl a\\cell b}", 1, 2, "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto document = Read(c.rtf);
        QTextTable* table = TableOf(*document);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->rows(), c.rows);
        EXPECT_EQ(table->columns(), c.columns);
        EXPECT_EQ(CellText(*table, c.rows - 1, c.columns - 1), c.lastCell);
    }
    // A huge table is read as rows of tab-separated cells instead.
    QByteArray huge = "{\\rtf1 ";
    // 1500 rows of three cells are 4500 cells, more than the 4096 checked below; at three columns,
    // 1365 rows are the most that fit.
    for (int r = 0; r < 1500; ++r)
        huge += "\\trowd\\intbl a\\cell b\\cell c\\cell\\row";
    huge += "}";
    const auto document = Read(huge);
    QTextTable* table = TableOf(*document);
    // A table must still be there while the last row is plain text, so the rows are divided
    // between the two forms.
    ASSERT_NE(table, nullptr);
    EXPECT_LE(table->rows() * table->columns(), 4096);
    EXPECT_EQ(document->lastBlock().text(), QStringLiteral("a\tb\tc"));
}

TEST(RtfWriter, ParagraphsOfAFrameStayApartFromTheNextOne)
{
    QTextDocument original;
    QTextCursor cursor(&original);
    cursor.insertText(QStringLiteral("before"));
    // insertFrame moves the cursor into the new frame, so "framed" is written inside it. Moving to
    // the end leaves the frame again before "after" is written.
    cursor.insertFrame(QTextFrameFormat());
    cursor.insertText(QStringLiteral("framed"));
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("after"));
    const auto copy = Read(rtf::WriteRtf(original));
    std::vector<QString> texts;
    for (const BlockView& block : Blocks(*copy))
        texts.push_back(block.Text());
    // Comparing the whole list catches joined paragraphs as well as an extra empty one between
    // them.
    EXPECT_EQ(texts, (std::vector<QString>{"before", "framed", "after"}));
}

TEST(RtfCodec, BulletParagraphsStayOneListAndTheDrawnBulletIsNotText)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("Before"));
    cursor.insertBlock();
    // The list takes in the current block, and the next insertBlock inherits the block format and
    // with it the list. Setting an empty block format further down takes "after" out again.
    cursor.createList(QTextListFormat::ListDisc);
    cursor.insertText(QStringLiteral("one"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("two"));
    cursor.insertBlock();
    cursor.setBlockFormat(QTextBlockFormat());
    cursor.insertText(QStringLiteral("after"));

    QTextDocument back;
    ASSERT_TRUE(rtf::ReadRtf(rtf::WriteRtf(document), back));
    // The bullet is drawn by the list and is not part of the text, so one that came through as
    // characters would show here.
    EXPECT_EQ(back.toPlainText(), QStringLiteral("Before\none\ntwo\nafter"));
    std::vector<QTextList*> lists;
    for (QTextBlock block = back.begin(); block.isValid(); block = block.next())
        lists.push_back(block.textList());
    ASSERT_EQ(lists.size(), 4U);
    EXPECT_EQ(lists[0], nullptr);
    ASSERT_NE(lists[1], nullptr);
    EXPECT_EQ(lists[2], lists[1]) << "consecutive bullets are one list";
    EXPECT_EQ(lists[3], nullptr);

    // A word processor's older bullets (\pntext) and newer ones (\listtext, \ls).
    const QByteArray older = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard{\\pntext\\f0 \\'b7\\tab}"
                             "{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}\\fi-360\\li360 dot\\par\\pard plain\\par}";
    // \pntext and \listtext hold the bullet and tab for programs that do not number lists
    // themselves. Both have to be dropped from the text, while the paragraph still becomes a list
    // item. \pard ends the list before "plain".
    const QByteArray newer = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\plain{\\listtext\\pard\\plain \\'95\\tab}"
                             "\\ls1\\ilvl0 dot\\par\\pard plain\\par}";
    for (const QByteArray& bytes : {older, newer}) {
        QTextDocument read;
        ASSERT_TRUE(rtf::ReadRtf(bytes, read));
        EXPECT_EQ(read.toPlainText(), QStringLiteral("dot\nplain"));
        EXPECT_NE(read.begin().textList(), nullptr);
        EXPECT_EQ(read.begin().next().textList(), nullptr);
    }
}
