/*
 * Makes an item of a given kind, enters it in the programme window selected in the tree and
 * remembers it for a later quick-setting run. AddItem has MakeItem build the object, passes it to
 * EntryBuilder, and updates the slide-show service, the modified state and the explorer view once
 * the entry exists. SetUpAdded then works through the objects gathered by the AddItem calls since
 * its last run, so several files can be added first and set up afterwards.
 */
#include "Dunmoray/editor/ItemAdder.h"

#include "Dunmoray/editor/EditorEntries.h"
#include "Dunmoray/editor/EntryBuilder.h"
#include "Dunmoray/model/CalTimePropertyImpl.h"
#include "Dunmoray/model/DateTimePropertyImpl.h"
#include "Dunmoray/model/FlashPropertyImpl.h"
#include "Dunmoray/model/LineTXTPropertyImpl.h"
#include "Dunmoray/model/MediaPropertyImpl.h"
#include "Dunmoray/model/OfficePropertyImpl.h"
#include "Dunmoray/model/PicturePropertyImpl.h"
#include "Dunmoray/model/TextPropertyImpl.h"
#include "Dunmoray/model/VideoInputPropertyImpl.h"
#include "common/OstrelleIds.h"
#include "common/content/ISlideShowPlayInterface.h"

#include <cwctype>
#include <system_error>
#include <utility>

namespace {

std::wstring Lower(std::wstring text)
{
    for (auto& c : text)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return text;
}

// Named by `name`, with the file set when one is passed.
template <typename Item>
std::unique_ptr<IProperty> Named(std::unique_ptr<Item> item, const std::wstring& name, const wchar_t* path)
{
    // The item comes back as its base type, which lets the cases of MakeItem return it directly.
    item->SetName(name.c_str());
    if (path)
        item->SetFilePath(path);
    return item;
}

const char* PlayerFailureText(int kind)
{
    switch (kind) {
    case PROPERTY_TEXT:
        return "create text file failed!";
    case PROPERTY_FLASH:
        return "create flash file failed!";
    case PROPERTY_OFFICE:
        return "create office file failed!";
    // Also covers the kinds without a text of their own, such as pictures, clocks and video
    // inputs.
    default:
        return "create media file failed!";
    }
}

}  // namespace

