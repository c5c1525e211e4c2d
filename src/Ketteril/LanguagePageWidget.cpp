/*
 * Shows a heading box with a column of radio buttons, one per language name. Buttons keep the
 * order of the names, so a button's index is also its language's index, and a resize lays
 * everything out again.
 */
#include "Ketteril/LanguagePageWidget.h"

#include "common/SupportHelpers.h"

#include <QGroupBox>
#include <QRadioButton>

namespace {

// The page's size before the settings dialog moves it (316 x 180 dialog units).
constexpr int kDefaultWidth = 474;
constexpr int kDefaultHeight = 293;
// Radio button i lies at (20, 20 + 25 i), 100 x 25.
constexpr int kButtonLeft = 20;
constexpr int kButtonTop = 20;
// The step equals the button height, so buttons touch without overlapping. At the default height
// of 293 ten fit: the tenth ends at 20 + 25 * 9 + 25 = 270, an eleventh would end at 295.
constexpr int kButtonStep = 25;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 25;

}  // namespace

LanguagePageWidget::LanguagePageWidget(QWidget* parent, const std::vector<QString>& names, const QString& heading)
    : QWidget(parent)
{
    resize(kDefaultWidth, kDefaultHeight);
    // Made before the buttons, so that these later siblings lie above it and receive the clicks.
    m_groupBox = new QGroupBox(heading, this);
    m_groupBox->setProperty(kControlIdProperty, kGroupBoxId);
    for (size_t i = 0; i < names.size(); ++i) {
        auto* button = new QRadioButton(names[i], this);
        button->setProperty(kControlIdProperty, kFirstButtonId + static_cast<int>(i));
        button->show();
        m_buttons.push_back(button);
    }
    // Qt holds back the resize event of a hidden widget, so the first layout is done here.
    LayOut();
}

QRadioButton* LanguagePageWidget::Button(int index) const
{
    if (index < 0 || index >= ButtonCount())
        return nullptr;
    return m_buttons[static_cast<size_t>(index)];
}

void LanguagePageWidget::SetButtonsEnabled(bool enabled)
{
    for (QRadioButton* button : m_buttons)
        button->setEnabled(enabled);
}

void LanguagePageWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOut();
}

void LanguagePageWidget::LayOut()
{
    m_groupBox->setGeometry(rect());
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->setGeometry(kButtonLeft, kButtonTop + kButtonStep * static_cast<int>(i), kButtonWidth,
                                  kButtonHeight);
    }
}
