#pragma once
// The scan order editor: each of the first n scan units S1..Sn gets a distinct
// number 0..n-1 (one or two decimal digits); entries n..15 of the table stay as they
// were. A table that breaks this keeps the dialog open with its message.

#include "common/widgets/UserPrompts.h"
#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QTableWidget;

namespace caltrin {

class CScanOrderControlCellDlg final : public QDialog {
public:
    using Table = std::array<uint16_t, 16>;

    CScanOrderControlCellDlg(const Table& scanOrder, uint32_t scanCount,
                             const std::function<std::wstring(const wchar_t* key)>& text, QWidget* parent = nullptr);

    // The table the texts of S1..Sn give, or nothing when they are not a
    // permutation of 0..n-1 in one or two digits each.
    static std::optional<Table> Validate(const std::vector<std::wstring>& texts, uint32_t scanCount, const Table& table);
    // "参数错误,S1~S<n>值范围为0~<n-1>不能重复!!!"
    static QString ErrorText(uint32_t scanCount);

    // Takes the grid's texts: accepts with the new table, or shows the error.
    void Confirm();
    const Table& ScanOrder() const { return m_scanOrder; }
    QTableWidget* Grid() const { return m_grid; }
    // The prompts its messages go through (the shipped ones unless given).
    void SetPrompts(UserPrompts& prompts) { m_prompts = &prompts; }

private:
    Table m_scanOrder;
    uint32_t m_scanCount;
    QTableWidget* m_grid;
    UserPrompts* m_prompts = &StandardPrompts();
};

}  // namespace caltrin
