#pragma once
// An item shown from a file: the file path (a null path changes nothing) on top of
// the end rule. Its record starts, for most kinds, with the name and the path.

#include "Dunmoray/model/EndRuleItemImpl.h"
#include "Dunmoray/model/RecordCodec.h"

#include <string>

template <class Interface, int TypeCode>
class TFileItemImpl : public TEndRuleItemImpl<Interface, TypeCode> {
public:
    void SetFilePath(const wchar_t* path) override
    {
        if (path)
            m_filePath = path;
    }
    const wchar_t* GetFilePath() const override { return m_filePath.c_str(); }

protected:
    TFileItemImpl() = default;
    TFileItemImpl(const TFileItemImpl&) = default;

    // The name and the file path as two short texts.
    void StoreNameAndPath(platform::CArchive& ar) const
    {
        CRecordCodec::WriteShortText(ar, this->m_name);
        CRecordCodec::WriteShortText(ar, m_filePath);
    }
    void LoadNameAndPath(platform::CArchive& ar)
    {
        CRecordCodec::ReadShortText(ar, this->m_name);
        CRecordCodec::ReadShortText(ar, m_filePath);
    }

    std::wstring m_filePath;
};
