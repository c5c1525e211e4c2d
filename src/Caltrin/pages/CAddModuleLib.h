#pragma once
// The page "添加模块": modules of the module library (or any module file) moved to
// the right-hand list with ">>" after their module data have been checked, and
// taken back with "<<". The same module can be chosen more than once.

#include "common/widgets/UserPrompts.h"
#include "Caltrin/model/ModuleImport.h"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include <vector>

class IPluginHost;
class QListWidget;

namespace caltrin {

class CAddModuleLib final : public QDialog {
public:
    CAddModuleLib(QWidget* parent, IPluginHost* host, const std::vector<std::filesystem::path>& library);

    // A file chosen with "浏览...": added to the left list.
    void AddLibraryFile(const std::wstring& path);
    // ">>" for the selected left entry: false (the reason told) when its module
    // cannot be read; "<<" for the selected right entry.
    bool ChooseSelected();
    void UnchooseSelected();
    // The prompts its messages go through (the shipped ones unless given).
    void SetPrompts(UserPrompts& prompts) { m_prompts = &prompts; }

    // The chosen modules in the right list's order, and their files.
    const std::vector<ImportedModule>& Chosen() const { return m_chosen; }
    const std::vector<std::wstring>& ChosenPaths() const { return m_chosenPaths; }
    QListWidget* LibraryList() const { return m_left; }
    QListWidget* ChosenList() const { return m_right; }

private:
    IPluginHost* m_host;
    std::vector<std::wstring> m_paths;  // the left list's entries
    std::vector<ImportedModule> m_chosen;
    std::vector<std::wstring> m_chosenPaths;
    UserPrompts* m_prompts = &StandardPrompts();
    QListWidget* m_left = nullptr;
    QListWidget* m_right = nullptr;
};

}  // namespace caltrin
