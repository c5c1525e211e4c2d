#pragma once
// The one place where the editor creates items: makes the item object of a kind
// (4 to 12) with its name and file, has the selected programme window's player make
// its item player, appends it at the end of the window's items and tells the
// explorer view and the main frame.

#include "Dunmoray/editor/EditorContext.h"

#include <string>
#include <vector>

class ItemAdder {
public:
    explicit ItemAdder(EditorContext& context) : m_context(context) {}

    // Acts on the programme window selected in the tree. `path` may be null (no
    // file) or empty. False, with nothing changed, when no programme window is
    // selected, the kind is not an item kind, an Office file has no Office
    // extension, or the item's player cannot be made.
    bool AddItem(const wchar_t* path, int kind);
    // The item the last successful AddItem made; null before one.
    IProperty* Added() const { return m_added; }
    // Every item this adder made and has not set up yet, in the order it made them.
    const std::vector<IProperty*>& AddedItems() const { return m_addedItems; }
    // Opens the quick page of each of them in turn (each page closes before the next
    // opens), skipping an item that has left the solution meanwhile; then none is left
    // to set up.
    void SetUpAdded();

    // Everything after the last path separator ('/' or '\'); the whole path when
    // it has none.
    static std::wstring FileName(const std::wstring& path);
    // 0 Word ("doc", "docx", "rtf"), 1 Excel ("xls", "xlsx"), 2 PowerPoint ("ppt",
    // "pptx"), compared without regard to case; -1 for any other extension or none.
    static int OfficeDocumentKind(const std::wstring& path);

private:
    std::unique_ptr<IProperty> MakeItem(const wchar_t* path, int kind, const std::wstring& fileName);

    EditorContext& m_context;
    IProperty* m_added = nullptr;
    std::vector<IProperty*> m_addedItems;
};
