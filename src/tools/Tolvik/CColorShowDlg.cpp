/*
 * Mixes a colour from three channel boxes, shows it in a swatch and hands it with the chosen width
 * to a preview window. The swatch follows each click, while the preview takes new values only when
 * Display runs. The preview object is made on first use and then kept.
 */
#include "tools/Tolvik/CColorShowDlg.h"

#include "tools/Tolvik/CClampedEdit.h"
#include "tools/Tolvik/CWindowDisplay.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

using namespace tolvik;

CColorShowDlg::CColorShowDlg(TolvikContext context, QWidget* parent) : CTolvikPage(std::move(context), parent)
{
    m_swatch = new QWidget(this);
    m_swatch->setMinimumSize(60, 40);
    // Without this a plain QWidget does not paint its palette's Window colour, and the swatch
    // would not show.
    m_swatch->setAutoFillBackground(true);
    m_red = new QCheckBox(QString::fromUtf8("红"), this);
    m_green = new QCheckBox(QString::fromUtf8("绿"), this);
    m_blue = new QCheckBox(QString::fromUtf8("蓝"), this);
    for (QCheckBox* box : {m_red, m_green, m_blue}) {
        box->setChecked(true);
        // clicked is not sent for setChecked, so the constructor calls UpdateSwatch itself once
        // the boxes are ticked.
        connect(box, &QCheckBox::clicked, this, &CColorShowDlg::UpdateSwatch);
    }
    m_label = new QLabel(QString::fromUtf8("颜色递变"), this);
    m_width = new CClampedEdit(10, 1, m_context.message, this);
    m_display = new QPushButton(QString::fromUtf8("显示"), this);
    connect(m_display, &QPushButton::clicked, this, &CColorShowDlg::Display);
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_swatch, 0, 0, 3, 1);
    layout->addWidget(m_red, 0, 1);
    layout->addWidget(m_green, 1, 1);
    layout->addWidget(m_blue, 2, 1);
    layout->addWidget(m_label, 3, 0);
    layout->addWidget(m_width, 3, 1);
    layout->addWidget(m_display, 4, 1);
    UpdateSwatch();
    ApplyTexts();
}

CColorShowDlg::~CColorShowDlg() = default;

uint32_t CColorShowDlg::SwatchColour() const { return BoxColour(m_red, m_green, m_blue); }

void CColorShowDlg::UpdateSwatch()
{
    const uint32_t colour = SwatchColour();
    QPalette palette = m_swatch->palette();
    palette.setColor(QPalette::Window, QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)));
    m_swatch->setPalette(palette);
    m_swatch->update();
}

void CColorShowDlg::Display()
{
    if (!m_preview) {
        m_preview = std::make_unique<CWindowDisplay>();
        m_preview->kind = 2;
    }
    // The object can outlast its window, so the window is created again if it is gone. Both
    // corners count: x 100 to 599 and y 50 to 449 make 500 by 400 pixels.
    if (!m_preview->HasWindow())
        m_preview->Create(QRect(QPoint(100, 50), QPoint(599, 449)));
    m_preview->colour = SwatchColour();
    m_preview->width = m_width->Value();
    m_preview->horizontal = true;
    // Asks for a repaint, so a window already open shows the new values too.
    m_preview->update();
}

void CColorShowDlg::ApplyTexts()
{
    ApplyText(m_red, "IDS_COLOR_CHC_RED");
    ApplyText(m_green, "IDS_COLOR_CHC_GREED");
    ApplyText(m_blue, "IDS_COLOR_CHC_BLUE");
    ApplyText(m_label, "IDS_COLOR_CHANGE_WIDTH");
    ApplyText(m_display, "IDS_BTN_DISPLAY");
}
