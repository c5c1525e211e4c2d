/*
 * Lets the user collect large-screen files on the left and load them, one reader each, into the
 * list on the right. Browse only records a path; Load opens the file and keeps its reader. The
 * right-hand list and m_loaded run in parallel, row for row, so both must change together. The
 * dialog is accepted only when at least one reader is held, and Loaded() then hands the readers
 * out.
 */
#include "Renquist/ui/ManualCreateDialog.h"


#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace renquist {

ManualCreateDialog::ManualCreateDialog(PortScreenImport::ReaderFactory readers, QWidget* parent)
    : QDialog(parent), m_readers(std::move(readers))
{
    setWindowTitle(QStringLiteral("增加大屏"));
    auto* group = new QGroupBox(QStringLiteral("大屏文件列表"), this);
    m_files = new QListWidget(group);
    m_loadedList = new QListWidget(group);
    m_load = new QPushButton(QStringLiteral(">>"), group);
    m_unload = new QPushButton(QStringLiteral("<<"), group);
    auto* arrows = new QVBoxLayout;
    arrows->addStretch();
    arrows->addWidget(m_load);
    arrows->addWidget(m_unload);
    arrows->addStretch();
    auto* lists = new QHBoxLayout(group);
    lists->addWidget(m_files);
    lists->addLayout(arrows);
    lists->addWidget(m_loadedList);
    m_browse = new QPushButton(QStringLiteral("浏览..."), this);
    m_ok = new QPushButton(QStringLiteral("确定"), this);
    m_ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_browse);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);

    connect(m_browse, &QPushButton::clicked, this, [this] { Browse(); });
    connect(m_load, &QPushButton::clicked, this, [this] { Load(); });
    connect(m_unload, &QPushButton::clicked, this, [this] { Unload(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { TryAccept(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_choose = [this]() -> std::optional<QString> {
        const QString path = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                          QStringLiteral("大屏驱动文件 (*.LDT *.ldt)"));
        // An empty path means the file dialog was cancelled; Browse then adds nothing.
        if (path.isEmpty())
            return std::nullopt;
        return path.left(260);
    };
}

void ManualCreateDialog::Browse()
{
    const auto path = m_choose ? m_choose() : std::nullopt;
    if (!path)
        return;
    // Constructing the item with the list as parent also adds it and gives the list ownership. The
    // row shows only the file name, so the full path travels in the user data for Load.
    auto* item = new QListWidgetItem(QFileInfo(*path).fileName(), m_files);
    item->setData(Qt::UserRole, *path);
}

void ManualCreateDialog::Load()
{
    const QListWidgetItem* chosen = m_files->currentItem();
    // A list can have a current item that is not selected, so both are checked.
    if (!chosen || !chosen->isSelected() || !m_readers)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    PortScreenImport::ReaderPtr reader(m_readers());
    // Load reports success as 0. The reader is tested first because the factory may return none.
    const bool loaded = reader && reader->Load(chosen->data(Qt::UserRole).toString().toStdWString().c_str()) == 0;
    // Restored before any message appears, so the prompt is not shown under a wait cursor.
    QGuiApplication::restoreOverrideCursor();
    if (!reader)
        return;  // no large-screen reader here
    if (!loaded) {
        m_prompts->Tell(this, QString::fromWCharArray(kFileError));
        return;
    }
    // Appended to both lists in the same order; loading the same file twice gives two rows with a
    // reader each.
    m_loaded.push_back(std::move(reader));
    m_loadedList->addItem(chosen->text());
}

void ManualCreateDialog::Unload()
{
    const int row = m_loadedList->currentRow();
    if (row < 0 || !m_loadedList->item(row)->isSelected())
        return;
    // takeItem gives the item up to the caller, so it must be deleted here. The reader at the same
    // index goes next: removing row 1 of three moves the third row and the third reader both to
    // index 1.
    delete m_loadedList->takeItem(row);
    if (static_cast<size_t>(row) < m_loaded.size())
        m_loaded.erase(m_loaded.begin() + row);
}

void ManualCreateDialog::TryAccept()
{
    if (m_loaded.empty()) {
        m_prompts->Tell(this, QString::fromWCharArray(kNothingLoaded));
        return;
    }
    accept();
}

// Returns plain pointers in row order while m_loaded keeps the readers. They must not be used
// after Unload removes their row or the dialog is destroyed.
std::vector<ILogicLargeScreenDataInterface*> ManualCreateDialog::Loaded() const
{
    std::vector<ILogicLargeScreenDataInterface*> loaded;
    for (const auto& reader : m_loaded)
        loaded.push_back(reader.get());
    return loaded;
}

}  // namespace renquist
