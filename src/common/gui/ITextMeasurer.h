#pragma once
// Measures a text in a font: how far the text advances and the font's line height.
// What lays texts out (the clock faces, the frame's tab buttons, menu titles and client
// placeholder) measures through this, so that its arithmetic does not depend on the
// fonts a machine has installed: the programs measure with the installed fonts, tests
// give fixed sizes.

#include <QFont>
#include <QSizeF>
#include <QString>

class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    virtual QSizeF Measure(const QString& text, const QFont& font) const = 0;
};

// The advance and the line height from the installed fonts; an empty text is 0 by 0.
class QtTextMeasurer final : public ITextMeasurer {
public:
    QSizeF Measure(const QString& text, const QFont& font) const override;
};
