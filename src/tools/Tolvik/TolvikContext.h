#pragma once
// What the control pages share: the texts, the one full-screen window, the primary
// screen's rectangle and where the framework's messages go.

#include <QRect>
#include <QString>

#include <functional>

class CFullScreenWnd;
class CLanguageClass;

struct TolvikContext {
    CLanguageClass& language;
    CFullScreenWnd& fullScreen;
    std::function<QRect()> screenRect;
    std::function<void(const QString&)> message;
};
