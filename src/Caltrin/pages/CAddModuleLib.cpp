/*
 * Lets the user gather modules from a left list of files into a right list of loaded modules. Rows
 * are the only link between the lists and their data: a left row indexes m_paths, and a right row
 * indexes both m_chosen and m_chosenPaths. Entries must therefore be added and removed on both
 * sides together, and neither list may be sorted on its own. A file is read only when it is moved
 * to the right.
 */
#include "Caltrin/pages/CAddModuleLib.h"

#include "common/SupportHelpers.h"
#include "Caltrin/model/ModuleLibrary.h"
#include "platform/WidePath.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace caltrin {

CAddModuleLib::CAddModuleLib(QWidget* parent, IPluginHost* host, const std::vector<std::filesystem::path>& library)
    : QDialog(parent), m_host(host)
{
    setWindowTitle(QString::fromWCharArray(L"添加模块"));
    m_left = new QListWidget;
    m_right = new QListWidget;
    auto* browse = new QPushButton(QString::fromWCharArray(L"浏览..."));
    auto* choose = new QPushButton(QStringLiteral(">>"));
    auto* unchoose = new QPushButton(QStringLiteral("<<"));
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(choose);
    middle->addWidget(unchoose);
    middle->addStretch();
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QString::fromWCharArray(L"确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QString::fromWCharArray(L"取消"), QDialogButtonBox::RejectRole);
    // The widgets above are created without a parent; as the dialog's own layout, the grid hands
    // them to the dialog, which then deletes them.
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_left, 0, 0);
    grid->addLayout(middle, 0, 1);
    grid->addWidget(m_right, 0, 2);
    grid->addWidget(browse, 1, 0);
    grid->addWidget(buttons, 1, 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(choose, &QPushButton::clicked, this, [this] { ChooseSelected(); });
    connect(unchoose, &QPushButton::clicked, this, [this] { UnchooseSelected(); });
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, QString(), QString(),
            QString::fromStdWString(GetModuleLanguageTextOr(L"Caltrin", L"IDS_BOX_MODULE_FILTER", L"模块驱动文件 (*.MDR *.mdr)")));
        // The path is empty when the file dialog was cancelled.
        if (!path.isEmpty())
            AddLibraryFile(path.toStdWString());
    });
    for (const std::filesystem::path& p : ModuleLibrary::Scan(library))
        AddLibraryFile(platform::WideFromPath(p));
}

// Shows only the file name, so files of the same name from different folders look alike; the full
// path is in m_paths at the same row.
void CAddModuleLib::AddLibraryFile(const std::wstring& path)
{
    m_paths.push_back(path);
    m_left->addItem(QString::fromStdWString(platform::WideFromPath(platform::PathFromWide(path).filename())));
}

bool CAddModuleLib::ChooseSelected()
{
    const int row = m_left->currentRow();
    // currentRow is -1 when nothing is selected, so the sign is tested before the cast.
    if (row < 0 || static_cast<size_t>(row) >= m_paths.size())
        return false;
    ImportedModule imported;
    std::wstring message;
    const int result = ModuleImport::Load(m_host, m_paths[static_cast<size_t>(row)], imported, &message);
    // Ends without a prompt; the other failures show the message passed to Load.
    if (result == ModuleImport::NoPlugin)
        return false;
    if (result != ModuleImport::Done) {
        m_prompts->Tell(this, QString::fromStdWString(message));
        return false;
    }
    // Reached only after a successful load, so a failure leaves all three right-hand collections
    // unchanged. The left entry stays where it is and can be chosen again.
    m_chosen.push_back(std::move(imported));
    m_chosenPaths.push_back(m_paths[static_cast<size_t>(row)]);
    m_right->addItem(m_left->item(row)->text());
    return true;
}

void CAddModuleLib::UnchooseSelected()
{
    const int row = m_right->currentRow();
    if (row < 0 || static_cast<size_t>(row) >= m_chosen.size())
        return;
    // The same row leaves both vectors and the list, so later rows move up together: without row
    // 1, the former row 2 is row 1 everywhere. takeItem gives up ownership of the item, hence the
    // delete.
    m_chosen.erase(m_chosen.begin() + row);
    m_chosenPaths.erase(m_chosenPaths.begin() + row);
    delete m_right->takeItem(row);
}

}  // namespace caltrin
