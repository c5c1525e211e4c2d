/*
 * Fills one list with box files and lets the user copy entries into a second list of chosen boxes.
 * The library list keeps only paths; a file is read when AddCurrent takes it, and the record goes
 * into m_boxes. Row n of m_chosen always belongs to m_boxes[n], so AddCurrent and RemoveCurrent
 * change both together. The caller reads Boxes() after the dialog is accepted.
 */
#include "Vesperon/ui/CManualAddBoxDlg.h"

#include "Vesperon/ui/VesperonServices.h"
#include "Vesperon/model/BoxDesignFile.h"
#include "Vesperon/model/BoxLibrary.h"
#include "common/widgets/UserPrompts.h"
#include "platform/WidePath.h"

#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vesperon {

CManualAddBoxDlg::CManualAddBoxDlg(UserPrompts& prompts, const QStringList& libraryFolders, QWidget* parent)
    : QDialog(parent), m_prompts(prompts)
{
    setWindowTitle(QStringLiteral("添加箱体"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("箱体列表"), this);
    layout->addWidget(group, 1);
    auto* lists = new QHBoxLayout(group);
    m_library = new QListWidget(group);
    m_chosen = new QListWidget(group);
    auto* middle = new QVBoxLayout();
    auto* browse = new QPushButton(QStringLiteral("浏览..."), group);
    auto* add = new QPushButton(QStringLiteral(">>"), group);
    auto* remove = new QPushButton(QStringLiteral("<<"), group);
    middle->addStretch(1);
    middle->addWidget(browse);
    middle->addWidget(add);
    middle->addWidget(remove);
    middle->addStretch(1);
    lists->addWidget(m_library, 1);
    lists->addLayout(middle);
    lists->addWidget(m_chosen, 1);
    auto* buttons = new QHBoxLayout();
    layout->addLayout(buttons);
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    connect(browse, &QPushButton::clicked, this, [this] { Browse(); });
    connect(add, &QPushButton::clicked, this, [this] { AddCurrent(); });
    connect(remove, &QPushButton::clicked, this, [this] { RemoveCurrent(); });
    connect(ok, &QPushButton::clicked, this, &CManualAddBoxDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Folders are listed one after another without looking for duplicates, so files of the same
    // name in two folders appear as two entries.
    for (const QString& folder : libraryFolders)
        for (const auto& path : ScanBoxLibrary(platform::PathFromWide(folder.toStdWString())))
            AddToLibrary(QString::fromStdWString(platform::WideFromPath(path)));
    if (m_library->count() > 0)
        m_library->setCurrentRow(0);
}

void CManualAddBoxDlg::AddToLibrary(const QString& path)
{
    // The list owns the item and shows only the file name; the full path travels in UserRole,
    // where AddCurrent finds it.
    auto* item = new QListWidgetItem(QFileInfo(path).fileName(), m_library);
    item->setData(Qt::UserRole, path);
}

void CManualAddBoxDlg::Browse()
{
    const QString path =
        m_prompts.ChoosePath(this, QStringLiteral("手动添加箱体"), LargeScreenTextOr(L"IDS_LARGESCREEN_BOXFILE_FILTER", QStringLiteral("箱体驱动文件 (*.BDT *.bdt)")),
                             QString(), false);
    if (path.isEmpty())
        return;
    AddToLibrary(path);
    // The new entry is last and becomes current, so ">>" takes it at once.
    m_library->setCurrentRow(m_library->count() - 1);
}

// The same entry can be added repeatedly, each time giving a separate record: three clicks make
// three boxes.
bool CManualAddBoxDlg::AddCurrent()
{
    const QListWidgetItem* entry = m_library->currentItem();
    if (!entry)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::wstring error;
    std::optional<design::BoxDesignRecord> box = LoadBoxDesign(platform::PathFromWide(entry->data(Qt::UserRole).toString().toStdWString()), error);
    // Override cursors stack, so each set needs its restore; it comes before the error message,
    // which would otherwise show the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!box) {
        m_prompts.Tell(this, LargeScreenTextOr(L"IDS_LARGESCREEN_BOXDATA_ERROR", QStringLiteral("箱体数据错误.")) + QStringLiteral("\n") +
                                 QString::fromStdWString(error));
        return false;
    }
    m_boxes.push_back(std::move(*box));
    new QListWidgetItem(entry->text(), m_chosen);
    m_chosen->setCurrentRow(m_chosen->count() - 1);
    return true;
}

void CManualAddBoxDlg::RemoveCurrent()
{
    const int row = m_chosen->currentRow();
    // The row is -1 when nothing is current, so the sign is tested before the cast, which would
    // turn it into a huge number.
    if (row < 0 || static_cast<size_t>(row) >= m_boxes.size())
        return;
    m_boxes.erase(m_boxes.begin() + row);
    // takeItem hands the item over to the caller, who must delete it.
    delete m_chosen->takeItem(row);
}

// With nothing chosen, OK does nothing and the dialog stays open, so an accepted dialog has at
// least one box.
void CManualAddBoxDlg::accept()
{
    if (!m_boxes.empty())
        QDialog::accept();
}

}  // namespace vesperon
