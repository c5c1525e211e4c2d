/*
 * Offers two ways to open the full-screen window, each handing OpenFullScreen a function that sets
 * the window's fields. The page itself draws no pattern; its slider only supplies the sweep's
 * speed.
 */
#include "tools/Tolvik/CAdujustGrayDlg.h"

#include "tools/Tolvik/CFullScreenWnd.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

using namespace tolvik;

CAdujustGrayDlg::CAdujustGrayDlg(TolvikContext context, QWidget* parent) : CTolvikPage(std::move(context), parent)
{
    m_label = new QLabel(QString::fromUtf8("自动调节速度"), this);
    m_speed = new QSlider(Qt::Horizontal, this);
    m_speed->setRange(1, 20);
    m_speed->setValue(10);
    m_manual = new QPushButton(QString::fromUtf8("手动(&M)"), this);
    m_auto = new QPushButton(QString::fromUtf8("自动(&O)"), this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_label, 0, 0);
    layout->addWidget(m_speed, 0, 1, 1, 2);
    layout->addWidget(m_manual, 1, 1);
    layout->addWidget(m_auto, 1, 2);
    connect(m_manual, &QPushButton::clicked, this, [this] {
        // Only the pattern is set here; the slider has no part in the manual field.
        OpenFullScreen([](CFullScreenWnd& window) { window.pattern = kGreyField; });
    });
    connect(m_auto, &QPushButton::clicked, this, [this] {
        OpenFullScreen([this](CFullScreenWnd& window) {
            window.pattern = kGreySweep;
            window.colour = 0;
            // Read when this function runs, not when the page is built, so the slider's position
            // at that time counts.
            window.speed = m_speed->value();
            window.spacing = 8;
            window.option = true;
        });
    });
    // Comes last because it uses the label and both buttons.
    ApplyTexts();
}

void CAdujustGrayDlg::ApplyTexts()
{
    ApplyText(m_label, "IDS_GRAY_AUTOSPEED");
    ApplyText(m_manual, "IDS_GRAY_BTN_MANU");
    ApplyText(m_auto, "IDS_GRAY_BTN_AUTO");
}
