#pragma once
// The language page of the settings dialog: one radio button per installed language
// (see LanguageCatalog.h). Applying a language other than the one pending when the
// page was built makes it the service's pending language and tells the main frame
// (NTF_LANGUAGE_CHANGED, sent synchronously), which offers a restart. The buttons are
// disabled while the solution editor plays.
//
// The list of languages and the initial choice are read once, when the page object
// is built; its window exists from the first Create until the page is destroyed.

#include "Ketteril/LanguageCatalog.h"
#include "Ketteril/LanguagePageWidget.h"
#include "common/OstrelleIds.h"
#include "common/PluginInterfaces.h"

#include <QPointer>

#include <functional>
#include <string>
#include <vector>

class CLanguageDlg final : public ISettingBase {
public:
    using PlayingQuery = std::function<bool()>;

    // Reads the language files below the program folder. Without a query the
    // solution editor is asked whether it plays.
    explicit CLanguageDlg(PlayingQuery isPlaying = {});
    ~CLanguageDlg();
    CLanguageDlg(const CLanguageDlg&) = delete;
    CLanguageDlg& operator=(const CLanguageDlg&) = delete;

    int GetStatus() override { return 0; }
    int Release() override { return 0; }  // the page belongs to its plug-in
    const wchar_t* GetTitle() override;
    int Apply() override;
    int Close() override { return 0; }
    bool IsValid() override { return true; }
    int Refresh() override { return 0; }
    int Create(HWND parent, int x, int y, int cx, int cy) override;
    int Hide() override;
    void Move(int x, int y, int cx, int cy, bool repaint) override;
    bool CanApply() override { return true; }

    const std::vector<ketteril::LanguageChoice>& Languages() const { return m_languages; }
    int InitialIndex() const { return m_initialIndex; }
    // The page's window; null before the first Create.
    LanguagePageWidget* Window() const { return m_window.data(); }

private:
    void InitWindow();

    std::wstring m_title;
    std::vector<ketteril::LanguageChoice> m_languages;
    int m_initialIndex = -1;
    PlayingQuery m_isPlaying;
    QPointer<LanguagePageWidget> m_window;
};
