/*
 * Starts one of five moving patterns, each from its own button. All five buttons go through Open,
 * which reads speed and spacing at the click and hands them to the full-screen window with the
 * pattern and its option flag. There the speed sets the timer period and the spacing the step of
 * the line patterns.
 */
#include "tools/Tolvik/CScanDlg.h"

#include "tools/Tolvik/CClampedEdit.h"
#include "tools/Tolvik/CFullScreenWnd.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

using namespace tolvik;

CScanDlg::CScanDlg(TolvikContext context, QWidget* parent) : CTolvikPage(std::move(context), parent)
{
    m_direction = new QLabel(QStringLiteral("Scale Select:"), this);
    m_horizontal = new QCheckBox(QString::fromUtf8("水平"), this);
    m_horizontal->setChecked(true);
    m_oppose = new QCheckBox(QString::fromUtf8("反方向"), this);
    m_speedLabel = new QLabel(QString::fromUtf8("速度"), this);
    m_speed = new CClampedEdit(20, 10, m_context.message, this);
    m_spacingLabel = new QLabel(QString::fromUtf8("间隔"), this);
    m_spacing = new CClampedEdit(20, 5, m_context.message, this);
    const char* texts[5] = {"格线", "横线", "竖线", "斜线", "Scale"};
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_direction, 0, 0);
    layout->addWidget(m_horizontal, 0, 1);
    layout->addWidget(m_oppose, 0, 2);
    layout->addWidget(m_speedLabel, 1, 0);
    layout->addWidget(m_speed, 1, 1);
    layout->addWidget(m_spacingLabel, 2, 0);
    layout->addWidget(m_spacing, 2, 1);
    for (int i = 0; i < 5; ++i) {
        m_buttons[i] = new QPushButton(QString::fromUtf8(texts[i]), this);
        // Three buttons to a row: indexes 0 to 2 fill row 3, and 3 and 4 take the first two
        // columns of row 4.
        layout->addWidget(m_buttons[i], 3 + i / 3, i % 3);
    }
    // The index ties a button to its pattern here, to its caption in texts and to its key in
    // ApplyTexts, so the three must be changed together.
    connect(m_buttons[0], &QPushButton::clicked, this, [this] { Open(kMovingGrid, true); });
    connect(m_buttons[1], &QPushButton::clicked, this, [this] { Open(kHorizontalLines, true); });
    connect(m_buttons[2], &QPushButton::clicked, this, [this] { Open(kVerticalLines, true); });
    // The option flag depends on the pattern: the diagonal lines take the opposite-direction tick,
    // the ramp the horizontal tick, and the other three pass true whatever is ticked.
    connect(m_buttons[3], &QPushButton::clicked, this, [this] { Open(kDiagonalLines, m_oppose->isChecked()); });
    connect(m_buttons[4], &QPushButton::clicked, this, [this] { Open(kScrollingRamp, m_horizontal->isChecked()); });
    ApplyTexts();
}

void CScanDlg::Open(int pattern, bool option)
{
    // The arguments are captured by reference, so this lambda must not be kept beyond the call to
    // Open.
    OpenFullScreen([&](CFullScreenWnd& window) {
        window.speed = LimitPatternValue(m_speed->Value());
        window.spacing = LimitPatternValue(m_spacing->Value());
        window.colour = MakeColour(255, 255, 255);
        window.pattern = pattern;
        window.option = option;
    });
}

void CScanDlg::ApplyTexts()
{
    ApplyText(m_direction, "IDS_SCAN_POSITION");
    ApplyText(m_horizontal, "IDS_SCAN_CHC_H");
    ApplyText(m_oppose, "IDS_SCAN_BTN_TWOBIAS");
    ApplyText(m_speedLabel, "IDS_SCAN_SPEED");
    ApplyText(m_spacingLabel, "IDS_SCAN_SPACE");
    ApplyText(m_buttons[0], "IDS_SCAN_BTN_GRID");
    ApplyText(m_buttons[1], "IDS_SCAN_BTN_H");
    ApplyText(m_buttons[2], "IDS_SCAN_BTN_V");
    ApplyText(m_buttons[3], "IDS_SCAN_BTN_BIAS");
    ApplyText(m_buttons[4], "IDS_SCAN_BTN_AREA");
}
