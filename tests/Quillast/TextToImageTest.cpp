// The text-to-image service: packages laid out as the player reads them.
#include "Quillast/QuillastImpl.h"
#include "Quillast/TextChangeToImageService.h"
#include "Quillast/TextPages.h"
#include "common/QuillastIds.h"
#include "common/content/ImagePackage.h"
#include "support/ServiceContract.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextBlockFormat>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using namespace quillast;

namespace {

// Gives each test a temporary directory and a service of its own, as GoogleTest builds a new
// fixture for every test. A typical test writes a text file, renders it into a package and decodes
// the package again with Images. The directory goes with the fixture, and since it is declared
// before the service it is destroyed after it.
class TextToImageTest : public ::testing::Test {
protected:
    // Opening for writing truncates, so using a name again replaces the old content. The file is
    // closed when the function returns, and the service therefore finds all the bytes on disk.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QByteArray ReadAll(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    // The wide strings are temporaries that live until the end of this statement, so the pointers
    // are valid only during the call.
    bool Render(const QString& package, const QString& text, int w, int h, int background)
    {
        return m_service.RenderPages(package.toStdWString().c_str(), text.toStdWString().c_str(), w, h, background);
    }
    // Decodes a package record by record through CParseFile. A package that does not open gives an
    // empty list, while a record without data gives a null image, so that count and indices still
    // match the records.
    std::vector<QImage> Images(const QString& package)
    {
        CParseFile reader;
        std::vector<QImage> out;
        if (!reader.Open(package.toStdWString()))
            return out;
        // A stream is asked for only after MoveFirst or MoveNext has succeeded; the first failure
        // ends the loop.
        for (bool ok = reader.MoveFirst(); ok; ok = reader.MoveNext()) {
            auto bytes = reader.GetImageStream();
            out.push_back(bytes ? QImage::fromData(bytes->data(), int(bytes->size())) : QImage());
        }
        return out;
    }

    QTemporaryDir m_dir;
    CTextChangeToImageService m_service;
};

// Reads four bytes, lowest first: 10 27 00 00 gives 0x2710, which is 10000. Each byte passes
// through uint8_t because a signed char of 0x80 or more would spread its sign over the higher
// bytes. at + 3 has to lie inside the array.
uint32_t U32At(const QByteArray& bytes, int at)
{
    return uint8_t(bytes[at]) | uint32_t(uint8_t(bytes[at + 1])) << 8 | uint32_t(uint8_t(bytes[at + 2])) << 16 |
           uint32_t(uint8_t(bytes[at + 3])) << 24;
}

TEST_F(TextToImageTest, OnePagePackageHasTheHandLaidLayout)
{
    const QString text = Write("one.txt", "Hello");
    const QString package = m_dir.filePath("one.pkg");
    ASSERT_TRUE(Render(package, text, 120, 40, 0x00000000));
    const QByteArray bytes = ReadAll(package);
    ASSERT_GT(bytes.size(), 20);
    EXPECT_EQ(bytes.left(12), QByteArray::fromHex("474D4900" "01000100" "01000000"));
    // The number at offset 12 is the length of the image data, which starts at offset 16. With a
    // single page nothing follows it, so the file is exactly 16 bytes longer than the image.
    const uint32_t size = U32At(bytes, 12);
    EXPECT_EQ(uint32_t(bytes.size()), 16 + size);
    EXPECT_EQ(bytes.mid(16, 8), QByteArray::fromHex("89504E470D0A1A0A"));
    const auto images = Images(package);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].size(), QSize(120, 40));
}

