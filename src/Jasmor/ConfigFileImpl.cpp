/*
 * Reads and changes settings kept in XML files, chosen by scope, and passes INI requests on to the
 * profile functions. The XML methods check the names, then hand WithDocument an operation that
 * moves a cursor to the section and key; changes are written back to the file at the end of that
 * operation. The user's document is loaded once and kept, with m_status telling how that went,
 * while other scopes load their file anew on each call. One recursive mutex covers the whole of
 * each XML operation.
 */
#include "Jasmor/ConfigFileImpl.h"

#include "Jasmor/ProfileFunctions.h"
#include "Jasmor/SettingsCursor.h"
#include "Jasmor/SettingsFile.h"
#include "common/SupportHelpers.h"

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool FileExists(const std::wstring& path)
{
    // Any entry that stat can reach counts, a folder included.
    struct stat st {};
    return ::stat(CSettingsFile::NativePath(path).c_str(), &st) == 0;
}

// Puts the kept document's cursor back at the top on every way out.
class PositionReset {
public:
    // Takes no ownership; the document must outlive this object.
    explicit PositionReset(CXmlDocument* document) : m_document(document) {}
    ~PositionReset()
    {
        if (m_document)
            m_document->ResetPosition();
    }
    PositionReset(const PositionReset&) = delete;
    PositionReset& operator=(const PositionReset&) = delete;

private:
    CXmlDocument* m_document;
};

}  // namespace

std::wstring CConfigFileImpl::UserSettingsPath() { return GetUserFilePath(L"userdata/UserSetting.xml"); }

std::wstring CConfigFileImpl::SystemSettingsPath() { return GetModuleFolder() + L"SysSetting.xml"; }

template <typename Operation>
bool CConfigFileImpl::WithDocument(int scope, const wchar_t* path, Operation&& operation)
{
    // The mutex has to be recursive, since LoadUserSettings locks it again on the same thread.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (scope == SETTING_SCOPE_USER) {
        if (m_status == kNotLoaded)
            LoadUserSettings();
        // A failed load is remembered: later calls return false without another try until
        // LoadUserSettings is called again.
        if (m_status != kLoaded)
            return false;
        // Declared after the lock and so destroyed before it: the cursor is back at the top before
        // another thread can use the document.
        PositionReset reset(&m_userDocument);
        return operation(m_userDocument, UserSettingsPath());
    }

    std::wstring file;
    if (scope == SETTING_SCOPE_SYSTEM) {
        file = SystemSettingsPath();
    } else if (scope == SETTING_SCOPE_PATH && path) {
        file = path;
    } else {
        return false;
    }
    // Lives for this call only, so edits made to the file by others are seen and a change lasts
    // only if the operation writes it back.
    CXmlDocument fresh;
    if (!fresh.Load(file))
        return false;
    return operation(fresh, file);
}

bool CConfigFileImpl::GetString(const wchar_t* section, const wchar_t* key, wchar_t* buffer, unsigned size, int scope,
                                const wchar_t* path)
{
    if (!CSettingsCursor::IsValidName(section) || !CSettingsCursor::IsValidName(key) || !buffer)
        return false;
    return WithDocument(scope, path, [&](CXmlDocument& doc, const std::wstring&) {
        CSettingsCursor cursor(doc);
        if (!cursor.EnterRoot() || !cursor.EnterSection(section) || !cursor.FindKey(key))
            return false;
        const std::wstring text = doc.GetElementText();
        // With size 5 the longest text that fits has 4 characters; size 0 always fails.
        if (text.size() >= size)
            return false;  // does not fit with its terminating zero: the buffer stays as it was
        std::copy(text.begin(), text.end(), buffer);
        buffer[text.size()] = L'\0';
        return true;
    });
}

