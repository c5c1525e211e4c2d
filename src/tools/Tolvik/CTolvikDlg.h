#pragma once
// The main window of the test-pattern tool: five tabbed control pages (created on
// first selection), the language button with its menu, the about button (in place of
// the system menu's entry, which the window managers here do not offer to a program)
// and the quit button. It owns nothing of the full-screen window but closes it when
// the window asks.

#include "tools/Tolvik/TolvikContext.h"

#include <QDialog>

#include <array>

class CTolvikPage;
class QMenu;
class QPushButton;
class QTabBar;

class CTolvikDlg : public QDialog {
    Q_OBJECT
public:
    explicit CTolvikDlg(TolvikContext context, QWidget* parent = nullptr);
    ~CTolvikDlg() override;

    // The page of tab `index`, created when first asked for.
    CTolvikPage* Page(int index);
    // The page of tab `index` when it exists.
    CTolvikPage* ExistingPage(int index) const { return m_pages[size_t(index)]; }
    void SelectTab(int index);
    QTabBar* Tabs() const { return m_tabs; }
    QPushButton* LanguageButton() const { return m_language; }
    QPushButton* QuitButton() const { return m_quit; }
    QPushButton* AboutButton() const { return m_about; }

    // The language menu as the language button shows it: one entry per language with
    // a display name, the current one checked; null when there is none.
    QMenu* LanguageMenu();
    // Menu entry `position` chosen: when that changes the language, every text is
    // applied again (queued, as after a posted message).
    void ChooseLanguage(int position);
    // Sets the texts of the main window and, with `pages`, of every page created.
    void ApplyAllTexts(bool pages);
    // The about box, run modally: the tool's icon, "Tolvik，1.0 版" and OK.
    void ShowAbout();

private:
    void OnTabChanged(int index);

    TolvikContext m_context;
    QTabBar* m_tabs = nullptr;
    QWidget* m_pageArea = nullptr;
    QPushButton* m_quit = nullptr;
    QPushButton* m_language = nullptr;
    QPushButton* m_about = nullptr;
    QMenu* m_menu = nullptr;
    std::array<CTolvikPage*, 5> m_pages = {};
};
