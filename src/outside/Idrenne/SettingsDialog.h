#pragma once
// The application's settings dialog: the titles of the plug-ins' pages on the left,
// the chosen page on the right, OK / Cancel / Apply below.
//
// A page is created into the page area when it is first chosen and hidden when
// another one is chosen; the page area's size reaches the shown page through Move,
// and it is never smaller than what the pages made so far need: a larger page
// scrolls.
// Apply (and OK) store the pages whose CanApply answers true; OK closes only when
// every page IsValid. When the dialog ends, every page is told to Close and its
// window is handed back out of the page area, so that destroying the dialog never
// destroys a window that a page owns. Its title is the Idrenne language text
// IDS_IDRENNE_SETTINGS ("Settings" without a language service); its buttons take
// Qt's texts, which the language module translates.

#include "common/PluginInterfaces.h"

#include <QDialog>

#include <vector>

class QListWidget;
class QPushButton;
class QTimer;

namespace idrenne {

class SettingsDialog final : public QDialog {
public:
    explicit SettingsDialog(std::vector<ISettingBase*> pages, QWidget* parent = nullptr);
    ~SettingsDialog() override;

    // The dialog's title in the active language.
    static QString Title();

    // Shows page `index` (creating it on first use); the others are hidden.
    void ShowPage(int index);
    int CurrentPage() const { return m_current; }
    // Applies every page whose CanApply is true; false when one of them refused (its
    // Apply answered other than 0), which is then the page shown.
    bool ApplyPages();
    // The enabled state of Apply: whether some page can apply.
    void UpdateApplyButton();

    QPushButton* ApplyButton() const { return m_applyButton; }
    QWidget* PageArea() const { return m_pageArea; }
    QListWidget* TitleList() const { return m_titles; }

    void accept() override;
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MoveCurrentPage();
    // The page area grows to the least size of every page made so far, so that no
    // page is squeezed below what its controls need (it scrolls in the dialog).
    void FitPages();
    void ClosePages();

    std::vector<ISettingBase*> m_pages;
    std::vector<bool> m_created;
    int m_current = -1;
    bool m_closed = false;
    QListWidget* m_titles = nullptr;
    QWidget* m_pageArea = nullptr;
    QPushButton* m_applyButton = nullptr;
    QTimer* m_applyPoll = nullptr;
};

}  // namespace idrenne
