#pragma once
// The window of the language page: a group box over the whole page with one radio
// button per language inside it, 25 pixels apart.

#include <QString>
#include <QWidget>

#include <vector>

class QGroupBox;
class QRadioButton;

class LanguagePageWidget final : public QWidget {
public:
    // Control ids of the page's controls (the "controlId" property).
    static constexpr int kGroupBoxId = 23001;
    static constexpr int kFirstButtonId = 500;  // button i has 500 + i

    // One radio button per name, in order.
    LanguagePageWidget(QWidget* parent, const std::vector<QString>& names, const QString& heading);

    int ButtonCount() const { return static_cast<int>(m_buttons.size()); }
    // Null for an index without a button.
    QRadioButton* Button(int index) const;
    void SetButtonsEnabled(bool enabled);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOut();

    QGroupBox* m_groupBox = nullptr;
    std::vector<QRadioButton*> m_buttons;  // children of the page
};
