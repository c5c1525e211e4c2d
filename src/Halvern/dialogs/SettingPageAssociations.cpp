/*
 * Reads the driver association XML into a list of records and later writes the whole list back as
 * a new document. Load sets the status that Save relies on: after kLoaded the file is just
 * rewritten, otherwise Save first removes it and makes an empty one. Callers change the list in
 * between through Records and Find. Save starts from an empty document, so whatever Load did not
 * take into the list is gone from the file afterwards.
 */
#include "Halvern/dialogs/SettingPageAssociations.h"

#include "Halvern/files/ControllerFiles.h"
#include "Halvern/files/DeviceDriverAssociationFile.h"
#include "common/XmlDocument.h"
#include "platform/AtomicFile.h"
#include "platform/WidePath.h"

#include <cwchar>

namespace fs = std::filesystem;

namespace {

// Text that does not start with a number gives 0, and only the low eight bits are kept: "300"
// gives 44.
uint8_t ByteOf(const std::wstring& text)
{
    return static_cast<uint8_t>(std::wcstol(text.c_str(), nullptr, 10));
}

std::wstring EmptyDocumentText()
{
    // Each byte becomes one wide character, which is right only while the empty document is plain
    // ASCII.
    const std::string empty = DeviceDriverAssociationFile::EmptyFileText();
    return std::wstring(empty.begin(), empty.end());
}

}  // namespace

SettingPageAssociations::SettingPageAssociations(fs::path programFolder)
    : m_folder(ControllerFiles::UserDataFolder(programFolder))
{
}

fs::path SettingPageAssociations::File() const
{
    return m_folder / "DeviceAssDriverSetting.xml";
}

bool SettingPageAssociations::CreateEmptyFile() const
{
    return platform::WriteFileAtomically(File(), DeviceDriverAssociationFile::EmptyFileText());
}

// The pointer points into m_records, so adding a record or calling Load can invalidate it. With
// duplicate ids the first record is found.
SettingPageAssociations::Record* SettingPageAssociations::Find(const DeviceId& id)
{
    for (Record& record : m_records)
        if (record.id == id)
            return &record;
    return nullptr;
}

void SettingPageAssociations::Load()
{
    m_records.clear();
    std::error_code error;
    fs::create_directories(m_folder, error);
    // The result of creating the folder is not looked at; whether the folder is there now is what
    // decides.
    if (!fs::is_directory(m_folder, error)) {
        m_status = kUnusable;
        return;
    }
    const fs::path file = File();
    if (!fs::exists(file, error) && !CreateEmptyFile()) {
        fs::remove(file, error);
        m_status = kUnusable;
        return;
    }
    CXmlDocument document;
    if (!document.Load(platform::WideFromPath(file))) {
        fs::remove(file, error);
        m_status = kUnusable;
        return;
    }
    // Set before the root element is looked for: a well-formed file with another root is deleted,
    // yet counts as loaded with no records, and Save then writes the file anew.
    m_status = kLoaded;
    if (!document.FindNextElement(L"OrvaneDoc") || !document.EnterElement()) {
        fs::remove(file, error);
        return;
    }
    while (document.FindNextElement(L"MCBDevice")) {
        Record record;
        for (int i = 0; i < 8; ++i) {
            const std::wstring name = L"n" + std::to_wstring(i);
            record.id[static_cast<size_t>(i)] = ByteOf(document.GetAttribute(name.c_str()));
        }
        if (!document.EnterElement())
            break;
        const bool hasFile = document.FindNextElement(L"DirverFile");
        if (hasFile)
            record.driverPath = document.GetElementText();
        const bool hasFlag = hasFile && document.FindNextElement(L"DirverMan");
        const std::wstring flag = hasFlag ? document.GetElementText() : std::wstring();
        // Leaves the record before the flag is tested, so that the next search for an MCBDevice
        // runs on the level of the records again.
        document.LeaveElement();
        if (!hasFlag)
            break;
        // An empty element counts as managed, like "1"; other text, such as "0", does not.
        record.driverManaged = flag.empty() || flag == L"1";
        m_records.push_back(std::move(record));
    }
}

int SettingPageAssociations::Save()
{
    std::error_code error;
    if (m_status != kLoaded) {
        fs::remove(File(), error);
        fs::create_directories(m_folder, error);
        // The status is -1 or -2 here, so the caller cannot take it for the 0 of success.
        if (!CreateEmptyFile())
            return m_status;
    }
    // The document is completed in memory first, so an error while building it leaves the records
    // of a loaded file on disk as they were.
    CXmlDocument document;
    if (!document.SetDocument(EmptyDocumentText().c_str()) || !document.FindNextElement(L"OrvaneDoc") ||
        !document.EnterElement())
        return kDocumentFailed;
    for (const Record& record : m_records) {
        if (!document.AddElement(L"MCBDevice"))
            return kDocumentFailed;
        for (int i = 0; i < 8; ++i) {
            const std::wstring name = L"n" + std::to_wstring(i);
            if (!document.SetIntAttribute(name.c_str(), record.id[static_cast<size_t>(i)]))
                return kDocumentFailed;
        }
        if (!document.EnterElement() || !document.AddElement(L"DirverFile", record.driverPath.c_str()) ||
            !document.AddElement(L"DirverMan", record.driverManaged ? L"1" : L"0") || !document.LeaveElement())
            return kDocumentFailed;
    }
    // A read-only file is written all the same and made read-only again.
    const fs::path file = File();
    // For a missing file readOnly comes out false, and the write below simply creates it.
    const fs::perms before = fs::status(file, error).permissions();
    const bool readOnly = !error && (before & fs::perms::owner_write) == fs::perms::none;
    if (readOnly) {
        fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, error);
        if (error)
            return kSaveFailed;
    }
    const bool saved = CXmlDocument::WriteFileText(platform::WideFromPath(file), document.GetDocument());
    // The old permissions come back before the result is tested, so a failed write leaves the file
    // read-only too.
    if (readOnly)
        fs::permissions(file, before, fs::perm_options::replace, error);
    if (!saved)
        return kSaveFailed;
    m_status = kLoaded;
    return 0;
}
