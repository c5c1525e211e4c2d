#pragma once
#include "common/design/lib/DesignRecords.h"
#include "common/design/lib/SnapshotRecordset.h"

namespace design {

// Pictures and data blocks of a module layout inside a design file.
class CBitmapDataRecordsetImpl final : public CSnapshotRecordset<IBitmapDataRecordset, BitmapRecord> {
public:
    using CSnapshotRecordset::CSnapshotRecordset;

    int16_t GetParam1() override { return Current().sParam1; }
    int16_t GetParam2() override { return Current().sParam2; }
    uint8_t* GetData() override;
    uint32_t GetDataLength() override { return Current().DataLength(); }
    const wchar_t* GetName() override { return Current().strName.c_str(); }
};

}  // namespace design
