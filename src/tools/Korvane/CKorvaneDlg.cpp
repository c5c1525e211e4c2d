#include "CKorvaneDlg.h"

#include "CCreateSSNDlg.h"
#include "CParserVUDataCreateBoxDataDlg.h"
#include "common/identity/ProgramIcon.h"
#include "common/identity/ToolAboutBox.h"

#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvane {

CKorvaneDlg::CKorvaneDlg(UserPrompts* prompts, QWidget* parent) : QDialog(parent)
{
    // The tool's texts are fixed Chinese, the retry question's buttons too.
    m_qtPrompts.SetRetryTexts(QString::fromUtf8("重试(&T)"), QString::fromUtf8("继续(&C)"));
    UserPrompts& ask = prompts ? *prompts : m_qtPrompts;
    setWindowTitle(QString::fromUtf8(kTitle));
    setWindowIcon(identity::ProgramIcon(identity::Program::Korvane));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    resize(716, 497);  // 477 x 306 dialog units of the 9-point font

    m_correction = new CParserVUDataCreateBoxDataDlg(ask);
    m_serialList = new CCreateSSNDlg(ask);
    m_tabs = new QTabWidget;
    m_tabs->setTabPosition(QTabWidget::South);
    m_tabs->setDocumentMode(true);
    m_tabs->addTab(m_correction, QString::fromUtf8("箱体校验数据"));
    m_tabs->addTab(m_serialList, QString::fromUtf8("大屏箱体编号"));
    m_tabs->setCurrentIndex(0);

    // The about box, which a window menu would offer, is on the tab strip's corner.
    auto* about = new QToolButton;
    about->setText(QString::fromUtf8("关于 Korvane(&A)..."));
    about->setAutoRaise(true);
    m_tabs->setCornerWidget(about, Qt::BottomRightCorner);
    connect(about, &QToolButton::clicked, this, [this] {
        identity::ToolAboutBox box(QString::fromUtf8("关于 Korvane"), QString::fromUtf8("Korvane，1.0 版"), windowIcon(),
                                   this);
        box.exec();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
}

}  // namespace korvane
