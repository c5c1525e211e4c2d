/*
 * Keeps a table of preformatted cells for scanned cards and serves it to Qt views. ShowCards
 * replaces all rows and stores the gamma type; UpdateCard later formats a card with that same type
 * and compares the result with the stored cells. Reads through data never format anything, they
 * return what was stored last. Columns count from 1 in Cell and CellAt but from 0 in Qt indexes,
 * so each crossing shifts by one.
 */
#include "Halvern/grid/CardGridModel.h"

#include "Halvern/carddata/BrightnessCode.h"
#include "Halvern/carddata/GammaCodeText.h"

#include <cwchar>

int CardGridModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CardGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

const BoxGridCell& CardGridModel::CellAt(int row, int column) const
{
    // Neither argument is checked here; the row counts from 0 and the column from 1, so column 0
    // would wrap to a huge index.
    return m_rows[static_cast<size_t>(row)].cells[static_cast<size_t>(column - 1)];
}

QVariant CardGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const BoxGridCell& cell = CellAt(index.row(), index.column() + 1);
    if (role == Qt::DisplayRole)
        return QString::fromStdWString(cell.text);
    if (role == kItemDataRole)
        return QVariant(static_cast<uint>(cell.itemData));
    return {};
}

QVariant CardGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Vertical)
        return QString::number(section + 1);
    return QAbstractTableModel::headerData(section, orientation, role);
}

BoxGridCell CardGridModel::Cell(int port, const ScannedCardRecord& card, uint16_t gammaType, int column)
{
    const uint32_t itemData = (static_cast<uint32_t>(port) << 16) + card.receiverIndex;
    switch (column) {
    case 1: {
        // First code first for new and updated rows alike, as the box rows show them.
        std::wstring text;
        FormatGammaCodeText(text, gammaType, card.gamma[0], card.gamma[1], card.gamma[2]);
        return {text, -1, itemData};
    }
    case 2: {
        wchar_t text[40];
        std::swprintf(text, 40, L"%d%%,%d%%,%d%%", BrightnessCodeToPercent(card.brightness[0]),
                      BrightnessCodeToPercent(card.brightness[1]), BrightnessCodeToPercent(card.brightness[2]));
        return {text, -1, itemData};
    }
    case 3: return {L"P" + std::to_wstring(port), -1, 0};
    default:
        // Column 4 reads environment value 0 and column 12 value 8.
        if (column >= 4 && column <= kColumns)
            return {std::to_wstring(card.environment[static_cast<size_t>(column - 4)]), -1, 0};
        return {};
    }
}

void CardGridModel::ShowCards(const std::vector<ScanPortEntry>& entries, uint16_t gammaType)
{
    // Views drop their indexes between the begin and end calls, so every change to the rows has to
    // stay inside this pair.
    beginResetModel();
    m_gammaType = gammaType;
    m_rows.clear();
    for (const ScanPortEntry& entry : entries) {
        if (entry.shown == 0)
            continue;
        for (const ScannedCardRecord& card : entry.cards) {
            Row row;
            row.port = entry.port;
            row.receiverIndex = card.receiverIndex;
            for (int column = 1; column <= kColumns; ++column)
                row.cells[static_cast<size_t>(column - 1)] = Cell(entry.port, card, gammaType, column);
            m_rows.push_back(std::move(row));
        }
    }
    endResetModel();
}

int CardGridModel::UpdateCard(int port, const ScannedCardRecord& card)
{
    for (size_t r = 0; r < m_rows.size(); ++r) {
        Row& row = m_rows[r];
        // Port and receiver index together identify a row, since the same index can occur on both
        // ports.
        if (row.port != port || row.receiverIndex != card.receiverIndex)
            continue;
        int changed = 0;
        for (int column = 1; column <= kColumns; ++column) {
            // Using the gamma type of the last ShowCards keeps an unchanged card's text equal to
            // its stored cell; another type could make it look changed.
            BoxGridCell fresh = Cell(port, card, m_gammaType, column);
            BoxGridCell& cached = row.cells[static_cast<size_t>(column - 1)];
            if (fresh == cached)
                continue;
            // The new cell must be stored before the signal, because a directly connected view may
            // read it back at once.
            cached = std::move(fresh);
            const QModelIndex at = index(static_cast<int>(r), column - 1);
            emit dataChanged(at, at);
            ++changed;
        }
        // The search ends at the first matching row, so the result counts that row's changed cells
        // and is 0 when nothing differs.
        return changed;
    }
    return 0;
}
