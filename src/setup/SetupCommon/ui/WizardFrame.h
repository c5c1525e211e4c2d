#pragma once
// The frame of the setup wizards: one page at a time above the Previous, Next and
// Cancel buttons. The frame only shows pages and buttons; the installer and the
// uninstaller decide what the buttons do.

#include <QDialog>

class QPushButton;
class QStackedWidget;

namespace setup {

class WizardFrame : public QDialog {
    Q_OBJECT
public:
    explicit WizardFrame(QWidget* parent = nullptr);

    int AddPage(QWidget* page);
    void ShowPage(int index);
    int CurrentPage() const;
    QWidget* Page(int index) const;

    QPushButton* previousButton() const { return m_previous; }
    QPushButton* nextButton() const { return m_next; }
    QPushButton* cancelButton() const { return m_cancel; }

signals:
    void previousClicked();
    void nextClicked();
    void cancelClicked();

protected:
    // Esc and the close box act as Cancel only while Cancel is enabled.
    void reject() override;

private:
    QStackedWidget* m_pages;
    QPushButton* m_previous;
    QPushButton* m_next;
    QPushButton* m_cancel;
};

}  // namespace setup
