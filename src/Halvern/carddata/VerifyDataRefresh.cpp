/*
 * Works file by file in the verify folder, with the serials listed in a box's .MSN file naming the
 * .MVD files to delete or copy. The constructor settles the mode once, and Refresh then takes one
 * of two branches. File errors go into an error_code that is not examined, so one failed file does
 * not stop the rest.
 */
#include "Halvern/carddata/VerifyDataRefresh.h"

#include "common/XmlDocument.h"
#include "platform/WidePath.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

VerifyDataRefresh::VerifyDataRefresh(fs::path verifyFolder, const std::wstring& source)
    : m_verifyFolder(std::move(verifyFolder)), m_fromCards(source == kFromCards)
{
    // The constructor's own folder argument has been moved from by now, so the member is read
    // here.
    m_source = source.empty() || m_fromCards ? m_verifyFolder : platform::PathFromWide(source);
}

bool VerifyDataRefresh::IsPlainName(const std::wstring& name)
{
    // Both dot names contain no separator, so the scan below would let them through.
    if (name.empty() || name == L"." || name == L"..")
        return false;
    return std::none_of(name.begin(), name.end(), [](wchar_t c) { return c == L'/' || c == L'\\' || c < 0x20; });
}

std::vector<std::wstring> VerifyDataRefresh::ReadSerials(const fs::path& msnFile)
{
    std::vector<std::wstring> serials;
    CXmlDocument document;
    if (!document.Load(platform::WideFromPath(msnFile)) || !document.FindNextElement(L"BoxSerialNumberInfo") ||
        !document.EnterElement())
        return serials;
    while (document.FindNextElement(L"ModuleRowInfo")) {
        if (!document.EnterElement())
            continue;
        while (document.FindNextElement(L"ModuleSerialNumber"))
            serials.push_back(document.GetElementText());
        document.LeaveElement();
    }
    return serials;
}

void VerifyDataRefresh::Refresh(const std::wstring& boxName) const
{
    if (!IsPlainName(boxName))
        return;
    std::error_code error;
    const fs::path msn = m_verifyFolder / platform::PathFromWide(boxName + L".MSN");
    if (m_fromCards) {
        if (!fs::exists(msn, error))
            return;
        // The .MVD files go first because the .MSN file is what names them; once it is gone the
        // serials can't be found again.
        for (const std::wstring& serial : ReadSerials(msn))
            if (IsPlainName(serial))
                fs::remove(m_verifyFolder / platform::PathFromWide(serial + L".MVD"), error);
        fs::remove(msn, error);
        return;
    }
    // equivalent() reports an error and false when a path does not exist, so the plain comparison
    // still catches an identical folder that has not been created yet.
    if (fs::equivalent(m_source, m_verifyFolder, error) || m_source == m_verifyFolder)
        return;
    const fs::path sourceMsn = m_source / platform::PathFromWide(boxName + L".MSN");
    fs::create_directories(m_verifyFolder, error);
    fs::copy_file(sourceMsn, msn, fs::copy_options::overwrite_existing, error);
    for (const std::wstring& serial : ReadSerials(sourceMsn))
        if (IsPlainName(serial)) {
            const fs::path name = platform::PathFromWide(serial + L".MVD");
            fs::copy_file(m_source / name, m_verifyFolder / name, fs::copy_options::overwrite_existing, error);
        }
}
