#pragma once
#include "Ulvenor/ModuleContent.h"
#include "common/design/IModuleLedLayoutInterface.h"
#include "platform/Archive.h"

#include <string>

namespace ulvenor {

// The data object of one LED module driver file, created per query and released by
// the caller. Status 2 until a file was loaded, 0 after a successful load, else the
// failure code of the last load (1 cannot open, 3 format, 250 layout, 255 walk).
class CModuleDesignImpl final : public IModuleLedLayoutInterface {
public:
    CModuleDesignImpl() = default;
    virtual ~CModuleDesignImpl() = default;

    int GetStatus() override { return m_status; }
    int Release() override;
    int OnNotify(int, WPARAM, LPARAM) override { return 0; }
    int Load(const wchar_t* path) override;
    int Save(const wchar_t*) override { return 0; }
    const wchar_t* GetSpecification() override { return Ready() ? m_content.specification.c_str() : nullptr; }
    uint16_t GetWidthPoints() override { return Ready() ? m_content.widthPoints : 0; }
    uint16_t GetHeightPoints() override { return Ready() ? m_content.heightPoints : 0; }
    const uint8_t* GetSocketCodes() override { return Ready() ? m_content.socketCodes.data() : nullptr; }
    uint16_t GetSocketPinCount() override { return Ready() ? static_cast<uint16_t>(m_content.socketCodes.size()) : 0; }
    uint32_t GetSocketChecksum() override { return Ready() ? m_content.socketChecksum : 0; }
    uint32_t GetDriverChipPolarity() override { return Ready() ? m_content.driverChip.polarity : 0; }
    uint32_t GetScanChipPolarity() override { return Ready() ? m_content.scanChip.polarity : 0; }
    uint16_t GetColorType() override { return Ready() ? m_content.colourType : 0; }
    uint32_t GetDriverChipType() override { return Ready() ? m_content.driverChip.type : 0; }
    const wchar_t* GetDriverChipName() override { return Ready() ? m_content.driverChip.name.c_str() : nullptr; }
    uint32_t GetScanChipType() override { return Ready() ? m_content.scanChip.type : 0; }
    const wchar_t* GetScanChipName() override { return Ready() ? m_content.scanChip.name.c_str() : nullptr; }
    uint16_t GetExecPointGroupCount() override { return Ready() ? m_content.execPoints->GetGroupCount() : 0; }
    uint16_t* GetExecPointGroupValues() override;
    uint8_t GetPixelDecompose1() override { return Ready() ? m_content.pixelDecompose[0] : 0; }
    uint8_t GetPixelDecompose2() override { return Ready() ? m_content.pixelDecompose[1] : 0; }
    uint8_t GetPixelDecompose3() override { return Ready() ? m_content.pixelDecompose[2] : 0; }
    int32_t GetBackgroundX1() override { return Ready() ? m_content.backgroundX1 : 0; }
    int32_t GetBackgroundY1() override { return Ready() ? m_content.backgroundY1 : 0; }
    int32_t GetBackgroundX2() override { return Ready() ? m_content.backgroundX2 : 0; }
    int32_t GetBackgroundY2() override { return Ready() ? m_content.backgroundY2 : 0; }
    int ExportSocketFile(const wchar_t* path) override;
    const wchar_t* SaveBackgroundPicture(const wchar_t* pathPrefix) override;
    const char* GetTrailer() override;
    IExecPointDataRecordset* GetExecPointData() override;
    ILayoutDataRecordset* GetLayoutData() override;
    IBitmapDataRecordset* GetBitmapList() override;
    IBitmapDataRecordset* GetBitmap() override;
    IBitmapDataRecordset* GetBackgroundBitmap() override;

    // Reads an archive that holds a whole file (the file-free entry of Load).
    int LoadFromArchive(platform::CArchive& archive);

    // The extension that a background picture export appends for a stored picture
    // name: "." and 1 to 8 letters or digits from the last "." of the name's last
    // path component; empty for anything else, so that no stored name can lead the
    // export out of the caller's folder.
    static std::wstring SafePictureExtension(const std::wstring& storedName);

private:
    bool Ready() const { return m_status == 0; }

    int m_status = 2;
    ModuleContent m_content;
    std::wstring m_savedPicturePath;
};

}  // namespace ulvenor
