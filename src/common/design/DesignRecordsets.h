#pragma once
// The recordsets of the design data plug-ins: small objects that iterate over a list
// of design records and answer one getter per field for the record under the cursor.
//
// Common rules:
// - Slots 0 to 3 are GetStatus, Release, MoveFirst and MoveNext; the order of every
//   operation below is part of the contract between modules.
// - An operation that returns another recordset returns a new object with its cursor
//   on the first record, or null when that list is empty; the caller releases it.
// - Text getters return a zero-terminated wide text held by the recordset; block
//   getters return a pointer into the recordset's data; both stay valid until the
//   recordset is released. "Copy" getters return a new array that the caller frees
//   with delete[] (null when it cannot be allocated).
// - 16-bit counts are unsigned; every other 16-bit field is served as int16_t.

#include "common/PluginInterfaces.h"

#include <cstdint>

// One point of a connection line; GetPoints hands out arrays of it (16 bytes each).
struct PointRecord {
    double dX = 0.0;
    double dY = 0.0;
};
static_assert(sizeof(PointRecord) == 16, "a point is two doubles");

class IMCBSocketDataInterface;
class IPlnnListDataInterface;
class IModuleDataInterface;
class IHUBListDataInterface;
class IExecPointDataRecordset;
class ILEDDataRecordset;
class ILayoutDataRecordset;
class IBitmapDataRecordset;
class IModuleLayoutDataInterface;
class IBoxModuleByPointVerifyInterface;
class IBoxDesignDataListInterface;
class IModulePosDataInterface;
class ILogicLargeScreenBoxDataListInterface;
class ILogicLargeScreenLineListInterface;
class ILogicScreenDataInterface;
class IPhysicsScreenValidPixelInterface;
class ILineboradDataInterface;

// Sockets of a receiving-card description.
class IMCBSocketDataInterface : public IObjectIteratorInterface {
public:
    virtual uint32_t GetValue() = 0;
    virtual const wchar_t* GetName() = 0;

protected:
    ~IMCBSocketDataInterface() = default;
};

// Pin table of a HUB board.
class IPlnnListDataInterface : public IObjectIteratorInterface {
public:
    virtual uint8_t GetParam1() = 0;
    virtual uint8_t GetParam2() = 0;
    virtual int16_t GetParam3() = 0;

protected:
    ~IPlnnListDataInterface() = default;
};

// Modules placed on a HUB board.
class IModuleDataInterface : public IObjectIteratorInterface {
public:
    virtual const wchar_t* GetName() = 0;
    virtual int16_t GetParam1() = 0;
    virtual int16_t GetParam2() = 0;
    virtual int16_t GetParam3() = 0;
    virtual int16_t GetParam4() = 0;
    virtual int32_t GetParam5() = 0;
    virtual uint16_t GetByteCount() = 0;
    virtual uint8_t* GetBytes() = 0;  // copy, GetByteCount() bytes
    virtual int32_t GetParam6() = 0;
    virtual int32_t GetParam7() = 0;
    virtual int16_t GetParam8() = 0;
    virtual int16_t GetParam9() = 0;
    virtual int16_t GetParam10() = 0;
    virtual int16_t GetParam11() = 0;
    virtual int32_t GetParam12() = 0;
    virtual int16_t GetParam13() = 0;
    virtual int32_t GetParam14() = 0;
    virtual int32_t GetParam15() = 0;
    virtual int16_t GetParam16() = 0;
    virtual int16_t GetParam17() = 0;
    virtual int16_t GetParam18() = 0;
    virtual int16_t GetParam19() = 0;
    virtual int16_t GetParam20() = 0;
    virtual const wchar_t* GetText1() = 0;
    virtual int16_t GetParam21() = 0;
    virtual const wchar_t* GetText2() = 0;
    virtual uint16_t GetWordCount() = 0;
    virtual uint16_t* GetWords() = 0;  // copy, GetWordCount() values
    virtual int16_t GetParam22() = 0;
    virtual int16_t GetParam23() = 0;
    virtual int16_t GetParam24() = 0;
    virtual const uint8_t* GetExtra() = 0;  // 64 bytes

protected:
    ~IModuleDataInterface() = default;
};

