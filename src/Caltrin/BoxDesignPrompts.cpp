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
    if (!ok || name.isEmpty())
        return false;
    request.boxName = name.toStdWString();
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

BoxDesignPrompts::Answer DialogPrompts::Ask(const std::wstring& text, bool withCancel)
{
    auto buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel)
        buttons |= QMessageBox::Cancel;
    const auto answer = QMessageBox::question(m_parent, kCaption, QString::fromStdWString(text), buttons);
    return answer == QMessageBox::Yes ? Answer::Yes : answer == QMessageBox::No ? Answer::No : Answer::Cancel;
}

void DialogPrompts::Tell(const std::wstring& text)
{
    QMessageBox::information(m_parent, kCaption, QString::fromStdWString(text));
}

}  // namespace caltrin