TEST_F(TextToImageTest, BackgroundExactlyTransparentNeighbourColourOpaque)
{
    // Text in the background colour with one component off by one, on pages whose
    // rows end on a whole group of four pixels and beside one.
    QTextDocument document;
    QTextCharFormat near;
    // The background number holds red in its lowest byte, so 0x00336699 is red 0x99, green 0x66
    // and blue 0x33. The text's red is 0x9A, and a comparison with any tolerance would clear the
    // letters too.
    near.setForeground(QColor(0x99 + 1, 0x66, 0x33));
    near.setFontPointSize(30);
    QTextCursor(&document).insertText(QStringLiteral("MMMM"), near);
    // 200 pixels are 50 groups of four, while 203 leave three pixels over at the end of each row.
    for (const int width : {200, 203}) {
        const std::vector<QImage> pages = RenderPageImages(document, width, 60, 0x00336699);
        ASSERT_EQ(pages.size(), 1u) << width;
        const QImage& page = pages[0];
        // The whole value is compared, so a pixel that is transparent but not white fails as well.
        EXPECT_EQ(page.pixel(width - 1, 59), 0x00FFFFFFu) << "the background is transparent white, width " << width;
        EXPECT_EQ(page.pixel(0, 59), 0x00FFFFFFu) << width;
        // Each comparison adds 0 or 1. Only pixels fully covered by a letter have the exact text
        // colour, as the blended ones at its edges differ from it.
        int nearOpaque = 0, background = 0;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                nearOpaque += page.pixel(x, y) == qRgba(0x9A, 0x66, 0x33, 255);
                background += page.pixel(x, y) == qRgba(0x99, 0x66, 0x33, 255);
            }
        }
        EXPECT_GT(nearOpaque, 0) << width;
        EXPECT_EQ(background, 0) << "a pixel of the background colour left opaque, width " << width;
    }
}

// Every pixel of a page is what drawing the text on an image with an alpha channel in
// the background colour gives, the background then made transparent white: Latin and
// Chinese text, small and large, in black and in a colour, on dark, light and
// coloured backgrounds, on pages whose rows end on a group of eight pixels and beside.
// Page `page` of the document drawn whole on an opaque image of the background.
QImage WholePageDrawing(QTextDocument& document, int page, int width, int height, QRgb opaque)
{
    // The image has an alpha channel although it is filled with an opaque colour, so the text is
    // drawn as it would be on any image with alpha.
    QImage want(width, height, QImage::Format_ARGB32);
    want.fill(opaque);
    {
        QPainter painter(&want);
        // The layout puts the pages below one another: at a height of 150, page 2 begins at y =
        // 300 and is moved up by that much. The clip is set after the move and is therefore in
        // document coordinates, which lets one rectangle serve both the painter and the layout.
        painter.translate(0, -qreal(page) * height);
        const QRectF clip(0, qreal(page) * height, width, height);
        painter.setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext context;
        // With this clip the layout can leave out blocks beyond the page, while the painter's clip
        // cuts lines that cross its edge.
        context.clip = clip;
        // Text without a foreground of its own takes its colour from the palette, so the colour is
        // fixed here instead of coming from the application.
        context.palette.setColor(QPalette::Text, Qt::black);
        document.documentLayout()->draw(&painter, context);
    }
    return want;
}

TEST_F(TextToImageTest, PagesShowTheTextAsDrawnOnAPageWithAlpha)
{
    const QString texts[] = {QStringLiteral("Every window plays its items in turn, 0123456789."),
                             QString::fromUtf8("屏幕显示节目，窗口依次播放图片、文字和时钟。")};
    int compared = 0;
    for (const QString& text : texts) {
        for (const int pixels : {11, 40}) {
            for (const QColor colour : {QColor(Qt::black), QColor(200, 30, 90)}) {
                for (const int background : {0x00302010, 0x00FFFFFF, 0x0010FF80}) {
                    // 203 pixels are 25 groups of eight and three beside, 320 are exactly 40
                    // groups. The heights become 29 and 87.
                    const int width = pixels == 11 ? 203 : 320;
                    const int height = 2 * pixels + 7;
                    QTextDocument document;
                    QTextCharFormat format;
                    format.setForeground(colour);
                    QFont font = document.defaultFont();
                    font.setPixelSize(pixels);
                    format.setFont(font);
                    QTextCursor(&document).insertText(text + QLatin1Char(' ') + text, format);
                    // The pages have to be rendered first: WholePageDrawing sets neither page size
                    // nor margin and draws the document with the layout it has after this call.
                    const std::vector<QImage> pages = RenderPageImages(document, width, height, background);
                    ASSERT_FALSE(pages.empty());
                    // qRgb takes red first, but the number holds it in the lowest byte: 0x00302010
                    // becomes red 0x10, green 0x20 and blue 0x30.
                    const QRgb opaque = qRgb(background & 0xFF, (background >> 8) & 0xFF, (background >> 16) & 0xFF);
                    for (size_t p = 0; p < pages.size(); ++p, ++compared) {
                        const QImage want = WholePageDrawing(document, int(p), width, height, opaque);
                        int textPixels = 0, differing = 0;
                        for (int y = 0; y < height; ++y) {
                            for (int x = 0; x < width; ++x) {
                                const QRgb drawn = want.pixel(x, y);
                                // Counted so that two blank pages cannot pass as equal.
                                textPixels += drawn != opaque;
                                // A pixel that kept the background colour has to be transparent
                                // white. Any other pixel, including the blended edge of a letter,
                                // has to match the drawing exactly and stay opaque.
                                differing += pages[p].pixel(x, y) != (drawn == opaque ? 0x00FFFFFFu : drawn);
                            }
                        }
                        EXPECT_GT(textPixels, 0) << "page " << p << " shows text";
                        EXPECT_EQ(differing, 0) << pixels << " px, colour " << colour.name().toStdString()
                                                << ", background " << std::hex << background << ", page " << p;
                    }
                }
            }
        }
    }
    // Two texts, two sizes, two colours and three backgrounds make 24 combinations, each with at
    // least one page.
    EXPECT_GE(compared, 24);
}