std::wstring ItemAdder::FileName(const std::wstring& path)
{
    const size_t separator = path.find_last_of(L"/\\");
    return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

int ItemAdder::OfficeDocumentKind(const std::wstring& path)
{
    const std::wstring name = FileName(path);
    // The last dot decides: "Report.v2.DOCX" gives "docx" and so OFFICE_WORD. A dot in a folder
    // name does not count, because FileName has cut the folders off.
    const size_t dot = name.rfind(L'.');
    if (dot == std::wstring::npos)
        return -1;
    const std::wstring extension = Lower(name.substr(dot + 1));
    if (extension == L"doc" || extension == L"docx" || extension == L"rtf")
        return OFFICE_WORD;
    if (extension == L"xls" || extension == L"xlsx")
        return OFFICE_EXCEL;
    if (extension == L"ppt" || extension == L"pptx")
        return OFFICE_POWERPOINT;
    return -1;
}

std::unique_ptr<IProperty> ItemAdder::MakeItem(const wchar_t* path, int kind, const std::wstring& fileName)
{
    // Dereferenced without a test, so the caller must have checked that the services exist, as
    // AddItem does.
    IEditorServices& services = *m_context.services;
    const wchar_t* filePath = path ? path : L"";
    // Text items can be made without a file; they then take their name from the language text
    // instead of the empty file name.
    auto orText = [&](const wchar_t* key) { return fileName.empty() ? services.Text(key) : fileName; };
    switch (kind) {
    case PROPERTY_TEXT:
        // Passes `path` rather than `filePath`: with a null path the file path is left unset,
        // whereas the file kinds below are given an empty one.
        return Named(std::make_unique<CTextPropertyImpl>(), orText(L"IDS_LAYOUT_TXT_NAME"), path);
    case PROPERTY_FLASH:
        return Named(std::make_unique<CFlashPropertyImpl>(), fileName, filePath);
    case PROPERTY_OFFICE: {
        const int documentKind = OfficeDocumentKind(filePath);
        // An extension outside the Word, Excel and PowerPoint lists makes no item. A null path
        // ends here as well, since its empty replacement has no dot.
        if (documentKind < 0)
            return nullptr;
        // Document pages are rendered into the temporary folder.
        std::error_code error;
        // The error_code overload reports a file system failure without throwing, and the result
        // is not examined, so the item is made even when the folder could not be created.
        std::filesystem::create_directories(services.TempFolder(), error);
        auto office = std::make_unique<COfficePropertyImpl>(documentKind);
        office->SetDocumentType(documentKind);
        return Named(std::move(office), fileName, filePath);
    }
    case PROPERTY_MEDIA:
        return Named(std::make_unique<CMediaPropertyImpl>(), fileName, filePath);
    case PROPERTY_PICTURE:
        return Named(std::make_unique<CPicturePropertyImpl>(), fileName, filePath);
    case PROPERTY_VIDEO_INPUT: {
        auto input = std::make_unique<CVideoInputPropertyImpl>();
        // An input has no file, so `path` and `fileName` are ignored; the clock and timer cases do
        // the same.
        input->SetName(services.Text(L"IDS_LAYOUT_INPUT_NAME").c_str());
        return input;
    }
    case PROPERTY_LINE_TEXT:
        return Named(std::make_unique<CLineTXTPropertyImpl>(), orText(L"IDS_LAYOUT_SINGLETXT_NAME"), path);
    case PROPERTY_DATE_TIME: {
        auto clock = std::make_unique<CDateTimePropertyImpl>();
        clock->SetName(services.Text(L"IDS_LAYOUT_EXPLOREVIEW_TYPE12").c_str());
        return clock;
    }
    case PROPERTY_CAL_TIME: {
        auto timer = std::make_unique<CCalTimePropertyImpl>();
        timer->SetName(services.Text(L"IDS_LAYOUT_EXPLOREVIEW_TYPE13").c_str());
        return timer;
    }
    default:
        return nullptr;
    }
}

bool ItemAdder::AddItem(const wchar_t* path, int kind)
{
    if (!m_context.tree || !m_context.services || !IsItemPropertyType(kind))
        return false;
    // Null when nothing is selected or when the selected node is a solution, screen or programme,
    // so the item is refused unless a programme window is selected.
    WindowEntry* window = WindowEntryOf(m_context.tree->GetSelected());
    if (!window)
        return false;
    auto item = MakeItem(path, kind, FileName(path ? path : L""));
    if (!item)
        return false;
    // Kept because the move below empties `item`. It may be used after a successful AddItem, when
    // the entry owns the object; after a failure the object has been deleted.
    IProperty* object = item.get();
    if (!EntryBuilder(m_context).AddItem(*window, std::move(item))) {
        m_context.Trace(4, PlayerFailureText(kind));
        return false;
    }
    // Gives null for items that are not Office documents, so the other kinds skip the slide-show
    // step.
    const auto* office = dynamic_cast<const IOfficeProperty*>(object);
    if (office && office->GetDocumentType() == OFFICE_POWERPOINT) {
        if (ISlideShowPlayInterface* slides = m_context.services->SlideShow()) {
            slides->Open(object);
            // SlideShow hands out a reference that the caller has to release.
            slides->Release();
        }
    }
    m_context.MarkModified();
    m_context.services->RefreshExplorerView();
    m_context.Notify({ostrelle::NTF_PLAY_STATE});
    m_added = object;
    // A raw pointer that owns nothing: the item may be deleted before SetUpAdded reads the list,
    // which is why that method checks it first.
    m_addedItems.push_back(object);
    return true;
}

void ItemAdder::SetUpAdded()
{
    // Empties the member before anything runs, so an item is set up at most once per add and items
    // added during the loop wait for the next call. The list is dropped even when there are no
    // services.
    const std::vector<IProperty*> items = std::exchange(m_addedItems, {});
    if (!m_context.services)
        return;
    for (IProperty* item : items)
        if (ScreensHold(m_context.screens, item))
            m_context.services->RunQuickSetting(item);
}
