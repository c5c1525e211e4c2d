/*
 * Serves box rows to a Qt view from formatted cells kept beside each row's values. ShowRows
 * rebuilds all cells inside a model reset; UpdateRow formats only the flagged columns and signals
 * the cells whose content differs. Columns count from 1 in Cell, Refresh and the formatter, but
 * from 0 in Qt indexes and in the cell array.
 */
#include "Halvern/grid/BoxGridModel.h"

BoxGridModel::BoxGridModel(BoxGridTexts texts, QObject* parent) : QAbstractTableModel(parent), m_texts(std::move(texts))
{
}

int BoxGridModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent has no children, as Qt expects of a flat table.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int BoxGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : BoxGridValues::kColumns;
}

// Row and column are not checked here: the row must exist and the column lie in 1 to kColumns. The
// reference holds only until the rows are rebuilt.
const BoxGridCell& BoxGridModel::Cell(int row, int column) const
{
    return m_rows[static_cast<size_t>(row)].cells[static_cast<size_t>(column - 1)];
}

QVariant BoxGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const BoxGridCell& cell = Cell(index.row(), index.column() + 1);
    switch (role) {
    case Qt::DisplayRole:
        // A cell shows either an image or text: image 0 or above hides the text, and a negative
        // one means there is no image.
        return cell.image >= 0 ? QVariant() : QVariant(QString::fromStdWString(cell.text));
    case kImageRole:
        return cell.image >= 0 ? QVariant(cell.image) : QVariant();
    case kItemDataRole:
        return QVariant(static_cast<uint>(cell.itemData));
    default:
        return {};
    }
}

QVariant BoxGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return QString::number(section + 1);
    if (section >= 0 && static_cast<size_t>(section) < m_headers.size())
        return m_headers[static_cast<size_t>(section)];
    return QAbstractTableModel::headerData(section, orientation, role);
}

void BoxGridModel::SetHeaderTexts(std::vector<QString> texts)
{
    m_headers = std::move(texts);
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void BoxGridModel::ShowRows(std::vector<BoxGridValues> rows, bool reset)
{
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(rows.size());
    for (BoxGridValues& values : rows) {
        // The reset comes before formatting, so the first cells already show the reset values.
        if (reset)
            values.Reset();
        Row row;
        row.values = std::move(values);
        for (int column = 1; column <= BoxGridValues::kColumns; ++column)
            row.cells[static_cast<size_t>(column - 1)] = BoxGridFormat::Cell(row.values, column, m_texts);
        m_rows.push_back(std::move(row));
    }
    endResetModel();
}

void BoxGridModel::ClearRows()
{
    ShowRows({});
}

bool BoxGridModel::Refresh(int row, int column, const BoxGridValues& values)
{
    BoxGridCell& cached = m_rows[static_cast<size_t>(row)].cells[static_cast<size_t>(column - 1)];
    // Formatted from the values passed in, because the row's own values are replaced only after
    // all columns are done.
    BoxGridCell fresh = BoxGridFormat::Cell(values, column, m_texts);
    if (fresh == cached)
        return false;
    cached = std::move(fresh);
    const QModelIndex at = index(row, column - 1);
    emit dataChanged(at, at);
    return true;
}

int BoxGridModel::UpdateRow(int row, const BoxGridValues& values, uint32_t flags)
{
    // A paused update stores nothing, and the cells keep what they show. A later update compares
    // with those cells, so it still finds the difference in the columns it covers.
    if (m_paused || row < 0 || row >= rowCount())
        return 0;
    int changed = 0;
    for (int column = 1; column <= BoxGridValues::kColumns; ++column) {
        const int bit = BoxGridFormat::FlagBitOfColumn(column);
        const bool always = column == 2 || column == 15;
        // The sign is tested before the shift, since shifting by a negative count is undefined.
        // With flags 0x3, columns 13 and 14 are compared besides the two fixed ones.
        if (always || (bit >= 0 && (flags & (1u << bit)) != 0))
            changed += Refresh(row, column, values) ? 1 : 0;
    }
    // All values are taken over, also those of columns not flagged; their cells keep the earlier
    // text until a later update flags them or the rows are rebuilt.
    m_rows[static_cast<size_t>(row)].values = values;
    return changed;
}
