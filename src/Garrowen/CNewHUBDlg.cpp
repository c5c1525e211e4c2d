/*
 * Lets the user gather socket files in one list and build an ordered pick in a second one, then
 * closes with OK only if the pick passes a check. Each list widget is paired with a vector, and
 * the two are tied by a key kept in the item's user data and in the SocketChoice. Adding and
 * removing therefore always touch both the widget and its vector. Files enter through the
 * constructor's scan or through Browse, and both end in AddChoice.
 */
#include "Garrowen/CNewHUBDlg.h"

#include "Garrowen/NewHubCheck.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace garrowen {

CNewHUBDlg::CNewHUBDlg(IPluginHost* host, QWidget* parent, const std::wstring& folder)
    : QDialog(parent), m_host(host), m_availableList(new QListWidget), m_chosenList(new QListWidget)
{
    setWindowTitle(QStringLiteral("新建HUB"));

    auto* group = new QGroupBox(QStringLiteral("HUB创建"));
    auto* grid = new QGridLayout(group);
    auto* buttons = new QVBoxLayout;
    // Stores the number as a dynamic property and wires the click to a member function. The button
    // has no parent here; it gets one once the layouts are attached to the group box and the
    // dialog.
    auto button = [&](int id, const QString& text, void (CNewHUBDlg::*slot)()) {
        auto* b = new QPushButton(text);
        b->setProperty("controlId", id);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
    };
    button(3, QStringLiteral(">>"), &CNewHUBDlg::ChooseSelected);
    button(4, QStringLiteral("<<"), &CNewHUBDlg::UnchooseSelected);
    button(5, QStringLiteral("浏览..."), &CNewHUBDlg::Browse);
    button(6, QStringLiteral("删除"), &CNewHUBDlg::DeleteSelected);
    buttons->addStretch();
    grid->addWidget(m_availableList, 0, 0);
    grid->addLayout(buttons, 0, 1);
    grid->addWidget(m_chosenList, 0, 2);

    auto* ok = new QPushButton(QStringLiteral("确定"));
    auto* cancel = new QPushButton(QStringLiteral("取消"));
    connect(ok, &QPushButton::clicked, this, &CNewHUBDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CNewHUBDlg::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(bottom);

    // Socket files are read through the host, so without one the dialog opens with both lists
    // empty.
    if (!m_host)
        return;
    // Files that ReadChoice can't turn into a choice are left out silently here, whereas a file
    // browsed for by hand gets a message.
    for (const std::wstring& path :
         folder.empty() ? SocketLibrary::ScanLibrary() : SocketLibrary::ScanSocketFolder(folder))
        if (auto choice = SocketLibrary::ReadChoice(m_host, path))
            AddChoice(std::move(*choice));
}

bool CNewHUBDlg::AddChoice(SocketChoice choice)
{
    // One counter serves both lists, so a key names a single entry. It starts at 1, which leaves 0
    // free to mean "nothing selected" in KeyOf.
    choice.key = m_nextKey++;
    auto* item = new QListWidgetItem(QString::fromStdWString(choice.name));
    item->setData(Qt::UserRole, choice.key);
    m_availableList->addItem(item);
    m_available.push_back(std::move(choice));
    return true;
}

int CNewHUBDlg::KeyOf(const QListWidget* list)
{
    const QListWidgetItem* item = list->currentItem();
    // A list can keep a current item that is no longer selected, so both are checked before its
    // key counts.
    return item && item->isSelected() ? item->data(Qt::UserRole).toInt() : 0;
}

void CNewHUBDlg::AddSocketFile(const std::wstring& path)
{
    auto choice = SocketLibrary::ReadChoice(m_host, path);
    if (!choice) {
        m_prompts->Tell(this, QStringLiteral("文件格式不正确."));
        return;
    }
    AddChoice(std::move(*choice));
}

void CNewHUBDlg::Browse()
{
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                      QStringLiteral("插座文件 (.mjk) (*.mjk)"));
    if (!path.isEmpty())
        AddSocketFile(path.toStdWString());
}

void CNewHUBDlg::DeleteSelected()
{
    const int key = KeyOf(m_availableList);
    if (!key)
        return;
    // Deleting the item also takes it out of the widget, so the key has to be read before this.
    // Copies already chosen have keys of their own and stay.
    delete m_availableList->currentItem();
    std::erase_if(m_available, [key](const SocketChoice& c) { return c.key == key; });
}

void CNewHUBDlg::ChooseSelected()
{
    const int key = KeyOf(m_availableList);
    const auto found =
        std::find_if(m_available.begin(), m_available.end(), [key](const SocketChoice& c) { return c.key == key; });
    if (!key || found == m_available.end())
        return;
    // The pick is a copy with a fresh key, so one file can be chosen repeatedly and each copy
    // removed alone. With three files keyed 1 to 3, picking the first twice gives the chosen
    // entries keys 4 and 5.
    SocketChoice copy = *found;
    copy.key = m_nextKey++;
    auto* item = new QListWidgetItem(QString::fromStdWString(copy.name));
    item->setData(Qt::UserRole, copy.key);
    m_chosenList->addItem(item);
    m_chosen.push_back(std::move(copy));
}

void CNewHUBDlg::UnchooseSelected()
{
    const int key = KeyOf(m_chosenList);
    if (!key)
        return;
    delete m_chosenList->currentItem();
    std::erase_if(m_chosen, [key](const SocketChoice& c) { return c.key == key; });
}

void CNewHUBDlg::accept()
{
    // An empty message means the sockets fit. Otherwise the dialog stays open with both lists as
    // they were, so the user can correct the pick.
    const QString message = NewHubCheck::Check(m_chosen);
    if (!message.isEmpty()) {
        m_prompts->Tell(this, message);
        return;
    }
    QDialog::accept();
}

}  // namespace garrowen
