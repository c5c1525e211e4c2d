/*
 * Collects the parameters for creating a screen automatically and lets the dialog close as
 * accepted only when they pass the checks. LoadBoxFile fills the design, from the browse button or
 * from a direct call, and accept turns the two number fields into the stored counts. Across and
 * Down stay 0 until accept has succeeded, so they are to be read after that, whereas Connect reads
 * the check box live.
 */
#include "Vesperon/ui/CAutoCreateLargeScreenDlg.h"

#include "Vesperon/ui/VesperonServices.h"
#include "Vesperon/model/AutoCreate.h"
#include "Vesperon/model/BoxDesignFile.h"
#include "common/widgets/UserPrompts.h"
#include "platform/WidePath.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vesperon {

CAutoCreateLargeScreenDlg::CAutoCreateLargeScreenDlg(UserPrompts& prompts, QWidget* parent)
    : QDialog(parent),
      m_prompts(prompts),
      m_acrossEdit(new QLineEdit),
      m_downEdit(new QLineEdit),
      m_pathEdit(new QLineEdit),
      m_connect(new QCheckBox(QStringLiteral("是否连接")))
{
    setWindowTitle(QStringLiteral("自动创建大屏"));
    // The validator and the length limit only restrict the typing: 0 and an empty field are still
    // possible, and accept turns them down.
    for (QLineEdit* edit : {m_acrossEdit, m_downEdit}) {
        edit->setMaxLength(3);
        edit->setValidator(new QIntValidator(0, 999, edit));
    }
    // Only LoadBoxFile writes this field, so the path shown belongs to the design held.
    m_pathEdit->setReadOnly(true);
    auto* browse = new QPushButton(QStringLiteral("浏览..."));
    connect(browse, &QPushButton::clicked, this, &CAutoCreateLargeScreenDlg::Browse);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_pathEdit);
    fileRow->addWidget(browse);
    auto* group = new QGroupBox(QStringLiteral("自动创建大屏参数"));
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("横向箱体个数:"), m_acrossEdit);
    form->addRow(QStringLiteral("纵向箱体个数:"), m_downEdit);
    form->addRow(QStringLiteral("箱体驱动:"), fileRow);
    form->addRow(m_connect);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    // QDialog::accept is virtual, so this connection reaches the override below and its checks.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

bool CAutoCreateLargeScreenDlg::Connect() const { return m_connect->isChecked(); }

void CAutoCreateLargeScreenDlg::Browse()
{
    const QString path =
        m_prompts.ChoosePath(this, QString(), LargeScreenTextOr(L"IDS_LARGESCREEN_BOXFILE_FILTER", QStringLiteral("箱体驱动文件 (*.BDT *.bdt)")), QString(), false);
    // An empty path means nothing was chosen, and the previous design stays.
    if (!path.isEmpty())
        LoadBoxFile(path);
}

bool CAutoCreateLargeScreenDlg::LoadBoxFile(const QString& path)
{
    std::wstring error;
    // Loads into a local first, so that a failure leaves m_design and the path shown untouched.
    auto design = LoadBoxDesign(platform::PathFromWide(path.toStdWString()), error);
    if (!design) {
        m_prompts.Tell(this, QString::fromStdWString(error));
        return false;
    }
    m_design = std::move(design);
    m_pathEdit->setText(path);
    m_pathEdit->setToolTip(path);
    return true;
}

void CAutoCreateLargeScreenDlg::accept()
{
    // toInt gives 0 for an empty or unreadable text, which the lower bounds below catch.
    const int across = m_acrossEdit->text().toInt();
    const int down = m_downEdit->text().toInt();
    if (across < 1 || across > AutoCreate::kMaxAcross || down < 1) {
        m_prompts.Tell(this, QStringLiteral("参数错误"));
        return;
    }
    // Without a box file the counts alone decide and the dialog can still be accepted; Design() is
    // then an empty optional, which the caller has to test for.
    if (m_design) {
        const std::wstring why = AutoCreate::Check(*m_design, across, down);
        if (!why.empty()) {
            m_prompts.Tell(this, QString::fromStdWString(why));
            return;
        }
    }
    // The field holds at most three characters, so down is 999 at the highest and fits 16 bits.
    m_across = static_cast<uint16_t>(across);
    m_down = static_cast<uint16_t>(down);
    QDialog::accept();
}

}  // namespace vesperon