// Documents of several pages, with gaps between their paragraphs, a paragraph of
// lines far apart on a background of its own, a larger and an italic font and a last page mostly empty:
// every page is pixel for pixel the page drawn whole on a copy of the document (the
// background filled everywhere, the text drawn as laid out afresh, every background
// pixel made transparent), drawn again after the first drawing too.
TEST_F(TextToImageTest, PagesOfLongDocumentsAreTheWholePageDrawing)
{
    const QString paragraphs[] = {
        QStringLiteral("The screen shows the programme in its windows one after another; every window plays its "
                       "items in turn, pictures, texts and clocks. Ågé ÿ gjpq"),
        QString::fromUtf8("屏幕显示节目，窗口依次播放图片、文字和时钟，直到节目的时间结束，下一个节目开始。LED 显示屏。")};
    constexpr int width = 400, height = 150, background = 0x00203040;
    // The same colour as background in the order of qRgb; the two have to be changed together.
    const QRgb opaque = qRgb(0x40, 0x30, 0x20);
    int pagesCompared = 0, clearRows = 0;
    for (const QString& paragraph : paragraphs) {
        QTextDocument document;
        QFont font = document.defaultFont();
        font.setPixelSize(17);
        document.setDefaultFont(font);
        QTextCursor cursor(&document);
        // The remainders let the variations meet in different ways. Paragraphs 1, 5, 9 and 13 have
        // a gap above them, 2, 7 and 12 the larger font, and every third from 0 on is italic.
        // Number 12 is thus large and italic, and number 9 has the gap, the italic font, the
        // background and the wide lines at once.
        for (int n = 0; n < 14; ++n) {
            QTextBlockFormat block;
            if (n == 9) {  // lines far apart on a background between them too
                // The colour is half transparent, so it blends with the page behind it and the
                // result depends on the page's background.
                block.setBackground(QColor(250, 240, 10, 128));
                block.setLineHeight(300, QTextBlockFormat::ProportionalHeight);
            }
            block.setTopMargin(n % 4 == 1 ? 40 : 0);
            QTextCharFormat format;
            QFont own = font;
            own.setPixelSize(n % 5 == 2 ? 30 : 17);
            own.setItalic(n % 3 == 0);
            format.setFont(own);
            // The first insertBlock leaves the document's initial paragraph empty, so the first
            // page starts with a blank line. The character format given here is the one that
            // insertText then uses.
            cursor.insertBlock(block, format);
            // The lengths grow from 20 to 137 characters, so the paragraphs wrap into different
            // numbers of lines. left() gives the whole text once the count exceeds its length.
            cursor.insertText(paragraph.left(20 + 9 * n));
        }
        // The second round renders the document in the state the first one left it in, so anything
        // kept from the first drawing has to be still right.
        for (int round = 0; round < 2; ++round) {
            const std::vector<QImage> pages = RenderPageImages(document, width, height, background);
            // The expected pages come from a clone with a layout of its own. Its margin and page
            // size are set here because they decide where the pages break.
            std::unique_ptr<QTextDocument> copy(document.clone());
            copy->setDocumentMargin(0);
            copy->setPageSize(QSizeF(width, height));
            ASSERT_GE(pages.size(), 3u);
            ASSERT_EQ(int(pages.size()), copy->pageCount());
            for (size_t p = 0; p < pages.size(); ++p, ++pagesCompared) {
                const QImage want = WholePageDrawing(*copy, int(p), width, height, opaque);
                int differing = 0, textPixels = 0;
                for (int y = 0; y < height; ++y) {
                    bool clear = true;
                    for (int x = 0; x < width; ++x) {
                        const QRgb drawn = want.pixel(x, y);
                        // One pixel of another colour is enough to make the row count as not
                        // clear.
                        clear &= drawn == opaque;
                        textPixels += drawn != opaque;
                        differing += pages[p].pixel(x, y) != (drawn == opaque ? 0x00FFFFFFu : drawn);
                    }
                    clearRows += clear;
                }
                EXPECT_GT(textPixels, 0) << "page " << p;
                EXPECT_EQ(differing, 0) << "round " << round << ", page " << p << " of "
                                        << paragraph.left(8).toStdString();
            }
        }
    }
    // Two paragraphs, two rounds and at least three pages each make 12.
    EXPECT_GE(pagesCompared, 12);
    // Rows without text have to occur, more than one page height of them in all, or the comparison
    // would say nothing about blank stretches.
    EXPECT_GT(clearRows, height) << "the pages have rows without text";
}

