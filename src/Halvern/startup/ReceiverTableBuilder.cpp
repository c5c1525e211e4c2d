/*
 * Turns the boxes' stored card data into 4-byte entries of the receiver tables, which lie in the
 * sender memory data as pairs of blocks. Each public method picks the first block of a pair and an
 * entry function; Fill writes the entries and refreshes check values and changed marks, and
 * WritePair sends the marked blocks to the flash. Without the extended blocks none of the tables
 * is touched.
 */
#include "Halvern/startup/ReceiverTableBuilder.h"

#include "Halvern/startup/SenderFlashSynchroniser.h"
#include "Halvern/startup/SenderMemoryData.h"

// The tables are not cleared first, so an index that no box uses keeps its old entry.
void ReceiverTableBuilder::Fill(const std::vector<LogicScreenGroup>& groups, int firstBlock, const EntryFunction& entry)
{
    for (size_t g = 0; g < groups.size(); ++g) {
        std::vector<uint8_t>& table = m_data.blocks[static_cast<size_t>(firstBlock + (g == 0 ? 0 : 1))];
        for (const auto& screen : groups[g].screens) {
            auto put = [&](const LogicScreenBoxRecord& box) {
                // Only the 240 indexes the table has room for are written.
                if (box.receiverIndex >= SenderMemoryData::kReceiverTableEntries)
                    return;
                entry(box, table.data() + SenderMemoryData::kReceiverTableEntriesOffset + 4u * box.receiverIndex);
            };
            // Order matters when two boxes of a screen share a receiver index, because the later
            // write wins: the last box of the list for boxOrder 1, the first one for any other
            // value.
            if (screen->boxOrder == 1) {
                for (const LogicScreenBoxRecord& box : screen->boxes)
                    put(box);
            } else {
                for (auto it = screen->boxes.rbegin(); it != screen->boxes.rend(); ++it)
                    put(*it);
            }
        }
    }
    for (int k = firstBlock; k < firstBlock + 2; ++k) {
        // A rebuild that leaves the check value as it was sets no mark, so it causes no flash
        // write; a mark set earlier is kept.
        const uint32_t value = m_data.ComputeCheckValue(k);
        if (value != m_data.checkValue[static_cast<size_t>(k)]) {
            m_data.checkValue[static_cast<size_t>(k)] = value;
            m_data.changed[static_cast<size_t>(k)] = 1;
        }
    }
}

void ReceiverTableBuilder::WritePair(int firstBlock)
{
    for (int k = firstBlock; k < firstBlock + 2; ++k) {
        // WriteChangedBlock clears the mark only on success, so a block that failed stays marked.
        if (m_data.changed[static_cast<size_t>(k)] != 0)
            m_sync.WriteChangedBlock(k);
    }
}

void ReceiverTableBuilder::GammaEntry(const LogicScreenBoxRecord& box, uint8_t* entry)
{
    const ReceiverParameterBlock& stored = box.storedCardData;
    entry[0] = stored.pointCorrection != 0 ? 0x80 : 0xFF;
    // The three stored bytes go out in reverse, index 2 first.
    entry[1] = stored.gamma[2];
    entry[2] = stored.gamma[1];
    entry[3] = stored.gamma[0];
}

void ReceiverTableBuilder::BrightnessEntry(const LogicScreenBoxRecord& box, uint8_t* entry)
{
    const ReceiverParameterBlock& stored = box.storedCardData;
    entry[0] = 0x80;
    entry[1] = stored.brightness[2];
    entry[2] = stored.brightness[1];
    entry[3] = stored.brightness[0];
}

void ReceiverTableBuilder::OrderEntry(const LogicScreenBoxRecord& box, uint8_t* entry)
{
    entry[0] = 0x80;
    entry[1] = 0;
    entry[2] = 0;
    entry[3] = box.storedCardData.connectionOrder;
}

void ReceiverTableBuilder::TableBytesEntry(const LogicScreenBoxRecord& box, uint8_t* entry)
{
    // The four table bytes the card keeps at 0x223000: V2 marked with 0x80, then V1.
    const ReceiverParameterBlock& stored = box.storedCardData;
    // With value4 = 0x0123 the first two bytes become 0x81 and 0x23; bit 15 of the value is
    // covered by the mark.
    entry[0] = static_cast<uint8_t>((stored.value4 >> 8) | 0x80);
    entry[1] = static_cast<uint8_t>(stored.value4);
    entry[2] = static_cast<uint8_t>(stored.value3 >> 8);
    entry[3] = static_cast<uint8_t>(stored.value3);
}

void ReceiverTableBuilder::BuildReceiverGammaTables(const std::vector<LogicScreenGroup>& groups, bool writeNow,
                                                    const std::function<void()>& saveDeviceData)
{
    if (saveDeviceData)
        saveDeviceData();
    if (m_data.bExtendedBlocks == 0)
        return;
    Fill(groups, 4, GammaEntry);
    if (writeNow)
        WritePair(4);
}

void ReceiverTableBuilder::BuildReceiverBrightnessTables(const std::vector<LogicScreenGroup>& groups)
{
    if (m_data.bExtendedBlocks == 0)
        return;
    Fill(groups, 6, BrightnessEntry);
    WritePair(6);
}

void ReceiverTableBuilder::BuildReceiverOrderTables(const std::vector<LogicScreenGroup>& groups)
{
    if (m_data.bExtendedBlocks == 0)
        return;
    Fill(groups, 8, OrderEntry);
}

void ReceiverTableBuilder::FillReceiverTables(const std::vector<LogicScreenGroup>& groups)
{
    if (m_data.bExtendedBlocks == 0)
        return;
    Fill(groups, 4, GammaEntry);
    Fill(groups, 6, BrightnessEntry);
    Fill(groups, 8, OrderEntry);
    Fill(groups, 10, TableBytesEntry);
}
