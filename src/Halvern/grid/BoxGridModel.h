#pragma once
// The table model of the control dialog's box grid (run mode): one row per listed
// box, columns 1-30 of BoxGridValues (the row number is the vertical header). Each
// row keeps the cells last shown; an update compares and emits dataChanged for
// exactly the cells that changed, without rebuilding or resetting anything.
//
// The model lives on the GUI thread: the detection thread hands its updates over
// (queued) and they are applied here. While the update pause is set (the GUI
// thread rebuilds the rows or waits for the device lock) updates change nothing.

#include "Halvern/grid/BoxGridValues.h"

#include <QAbstractTableModel>

#include <atomic>
#include <vector>

class BoxGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kImageRole = Qt::UserRole;
    static constexpr int kItemDataRole = Qt::UserRole + 1;

    explicit BoxGridModel(BoxGridTexts texts = {}, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Replaces every row (the listed boxes in walk order); a row added with reset
    // starts from the status values of BoxGridValues::Reset.
    void ShowRows(std::vector<BoxGridValues> rows, bool reset = false);
    void ClearRows();
    // The texts of the column headers (column 1 first); a column without one shows its number.
    void SetHeaderTexts(std::vector<QString> texts);
    // Refreshes the columns whose flag bit is set (bit 0 column 13, bit 1 column 14,
    // bits 2-5 columns 9-12, bit 6 column 3, bits 7-15 columns 22-30, bit 16 column
    // 4, bit 17 column 5, bit 18 column 6, bit 19 column 8, bit 20 column 7) and
    // always columns 2 and 15; returns the number of cells that changed.
    int UpdateRow(int row, const BoxGridValues& values, uint32_t flags);

    void SetUpdatesPaused(bool paused) { m_paused = paused; }
    bool UpdatesPaused() const { return m_paused; }
    const BoxGridCell& Cell(int row, int column) const;

private:
    struct Row {
        BoxGridValues values;
        std::array<BoxGridCell, BoxGridValues::kColumns> cells;
    };
    bool Refresh(int row, int column, const BoxGridValues& values);

    BoxGridTexts m_texts;
    std::vector<QString> m_headers;
    std::vector<Row> m_rows;
    std::atomic<bool> m_paused{false};
};
