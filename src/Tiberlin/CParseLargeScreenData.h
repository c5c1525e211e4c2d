#pragma once
#include "Tiberlin/LargeScreenContent.h"
#include "common/design/ILogicLargeScreenDataInterface.h"
#include "common/design/lib/CScreenFileDataBase.h"
#include "platform/Archive.h"

namespace tiberlin {

// The reader of one large-screen file, created per query and released by the
// caller. A load replaces everything or, when it fails, leaves the reader empty;
// the lists it hands out share the loaded data and outlive the reader.
class CParseLargeScreenData final
    : public design::CScreenFileDataBase<CParseLargeScreenData, ILogicLargeScreenDataInterface> {
public:
    CParseLargeScreenData() = default;
    virtual ~CParseLargeScreenData() = default;

    int GetStatus() override { return m_status; }
    int Load(const wchar_t* path) override;
    int32_t GetMajorVersion() override { return m_status == 0 ? m_content.versions[0] : m_status; }
    int32_t GetMinorVersion() override { return m_status == 0 ? m_content.versions[1] : m_status; }
    int32_t GetBuildVersion() override { return m_status == 0 ? m_content.versions[2] : m_status; }
    const wchar_t* GetName() override { return m_status == 0 ? m_content.name.data() : nullptr; }
    int32_t GetScreenWidth() override { return m_content.screenWidth; }
    int32_t GetScreenHeight() override { return m_content.screenHeight; }
    const char* GetTrailer() override { return reinterpret_cast<const char*>(m_content.trailer.data()); }
    ILogicLargeScreenBoxDataListInterface* GetBoxDataList() override;
    ILogicLargeScreenLineListInterface* GetLineList() override;
    IBoxDesignDataListInterface* GetBoxDesignDataList() override;

    // Reads an archive that holds a whole file (the file-free entry of Load).
    int LoadFromArchive(platform::CArchive& archive);

    // The receiving-card description of the file's header.
    const design::MCBRecord& HeaderMCB() const { return m_content.mcb; }

private:
    void Reset();

    int m_status = -1;
    LargeScreenContent m_content;
};

}  // namespace tiberlin
