#pragma once
// Measures the bounding box of a text in a font, so that what places texts (the tab
// buttons' widths, the client placeholder's lines) does not depend on the fonts a
// machine has installed. The frame uses the Qt measurer; tests give their own.

#include <QFont>
#include <QSizeF>
#include <QString>

namespace ostrelle {

struct SkinFont {
    QString family;
    double pixelSize = 11;
    bool bold = false;

    QFont ToQFont() const;
};

class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    virtual QSizeF Measure(const QString& text, const SkinFont& font) const = 0;
};

// The bounding box from the installed fonts.
class CQtTextMeasurer final : public ITextMeasurer {
public:
    QSizeF Measure(const QString& text, const SkinFont& font) const override;
};

}  // namespace ostrelle