// A table LibreOffice wrote (3x3, columns of 4, 8 and 4 cm, bordered) shows as a grid:
// four ruled lines across and four down at a quarter and three quarters of the page,
// each cell's text between its rules, the second row taller for its two lines.
TEST_F(TextToImageTest, RtfTablePageShowsTheGridAndItsCells)
{
    const QString package = m_dir.filePath("table.pkg");
    ASSERT_TRUE(Render(package, QStringLiteral(QUILLAST_TEST_DATA "/libreoffice_table.rtf"), 400, 300, 0x00FFFFFF));
    const auto images = Images(package);
    ASSERT_EQ(images.size(), 1u);
    const QImage& page = images[0];
    // Ink is a pixel that is more than half opaque and dark. The transparent background and the
    // pale edges of letters do not count.
    const auto ink = [&page](int x, int y) {
        const QRgb p = page.pixel(x, y);
        return qAlpha(p) > 128 && qGray(p) < 100;
    };
    std::vector<int> across, down;
    for (int y = 0; y < page.height(); ++y) {
        int count = 0;
        for (int x = 0; x < page.width(); ++x)
            count += ink(x, y);
        // More than 300 of the 400 pixels must be ink, which sets a ruled line apart from a line
        // of text. The distance to the last hit makes one rule of a thick line: after a hit at 50,
        // the rows 51 and 52 are passed over.
        if (count > page.width() * 3 / 4 && (across.empty() || y > across.back() + 2))
            across.push_back(y);
    }
    ASSERT_EQ(across.size(), 4u) << "the table's top, bottom and two row rules";
    for (int x = 0; x < page.width(); ++x) {
        int count = 0;
        // Only the rows between the top and bottom rules are counted, so the paragraphs around the
        // table have no part in finding the columns.
        for (int y = across.front(); y <= across.back(); ++y)
            count += ink(x, y);
        if (count > (across.back() - across.front()) * 3 / 4 && (down.empty() || x > down.back() + 2))
            down.push_back(x);
    }
    ASSERT_EQ(down.size(), 4u) << "the table's sides and two column rules";
    // The first column is 4 of 16 cm, a quarter of 400 pixels; the second ends at 12 of 16 cm,
    // which is 300.
    EXPECT_NEAR(down[1], 100, 4);
    EXPECT_NEAR(down[2], 300, 4);
    EXPECT_GT(across[2] - across[1], across[1] - across[0] + 5) << "B2 holds two lines";
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            int cellInk = 0;
            // Starting two pixels past one rule and stopping short of the next keeps thin rules
            // out of the count, so that it measures the text of the cell.
            for (int y = across[size_t(row)] + 2; y < across[size_t(row) + 1] - 1; ++y)
                for (int x = down[size_t(column)] + 2; x < down[size_t(column) + 1] - 1; ++x)
                    cellInk += ink(x, y);
            EXPECT_GT(cellInk, 10) << "text of cell " << row << "," << column;
        }
    // The paragraphs before and after the table.
    for (const auto& [from, to] : {std::pair{0, across.front()}, std::pair{across.back() + 1, page.height()}}) {
        // Both ranges leave out their end: the first stops before the top rule and the second
        // starts one row below the bottom rule.
        int lineInk = 0;
        for (int y = from; y < to; ++y)
            for (int x = 0; x < page.width(); ++x)
                lineInk += ink(x, y);
        EXPECT_GT(lineInk, 30) << "rows " << from << "-" << to;
    }
}

