#include "platform/IniFile.h"

#include "platform/AtomicFile.h"
#include "platform/IniDocument.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace platform {
namespace {

namespace fs = std::filesystem;

// One mutex per file, for the life of the process, so that two writers of one file
// never read the same old text and lose each other's change.
std::mutex& FileLock(const fs::path& path)
{
    static std::mutex registryMutex;
    static std::map<std::string, std::unique_ptr<std::mutex>> locks;
    std::error_code ec;
    fs::path key = fs::absolute(path, ec);
    if (ec)
        key = path;
    std::lock_guard<std::mutex> guard(registryMutex);
    auto& slot = locks[key.lexically_normal().string()];
    if (!slot)
        slot = std::make_unique<std::mutex>();
    return *slot;
}

enum class Load { Loaded, Missing, Failed };

Load LoadDocument(const fs::path& path, IniDocument& doc)
{
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (st.type() == fs::file_type::not_found)
        return Load::Missing;
    if (ec || st.type() != fs::file_type::regular)
        return Load::Failed;
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return Load::Failed;
    doc = IniDocument::FromBytes(bytes);
    return Load::Loaded;
}

bool HasLineBreak(std::wstring_view text)
{
    return text.find_first_of(L"\r\n") != std::wstring_view::npos;
}

bool IsWritableSection(std::wstring_view section)
{
    return !IniDocument::Trim(section).empty() && !HasLineBreak(section) && section.find(L']') == std::wstring_view::npos;
}

bool IsWritableKey(std::wstring_view key)
{
    const std::wstring_view name = IniDocument::Trim(key);
    return !name.empty() && !HasLineBreak(key) && key.find(L'=') == std::wstring_view::npos &&
           name.front() != L'[' && name.front() != L';';
}

// Reads the file under its lock, lets `edit` change the document, and writes it back
// when the text changed. `createMissing` says whether a missing file is begun empty
// (a write) or left alone (a delete: nothing to do).
bool Modify(const fs::path& path, bool createMissing, const std::function<void(IniDocument&)>& edit)
{
    std::lock_guard<std::mutex> guard(FileLock(path));
    IniDocument doc;
    const Load load = LoadDocument(path, doc);
    if (load == Load::Failed)
        return false;
    if (load == Load::Missing && !createMissing)
        return true;
    const std::string before = doc.ToBytes();
    edit(doc);
    const std::string after = doc.ToBytes();
    if (load == Load::Loaded && after == before)
        return true;
    return WriteFileAtomically(path, after);
}

std::wstring_view StripQuotes(std::wstring_view value)
{
    if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::wstring_view TrimTrailing(std::wstring_view text)
{
    while (!text.empty() && (text.back() == L' ' || text.back() == L'\t'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

IniFile::IniFile(std::filesystem::path path) : m_path(std::move(path)) {}

std::wstring IniFile::ReadString(std::wstring_view section, std::wstring_view key,
                                 std::wstring_view defaultValue) const
{
    IniDocument doc;
    if (LoadDocument(m_path, doc) == Load::Loaded) {
        if (const auto value = doc.Value(section, key))
            return std::wstring(StripQuotes(*value));
    }
    return std::wstring(TrimTrailing(defaultValue));
}

size_t IniFile::ReadString(std::wstring_view section, std::wstring_view key, std::wstring_view defaultValue,
                           wchar_t* buffer, size_t size) const
{
    if (buffer == nullptr || size == 0)
        return 0;
    const std::wstring value = ReadString(section, key, defaultValue);
    const size_t count = std::min(value.size(), size - 1);
    std::copy_n(value.data(), count, buffer);
    buffer[count] = L'\0';
    return count;
}

bool IniFile::WriteString(std::wstring_view section, std::wstring_view key, std::wstring_view value) const
{
    if (!IsWritableSection(section) || !IsWritableKey(key) || HasLineBreak(value))
        return false;
    return Modify(m_path, true, [&](IniDocument& doc) { doc.SetValue(section, key, value); });
}

bool IniFile::DeleteKey(std::wstring_view section, std::wstring_view key) const
{
    return Modify(m_path, false, [&](IniDocument& doc) { doc.RemoveKey(section, key); });
}

bool IniFile::DeleteSection(std::wstring_view section) const
{
    return Modify(m_path, false, [&](IniDocument& doc) { doc.RemoveSection(section); });
}

std::vector<std::wstring> IniFile::SectionNames() const
{
    IniDocument doc;
    if (LoadDocument(m_path, doc) != Load::Loaded)
        return {};
    return doc.SectionNames();
}

std::vector<std::wstring> IniFile::KeyNames(std::wstring_view section) const
{
    IniDocument doc;
    if (LoadDocument(m_path, doc) != Load::Loaded)
        return {};
    return doc.KeyNames(section);
}

}  // namespace platform
