/*
 * Holds the chip library twice, as an XML document with a current position and as a flat list of
 * records read from it. A change takes a snapshot of the document text, edits at the position
 * found, and goes through Commit. The records follow only after the file is written; a failed edit
 * or write puts the snapshot back. Since the position is shared by the methods, a search starts
 * again from the root through EnterMain.
 */
#include "Fennick/ChipLibrary.h"

#include <algorithm>
#include <cwchar>

namespace fennick {
namespace {

// Text that does not start with a number, an empty element included, reads as 0.
int32_t Decimal(const std::wstring& text) { return static_cast<int32_t>(std::wcstol(text.c_str(), nullptr, 10)); }
// Low (0) and none (-1) both give 0, so the stored value does not tell them apart.
int Bit(int selection) { return selection > 0 ? 1 : 0; }

}  // namespace

// Data high, latch none and OE high give 2 + 0 + 8 = 10.
int32_t ChipLibrary::DriverPolarity(int data, int latch, int oe) { return 2 * Bit(data) + 4 * Bit(latch) + 8 * Bit(oe); }

int32_t ChipLibrary::ScanPolarity(int decode, int scanData, int scanLatch)
{
    if (decode <= 0)
        return 0;
    // Decode high, scan data low and scan latch high give 1 + 0 + 32 = 33.
    return 1 + 16 * Bit(scanData) + 32 * Bit(scanLatch);
}

int32_t ChipLibrary::MergePolarity(bool scan, int32_t old, int32_t composed)
{
    const int32_t shown = scan ? kScanBits : kDriverBits;
    // For a scan chip with old 0x43 and composed 0x30, the old value keeps 0x42 outside the mask
    // 0x31, and the result is 0x72.
    return (old & ~shown) | (composed & shown);
}

bool ChipLibrary::Load(const std::wstring& path, const std::wstring& savePath)
{
    m_path = savePath.empty() ? path : savePath;
    m_records.clear();
    m_doc.SetDocument(nullptr);
    if (!m_doc.Load(path))
        return false;
    m_doc.ResetPosition();
    if (!m_doc.FindNextElement(L"main") || !m_doc.EnterElement())
        return false;
    while (m_doc.FindNextElement(L"chip")) {
        const bool scan = m_doc.GetAttribute(L"name") == L"Scan";
        if (!m_doc.EnterElement())
            break;
        while (m_doc.FindNextElement(L"item")) {
            if (!m_doc.EnterElement())
                break;
            ChipRecord record;
            record.isScan = scan;
            if (m_doc.FindNextElement(L"Specification")) {
                record.name = m_doc.GetElementText();
                if (record.name.empty()) {
                    // The item was entered above, so it must be left before the loop goes on;
                    // otherwise the next search would run inside it.
                    m_doc.LeaveElement();
                    continue;
                }
            }
            if (m_doc.FindNextElement(L"Type"))
                record.type = Decimal(m_doc.GetElementText());
            if (m_doc.FindNextElement(L"Polarity"))
                record.polarity = Decimal(m_doc.GetElementText());
            m_records.push_back(record);
            m_doc.LeaveElement();
        }
        m_doc.LeaveElement();
    }
    m_doc.ResetPosition();
    return true;
}

const ChipRecord* ChipLibrary::Find(const std::wstring& name) const
{
    // The search covers driver and scan chips together and gives the first match. The pointer goes
    // into m_records, so it must not be kept across a change of the list.
    const auto found = std::find_if(m_records.begin(), m_records.end(), [&](const ChipRecord& r) { return r.name == name; });
    return found == m_records.end() ? nullptr : &*found;
}

bool ChipLibrary::EnterMain()
{
    m_doc.ResetPosition();
    return m_doc.FindNextElement(L"main") && m_doc.EnterElement();
}

void ChipLibrary::Restore(const std::wstring& before)
{
    m_doc.SetDocument(before.c_str());
    m_doc.ResetPosition();
}

// `before` is the document text from before the edit; callers touch m_records only when this
// returns true.
bool ChipLibrary::Commit(const std::wstring& before)
{
    const bool written = m_doc.Save(m_path);
    if (!written)
        Restore(before);  // the document in memory holds what the file holds
    m_doc.ResetPosition();
    return written;
}

bool ChipLibrary::AddChip(bool scan, const std::wstring& name, int32_t type, int32_t polarity)
{
    // A name must be new across both libraries: a driver chip cannot take the name of a scan chip.
    if (name.empty() || Find(name) || !EnterMain())
        return false;
    const std::wstring before = m_doc.GetDocument();
    const wchar_t* library = scan ? L"Scan" : L"Driver";
    bool found = false;
    while (m_doc.FindNextElement(L"chip")) {
        if (m_doc.GetAttribute(L"name") == library) {
            found = true;
            break;
        }
    }
    // A library without the wanted "chip" element gets one here, so the first scan chip can be
    // added to a file that held only drivers.
    bool ok = found || (m_doc.AddElement(L"chip") && m_doc.SetAttribute(L"name", library));
    ok = ok && m_doc.EnterElement();
    // The condition does the work: it steps over the existing items until none is left, and the
    // new item is added from there.
    while (ok && m_doc.FindNextElement(L"item")) {
    }
    // The chain stops at the first step that fails, and the half-built item is then undone by
    // Restore.
    ok = ok && m_doc.AddElement(L"item") && m_doc.EnterElement() && m_doc.AddElement(L"Specification", name.c_str()) &&
         m_doc.AddIntElement(L"Type", type) && m_doc.AddIntElement(L"Polarity", polarity);
    if (!ok) {
        Restore(before);
        return false;
    }
    if (!Commit(before))
        return false;
    m_records.push_back(ChipRecord{name, type, scan, polarity});
    return true;
}

// On success the position stays inside the item, which ModifyChip and DeleteChip rely on; on
// failure it can be elsewhere, so they reset it.
bool ChipLibrary::FindItem(const std::wstring& name)
{
    if (!EnterMain())
        return false;
    while (m_doc.FindNextElement(L"chip")) {
        if (!m_doc.EnterElement())
            return false;
        while (m_doc.FindNextElement(L"item")) {
            if (!m_doc.EnterElement())
                return false;
            if (m_doc.FindNextElement(L"Specification") && m_doc.GetElementText() == name)
                return true;  // inside the item, at its Specification
            m_doc.LeaveElement();
        }
        m_doc.LeaveElement();
    }
    return false;
}

bool ChipLibrary::ModifyChip(const std::wstring& oldName, const std::wstring& newName, int32_t type,
                             int32_t polarity)
{
    // Keeping the name is allowed, so type or polarity can change alone; renaming A to B is
    // refused while a chip B exists.
    if (newName.empty() || (newName != oldName && Find(newName)) || !Find(oldName))
        return false;
    const std::wstring before = m_doc.GetDocument();
    if (!FindItem(oldName)) {
        m_doc.ResetPosition();
        return false;
    }
    bool ok = m_doc.SetElementText(newName.c_str());
    if (ok && m_doc.FindNextElement(L"Type"))
        ok = m_doc.SetIntElementText(type);
    if (ok && m_doc.FindNextElement(L"Polarity"))
        ok = m_doc.SetIntElementText(polarity);
    if (!ok) {
        Restore(before);
        return false;
    }
    if (!Commit(before))
        return false;
    for (ChipRecord& record : m_records)
        if (record.name == oldName) {
            record.name = newName;
            record.type = type;
            record.polarity = polarity;
            break;
        }
    return true;
}

bool ChipLibrary::DeleteChip(const std::wstring& name)
{
    const std::wstring before = m_doc.GetDocument();
    if (!FindItem(name)) {
        m_doc.ResetPosition();
        return false;
    }
    // Without this step the removal would act on the Specification and not on the whole item.
    m_doc.LeaveElement();  // back at the item
    if (!m_doc.RemoveElement()) {
        Restore(before);
        return false;
    }
    if (!Commit(before))
        return false;
    std::erase_if(m_records, [&](const ChipRecord& r) { return r.name == name; });
    return true;
}

}  // namespace fennick
