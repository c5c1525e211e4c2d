/*
 * Puts the box designer's questions to the user in modal Qt dialogs over m_parent and hands the
 * answers back as wide strings, numbers or an Answer. A cancelled file dialog comes back as an
 * empty path, a cancelled AskNewBox or AskGrid as false and a cancelled AskHubPlug as -1. AskGrid
 * begins with AskModulePath, so both ask for a module file in the same way.
 */
#include "Caltrin/BoxDesignPrompts.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace caltrin {
namespace {

const QString kCaption = QString::fromWCharArray(L"提示");
const QString kFilter = QString::fromWCharArray(L"箱体文件 (*.BDT)");

}  // namespace

bool DialogPrompts::AskNewBox(NewBoxRequest& request)
{
    bool ok = false;
    const QString name = QInputDialog::getText(m_parent, QString::fromWCharArray(L"新建箱体"),
                                               QString::fromWCharArray(L"规格:"), QLineEdit::Normal, QString(), &ok);
    // An empty name counts as a cancel, and the request is still untouched then.
    if (!ok || name.isEmpty())
        return false;
    request.boxName = name.toStdWString();
    // Cancelling this second dialog only leaves hubFile empty; the new box is still accepted.
    request.hubFile = QFileDialog::getOpenFileName(m_parent, QString::fromWCharArray(L"HUB文件"), QString(),
                                                   QStringLiteral("HUB (*.HDR *.hdr)"))
                          .toStdWString();
    return true;
}

std::wstring DialogPrompts::AskOpenPath()
{
    return QFileDialog::getOpenFileName(m_parent, QString::fromWCharArray(L"打开箱体文件"), QString(), kFilter)
        .toStdWString();
}

std::wstring DialogPrompts::AskSavePath(const std::wstring& proposedName)
{
    QString path = QFileDialog::getSaveFileName(m_parent, QString::fromWCharArray(L"保存箱体文件"),
                                                QString::fromStdWString(proposedName), kFilter);
    // "panel" becomes "panel.BDT", while "panel.bdt" stays as typed. The empty path of a cancel
    // must stay empty, or the caller would take ".BDT" for a chosen file.
    if (!path.isEmpty() && !path.endsWith(QStringLiteral(".BDT"), Qt::CaseInsensitive))
        path += QStringLiteral(".BDT");
    return path.toStdWString();
}

std::wstring DialogPrompts::AskModulePath()
{
    return QFileDialog::getOpenFileName(m_parent, QString::fromWCharArray(L"添加模块"), QString(),
                                        QStringLiteral("MDR (*.MDR *.mdr)"))
        .toStdWString();
}

bool DialogPrompts::AskGrid(GridRequest& request)
{
    // The request is filled answer by answer, so after a false it may already hold a new path or
    // column count.
    request.modulePath = AskModulePath();
    if (request.modulePath.empty())
        return false;
    bool ok = false;
    // The numbers after the label are the start value 1, the range 1 to 64 and the step 1.
    request.columns = QInputDialog::getInt(m_parent, QString::fromWCharArray(L"自动"),
                                           QString::fromWCharArray(L"每行模块数量:"), 1, 1, 64, 1, &ok);
    if (!ok)
        return false;
    request.rows = QInputDialog::getInt(m_parent, QString::fromWCharArray(L"自动"),
                                        QString::fromWCharArray(L"模块行数量:"), 1, 1, 64, 1, &ok);
    // Mode 0 makes ModulePlacement::InGrid build one chain per row.
    request.mode = 0;
    return ok;
}

int DialogPrompts::AskHubPlug(const std::vector<std::pair<int, bool>>& plugs, bool moduleHasPlug)
{
    // Both lists grow together, so an entry's index finds its number. With a plugged module, plug
    // 1 in use and plug 2 free, the numbers are {255, 2}, and choosing "HUB 2" returns 2; 255
    // stands for releasing the plug.
    QStringList items;
    std::vector<int> numbers;
    if (moduleHasPlug) {
        items << QString::fromWCharArray(L"释放HUB插头");
        numbers.push_back(255);
    }
    for (const auto& [number, inUse] : plugs) {
        if (inUse)
            continue;
        items << QStringLiteral("HUB %1").arg(number);
        numbers.push_back(number);
    }
    // With nothing to offer no dialog appears, and the caller gets the same -1 as for a cancel.
    if (items.isEmpty())
        return -1;
    bool ok = false;
    const QString chosen = QInputDialog::getItem(m_parent, QString::fromWCharArray(L"HUB地址选择"),
                                                 QString::fromWCharArray(L"HUB插头:"), items, 0, false, &ok);
    if (!ok)
        return -1;
    // The list is not editable, so the chosen text is one of the items and indexOf finds it.
    return numbers[static_cast<size_t>(items.indexOf(chosen))];
}

BoxDesignPrompts::Answer DialogPrompts::Ask(const std::wstring& text, bool withCancel)
{
    auto buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel)
        buttons |= QMessageBox::Cancel;
    const auto answer = QMessageBox::question(m_parent, kCaption, QString::fromStdWString(text), buttons);
    // Escape gives Cancel when that button is shown; otherwise Qt takes No as the escape button.
    return answer == QMessageBox::Yes ? Answer::Yes : answer == QMessageBox::No ? Answer::No : Answer::Cancel;
}

void DialogPrompts::Tell(const std::wstring& text)
{
    QMessageBox::information(m_parent, kCaption, QString::fromStdWString(text));
}

}  // namespace caltrin
