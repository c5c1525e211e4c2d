#include "Ketteril/MultilingualImpl.h"

#include "Ketteril/LangItemLookup.h"
#include "Ketteril/LanguageSuffix.h"
#include "common/XmlDocument.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/UserFiles.h"

#include <cwchar>
#include <filesystem>
#include <system_error>

namespace {

constexpr const wchar_t* kSection = L"language";
constexpr const wchar_t* kKey = L"active";
constexpr size_t kValueChars = 260;

// The run-info files that receive the pending language, below the program folder,
// in the order they are written.
constexpr const wchar_t* kRunInfoFiles[] = {
    L"runinfo.ini",
    L"Dravenholt/runinfo.ini",
    L"Dravenholt/OrvaneTool/runinfo.ini",
};

std::filesystem::path ToPath(const std::wstring& text) { return std::filesystem::path(platform::WideToUtf8(text)); }

}  // namespace

CMultilingualImpl::CMultilingualImpl() : CMultilingualImpl(platform::Utf8ToWide(platform::ProgramFolder())) {}

CMultilingualImpl::CMultilingualImpl(std::wstring programFolder)
    : m_current(ketteril::kDefaultLanguage), m_pending(m_current), m_programFolder(std::move(programFolder))
{
    Reload();
}

CMultilingualImpl::~CMultilingualImpl()
{
    m_cache.clear();
    if (m_pending != m_current)
        StorePendingLanguage();
}

void CMultilingualImpl::StorePendingLanguage() const
{
    for (const wchar_t* relative : kRunInfoFiles) {
        const std::filesystem::path shipped = ToPath(m_programFolder + relative);
        std::error_code error;
        // A file whose folder does not exist belongs to an application that is not
        // installed here; write failures are not reported to anyone either. What is
        // written is the user's copy of that application's file.
        if (!std::filesystem::is_directory(shipped.parent_path(), error))
            continue;
        const std::string file = platform::UserPathOf(shipped.parent_path().string() + "/", "runinfo.ini");
        if (!file.empty())
            platform::IniFile(file).WriteString(kSection, kKey, m_pending);
    }
}

void CMultilingualImpl::Reload()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_cache.clear();
    wchar_t value[kValueChars] = {};
    platform::IniFile(platform::UserPathOf(platform::WideToUtf8(m_programFolder), "runinfo.ini"))
        .ReadString(kSection, kKey, L"", value, kValueChars);
    if (value[0] == L'\0')
        return;
    // The suffix becomes part of every language file's path: a value of another form
    // ("../x", "_EN-US") gives the default language instead.
    m_current = ketteril::IsValidLanguageSuffix(value) ? std::wstring(value) : std::wstring(ketteril::kDefaultLanguage);
    m_pending = m_current;
}

void CMultilingualImpl::SetPendingLanguage(const wchar_t* suffix)
{
    if (suffix && ketteril::IsValidLanguageSuffix(suffix))
        m_pending = suffix;
}

CXmlDocument* CMultilingualImpl::ObtainDocument(const std::wstring& path, std::unique_ptr<CXmlDocument>& fresh)
{
    if (m_noCache) {
        fresh = std::make_unique<CXmlDocument>();
        return fresh->Load(path) ? fresh.get() : nullptr;
    }
    const auto found = m_cache.find(path);
    if (found != m_cache.end())
        return found->second.get();
    auto document = std::make_unique<CXmlDocument>();
    // A file that cannot be read is not cached, so a later lookup tries again.
    if (!document->Load(path))
        return nullptr;
    return m_cache.emplace(path, std::move(document)).first->second.get();
}

int CMultilingualImpl::GetString(const wchar_t* module, const wchar_t* key, wchar_t* buffer, int size)
{
    if (!module || !key || !buffer || size <= 0)
        return 0;
    std::lock_guard<std::mutex> guard(m_lock);
    try {
        const std::wstring path =
            m_programFolder + L"Modules/" + module + L"/" + module + m_current + L".lang";
        std::unique_ptr<CXmlDocument> fresh;
        CXmlDocument* document = ObtainDocument(path, fresh);
        if (!document)
            return 0;
        const std::optional<std::wstring> text = ketteril::FindItemText(*document, key);
        if (!text || text->size() >= static_cast<size_t>(size))
            return 0;
        std::wmemcpy(buffer, text->c_str(), text->size() + 1);
        return 1;
    } catch (...) {
        return 0;
    }
}
