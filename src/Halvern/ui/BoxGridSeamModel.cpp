#include "Halvern/ui/BoxGridSeamModel.h"

#include "Halvern/files/ReceiverTypeList.h"
#include "Halvern/grid/BoxGridRows.h"
#include "Halvern/models/ControlDialogModel.h"
#include "common/SupportHelpers.h"

#include <mutex>

namespace {

// What a row shows of its box beside the detection's progress: the type (the card's
// own once detection has read it, else the one the box type file gives for the box's
// model), the correction switch, the box number, the disconnect-line mode and the
// environment values the card last reported.
void FillCardValues(const ControlDialogModel& dialog, const LogicScreenBoxRecord& box, BoxGridValues& values)
{
    // A card not read yet, or of a type the receiving-card list does not name, shows
    // the box model's type (or the language's "unknown").
    const std::wstring& read = box.status.receiverTypeName;
    const bool named = !read.empty() && read != L"Unknown" && read.rfind(ReceiverTypeList::kUnknownName, 0) != 0;
    values.typeName = named ? read : dialog.BoxTypeText(box.name);
    // The by-pixel correction register the detection copies (10: on).
    values.correctionSwitch = box.status.verifyState;
    values.serialNumber = box.storedCardData.boxNumberText;
    values.disconnectLineMode = box.storedCardData.value9;
    // The gamma codes read through the card's own gamma type list.
    values.gammaType = box.link.GammaList();
    const LogicScreenBoxRecord::CardStatus& s = box.status;
    values.environment = {s.scanValue, s.ones[0],    s.ones[1],    s.ones[2], s.ones[3],
                          s.refresh[0], s.refresh[1], s.grey[0], s.grey[1]};
}

}  // namespace

BoxGridSeamModel::BoxGridSeamModel(BoxGridTexts texts) : m_model(std::move(texts))
{
    m_view.setSourceModel(&m_model);
}

// The feed goes first: it unhooks itself from the scan before the card rows go.
BoxGridSeamModel::~BoxGridSeamModel() { m_feed.reset(); }

void BoxGridSeamModel::SetColumns(const std::vector<const wchar_t*>& headerKeys)
{
    m_columns = headerKeys;
    m_feed.reset();
    m_model.ClearRows();
    m_cards.ShowCards({}, kCardGammaType);
    QAbstractItemModel* const source =
        headerKeys.size() == static_cast<size_t>(CardGridModel::kColumns) ? static_cast<QAbstractItemModel*>(&m_cards)
                                                                          : &m_model;
    if (m_view.sourceModel() != source)
        m_view.setSourceModel(source);
    std::vector<QString> headers;
    headers.reserve(headerKeys.size());
    for (const wchar_t* key : headerKeys) {
        const std::wstring text = GetModuleLanguageText(L"Halvern", key);
        headers.push_back(QString::fromStdWString(text.empty() ? std::wstring(key) : text));
    }
    m_view.SetHeaderTexts(std::move(headers));
}

void BoxGridSeamModel::ShowBoxes(ControlDialogModel& dialog)
{
    if (ShowsCards()) {
        // The cards the scan has found so far; the feed brings its later findings.
        m_feed.reset();
        {
            std::lock_guard<std::recursive_mutex> lock(dialog.Core().DeviceLock());
            m_cards.ShowCards(dialog.ScanEntries(), kCardGammaType);
        }
        m_feed = std::make_unique<CardGridFeed>(dialog, m_cards, kCardGammaType);
        return;
    }
    std::vector<BoxGridValues> rows;
    {
        std::lock_guard<std::recursive_mutex> lock(dialog.Core().DeviceLock());
        if (dialog.DriverLoaded()) {
            const auto& groups = dialog.Core().LogicScreenGroups();
            // The first line board is the main port entry.
            std::vector<bool> mainEntry(groups.size(), false);
            if (!mainEntry.empty())
                mainEntry[0] = true;
            const auto fill = [&dialog](const LogicScreenBoxRecord& box, BoxGridValues& values) {
                values.connected = static_cast<uint16_t>(box.status.linkState);
                values.verifyState = box.status.verifyState;
                FillCardValues(dialog, box, values);
            };
            for (BoxGridRow& row : BoxGridRows::Select(groups, mainEntry, -1, -1, fill))
                rows.push_back(std::move(row.values));
        }
    }
    m_model.ShowRows(std::move(rows), true);
}

void BoxGridSeamModel::RefreshBoxes(ControlDialogModel& dialog)
{
    std::vector<BoxGridRow> rows;
    {
        if (ShowsCards())
            return;  // the scan keeps the card rows current
        std::lock_guard<std::recursive_mutex> lock(dialog.Core().DeviceLock());
        if (!dialog.DriverLoaded())
            return;
        const auto& groups = dialog.Core().LogicScreenGroups();
        std::vector<bool> mainEntry(groups.size(), false);
        if (!mainEntry.empty())
            mainEntry[0] = true;
        // What detection keeps per box: the connection and the progress of its data.
        const auto fill = [&dialog](const LogicScreenBoxRecord& box, BoxGridValues& values) {
            FillCardValues(dialog, box, values);
            const ReceiverLinkState& link = box.link;
            values.connected = link.connected;
            values.boxDataSendStatus = link.boxDataSendStatus;
            values.boxDataSaveStatus = link.boxDataSaveStatus;
            values.verifyState = link.verifyState;
            values.correctionSendStatus = link.correctionSendStatus;
            values.standbySendStatus = link.standbySendStatus;
            values.correctionSaveStatus = link.correctionSaveStatus;
            values.standbySaveStatus = link.standbySaveStatus;
            values.gamma = box.status.gamma;
            values.brightness = box.status.brightness;
        };
        rows = BoxGridRows::Select(groups, mainEntry, -1, -1, fill);
    }
    // A screen listed anew since (another driver file) is shown by ShowBoxes, not here.
    if (static_cast<int>(rows.size()) != m_model.rowCount())
        return;
    for (size_t i = 0; i < rows.size(); ++i)
        m_model.UpdateRow(static_cast<int>(i), rows[i].values, ~0u);
}

uint32_t BoxGridSeamModel::CellData(int modelRow, int modelColumn) const
{
    if (ShowsCards()) {
        if (modelRow < 0 || modelRow >= m_cards.rowCount() || modelColumn < 0 || modelColumn >= m_cards.columnCount())
            return 0;
        // The gamma column carries the card's port and index.
        return m_cards.CellAt(modelRow, 1).itemData;
    }
    if (modelRow < 0 || modelRow >= m_model.rowCount() || modelColumn < 0 || modelColumn >= m_model.columnCount())
        return 0;
    // Every cell of a row stands for the row's card; the serial-number column
    // always carries its item data.
    return m_model.Cell(modelRow, kSerialColumn).itemData;
}
