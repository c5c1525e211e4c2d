/*
 * Builds the bar controls and passes their values to a separate preview window. The preview is
 * made on the first click of the display button and then reused, so later clicks update the same
 * window.
 */
#include "tools/Tolvik/CLightnessDlg.h"

#include "tools/Tolvik/CClampedEdit.h"
#include "tools/Tolvik/CWindowDisplay.h"

#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>

CLightnessDlg::CLightnessDlg(TolvikContext context, QWidget* parent) : CTolvikPage(std::move(context), parent)
{
    m_horizontal = new QRadioButton(QString::fromUtf8("水平"), this);
    m_vertical = new QRadioButton(QString::fromUtf8("竖直"), this);
    // Radio buttons with the same parent exclude each other, so this one's state alone tells the
    // direction.
    m_horizontal->setChecked(true);
    m_width = new CClampedEdit(20, 10, m_context.message, this);
    m_display = new QPushButton(QString::fromUtf8("显示"), this);
    connect(m_display, &QPushButton::clicked, this, &CLightnessDlg::Display);
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_horizontal, 0, 0);
    layout->addWidget(m_vertical, 0, 1);
    layout->addWidget(m_width, 1, 0);
    layout->addWidget(m_display, 1, 1);
    ApplyTexts();
}

CLightnessDlg::~CLightnessDlg() = default;

void CLightnessDlg::Display()
{
    if (!m_preview) {
        m_preview = std::make_unique<CWindowDisplay>();
        m_preview->kind = 1;
    }
    // An open preview is not created again. QRect corners are inclusive, so this rectangle is 500
    // by 400 pixels.
    if (!m_preview->HasWindow())
        m_preview->Create(QRect(QPoint(0, 0), QPoint(499, 399)));
    m_preview->width = m_width->Value();
    m_preview->horizontal = m_horizontal->isChecked();
    // Needed when the window was already open, since assigning the fields does not repaint it.
    m_preview->update();
}

void CLightnessDlg::ApplyTexts()
{
    ApplyText(m_horizontal, "IDS_LIGHTNESS_H");
    ApplyText(m_vertical, "IDS_LIGHTNESS_V");
    ApplyText(m_display, "IDS_BTN_DISPLAY");
}