// HUB boards of a box design.
class IHUBListDataInterface : public IObjectIteratorInterface {
public:
    virtual uint16_t GetPlnnCount() = 0;
    virtual IPlnnListDataInterface* GetPlnnList() = 0;
    virtual int16_t GetParam1() = 0;
    virtual int32_t GetParam2() = 0;
    virtual int32_t GetParam3() = 0;
    virtual IModuleDataInterface* GetModuleList() = 0;

protected:
    ~IHUBListDataInterface() = default;
};

// Execution points of a module layout. The four module-level recordsets derive from
// IBaseInterface directly and repeat the iterator's two operations.
class IExecPointDataRecordset : public IBaseInterface {
public:
    virtual bool MoveFirst() = 0;
    virtual bool MoveNext() = 0;
    virtual int16_t GetParam1() = 0;
    virtual int16_t GetParam2() = 0;
    virtual int16_t GetParam3() = 0;
    virtual int32_t GetParam4() = 0;
    virtual int16_t GetParam5() = 0;
    virtual int16_t GetParam6() = 0;
    virtual int16_t GetParam7() = 0;
    virtual int16_t GetParam8() = 0;
    virtual int16_t GetParam9() = 0;
    // The number of walk groups (module files); 0 in a design file's snapshot.
    virtual uint16_t GetGroupCount() = 0;
    virtual int GetReserved14() = 0;
    virtual int GetReserved15() = 0;

protected:
    ~IExecPointDataRecordset() = default;
};

// LEDs of a layout entry.
class ILEDDataRecordset : public IBaseInterface {
public:
    virtual bool MoveFirst() = 0;
    virtual bool MoveNext() = 0;
    virtual int16_t GetParam5() = 0;
    virtual int16_t GetParam6() = 0;
    virtual int16_t GetParam9() = 0;
    virtual int16_t GetParam10() = 0;
    virtual uint8_t GetParam12() = 0;
    virtual int32_t GetParam15() = 0;
    virtual int16_t GetParam1() = 0;
    virtual int16_t GetParam2() = 0;
    virtual int16_t GetParam3() = 0;
    virtual int16_t GetParam4() = 0;
    virtual int16_t GetParam7() = 0;
    virtual int16_t GetParam8() = 0;
    virtual int16_t GetParam11() = 0;
    virtual uint8_t GetParam14() = 0;

protected:
    ~ILEDDataRecordset() = default;
};

// Layout entries of a module layout.
class ILayoutDataRecordset : public IBaseInterface {
public:
    virtual bool MoveFirst() = 0;
    virtual bool MoveNext() = 0;
    virtual int16_t GetParam3() = 0;
    virtual int16_t GetParam4() = 0;
    virtual uint8_t GetParam5() = 0;
    virtual ILEDDataRecordset* GetLEDList() = 0;

protected:
    ~ILayoutDataRecordset() = default;
};

// Pictures and data blocks with a name.
class IBitmapDataRecordset : public IBaseInterface {
public:
    virtual bool MoveFirst() = 0;
    virtual bool MoveNext() = 0;
    virtual int16_t GetParam1() = 0;
    virtual int16_t GetParam2() = 0;
    virtual uint8_t* GetData() = 0;  // copy, GetDataLength() bytes
    virtual uint32_t GetDataLength() = 0;
    virtual const wchar_t* GetName() = 0;

protected:
    ~IBitmapDataRecordset() = default;
};

// Module layouts of a box design.
class IModuleLayoutDataInterface : public IObjectIteratorInterface {
public:
    virtual const uint8_t* GetHeader() = 0;  // 64 bytes
    virtual IExecPointDataRecordset* GetExecPointList() = 0;
    virtual ILayoutDataRecordset* GetLayoutList() = 0;
    virtual IBitmapDataRecordset* GetBitmapList() = 0;
    virtual IBitmapDataRecordset* GetBitmapA() = 0;  // one record
    virtual IBitmapDataRecordset* GetBitmapB() = 0;  // one record

protected:
    ~IModuleLayoutDataInterface() = default;
};