TEST_F(TextToImageTest, ThreePagesGiveThreeRecordsTheLastWithTheRest)
{
    QByteArray lines;
    for (int i = 0; i < 25; ++i)
        lines += "line " + QByteArray::number(i) + "\n";
    const QString text = Write("long.txt", lines);
    QTextDocument probe;
    probe.setPlainText(QString::fromLatin1(lines));
    const int lineHeight = QFontMetrics(probe.defaultFont()).lineSpacing();
    // Ten and a half lines: ten fit whole and the eleventh moves to the next page, so 25 lines
    // fall into 10, 10 and 5.
    const int height = lineHeight * 10 + lineHeight / 2;
    // The probe checks the arithmetic with a layout of its own before the service is asked, so a
    // font with unexpected metrics fails as test set-up and not as a fault of the rendering.
    probe.setDocumentMargin(0);
    probe.setPageSize(QSizeF(200, height));
    ASSERT_EQ(probe.pageCount(), 3) << "test set-up: 25 lines at 10 a page";
    const QString package = m_dir.filePath("long.pkg");
    ASSERT_TRUE(Render(package, text, 200, height, 0x00FFFFFF));
    const auto images = Images(package);
    ASSERT_EQ(images.size(), 3u);
    for (const QImage& image : images) {
        EXPECT_EQ(image.size(), QSize(200, height));
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                opaque += qAlpha(image.pixel(x, y)) > 0;
        EXPECT_GT(opaque, 0) << "every page holds text";
    }
    // The last page holds the five lines left, so its lower half is empty: nothing of
    // an earlier page is left in the image the pages are drawn into one after another.
    const QImage& last = images.back();
    int opaqueBelow = 0;
    // Five lines of text remain for this page. Counting starts at six line heights, which leaves
    // one line of slack for parts of letters that hang below.
    for (int y = lineHeight * 6; y < last.height(); ++y)
        for (int x = 0; x < last.width(); ++x)
            opaqueBelow += qAlpha(last.pixel(x, y)) > 0;
    EXPECT_EQ(opaqueBelow, 0) << "the last page shows only its own lines";
    EXPECT_NE(images[0], images[1]) << "each page shows its own lines";
}

TEST_F(TextToImageTest, EmptyTextFailsAndWritesNoPackage)
{
    const QString text = Write("empty.txt", "");
    // The package exists beforehand with other content, so the test can tell a removed file from
    // one that was simply not written.
    const QString package = Write("empty.pkg", "stale bytes");
    EXPECT_FALSE(Render(package, text, 100, 100, 0));
    EXPECT_FALSE(QFileInfo::exists(package)) << "a stale package is not left for the player";
    // The package is already gone here, so a missing text file and a width of zero must not only
    // fail but also leave no new file behind.
    EXPECT_FALSE(Render(package, m_dir.filePath("missing.txt"), 100, 100, 0));
    EXPECT_FALSE(Render(package, Write("ok.txt", "x"), 0, 100, 0));
    EXPECT_FALSE(QFileInfo::exists(package));
}

