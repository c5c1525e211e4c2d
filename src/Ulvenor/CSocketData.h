#pragma once
#include "Ulvenor/SocketFileFormat.h"
#include "common/design/ISocketDesign.h"
#include "platform/Archive.h"

namespace ulvenor {

// A socket file object: reads and writes the pin table of a module's connector.
// Status 0 when empty or loaded; after a failed load the failure code (1 no path,
// 2 cannot open, 3 wrong magic or marker or cut short, 4 out of memory), with no
// pin table held.
class CSocketData final : public ISocketDesign {
public:
    CSocketData() = default;
    virtual ~CSocketData() = default;

    int GetStatus() override { return m_status; }
    int Release() override;
    int OnNotify(int, WPARAM, LPARAM) override { return 0; }
    int Load(const wchar_t* path) override;
    int Save(const wchar_t* path) override;
    int32_t GetPinCount() override;
    uint8_t* GetPinCodes() override;
    int32_t GetColorType() override;

    // Reads an archive that holds a whole file (the file-free entry of Load).
    int LoadFromArchive(platform::CArchive& archive);

private:
    void Reset();

    int m_status = 0;
    bool m_hasTable = false;
    SocketFileFormat::Content m_content;
};

}  // namespace ulvenor
