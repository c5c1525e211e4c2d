#pragma once
// "新建大屏": the model name of the new large screen (at most 24 ANSI bytes) and its
// sending-card model, chosen from the models of CMBConfig.xml, read again at every
// opening.

#include "Vesperon/model/LargeScreenInfo.h"

#include <QDialog>

#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;

class UserPrompts;

namespace vesperon {


class CNewLargeScreenDlg : public QDialog {
    Q_OBJECT
public:
    CNewLargeScreenDlg(UserPrompts& prompts, QWidget* parent = nullptr);

    // Reads the models from `path` (empty list when the file cannot be read, and the
    // reason in ConfigError()); called by every opening.
    void Prepare(const std::wstring& path);
    const std::wstring& ConfigError() const { return m_configError; }
    // True and `info` filled after an accepted OK; otherwise false and `info` unchanged.
    bool GetResult(LargeScreenInfo& info) const;

    QLineEdit* NameEdit() const { return m_name; }
    QComboBox* ModelList() const { return m_list; }

    void accept() override;

private:
    UserPrompts& m_prompts;
    QLineEdit* m_name;
    QComboBox* m_list;
    std::vector<design::MCBRecord> m_models;
    std::wstring m_configError;
    std::wstring m_acceptedName;
    std::optional<size_t> m_chosen;
    bool m_accepted = false;
};

}  // namespace vesperon
