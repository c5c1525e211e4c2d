#pragma once
// The chip library as a recordset (driver and scan chips in file order).

#include "common/PluginInterfaces.h"

#include <cstdint>

class IChipManRecordSet : public IObjectIteratorInterface {
public:
    virtual const wchar_t* GetName() = 0;   // null without a current record
    virtual int32_t GetChipKind() = 0;      // 0 driver, 1 scan; -1 without a current record
    virtual int32_t GetChipType() = 0;      // -1 without a current record
    virtual int32_t GetPolarity() = 0;      // -1 without a current record

protected:
    ~IChipManRecordSet() = default;
};