TEST_F(TextToImageTest, CurrentPackageIsKeptAChangedTextIsRenderedAgain)
{
    const QString text = Write("cache.txt", "first");
    const QString package = m_dir.filePath("cache.pkg");
    ASSERT_TRUE(Render(package, text, 80, 30, 0x00FFFFFF));
    const QByteArray first = ReadAll(package);
    // Not changed: kept byte for byte, even when asked for another colour.
    ASSERT_TRUE(Render(package, text, 80, 30, 0x00000000));
    // While the package is current, the colour asked for plays no part, so a caller does not get a
    // new colour from this call alone.
    EXPECT_EQ(ReadAll(package), first);
    // The text changes after the package was made: rendered again.
    Write("cache.txt", "second, longer text");
    QFile touched(text);
    // The file has to be open for its time to be set. ReadWrite keeps the content, whereas
    // WriteOnly alone would empty the text.
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    // Text and package are written so soon after one another that their times could be equal. A
    // minute ahead makes the text clearly the newer one.
    ASSERT_TRUE(touched.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    touched.close();
    ASSERT_GT(QFileInfo(text).lastModified(), QFileInfo(package).lastModified());
    ASSERT_TRUE(Render(package, text, 80, 30, 0x00FFFFFF));
    EXPECT_NE(ReadAll(package), first);
    // A damaged package is not taken for a finished one.
    Write("cache.pkg", QByteArray::fromHex("474D490001000100" "00000000"));
    ASSERT_TRUE(Render(package, text, 80, 30, 0));
    EXPECT_EQ(Images(package).size(), 1u);
}

TEST_F(TextToImageTest, RichTextIsRecognisedInAnyLetterCase)
{
    struct Case {
        const char* bytes;
        const char* plain;
    };
    // In the fourth case one letter differs from the signature, and in the last the signature does
    // not stand at the start. Both are plain text, so their braces and backslashes have to stay.
    const Case cases[] = {
        {"{\\rtf1 Hello}", "Hello"},
        {"{\\RTF1 Hello}", "Hello"},
        {"{\\RtF1 Hello}", "Hello"},
        {"{\\rtx1 Hello}", "{\\rtx1 Hello}"},
        {"plain {\\rtf1}", "plain {\\rtf1}"},
    };
    for (const auto& c : cases) {
        QString error;
        // Each case overwrites the same file, so nothing but the bytes can decide how it is read.
        const auto document = LoadTextFile(Write("case.txt", c.bytes), &error);
        ASSERT_TRUE(document) << c.bytes;
        EXPECT_EQ(document->toPlainText(), QString::fromLatin1(c.plain)) << c.bytes;
    }
}

TEST_F(TextToImageTest, TextLinesInChunksAndByWidth)
{
    // A chunk holds up to 150 characters: 296 split into 150 and 146, 300 into two full chunks
    // without an empty third, and 149 stay in one.
    EXPECT_EQ(SplitIntoChunks(QString(296, 'a')).size(), 2u);
    EXPECT_EQ(SplitIntoChunks(QString(296, 'a'))[1].size(), 146);
    EXPECT_EQ(SplitIntoChunks(QString(300, 'a')).size(), 2u);
    EXPECT_EQ(SplitIntoChunks(QString(300, 'a'))[1].size(), 150);
    EXPECT_EQ(SplitIntoChunks(QString(149, 'a')).size(), 1u);
    // Ten units for each character, so the split does not depend on the fonts installed.
    const auto fixed = [](const QString& s) { return int(s.size()) * 10; };
    // Nothing fits into a width of 0, yet each piece still takes one character; otherwise the
    // split would make no progress.
    EXPECT_EQ(SplitByWidth(QStringLiteral("abcd"), 0, fixed).size(), 4u) << "one strip per character";
    // Thirty units hold three characters, which gives abc, def and a last piece with the g alone.
    const auto pieces = SplitByWidth(QStringLiteral("abcdefg"), 30, fixed);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0], QStringLiteral("abc"));
    EXPECT_EQ(pieces[2], QStringLiteral("g"));

    // 292 characters read plus four spaces: 150 + 146.
    const QString text = Write("lines.txt", QByteArray(146, 'x') + "\r\n" + QByteArray(146, 'y'));
    const QString package = m_dir.filePath("lines.pkg");
    LOGFONTW font{};
    // A negative lfHeight asks for a character height of 16 instead of a cell height. The braces
    // above set all other fields to zero.
    font.lfHeight = -16;
    ASSERT_TRUE(m_service.RenderTextLines(package.toStdWString().c_str(), text.toStdWString().c_str(), &font,
                                          0x000000FF, 100, false));
    const auto strips = Images(package);
    ASSERT_EQ(strips.size(), 2u);
    // The strips share one height, but each is only as wide as its own characters, so the shorter
    // second chunk gives the narrower image.
    EXPECT_EQ(strips[0].height(), strips[1].height());
    EXPECT_GT(strips[0].width(), strips[1].width());
    EXPECT_FALSE(m_service.RenderTextLines(package.toStdWString().c_str(), L"", &font, 0, 100, false));
}

TEST(QuillastPlugin, AllQueriesShareOneServiceOtherIdsGetNothing)
{
    // The plugin is given up through Release and not deleted. The check below is an EXPECT, so the
    // test reaches that call even after a failure.
    auto* plugin = new CQuillastImpl();
    EXPECT_NE(ExpectServiceContract(*plugin, {"0FEB52E5-25E5-4565-A859-4EB3CD1AD50F", IID_TEXT_TO_IMAGE, {0x1fff}}),
              nullptr);
    plugin->Release();
}

}  // namespace