bool CConfigFileImpl::SetString(const wchar_t* section, const wchar_t* key, const wchar_t* value, int scope,
                                const wchar_t* path)
{
    if (!CSettingsCursor::IsValidName(section) || !CSettingsCursor::IsValidName(key))
        return false;
    // A null value is stored as empty text; the key is not deleted.
    const wchar_t* text = value ? value : L"";
    return WithDocument(scope, path, [&](CXmlDocument& doc, const std::wstring& file) {
        CSettingsCursor cursor(doc);
        if (!cursor.EnterRoot())
            return false;
        // A missing section is not an error here, unlike in the other methods, so finding and
        // entering it are separate steps.
        if (cursor.FindSection(section)) {
            if (!doc.EnterElement())
                return false;
            // An existing key gets its text replaced, so setting it again adds no second element.
            const bool changed = cursor.FindKey(key) ? doc.SetElementText(text) : doc.AddElement(key, text);
            if (!changed)
                return false;
        } else {
            // The new section goes after the root's last child, the key into it.
            if (!doc.AddElement(section) || !doc.EnterElement() || !doc.AddElement(key, text))
                return false;
        }
        return CSettingsFile::WriteBack(doc, file);
    });
}

bool CConfigFileImpl::DeleteKey(const wchar_t* section, const wchar_t* key, int scope, const wchar_t* path)
{
    if (!CSettingsCursor::IsValidName(section) || !CSettingsCursor::IsValidName(key))
        return false;
    return WithDocument(scope, path, [&](CXmlDocument& doc, const std::wstring& file) {
        CSettingsCursor cursor(doc);
        // A missing section or key returns false, and the file is not written.
        if (!cursor.EnterRoot() || !cursor.EnterSection(section) || !cursor.FindKey(key))
            return false;
        if (!doc.RemoveElement())
            return false;
        return CSettingsFile::WriteBack(doc, file);
    });
}

bool CConfigFileImpl::DeleteSection(const wchar_t* section, int scope, bool removeSection, const wchar_t* path)
{
    if (!CSettingsCursor::IsValidName(section))
        return false;
    return WithDocument(scope, path, [&](CXmlDocument& doc, const std::wstring& file) {
        CSettingsCursor cursor(doc);
        if (!cursor.EnterRoot() || !cursor.EnterSection(section))
            return false;
        // Removing the first child leaves no current element, so the next search
        // starts at the section's first child again.
        while (doc.FindNextElement(nullptr)) {
            if (!doc.RemoveElement())
                return false;
        }
        // The loop ends inside the section, so the cursor must step out before RemoveElement can
        // take the section itself. Without removeSection the emptied section stays in the file.
        if (removeSection && (!doc.LeaveElement() || !doc.RemoveElement()))
            return false;
        return CSettingsFile::WriteBack(doc, file);
    });
}

bool CConfigFileImpl::WriteIni(const wchar_t* section, const wchar_t* key, const wchar_t* value, const wchar_t* file)
{
    // INI files go past WithDocument, so neither the mutex nor the kept document is involved.
    return CProfileFunctions::Write(section, key, value, file);
}

bool CConfigFileImpl::ReadIni(const wchar_t* section, const wchar_t* key, wchar_t* buffer, int size,
                              const wchar_t* file)
{
    return CProfileFunctions::Read(section, key, buffer, size, file) > 0;
}

// Returns 0 on failure as well; the outcome is in m_status, which WithDocument checks after
// calling this.
int CConfigFileImpl::LoadUserSettings()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // The user's own file, first copied from the program folder's (platform/UserFiles.h).
    const std::wstring file = UserSettingsPath();
    if (file.empty()) {
        m_status = kLoadFailed;
        return 0;
    }
    // Remembers whether this call made the file, which decides if it may be deleted when loading
    // fails.
    bool createdHere = false;
    if (!FileExists(file)) {
        const CSettingsFile::CreateResult created = CSettingsFile::CreateNew(file);
        if (created == CSettingsFile::CreateResult::Failed) {
            m_status = kLoadFailed;
            return 0;
        }
        // AlreadyExists: another program created it first; load what it wrote.
        createdHere = created == CSettingsFile::CreateResult::Created;
    }
    if (!m_userDocument.Load(file)) {
        // Removing the unreadable new file lets a later attempt create it afresh. A file that
        // existed before, or that another program created, is left alone.
        if (createdHere)
            ::unlink(CSettingsFile::NativePath(file).c_str());
        m_status = kLoadFailed;
        return 0;
    }
    m_userDocument.ResetPosition();
    m_status = kLoaded;
    return 0;
}
