#pragma once
#include "common/design/IBoxDesignDataInterface.h"
#include "common/design/lib/BoxDesignAccess.h"
#include "platform/Archive.h"

namespace praxon {

// The data object of one box driver file, created per query and released by the
// caller. While it is not loaded its getters answer 0 or null (the version-number
// getters and the lengths answer the status); the lists it hands out share the
// loaded box design and outlive the object.
class CBoxDesignDataImpl final : public IBoxDesignDataInterface {
public:
    CBoxDesignDataImpl();
    virtual ~CBoxDesignDataImpl() = default;

    int GetStatus() override { return m_status; }
    int Release() override;
    int OnNotify(int, WPARAM, LPARAM) override { return 0; }
    int Load(const wchar_t* path) override;
    int Save(const wchar_t*) override { return 0; }
    int32_t GetParam1() override { return Loaded() ? Box().lParam1 : m_status; }
    int32_t GetParam2() override { return Loaded() ? Box().lParam2 : m_status; }
    int32_t GetParam3() override { return Loaded() ? Box().lParam3 : m_status; }
    float GetParamValue() override { return Box().fParamValue; }
    const uint8_t* GetParamBlock() override { return Box().byParamBlock.data(); }
    uint8_t* GetSDRAMTemplateData() override;
    uint32_t GetSDRAMTemplateDataLen() override;
    uint32_t* GetRegisterTable() override;
    uint16_t GetRegisterCount() override;
    IBoxModuleByPointVerifyInterface* GetPointVerifyList() override;
    const wchar_t* GetMCBName() override { return Loaded() ? Box().mcb.strName.c_str() : nullptr; }
    const char* GetTrailer() override;
    int16_t GetMCBParam1() override { return Loaded() ? Box().mcb.sParam1 : 0; }
    int16_t GetMCBParam2() override { return Loaded() ? Box().mcb.sParam2 : 0; }
    int32_t GetMCBParam3() override { return Loaded() ? Box().mcb.lParam3 : 0; }
    int16_t GetMCBParam4() override { return Loaded() ? Box().mcb.sParam4 : 0; }
    uint16_t GetMCBSocketCount() override { return Loaded() ? Box().mcb.usSocketCount : 0; }
    IMCBSocketDataInterface* GetMCBSocketData() override;
    int Reserved23() override { return 0; }
    int16_t GetParam4() override { return Loaded() ? Box().sParam4 : 0; }
    int16_t GetParam5() override { return Loaded() ? Box().sParam5 : 0; }
    int16_t GetParam6() override { return Loaded() ? Box().sParam6 : 0; }
    int16_t GetParam7() override { return Loaded() ? Box().sParam7 : 0; }
    int16_t GetParam8() override { return Loaded() ? Box().sParam8 : 0; }
    const wchar_t* GetName() override { return Loaded() ? Box().wszName.data() : nullptr; }
    IHUBListDataInterface* GetHUBList() override;
    IModuleLayoutDataInterface* GetModuleLayoutList() override;
    bool Reserved32() override { return false; }
    int Reserved33(int) override { return 0; }
    bool IsValue() override { return Loaded() && Box().bIsValue; }
    uint32_t GetValueOrBlock(uint8_t** out) override;
    int32_t GetParam9() override { return Loaded() ? Box().lParam9 : 0; }
    int32_t GetParam10() override { return Loaded() ? Box().lParam10 : 0; }
    int32_t GetParam11() override { return Loaded() ? Box().lParam11 : 0; }
    int32_t GetParam12() override { return Loaded() ? Box().lParam12 : 0; }
    int32_t GetParam13() override { return Loaded() ? Box().lParam13 : 0; }
    int32_t GetParam14() override { return Loaded() ? Box().lParam14 : 0; }
    uint32_t GetExtraData(uint8_t** out) override;

    // Reads an archive that holds a whole file (the file-free entry of Load).
    int LoadFromArchive(platform::CArchive& archive);

private:
    bool Loaded() const { return m_status == 0; }
    const design::BoxDesignRecord& Box() const { return *m_box; }
    void Reset();

    int m_status = -1;
    design::BoxDesignRef m_box;  // never null: an empty record while not loaded
};

}  // namespace praxon
