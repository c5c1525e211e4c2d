#pragma once
// The box grid's table model as the control dialog places it: the rows come from
// the loaded screen's boxes (with a driver file, the 30 box columns) or from the
// receiving cards that the scan finds behind the sending card's ports (without one,
// the 12 card columns, kept current by the scan while they are shown).

#include "Halvern/grid/BoxGridModel.h"
#include "Halvern/grid/CardGridFeed.h"
#include "Halvern/grid/CardGridModel.h"
#include "Halvern/ui/BoxGridHeaderProxy.h"
#include "Halvern/ui/BoxGridSeams.h"

#include <memory>

class BoxGridSeamModel final : public IBoxGridModel {
public:
    explicit BoxGridSeamModel(BoxGridTexts texts = {});
    ~BoxGridSeamModel() override;

    QAbstractItemModel* ItemModel() override { return &m_view; }
    // A set of CardGridModel::kColumns keys is the card columns; any other the box columns.
    void SetColumns(const std::vector<const wchar_t*>& headerKeys) override;
    void ShowBoxes(ControlDialogModel& dialog) override;
    void RefreshBoxes(ControlDialogModel& dialog) override;
    uint32_t CellData(int modelRow, int modelColumn) const override;
    void Release() override { m_feed.reset(); }

    BoxGridModel& Model() { return m_model; }
    CardGridModel& Cards() { return m_cards; }
    const std::vector<const wchar_t*>& Columns() const { return m_columns; }

private:
    static constexpr int kSerialColumn = 8;
    // The gamma type of the card rows' gamma texts.
    static constexpr uint16_t kCardGammaType = 1;
    bool ShowsCards() const { return m_view.sourceModel() == &m_cards; }

    BoxGridModel m_model;
    CardGridModel m_cards;
    BoxGridHeaderProxy m_view;
    // Set while the card rows are shown: the scan hands them its changes.
    std::unique_ptr<CardGridFeed> m_feed;
    std::vector<const wchar_t*> m_columns;
};