// Point-verification list of a box design.
class IBoxModuleByPointVerifyInterface : public IObjectIteratorInterface {
public:
    virtual const uint8_t* GetBlockA() = 0;  // 24 bytes
    virtual const uint8_t* GetBlockB() = 0;  // 64 bytes
    virtual int32_t GetParam1() = 0;
    virtual int32_t GetParam2() = 0;
    virtual int32_t GetParam3() = 0;

protected:
    ~IBoxModuleByPointVerifyInterface() = default;
};

// Box designs embedded in a physical-screen or large-screen file.
class IBoxDesignDataListInterface : public IObjectIteratorInterface {
public:
    virtual int32_t GetParam1() = 0;
    virtual int32_t GetParam2() = 0;
    virtual int32_t GetParam3() = 0;
    virtual float GetParamValue() = 0;
    virtual const uint8_t* GetParamBlock() = 0;  // 8192 bytes
    virtual uint8_t* GetSDRAMTemplateData() = 0;  // copy
    virtual uint32_t GetSDRAMTemplateDataLen() = 0;
    virtual uint32_t* GetRegisterTable() = 0;  // copy, 1024 entries (4096 bytes)
    virtual uint16_t GetRegisterCount() = 0;
    virtual IBoxModuleByPointVerifyInterface* GetPointVerifyList() = 0;
    virtual const wchar_t* GetMCBName() = 0;
    virtual const char* GetTrailer() = 0;  // 64 bytes
    virtual int16_t GetMCBParam1() = 0;
    virtual int16_t GetMCBParam2() = 0;
    virtual int32_t GetMCBParam3() = 0;
    virtual int16_t GetMCBParam4() = 0;
    virtual uint16_t GetMCBSocketCount() = 0;
    virtual IMCBSocketDataInterface* GetMCBSocketData() = 0;
    virtual int Reserved22() = 0;
    virtual int16_t GetParam4() = 0;
    virtual int16_t GetParam5() = 0;
    virtual int16_t GetParam6() = 0;
    virtual int16_t GetParam7() = 0;
    virtual int16_t GetParam8() = 0;
    virtual const wchar_t* GetName() = 0;  // 24 characters with the terminator
    virtual IHUBListDataInterface* GetHUBList() = 0;
    virtual IModuleLayoutDataInterface* GetModuleLayoutList() = 0;
    virtual bool Reserved31() = 0;
    virtual int Reserved32(int value) = 0;
    virtual bool IsValue() = 0;
    // Stores a new array in *out: the value block, or the 4-byte value when IsValue;
    // returns its length (0 and null when there is neither).
    virtual uint32_t GetValueOrBlock(uint8_t** out) = 0;
    virtual int32_t GetParam9() = 0;
    virtual int32_t GetParam10() = 0;
    virtual int32_t GetParam11() = 0;
    virtual int32_t GetParam12() = 0;
    virtual int32_t GetParam13() = 0;
    virtual int32_t GetParam14() = 0;
    // Stores a new array holding the extra block in *out (empty when there is none)
    // and returns its length.
    virtual uint32_t GetExtraData(uint8_t** out) = 0;

protected:
    ~IBoxDesignDataListInterface() = default;
};

// Module positions inside a box of a logic screen.
class IModulePosDataInterface : public IObjectIteratorInterface {
public:
    virtual int32_t GetParam5() = 0;
    virtual int16_t GetParam1() = 0;
    virtual int16_t GetParam2() = 0;
    virtual int16_t GetParam3() = 0;
    virtual int16_t GetParam4() = 0;

protected:
    ~IModulePosDataInterface() = default;
};

