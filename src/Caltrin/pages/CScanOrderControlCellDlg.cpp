/*
 * Shows the scan order as a two-row grid, headings above numbers, and turns the edited texts back
 * into a table. Confirm collects the texts of all 16 columns and hands them to Validate, which
 * either builds a complete new table or refuses. The stored table is replaced only after that
 * check, so ScanOrder() gives the old order after a cancel or an error.
 */
#include "Caltrin/pages/CScanOrderControlCellDlg.h"

#include "common/SupportHelpers.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace caltrin {
namespace {

const QColor kFixed(0xCF, 0xCF, 0xCF);

}  // namespace

CScanOrderControlCellDlg::CScanOrderControlCellDlg(const Table& scanOrder, uint32_t scanCount,
                                                   const std::function<std::wstring(const wchar_t* key)>& text,
                                                   QWidget* parent)
    : QDialog(parent), m_scanOrder(scanOrder), m_scanCount(scanCount), m_grid(new QTableWidget(2, 16, this))
{
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    for (int c = 0; c < 16; ++c) {
        auto* head = new QTableWidgetItem(QStringLiteral(" S%1 ").arg(c + 1));
        // Enabled without the editable flag: the heading looks normal but cannot be typed into.
        head->setFlags(Qt::ItemIsEnabled);
        head->setBackground(kFixed);
        head->setTextAlignment(Qt::AlignCenter);
        m_grid->setItem(0, c, head);
        auto* cell = new QTableWidgetItem;
        cell->setTextAlignment(Qt::AlignCenter);
        // The columns past the scan count stay blank and locked; their table entries are carried
        // over by Validate, not read from the grid.
        if (static_cast<uint32_t>(c) < m_scanCount) {
            cell->setText(QString::number(m_scanOrder[static_cast<size_t>(c)]));
            cell->setBackground(Qt::white);
        } else {
            cell->setFlags(Qt::ItemIsEnabled);  // read-only
            cell->setBackground(kFixed);
        }
        // Every column gets an item, even a locked one, because Confirm reads item(1, c) without a
        // null check. The grid owns the items.
        m_grid->setItem(1, c, cell);
        m_grid->setColumnWidth(c, 40);
    }
    m_grid->setRowHeight(0, 25);
    m_grid->setRowHeight(1, 35);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromStdWString(text(L"IDS_BOX_SETTING_SCCM_OK")));
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromStdWString(text(L"IDS_BOX_SETTING_SCCM_CANCEL")));
    setWindowTitle(QString::fromStdWString(text(L"IDS_BOX_SETTING_SCCM_TITLE")));
    connect(buttons, &QDialogButtonBox::accepted, this, &CScanOrderControlCellDlg::Confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addWidget(buttons);
}

QString CScanOrderControlCellDlg::ErrorText(uint32_t n)
{
    // The last number is computed as a signed value, so a count of 0 would print -1 instead of a
    // huge wrapped number. For 8 units the text names S1~S8 and 0~7.
    return QString::fromStdWString(
               GetModuleLanguageTextOr(L"Caltrin", L"IDS_BOX_SETTING_SCCM_RANGE", L"参数错误,S1~S%1值范围为0~%2不能重复!!!"))
        .arg(n).arg(static_cast<int64_t>(n) - 1);
}

std::optional<CScanOrderControlCellDlg::Table> CScanOrderControlCellDlg::Validate(const std::vector<std::wstring>& texts,
                                                                                uint32_t n, const Table& table)
{
    // Guards the indexing below: n may not exceed the 16 entries or the texts given. With n = 0
    // the table comes back unchanged.
    if (n > table.size() || texts.size() < n)
        return std::nullopt;
    std::vector<uint16_t> values;
    for (uint32_t c = 0; c < n; ++c) {
        const std::wstring& t = texts[c];
        // Checking for one or two digits first means std::stoi cannot throw and the value, at most
        // 99, fits 16 bits. "07" is accepted as 7.
        if (t.empty() || t.size() > 2 || !std::all_of(t.begin(), t.end(), [](wchar_t ch) { return ch >= L'0' && ch <= L'9'; }))
            return std::nullopt;
        const uint16_t v = static_cast<uint16_t>(std::stoi(t));
        if (v >= n)
            return std::nullopt;
        values.push_back(v);
    }
    // There are n values below n, so each number occurring once makes a permutation. For n = 3,
    // "2", "0", "1" passes, while "0", "0", "1" fails on the two zeros.
    for (uint32_t v = 0; v < n; ++v)
        if (std::count(values.begin(), values.end(), v) != 1)
            return std::nullopt;
    Table out = table;
    std::copy(values.begin(), values.end(), out.begin());
    return out;
}

void CScanOrderControlCellDlg::Confirm()
{
    std::vector<std::wstring> texts;
    for (int c = 0; c < 16; ++c)
        texts.push_back(m_grid->item(1, c)->text().toStdWString());
    // The current table goes in as the base, which keeps the entries from n on.
    const std::optional<Table> table = Validate(texts, m_scanCount, m_scanOrder);
    if (!table) {
        m_prompts->Tell(this, ErrorText(m_scanCount));
        m_grid->setFocus();
        return;
    }
    m_scanOrder = *table;
    accept();
}

}  // namespace caltrin
