/*
 * Builds the entry form for copying one large-screen file into a grid and turns its texts into a
 * request. The constructor wires the accept button to TryAccept, so invalid entries keep the
 * dialog open. The request is filled only after all checks pass, and callers read it once the
 * dialog is accepted.
 */
#include "Renquist/ui/AutoCreateDialog.h"

#include "Renquist/import/AutoCreation.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace renquist {

AutoCreateDialog::AutoCreateDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("自动创建大屏"));
    auto* group = new QGroupBox(QStringLiteral("自动创建物理屏参数"), this);
    auto* form = new QFormLayout(group);
    m_columns = new QLineEdit(group);
    m_rows = new QLineEdit(group);
    m_file = new QLineEdit(group);
    m_file->setReadOnly(true);
    auto* browse = new QPushButton(QStringLiteral("浏览..."), group);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file);
    fileRow->addWidget(browse);
    m_connect = new QCheckBox(QStringLiteral("是否连接"), group);
    form->addRow(QStringLiteral("横向大屏个数:"), m_columns);
    form->addRow(QStringLiteral("纵向大屏个数:"), m_rows);
    form->addRow(QStringLiteral("大屏驱动:"), fileRow);
    form->addRow(m_connect);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { TryAccept(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("大屏驱动文件 (*.LDT *.ldt)"));
        // A cancelled file dialog returns an empty path, which must not wipe an earlier choice.
        if (!path.isEmpty())
            m_file->setText(path);
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

bool AutoCreateDialog::TryAccept()
{
    // toInt returns 0 on failure, so only the flags tell a bad text from a typed 0. With columns
    // "3" and rows empty, rowsOk is false and the entries are refused.
    bool columnsOk = false, rowsOk = false;
    const int columns = m_columns->text().toInt(&columnsOk);
    const int rows = m_rows->text().toInt(&rowsOk);
    if (m_file->text().isEmpty() || !QFileInfo(m_file->text()).isFile() || !columnsOk || !rowsOk ||
        !AutoCreation::Accepts(columns, rows)) {
        m_prompts->Tell(this, QString::fromWCharArray(AutoCreation::kFileError));
        return false;
    }
    // Stored before accept() so that the request is ready when the dialog's signals or exec()
    // reach the caller.
    m_request = {m_file->text().toStdWString(), columns, rows, m_connect->isChecked()};
    accept();
    return true;
}

}  // namespace renquist
