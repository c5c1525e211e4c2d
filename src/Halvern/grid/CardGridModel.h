#pragma once
// The table model of the control dialog's grid while no driver file is managed: one
// row per scanned receiving card of the ports the grid shows, in port order and
// then in index order; 12 columns (1 gamma codes, 2 brightness in per cent, 3 the
// port "P%d", 4-12 the nine environment values). Like the box grid, each row keeps
// the cells last shown and an update emits dataChanged for the changed cells only.

#include "Halvern/detect/ScannedCardRecord.h"
#include "Halvern/grid/BoxGridValues.h"

#include <QAbstractTableModel>

#include <vector>

class CardGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumns = 12;
    static constexpr int kItemDataRole = Qt::UserRole + 1;

    explicit CardGridModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Rebuilds the rows from the entries whose shown flag is set; gammaType names
    // the gamma codes of every card row.
    void ShowCards(const std::vector<ScanPortEntry>& entries, uint16_t gammaType);
    // Refreshes the row of that port's card with its new values; the number of
    // cells that changed (0 when the card has no row).
    int UpdateCard(int port, const ScannedCardRecord& card);

    static BoxGridCell Cell(int port, const ScannedCardRecord& card, uint16_t gammaType, int column);
    const BoxGridCell& CellAt(int row, int column) const;

private:
    struct Row {
        int port = 0;
        uint16_t receiverIndex = 0;
        std::array<BoxGridCell, kColumns> cells;
    };

    std::vector<Row> m_rows;
    uint16_t m_gammaType = 1;
};
