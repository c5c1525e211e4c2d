#pragma once
// The pages of a PDF file as images of one size, through poppler: each page scaled
// to fit width x height with its proportions kept, centred on a transparent ground.
// A document's page is drawn without its paper (only text and drawings are opaque);
// a slide keeps its own background and is white where it has none.

#include <QImage>
#include <QString>

#include <vector>

namespace office {

enum class PaperGround { Transparent, White };

// Empty when the file is no readable PDF or the size is not positive.
std::vector<QImage> RenderPdfPages(const QString& pdfPath, int width, int height,
                                   PaperGround paper = PaperGround::Transparent);

// Every drawn pixel (alpha above 0) takes `rgb`, keeping its alpha.
void RecolorDrawnPixels(QImage& image, QRgb rgb);

// Any pixel that is neither transparent nor near white.
bool HasVisibleContent(const QImage& image);

}  // namespace office
