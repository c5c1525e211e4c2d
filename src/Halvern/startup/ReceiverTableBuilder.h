#pragma once
// Fills the per-port receiver tables of the sender memory data (gamma codes,
// brightness, connection order) from the boxes of the line boards: the first group
// fills the port 0 table of a pair, every later group the port 1 table.

#include "Halvern/screen/LogicScreenGroup.h"

#include <functional>
#include <vector>

class SenderFlashSynchroniser;
struct SenderMemoryData;

class ReceiverTableBuilder {
public:
    ReceiverTableBuilder(SenderMemoryData& data, SenderFlashSynchroniser& sync) : m_data(data), m_sync(sync) {}

    // Saves the device data in every case; with the extended blocks fills blocks 4
    // and 5 and, with writeNow, writes the changed ones.
    void BuildReceiverGammaTables(const std::vector<LogicScreenGroup>& groups, bool writeNow,
                                  const std::function<void()>& saveDeviceData);
    void BuildReceiverBrightnessTables(const std::vector<LogicScreenGroup>& groups);
    // Fills blocks 8 and 9 only; the next synchronisation writes them.
    void BuildReceiverOrderTables(const std::vector<LogicScreenGroup>& groups);
    // With the extended blocks fills every receiver table (gamma, brightness,
    // connection order and the table bytes of blocks 10/11) and writes nothing.
    void FillReceiverTables(const std::vector<LogicScreenGroup>& groups);

private:
    using EntryFunction = std::function<void(const LogicScreenBoxRecord&, uint8_t* entry)>;
    static void GammaEntry(const LogicScreenBoxRecord& box, uint8_t* entry);
    static void BrightnessEntry(const LogicScreenBoxRecord& box, uint8_t* entry);
    static void OrderEntry(const LogicScreenBoxRecord& box, uint8_t* entry);
    static void TableBytesEntry(const LogicScreenBoxRecord& box, uint8_t* entry);
    void Fill(const std::vector<LogicScreenGroup>& groups, int firstBlock, const EntryFunction& entry);
    void WritePair(int firstBlock);

    SenderMemoryData& m_data;
    SenderFlashSynchroniser& m_sync;
};
