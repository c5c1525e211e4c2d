/*
 * Reads the controller models into m_list and the combo box together, and sends the OK button
 * through TryAccept. TryAccept keeps the name and the index of the chosen model, and Result turns
 * that index into a copy of the model for the caller. m_list is not changed after construction, so
 * the index stays good for the dialog's life.
 */
#include "Renquist/ui/NewPhysicsScreenDialog.h"

#include "common/design/lib/ControllerModelFile.h"
#include "Renquist/model/ScreenNameRule.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace renquist {

NewPhysicsScreenDialog::NewPhysicsScreenDialog(const std::wstring& modelListPath, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("新建物理屏"));
    auto* group = new QGroupBox(QStringLiteral("大屏基本参数"), this);
    auto* form = new QFormLayout(group);
    m_name = new QLineEdit(group);
    m_name->setMaxLength(260);
    m_models = new QComboBox(group);
    form->addRow(QStringLiteral("物理屏规格型号:"), m_name);
    form->addRow(QStringLiteral("主控板规格型号:"), m_models);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    // The accepted signal runs the checks instead of QDialog::accept, so a refused entry leaves
    // the dialog open with its text in place.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { TryAccept(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);

    m_list = design::ControllerModelFile::Read(modelListPath).models;
    for (const auto& model : m_list)
        m_models->addItem(QString::fromStdWString(model.strName));
    if (!m_list.empty())
        m_models->setCurrentIndex(0);
}

bool NewPhysicsScreenDialog::TryAccept()
{
    const std::wstring name = m_name->text().left(260).toStdWString();
    if (!ScreenNameRule::Fits(name)) {
        m_prompts->Tell(this, QString::fromWCharArray(ScreenNameRule::kTooLong));
        return false;
    }
    const QString modelName = m_models->currentText();
    int chosen = -1;
    for (size_t i = 0; i < m_list.size(); ++i)
        if (QString::fromStdWString(m_list[i].strName) == modelName)
            chosen = static_cast<int>(i);
    // With an empty model list the box has no current row and chosen stays -1, so OK is refused
    // with kBadParameters.
    if (m_models->currentIndex() < 0 || chosen < 0) {
        m_prompts->Tell(this, QString::fromWCharArray(kBadParameters));
        return false;
    }
    m_accepted = true;
    m_acceptedName = name;
    m_acceptedModel = chosen;
    accept();
    return true;
}

bool NewPhysicsScreenDialog::Result(PhysicalScreenHeader& header) const
{
    // A false return leaves header untouched, also after Cancel, when m_accepted was not set.
    if (!m_accepted || m_acceptedModel < 0 || m_acceptedModel >= static_cast<int>(m_list.size()))
        return false;
    header.name = m_acceptedName;
    header.controller = m_list[static_cast<size_t>(m_acceptedModel)];
    return true;
}

}  // namespace renquist
