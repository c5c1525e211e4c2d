/*
 * Shows two figures of a walk and asks how many virtual entries to insert. The constructor fills
 * the fields from its arguments, and accept parses the insert field into m_insertCount before
 * closing the dialog. Edits to the other two fields have no effect on the result.
 */
#include "Tesmara/ui/CVirtualPointSettingDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tesmara {

CVirtualPointSettingDlg::CVirtualPointSettingDlg(int walkSize, int virtualCount, QWidget* parent)
    : QDialog(parent),
      m_position(new QLineEdit(QString::number(walkSize), this)),
      m_count(new QLineEdit(QString::number(virtualCount), this)),
      m_insert(new QLineEdit(QStringLiteral("0"), this))
{
    setWindowTitle(QStringLiteral("模块虚点设置"));
    auto* frame = new QGroupBox(QStringLiteral("参数"), this);
    auto* form = new QFormLayout(frame);
    form->addRow(QStringLiteral("虚点位置:"), m_position);
    form->addRow(QStringLiteral("虚点数量:"), m_count);
    form->addRow(QStringLiteral("插入虚点:"), m_insert);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("插入"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(buttons);
}

void CVirtualPointSettingDlg::accept()
{
    bool number = false;
    // toInt wants the whole trimmed text to be a number: " 12 " gives 12, while "12a", an empty
    // field or a value too large for int fails and counts as 0.
    const int count = m_insert->text().trimmed().toInt(&number);
    m_insertCount = number ? count : 0;
    QDialog::accept();
}

}  // namespace tesmara
