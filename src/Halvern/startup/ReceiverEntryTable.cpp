/*
 * Serialises one box, and its design if it has one, into the 64-byte entry that its receiver index
 * selects. Nothing is cleared here, so bytes a call does not write keep their earlier content
 * until Clear().
 */
#include "Halvern/startup/ReceiverEntryTable.h"

#include "Halvern/link/ByteOrder.h"

#include <cstring>

void ReceiverEntryTable::Fill(const LogicScreenBoxRecord& box, const BoxDesignRecord* design, int designIndex)
{
    if (box.receiverIndex >= kEntries)
        return;
    uint8_t* entry = Entry(box.receiverIndex);
    entry[0] = static_cast<uint8_t>(0x80 | box.byte1);
    entry[1] = box.status.lineBytes[0];
    entry[2] = box.status.lineBytes[1];
    entry[3] = box.status.lineBytes[2];
    if (!design || designIndex < 0)
        return;
    // The table holds 1024 values; the 16 bytes must stay inside it.
    const size_t at = 4u * static_cast<size_t>(designIndex);
    // Index 1020 is the last accepted: 4080 + 16 = 4096, while 1021 would end at 4100. Bytes 0-3
    // are already written when this returns.
    if (at + 16 > design->localDataTable.size())
        return;
    halvern::PutBe32(entry + 4, design->value5);
    std::memcpy(entry + 8, design->localDataTable.data() + at, 16);
    halvern::PutBe32(entry + 24, design->value5);
    halvern::PutBe32(entry + 28, halvern::GetLe32(design->localDataTable.data() + at));
    halvern::PutBe32(entry + 32, kDesignTableAddress + 4u * static_cast<uint32_t>(designIndex));
    halvern::PutBe32(entry + 36, design->value5);
    halvern::PutBe32(entry + 40, design->value4);
}
