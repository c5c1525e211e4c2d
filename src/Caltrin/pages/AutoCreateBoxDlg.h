#pragma once
// The page "自动创建箱体": a module from the module library (or any file), the
// number of module rows and of modules per row, and whether the rows are connected
// automatically. OK closes it only for numbers in range and a module that reads.

#include "common/widgets/UserPrompts.h"
#include <QDialog>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class IPluginHost;
class QCheckBox;
class QComboBox;
class QLineEdit;

namespace caltrin {

class AutoCreateBoxDlg final : public QDialog {
public:
    AutoCreateBoxDlg(QWidget* parent, IPluginHost* host, const std::vector<std::filesystem::path>& library);

    void SetMaxRows(size_t rows) { m_maxRows = rows; }
    // A module file chosen with "浏览...": added to the list and selected.
    void AddModuleFile(const std::wstring& path);
    bool TryAccept();
    // The prompts its messages go through (the shipped ones unless given).
    void SetPrompts(UserPrompts& prompts) { m_prompts = &prompts; }

    // The result after OK.
    int Rows() const { return m_rows; }
    int PerRow() const { return m_perRow; }
    bool AutoConnect() const { return m_autoConnect; }
    const std::wstring& ModulePath() const { return m_modulePath; }

    QLineEdit* RowsEdit() const { return m_rowsEdit; }
    QLineEdit* PerRowEdit() const { return m_perRowEdit; }
    QComboBox* ModuleCombo() const { return m_module; }
    QCheckBox* ConnectBox() const { return m_connect; }

    void accept() override { TryAccept(); }

private:
    IPluginHost* m_host;
    size_t m_maxRows = 0;
    std::vector<std::wstring> m_paths;  // the combo's entries
    UserPrompts* m_prompts = &StandardPrompts();
    QLineEdit* m_rowsEdit = nullptr;
    QLineEdit* m_perRowEdit = nullptr;
    QComboBox* m_module = nullptr;
    QCheckBox* m_connect = nullptr;
    int m_rows = 0, m_perRow = 0;
    bool m_autoConnect = false;
    std::wstring m_modulePath;
};

}  // namespace caltrin
