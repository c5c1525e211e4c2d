#pragma once
// "新建物理屏": the name of a new physical screen and its controller model, chosen
// from the controller model list.

#include "Renquist/model/PhysicsScreenDocument.h"

#include <QDialog>

#include <functional>
#include <vector>

class QComboBox;
class QLineEdit;

namespace renquist {

class NewPhysicsScreenDialog final : public QDialog {
public:
    using MessageFunction = std::function<void(const QString&)>;

    NewPhysicsScreenDialog(const std::wstring& modelListPath, QWidget* parent = nullptr);

    QLineEdit* NameEdit() const { return m_name; }
    QComboBox* ModelBox() const { return m_models; }
    // Shows refusals; a message box by default.
    void SetMessageFunction(MessageFunction show) { m_show = std::move(show); }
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
    MessageFunction m_show;
    bool m_accepted = false;
    std::wstring m_acceptedName;
    int m_acceptedModel = -1;
};

}  // namespace renquist
