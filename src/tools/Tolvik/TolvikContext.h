#pragma once
// What the control pages share: the texts, the one full-screen window, the primary
// screen's rectangle, where the framework's messages go and who follows a language
// the user chose (Qt's own texts of the program's windows).

#include <QRect>
#include <QString>

#include <functional>
#include <string>

class CFullScreenWnd;
class CLanguageClass;

struct TolvikContext {
    CLanguageClass& language;
    CFullScreenWnd& fullScreen;
    std::function<QRect()> screenRect;
    std::function<void(const QString&)> message;
    std::function<void(const std::wstring& suffix)> languageChosen = {};
};
