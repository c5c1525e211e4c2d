#pragma once
// "自动创建大屏": the large-screen file to copy, the number of copies across and
// down, and whether each row gets its default lines.

#include "common/widgets/UserPrompts.h"
#include <QDialog>

#include <functional>
#include <string>

class QCheckBox;
class QLineEdit;

namespace renquist {

struct AutoCreateRequest {
    std::wstring path;
    int columns = 0;
    int rows = 0;
    bool connectRows = false;
};

class AutoCreateDialog final : public QDialog {
public:
    explicit AutoCreateDialog(QWidget* parent = nullptr);

    QLineEdit* ColumnsEdit() const { return m_columns; }
    QLineEdit* RowsEdit() const { return m_rows; }
    QLineEdit* FileEdit() const { return m_file; }
    QCheckBox* ConnectBox() const { return m_connect; }
    // The prompts its messages go through (the shipped ones unless given).
    void SetPrompts(UserPrompts& prompts) { m_prompts = &prompts; }
    // Checks the entries; true (and the dialog accepted) when they are valid.
    bool TryAccept();
    AutoCreateRequest Request() const { return m_request; }

private:
    QLineEdit* m_columns = nullptr;
    QLineEdit* m_rows = nullptr;
    QLineEdit* m_file = nullptr;
    QCheckBox* m_connect = nullptr;
    UserPrompts* m_prompts = &StandardPrompts();
    AutoCreateRequest m_request;
};

}  // namespace renquist
