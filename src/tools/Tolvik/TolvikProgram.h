#pragma once
// The test-pattern tool as its program runs it: the language texts and the
// full-screen pattern window of its program folder, Qt's own texts and dates in the
// language in force (at start and whenever the user chooses another), through the
// Qt translations the applications use, and the main window. The main
// window is shown without blocking: a modal main window would take every click and
// key for itself, and the full-screen pattern window, a window of its own beside it,
// would get none (no left click to cycle, no arrow key, no right click or Esc to
// close it). The program ends when the main window closes (its quit button, its
// close box, Esc or Enter on it), with the pattern window open or not: `ended` runs
// then, which by default ends the application's event loop.

#include "Ketteril/QtTranslations.h"
#include "tools/Tolvik/CFullScreenWnd.h"
#include "tools/Tolvik/CLanguageClass.h"
#include "tools/Tolvik/CTolvikDlg.h"

#include <filesystem>
#include <functional>
#include <memory>

class TolvikProgram {
public:
    explicit TolvikProgram(const std::filesystem::path& programFolder, std::function<void()> ended = {});
    ~TolvikProgram();
    TolvikProgram(const TolvikProgram&) = delete;
    TolvikProgram& operator=(const TolvikProgram&) = delete;

    // Shows the main window; its closing runs `ended`.
    void Show();

    CTolvikDlg& MainWindow() { return *m_dialog; }
    CFullScreenWnd& FullScreen() { return m_fullScreen; }

private:
    CLanguageClass m_language;
    ketteril::QtTranslations m_qtTexts;
    CFullScreenWnd m_fullScreen;
    std::unique_ptr<CTolvikDlg> m_dialog;
};
