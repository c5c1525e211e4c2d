#include "Elsmoor/SlideSource.h"

#include "common/SupportHelpers.h"
#include "common/office/OfficeConverter.h"
#include "common/office/PdfPages.h"

namespace elsmoor {

SlideSource LibreOfficeSlides()
{
    return [](const QString& path, QSize size) {
        office::ScratchFolder out;
        if (!out.IsValid())
            return std::vector<QImage>();
        const office::ConversionResult pdf = office::OfficeConverter().Convert(path, QStringLiteral("pdf"), out.Path());
        if (!pdf.ok) {
            WriteTraceA(TracePosition{__FILE__, __LINE__, TRACE_LEVEL_ERROR_CODE}, "%s", "InitPPT Failed");
            return std::vector<QImage>();
        }
        return office::RenderPdfPages(pdf.outputPath, size.width(), size.height(), office::PaperGround::White);
    };
}

}  // namespace elsmoor
