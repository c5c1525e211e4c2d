#include "Halvern/ui/BoxGridSeamModel.h"

#include "Halvern/grid/BoxGridRows.h"
#include "Halvern/models/ControlDialogModel.h"
#include "common/SupportHelpers.h"

#include <mutex>

void BoxGridSeamModel::SetColumns(const std::vector<const wchar_t*>& headerKeys)
{
    m_columns = headerKeys;
    m_model.ClearRows();
    std::vector<QString> headers;
    headers.reserve(headerKeys.size());
    for (const wchar_t* key : headerKeys) {
        const std::wstring text = GetModuleLanguageText(L"Halvern", key);
        headers.push_back(QString::fromStdWString(text.empty() ? std::wstring(key) : text));
    }
    m_model.SetHeaderTexts(std::move(headers));
}

void BoxGridSeamModel::ShowBoxes(ControlDialogModel& dialog)
{
    std::vector<BoxGridValues> rows;
    {
        std::lock_guard<std::recursive_mutex> lock(dialog.Core().DeviceLock());
        if (dialog.DriverLoaded()) {
            const auto& groups = dialog.Core().LogicScreenGroups();
            // The first line board is the main port entry.
            std::vector<bool> mainEntry(groups.size(), false);
            if (!mainEntry.empty())
                mainEntry[0] = true;
            const auto fill = [](const LogicScreenBoxRecord& box, BoxGridValues& values) {
                values.connected = static_cast<uint16_t>(box.status.linkState);
                values.verifyState = box.status.verifyState;
            };
            for (BoxGridRow& row : BoxGridRows::Select(groups, mainEntry, -1, -1, fill))
                rows.push_back(std::move(row.values));
        } else {
            for (const PortEntry& entry : dialog.PortEntries()) {
                for (const uint16_t receiver : entry.receivers) {
                    BoxGridValues values;
                    values.boxName = std::to_wstring(receiver + 1);
                    values.accessPoint = BoxGridFormat::AccessPointLabel(entry.port, entry.port == 0);
                    values.receiverIndex = receiver;
                    values.dataHigh = entry.port;
                    rows.push_back(std::move(values));
                }
            }
        }
    }
    m_model.ShowRows(std::move(rows), true);
}

void BoxGridSeamModel::RefreshBoxes(ControlDialogModel& dialog)
{
    std::vector<BoxGridRow> rows;
    {
        std::lock_guard<std::recursive_mutex> lock(dialog.Core().DeviceLock());
        if (!dialog.DriverLoaded())
            return;
        const auto& groups = dialog.Core().LogicScreenGroups();
        std::vector<bool> mainEntry(groups.size(), false);
        if (!mainEntry.empty())
            mainEntry[0] = true;
        // What detection keeps per box: the connection and the progress of its data.
        const auto fill = [](const LogicScreenBoxRecord& box, BoxGridValues& values) {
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
    if (modelRow < 0 || modelRow >= m_model.rowCount() || modelColumn < 0 || modelColumn >= m_model.columnCount())
        return 0;
    // Every cell of a row stands for the row's card; the serial-number column
    // always carries its item data.
    return m_model.Cell(modelRow, kSerialColumn).itemData;
}
