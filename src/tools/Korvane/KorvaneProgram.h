#pragma once
// The correction data tool as its program runs it: Qt's own texts of its windows (the
// buttons of its message boxes, the file dialogs' labels, the edit fields' menus) and
// its dates in the tool's language, simplified Chinese like its own texts, through
// the Qt translations the applications use; and its main window.

#include "Ketteril/QtTranslations.h"
#include "Korvane/CKorvaneDlg.h"

#include <memory>

namespace korvane {

class KorvaneProgram {
public:
    // The language of the tool's texts.
    static constexpr wchar_t kLanguage[] = L"_zh-cn";

    KorvaneProgram();
    KorvaneProgram(const KorvaneProgram&) = delete;
    KorvaneProgram& operator=(const KorvaneProgram&) = delete;

    // Runs the main window until it closes.
    void Run();

    CKorvaneDlg& MainWindow() { return *m_window; }

private:
    ketteril::QtTranslations m_qtTexts;  // before the window: its buttons take the texts
    std::unique_ptr<CKorvaneDlg> m_window;
};

}  // namespace korvane
