/*
 * Puts the box designer's questions to the user as modal dialogs and turns the answers into plain
 * values. The page dialogs get this object as their prompts, so their own messages take the same
 * route as the panel's. A cancelled question gives false, an empty path or list, or -1, and leaves
 * the caller's request as it was.
 */
#include "Caltrin/ui/BoxDesignPrompts.h"

#include "Caltrin/pages/AutoCreateBoxDlg.h"
#include "Caltrin/pages/CAddModuleLib.h"
#include "Caltrin/model/ModuleLibrary.h"
#include "Caltrin/pages/NewBoxDesignDlg.h"
#include "common/PluginHost.h"
#include "common/SupportHelpers.h"
#include "common/design/DesignLibrary.h"

#include <QInputDialog>

namespace caltrin {
namespace {

QString BoxFilter()
{
    return QString::fromStdWString(GetModuleLanguageTextOr(L"Caltrin", L"IDS_BOX_FILE_FILTER", L"箱体文件 (*.BDT)"));
}

}  // namespace

DialogPrompts::DialogPrompts(QWidget* parent) : m_parent(parent) {}

DialogPrompts::~DialogPrompts() = default;

bool DialogPrompts::AskNewBox(NewBoxRequest& request)
{
    // The page is built at the first question and kept, so later questions pay only for showing
    // it. It holds a reference to this object, which is fine because this object owns it.
    if (!m_newBox) {
        m_newBox = std::make_unique<NewBoxDesignDlg>(m_parent, GetModuleFolder(L"Caltrin"));
        m_newBox->SetPrompts(*this);
    }
    NewBoxParameters result;
    if (m_newBox->exec() != QDialog::Accepted || !m_newBox->GetResult(result))
        return false;
    request.boxName = result.boxName;
    request.hubFile = result.hubFile;
    // The name and HUB file are copied out first, because this move may leave both empty in
    // result.
    request.page = std::move(result);
    return true;
}

std::wstring DialogPrompts::AskOpenPath()
{
    const QString title = QString::fromStdWString(GetModuleLanguageTextOr(L"Caltrin", L"IDS_BOX_FILE_OPEN", L"打开箱体文件"));
    return OpenFile(m_parent, title, BoxFilter()).toStdWString();
}

std::wstring DialogPrompts::AskSavePath(const std::wstring& proposedName)
{
    // A box not saved before is proposed in the user's box library, which the
    // large-screen designer lists.
    QString proposed = QString::fromStdWString(proposedName);
    const std::filesystem::path library = designlib::SavePath(designlib::Library::Boxes);
    // Only a bare name is put into the library folder: "a.BDT" becomes "lib/a.BDT" for a library
    // "lib", while "x/a.BDT" keeps its own folder.
    if (!library.empty() && !proposed.contains(QLatin1Char('/')))
        proposed = QString::fromStdString((library / proposed.toStdString()).string());
    const QString title = QString::fromStdWString(GetModuleLanguageTextOr(L"Caltrin", L"IDS_BOX_FILE_SAVE", L"保存箱体文件"));
    QString path = ChoosePath(m_parent, title, BoxFilter(), proposed, true);
    // "wall" becomes "wall.BDT" and "wall.bdt" stays as it is. An empty path must stay empty, or a
    // cancel would look like a file named ".BDT".
    if (!path.isEmpty() && !path.endsWith(QStringLiteral(".BDT"), Qt::CaseInsensitive))
        path += QStringLiteral(".BDT");
    return path.toStdWString();
}

std::wstring DialogPrompts::AskModulePath()
{
    const QString title = QString::fromStdWString(GetModuleLanguageTextOr(L"Caltrin", L"IDS_BOX_MODULE_ADD", L"添加模块"));
    return OpenFile(m_parent, title, QStringLiteral("MDR (*.MDR *.mdr)")).toStdWString();
}

std::vector<std::wstring> DialogPrompts::AskModulePaths()
{
    CAddModuleLib page(m_parent, GetPluginHost(), ModuleLibrary::Folders());
    page.SetPrompts(*this);
    if (page.exec() != QDialog::Accepted)
        return {};
    return page.ChosenPaths();
}

bool DialogPrompts::AskGrid(GridRequest& request)
{
    AutoCreateBoxDlg page(m_parent, GetPluginHost(), ModuleLibrary::Folders());
    page.SetPrompts(*this);
    // maxRows is the one value read from the request, and the page needs it before it is shown.
    // The other fields are written only after OK.
    page.SetMaxRows(request.maxRows);
    if (page.exec() != QDialog::Accepted)
        return false;
    request.modulePath = page.ModulePath();
    request.rows = page.Rows();
    request.columns = page.PerRow();
    request.autoConnect = page.AutoConnect();
    // The page offers no mode, so a value the caller had set is replaced by a chain per row.
    request.mode = 0;
    return true;
}

int DialogPrompts::AskHubPlug(const std::vector<std::pair<int, bool>>& plugs, bool moduleHasPlug)
{
    // The two lists run in parallel: entry i of items stands for numbers[i], so every append must
    // be made to both.
    QStringList items;
    std::vector<int> numbers;
    if (moduleHasPlug) {
        items << QString::fromStdWString(GetModuleLanguageTextOr(L"Caltrin", L"IDS_BOX_HUBPLUG_RELEASE", L"释放HUB插头"));
        numbers.push_back(255);
    }
    for (const auto& [number, inUse] : plugs) {
        if (inUse)
            continue;
        items << QStringLiteral("HUB %1").arg(number);
        numbers.push_back(number);
    }
    // Reached when the module has no plug to release and every plug is in use.
    if (items.isEmpty())
        return -1;
    bool ok = false;
    const QString chosen = QInputDialog::getItem(
        m_parent, QString::fromStdWString(GetModuleLanguageTextOr(L"Caltrin", L"IDS_BOX_HUBPLUG_TITLE", L"HUB地址选择")),
        QString::fromStdWString(GetModuleLanguageTextOr(L"Caltrin", L"IDS_BOX_HUBPLUG_LABEL", L"HUB插头:")), items, 0, false, &ok);
    if (!ok)
        return -1;
    // The list is not editable, so the chosen text is one of items and indexOf finds it. With a
    // plug to release, HUB 1 in use and HUB 2 free, numbers is {255, 2}, and choosing "HUB 2"
    // gives index 1 and so 2.
    return numbers[static_cast<size_t>(items.indexOf(chosen))];
}

}  // namespace caltrin
