#pragma once
// What the readers of the physical-screen and the large-screen files serve alike:
// Release, the notifications and saving they ignore, and the receiving-card
// description of the file's header. `Owner` (the reader class, final) hands the
// description out through `const design::MCBRecord& HeaderMCB() const`. Only
// overrides live here, so the operations keep the order of `Interface`.

#include "common/design/lib/CMCBSocketDataImpl.h"
#include "common/design/lib/DesignRecords.h"

#include <memory>
#include <vector>

namespace design {

template <typename Owner, typename Interface>
class CScreenFileDataBase : public Interface {
public:
    int Release() override
    {
        delete static_cast<Owner*>(this);
        return 0;
    }
    int OnNotify(int, WPARAM, LPARAM) override { return 0; }
    int Save(const wchar_t*) override { return 0; }
    const wchar_t* GetMCBName() override { return Mcb().strName.c_str(); }
    int16_t GetMCBParam1() override { return Mcb().sParam1; }
    int16_t GetMCBParam2() override { return Mcb().sParam2; }
    int32_t GetMCBParam3() override { return Mcb().lParam3; }
    int16_t GetMCBParam4() override { return Mcb().sParam4; }
    uint16_t GetMCBSocketCount() override { return Mcb().usSocketCount; }
    IMCBSocketDataInterface* GetMCBSocketData() override
    {
        return MakeRecordset<CMCBSocketDataImpl>(std::make_shared<const std::vector<MCBSocketRecord>>(Mcb().lstSockets));
    }

protected:
    ~CScreenFileDataBase() = default;

private:
    const MCBRecord& Mcb() const { return static_cast<const Owner*>(this)->HeaderMCB(); }
};

}  // namespace design
