#pragma once
// The error-code lookup tool as its program runs it: Qt's own texts of its window
// (the edit fields' menus) in the tool's language, simplified Chinese like its own
// texts, through the Qt translations the applications use; and its window, centred
// on the primary screen.

#include "Ketteril/QtTranslations.h"
#include "tools/Mirdel/CMirdelDlg.h"

#include <memory>

class MirdelProgram {
public:
    // The language of the tool's texts.
    static constexpr wchar_t kLanguage[] = L"_zh-cn";

    MirdelProgram();
    MirdelProgram(const MirdelProgram&) = delete;
    MirdelProgram& operator=(const MirdelProgram&) = delete;

    // Runs the window until it closes.
    void Run();

    CMirdelDlg& MainWindow() { return *m_window; }

private:
    ketteril::QtTranslations m_qtTexts;
    std::unique_ptr<CMirdelDlg> m_window;
};
