/*
 * Gives the value and name of the current socket straight from its record; the name is a pointer
 * into that record, so it lives no longer than the record.
 */
#pragma once
#include "common/design/lib/DesignRecords.h"
#include "common/design/lib/SnapshotRecordset.h"

namespace design {

// Sockets of a receiving-card description.
class CMCBSocketDataImpl final : public CSnapshotRecordset<IMCBSocketDataInterface, MCBSocketRecord> {
public:
    using CSnapshotRecordset::CSnapshotRecordset;

    uint32_t GetValue() override { return Current().ulValue; }
    const wchar_t* GetName() override { return Current().strName.c_str(); }
};

}  // namespace design
