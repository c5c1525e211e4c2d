#pragma once
// The box grid's table model as the control dialog places it: the rows come from
// the loaded screen's boxes (with a driver file) or from the receiving cards of the
// sending card's ports (without one).

#include "Halvern/grid/BoxGridModel.h"
#include "Halvern/ui/BoxGridSeams.h"

class BoxGridSeamModel final : public IBoxGridModel {
public:
    explicit BoxGridSeamModel(BoxGridTexts texts = {}) : m_model(std::move(texts)) {}

    QAbstractItemModel* ItemModel() override { return &m_model; }
    void SetColumns(const std::vector<const wchar_t*>& headerKeys) override;
    void ShowBoxes(ControlDialogModel& dialog) override;
    void RefreshBoxes(ControlDialogModel& dialog) override;
    uint32_t CellData(int modelRow, int modelColumn) const override;

    BoxGridModel& Model() { return m_model; }
    const std::vector<const wchar_t*>& Columns() const { return m_columns; }

private:
    static constexpr int kSerialColumn = 8;
    BoxGridModel m_model;
    std::vector<const wchar_t*> m_columns;
};
