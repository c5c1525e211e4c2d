/*
 * Asks for a name and a card model and keeps the answer until the caller fetches it. The order is
 * Prepare, run the dialog, GetResult; accept() checks the input and is the only place that sets
 * m_accepted. The same dialog object serves many openings, so Prepare clears the previous answer.
 */
#include "Vesperon/ui/CNewLargeScreenDlg.h"

#include "common/design/lib/ControllerModelFile.h"
#include "common/widgets/UserPrompts.h"
#include "common/SupportHelpers.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vesperon {

CNewLargeScreenDlg::CNewLargeScreenDlg(UserPrompts& prompts, QWidget* parent)
    : QDialog(parent), m_prompts(prompts), m_name(new QLineEdit), m_list(new QComboBox)
{
    setWindowTitle(QStringLiteral("新建大屏"));
    auto* group = new QGroupBox(QStringLiteral("大屏基本参数"));
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("大屏规格型号:"), m_name);
    form->addRow(QStringLiteral("主控板规格型号:"), m_list);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    // accept() is virtual, so this connection reaches the checking version below.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

void CNewLargeScreenDlg::Prepare(const std::wstring& path)
{
    // Without this reset, cancelling a second opening would let GetResult return the first one's
    // answer. The typed name is left in its field.
    m_accepted = false;
    m_chosen.reset();
    setResult(QDialog::Rejected);
    design::ControllerModelList list = design::ControllerModelFile::Read(path);
    m_models = std::move(list.models);
    m_configError = std::move(list.error);
    m_list->clear();
    for (const auto& m : m_models)
        m_list->addItem(QString::fromStdWString(m.strName));
    if (!m_models.empty())
        m_list->setCurrentIndex(0);
}

void CNewLargeScreenDlg::accept()
{
    const std::wstring name = m_name->text().left(260).toStdWString();
    // Counted in ANSI bytes, not characters: 24 Latin letters fit, and so do 12 Chinese characters
    // at two bytes each, but 13 make 26 and are refused. An empty name passes.
    if (WideToAnsi(name.c_str()).size() > LargeScreenInfo::kMaxModelNameBytes) {
        m_prompts.Tell(this, QStringLiteral("大屏规格型号在0~24字符，或者是0~12汉字之间."));
        return;
    }
    // Stored before the model is checked, which does no harm because GetResult gives nothing out
    // until m_accepted is set.
    m_acceptedName = name;
    const int index = m_list->currentIndex();
    // No entry is current when the list is empty; the reason kept by Prepare, if there is one, is
    // then shown.
    if (index < 0) {
        m_prompts.Tell(this, m_configError.empty() ? QStringLiteral("参数错误")
                                                   : QStringLiteral("参数错误\n") + QString::fromStdWString(m_configError));
        return;
    }
    const std::wstring chosen = m_list->itemText(index).toStdWString();
    for (size_t i = 0; i < m_models.size(); ++i)
        if (m_models[i].strName == chosen) {
            m_chosen = i;
            m_accepted = true;
            QDialog::accept();
            return;
        }
    m_prompts.Tell(this, QStringLiteral("参数错误"));
}

bool CNewLargeScreenDlg::GetResult(LargeScreenInfo& info) const
{
    if (!m_accepted || !m_chosen)
        return false;
    // The position stays valid because m_models changes only in Prepare, which clears m_chosen as
    // well.
    info.mcb = m_models[*m_chosen];
    info.modelName = m_acceptedName;
    return true;
}

}  // namespace vesperon
