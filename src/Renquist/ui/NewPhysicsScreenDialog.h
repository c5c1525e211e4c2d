#pragma once
// "新建物理屏": the name of a new physical screen and its controller model, chosen
// from the controller model list.

#include "common/widgets/UserPrompts.h"
#include "Renquist/model/PhysicsScreenDocument.h"

#include <QDialog>

#include <functional>
#include <vector>

class QComboBox;
class QLineEdit;

namespace renquist {

class NewPhysicsScreenDialog final : public QDialog {
public:

    NewPhysicsScreenDialog(const std::wstring& modelListPath, QWidget* parent = nullptr);

    QLineEdit* NameEdit() const { return m_name; }
    QComboBox* ModelBox() const { return m_models; }
    // The prompts its messages go through (the shipped ones unless given).
    void SetPrompts(UserPrompts& prompts) { m_prompts = &prompts; }
    // Checks the entries: true (and the dialog accepted) when they are valid, else
    // the refusal is shown and the dialog stays open.
    bool TryAccept();
    // The accepted name and a copy of the chosen model; false unless accepted.
    bool Result(PhysicalScreenHeader& header) const;

    static constexpr const wchar_t* kBadParameters = L"参数错误";

private:
    QLineEdit* m_name = nullptr;
    QComboBox* m_models = nullptr;
    std::vector<design::MCBRecord> m_list;
    UserPrompts* m_prompts = &StandardPrompts();
    bool m_accepted = false;
    std::wstring m_acceptedName;
    int m_acceptedModel = -1;
};

}  // namespace renquist