// Boxes placed on a logic screen or a large screen.
class ILogicLargeScreenBoxDataListInterface : public IObjectIteratorInterface {
public:
    virtual const wchar_t* GetName() = 0;
    virtual int32_t GetParam1() = 0;
    virtual int32_t GetParam2() = 0;
    virtual int32_t GetParam3() = 0;
    virtual int16_t GetX() = 0;
    virtual int16_t GetY() = 0;
    virtual int16_t GetWidth() = 0;
    virtual int16_t GetHeight() = 0;
    virtual IModulePosDataInterface* GetModulePosList() = 0;
    virtual int16_t GetParam4() = 0;
    virtual int16_t GetParam5() = 0;
    virtual int16_t GetParam6() = 0;
    virtual int16_t GetParam7() = 0;
    virtual const uint8_t* GetBlock() = 0;  // 64 bytes

protected:
    ~ILogicLargeScreenBoxDataListInterface() = default;
};

// Connection lines of a logic screen or a large screen.
class ILogicLargeScreenLineListInterface : public IObjectIteratorInterface {
public:
    virtual uint16_t GetPointCount() = 0;
    virtual PointRecord* GetPoints() = 0;  // copy, GetPointCount() points
    virtual int32_t GetParam1() = 0;
    virtual int32_t GetParam2() = 0;
    virtual int16_t GetParam3() = 0;
    virtual int32_t GetParam4() = 0;
    virtual int16_t GetParam5() = 0;

protected:
    ~ILogicLargeScreenLineListInterface() = default;
};

// Logic screens of a line board.
class ILogicScreenDataInterface : public IObjectIteratorInterface {
public:
    virtual int32_t GetX() = 0;
    virtual int32_t GetY() = 0;
    virtual int16_t GetParam7() = 0;  // low 16 bits
    virtual int16_t GetParam8() = 0;  // low 16 bits
    virtual ILogicLargeScreenBoxDataListInterface* GetBoxDataList() = 0;
    virtual ILogicLargeScreenLineListInterface* GetLineList() = 0;
    virtual int32_t GetParam9() = 0;
    virtual int16_t GetParam10() = 0;
    virtual int16_t GetParam11() = 0;
    virtual int16_t GetParam12() = 0;
    virtual int32_t GetParam13() = 0;
    virtual int32_t GetParam14() = 0;
    virtual int16_t GetParam19() = 0;
    virtual int16_t GetParam20() = 0;
    virtual int16_t GetParam21() = 0;
    virtual int16_t GetParam22() = 0;
    virtual int32_t GetParam23() = 0;
    virtual int32_t GetParam24() = 0;
    virtual int32_t GetParam25() = 0;
    virtual const wchar_t* GetName() = 0;
    virtual const wchar_t* GetMCBName() = 0;
    virtual int16_t GetMCBParam1() = 0;
    virtual int16_t GetMCBParam2() = 0;
    virtual int32_t GetMCBParam3() = 0;
    virtual int16_t GetMCBParam4() = 0;
    virtual uint16_t GetMCBSocketCount() = 0;
    virtual IMCBSocketDataInterface* GetMCBSocketData() = 0;
    virtual const uint8_t* GetBlock() = 0;  // 64 bytes

protected:
    ~ILogicScreenDataInterface() = default;
};

// Valid-pixel areas of a line board.
class IPhysicsScreenValidPixelInterface : public IObjectIteratorInterface {
public:
    virtual int32_t GetParam1() = 0;
    virtual int32_t GetParam2() = 0;
    virtual int32_t GetParam3() = 0;
    virtual int32_t GetParam4() = 0;

protected:
    ~IPhysicsScreenValidPixelInterface() = default;
};

// Line boards of a physical screen.
class ILineboradDataInterface : public IObjectIteratorInterface {
public:
    virtual uint8_t GetParam1() = 0;
    virtual int32_t GetParam4() = 0;
    virtual int32_t GetParam5() = 0;
    virtual int16_t GetParam2() = 0;
    virtual int32_t GetParam3() = 0;
    virtual ILogicScreenDataInterface* GetLogicScreenList() = 0;
    virtual IPhysicsScreenValidPixelInterface* GetValidPixelList() = 0;
    virtual uint16_t GetWordCount() = 0;
    virtual uint16_t* GetWords() = 0;  // copy; null when there are no words

protected:
    ~ILineboradDataInterface() = default;
};
