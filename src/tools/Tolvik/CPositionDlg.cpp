/*
 * Offers three channel ticks and a button that opens the position cross. The ticks are combined
 * into the window's colour when the button is clicked, so changing them later affects only the
 * next click.
 */
#include "tools/Tolvik/CPositionDlg.h"

#include "tools/Tolvik/CFullScreenWnd.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>

CPositionDlg::CPositionDlg(TolvikContext context, QWidget* parent) : CTolvikPage(std::move(context), parent)
{
    m_red = new QCheckBox(QString::fromUtf8("红"), this);
    m_green = new QCheckBox(QString::fromUtf8("绿"), this);
    m_blue = new QCheckBox(QString::fromUtf8("蓝"), this);
    auto* layout = new QGridLayout(this);
    int row = 0;
    for (QCheckBox* box : {m_red, m_green, m_blue}) {
        box->setChecked(true);
        layout->addWidget(box, row++, 0);
    }
    m_display = new QPushButton(QString::fromUtf8("显示"), this);
    // The loop leaves row at 3, so the button sits below the three boxes, in the second column.
    layout->addWidget(m_display, row, 1);
    connect(m_display, &QPushButton::clicked, this, [this] {
        OpenFullScreen([this](CFullScreenWnd& window) {
            window.pattern = tolvik::kPositionCross;
            window.colour = BoxColour(m_red, m_green, m_blue);
        });
    });
    // Runs last because it needs all the controls to exist.
    ApplyTexts();
}

void CPositionDlg::ApplyTexts()
{
    ApplyText(m_red, "IDS_POSITION_CHC_RED");
    ApplyText(m_green, "IDS_POSITION_CHC_GREED");
    ApplyText(m_blue, "IDS_POSITION_CHC_BLUE");
    ApplyText(m_display, "IDS_BTN_DISPLAY");
}
