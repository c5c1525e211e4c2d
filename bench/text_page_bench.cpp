// The text-to-image service's pages: a text file's document laid out as pages of
// 1920 x 1080 and drawn into the page image one after another (background filled,
// text drawn, the background made transparent), as the service does before it encodes
// each page; the time per page beside one plain copy of a frame of that size, timed in
// pairs, with the median of the per-pair ratios and their spread. Two documents: plain
// text in Latin letters, and one with Chinese in every paragraph. The layout of the
// pages alone (which the drawing includes: the document is laid out again before each
// drawing, as a document just read is) is printed beside. A page that takes more than
// ten frame copies is marked.

#include "BenchSupport.h"

#include "Quillast/TextPages.h"

#include <QFont>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kLimit = 10.0;

// Paragraphs of `paragraph` repeated until the document has about `pages` pages.
void Fill(QTextDocument& document, const QString& paragraph, int pages)
{
    QFont font = document.defaultFont();
    font.setPixelSize(32);
    document.setDefaultFont(font);
    document.setPageSize(QSizeF(kWidth, kHeight));
    QTextCursor cursor(&document);
    for (int n = 0; document.pageCount() < pages + 1; ++n)
        cursor.insertText(QString::number(n) + QStringLiteral(". ") + paragraph + QLatin1Char('\n'));
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const struct {
        const char* name;
        QString paragraph;
    } documents[] = {
        {"Latin text", QStringLiteral("The screen shows the programme in its windows one after another; every window "
                                      "plays its items in turn, pictures, texts and clocks, until the programme's time "
                                      "is over and the next one begins.")},
        {"Chinese text", QString::fromUtf8("屏幕显示节目，窗口依次播放图片、文字和时钟，直到节目的时间结束，"
                                           "下一个节目开始。LED 显示屏 1920 x 1080。")},
    };
    benchsupport::FrameCopy copy(kWidth, kHeight);
    constexpr int kPairs = 7;
    constexpr int kPages = 4;
    int over = 0;
    std::printf("one page of %dx%d drawn beside one plain frame copy, timed in pairs (the order alternating)\n\n",
                kWidth, kHeight);
    for (const auto& d : documents) {
        QTextDocument document;
        Fill(document, d.paragraph, kPages);
        bool drawn = true;
        unsigned sum = 0;  // a pixel of every page, so no drawing is left out
        const auto draw = [&] {
            return quillast::DrawPageImages(document, kWidth, kHeight, 0x00102030, [&](const QImage& page) {
                sum += page.pixel(kWidth / 2, kHeight / 2);
                return true;
            });
        };
        draw();  // warm-up: glyph caches
        const benchsupport::Paired paired = benchsupport::TimePairs(
            kPairs,
            [&] {
                int count = 0;
                const double ms = benchsupport::TimeMs([&] {
                    // Laid out again as a document the service has just read, whose
                    // layout the drawing includes.
                    document.markContentsDirty(0, document.characterCount());
                    count = draw();
                });
                drawn &= count > 0;
                return count > 0 ? ms / count : 0.0;
            },
            [&] { return copy.Ms(); });
        const int pages = document.pageCount();
        const double layout = benchsupport::BestMs(3, [&] {
                                  document.setPageSize(QSizeF(kWidth, kHeight));
                                  (void)document.pageCount();
                              }) / pages;
        if (!drawn) {
            std::printf("%s: no pages drawn\n", d.name);
            return 1;
        }
        const bool late = paired.ratio > kLimit;
        over += late;
        char figure[96];
        std::snprintf(figure, sizeof figure, "page of %s (%d pages)", d.name, document.pageCount());
        benchsupport::PrintPaired(figure, paired, "frame copy", "ms", double(kWidth) * kHeight * 4);
        std::printf("%-44s %10.3f ms   (%.2f frame copies; checksum %u)\n", "  of it the layout of a page", layout,
                    layout / paired.baseline, sum & 0xFF);
        if (late)
            std::printf("  over %.0fx the frame copy\n", kLimit);
    }
    return over == 0 ? 0 : 1;
}
