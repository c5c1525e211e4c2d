/*
 * Turns a presentation file into slide pictures with their advance times. The returned function
 * first converts the file to PDF and draws its pages, then looks for the times in a .pptx, so a
 * deck can come back with pictures but no times, though not the other way round.
 */
#include "Elsmoor/SlideSource.h"

#include "Elsmoor/SlideTimings.h"
#include "common/SupportHelpers.h"
#include "common/office/OfficeConverter.h"
#include "common/office/PdfPages.h"

#include <QFileInfo>

namespace elsmoor {

namespace {

// The advance times of the presentation: read from it when it is a .pptx, else
// from LibreOffice's .pptx of it. None when neither can be had.
std::vector<std::optional<int>> TimingsOf(const QString& path, const office::ScratchFolder& out)
{
    if (QFileInfo(path).suffix().compare(QLatin1String("pptx"), Qt::CaseInsensitive) == 0)
        return ReadSlideTimings(path);
    // A format other than .pptx costs a second conversion, into the same scratch folder as the
    // PDF.
    const office::ConversionResult pptx =
        office::OfficeConverter().Convert(path, QStringLiteral("pptx:Impress MS PowerPoint 2007 XML"), out.Path());
    if (!pptx.ok) {
        WriteTraceA(TracePosition{__FILE__, __LINE__, TRACE_LEVEL_INFO}, "%s",
                    "slide timings not read: the presentation could not be converted to .pptx");
        return {};
    }
    return ReadSlideTimings(pptx.outputPath);
}

}  // namespace

SlideSource LibreOfficeSlides()
{
    return [](const QString& path, QSize size) {
        SlideDeck deck;
        office::ScratchFolder out;
        if (!out.IsValid())
            return deck;
        const office::ConversionResult pdf = office::OfficeConverter().Convert(path, QStringLiteral("pdf"), out.Path());
        if (!pdf.ok) {
            WriteTraceA(TracePosition{__FILE__, __LINE__, TRACE_LEVEL_ERROR_CODE}, "%s", "InitPPT Failed");
            return deck;
        }
        deck.slides = office::RenderPdfPages(pdf.outputPath, size.width(), size.height(), office::PaperGround::White);
        // Without pictures there is nothing to time, so the possible second conversion is skipped;
        // when the times cannot be read, the pictures are still returned.
        if (!deck.slides.empty())
            deck.advanceMs = TimingsOf(path, out);
        return deck;
    };
}

}  // namespace elsmoor
