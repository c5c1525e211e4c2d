#pragma once
// The base of the five control pages: applying the page's language texts, the colour
// of three channel ticks, and opening the full-screen window with the pattern fields
// a page sets.

#include "tools/Tolvik/TolvikContext.h"

#include <QWidget>

#include <cstdint>
#include <functional>

class QAbstractButton;

class CTolvikPage : public QWidget {
    Q_OBJECT
public:
    CTolvikPage(TolvikContext context, QWidget* parent);

    // Sets every control's text from the current language (a missing text keeps the
    // control's text).
    virtual void ApplyTexts() = 0;

protected:
    // Replaces `widget`'s text (a button, label or check box) when the key has one.
    void ApplyText(QWidget* widget, const char* key);
    // Opens the full-screen window after `setFields` set its pattern fields; does
    // nothing while the window is open.
    void OpenFullScreen(const std::function<void(CFullScreenWnd&)>& setFields);
    static uint32_t BoxColour(const QAbstractButton* red, const QAbstractButton* green, const QAbstractButton* blue);

    TolvikContext m_context;
};
