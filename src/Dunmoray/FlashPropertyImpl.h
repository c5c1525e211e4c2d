#pragma once
// The Flash item. Defaults from section "flash".

#include "Dunmoray/IFlashProperty.h"
#include "Dunmoray/PropertyImplBase.h"

#include <string>

class CFlashPropertyImpl final : public TPropertyImpl<IFlashProperty, PROPERTY_FLASH> {
public:
    CFlashPropertyImpl();
    CFlashPropertyImpl(const CFlashPropertyImpl& other) = default;

    // Lets archive failures pass to the caller.
    bool Serialize(platform::CArchive& archive) override;

    void SetFilePath(const wchar_t* path) override { if (path) m_filePath = path; }
    const wchar_t* GetFilePath() const override { return m_filePath.c_str(); }
    void SetEndMode(int mode) override { m_endMode = mode; }
    int GetEndMode() const override { return m_endMode; }
    void SetEndInfo(int info) override { m_endInfo = info; }
    int* GetEndInfo(int* info) const override { if (info) *info = m_endInfo; return info; }

private:
    std::wstring m_filePath;
    int m_endMode = 0;
    int m_endInfo = 1;
};
