/*
 * Connects the property grid to the object whose properties it shows. ShowProperty and
 * UpdateProperty find a row set by the object's type and let it build or refresh the rows; the way
 * back starts at the grid's callbacks, where OnEdited passes the row to the set's apply function
 * and OnButton runs a dialog and then commits, refreshes or reports. These paths share m_current
 * with its remembered type and layout, so the three must change together. An object hears of edits
 * through its own OnNotify, as a question from Consult or a notice from ReportStored, and the
 * layout editor through NotifyEditor.
 */
#include "Silvaro/PanelCore.h"

#include "Silvaro/ItemRows.h"
#include "Silvaro/RowSets.h"
#include "common/ILayoutControlInterface.h"
#include "common/INotifyService.h"
#include "common/IShowProperty.h"
#include "common/SupportHelpers.h"
#include "Silvaro/PropertyKinds.h"

#include <string>

namespace silvaro {

using propgrid::PropertyRow;

namespace {

constexpr const wchar_t* kModule = L"Silvaro";

// The file filter of an item kind; null for a kind without a file.
const wchar_t* FilterKeyOf(IProperty* item)
{
    switch (item->GetType()) {
    case PROPERTY_TEXT:
        return L"IDS_PROPERTY_FILTER_TXT";
    case PROPERTY_FLASH:
        return L"IDS_PROPERTY_FILTER_FLASH";
    case PROPERTY_OFFICE:
        // Office items share one property type, so the filter depends on the document type; an
        // unknown one yields null and the file button then does nothing.
        if (const auto* office = dynamic_cast<IOfficeProperty*>(item)) {
            switch (office->GetDocumentType()) {
            case OFFICE_WORD:
                return L"IDS_PROPERTY_FILTER_WORD";
            case OFFICE_EXCEL:
                return L"IDS_PROPERTY_FILTER_EXCEL";
            case OFFICE_POWERPOINT:
                return L"IDS_PROPERTY_FILTER_PPT";
            default:
                return nullptr;
            }
        }
        return nullptr;
    case PROPERTY_MEDIA:
        return L"IDS_PROPERTY_FILTER_MEDIA";
    case PROPERTY_PICTURE:
        return L"IDS_PROPERTY_FILTER_PIC";
    case PROPERTY_LINE_TEXT:
        return L"IDS_PROPERTY_FILTER_SINGLETXT";
    default:
        return nullptr;
    }
}

// Finds the interface by trying each in turn, since every kind has its own SetFilePath. False
// means that nothing was stored, and the caller then leaves the name alone as well.
bool SetItemFilePath(IProperty* item, const wchar_t* path)
{
    if (auto* text = dynamic_cast<ITextProperty*>(item))
        text->SetFilePath(path);
    else if (auto* flash = dynamic_cast<IFlashProperty*>(item))
        flash->SetFilePath(path);
    else if (auto* office = dynamic_cast<IOfficeProperty*>(item))
        office->SetFilePath(path);
    else if (auto* media = dynamic_cast<IMediaProperty*>(item))
        media->SetFilePath(path);
    else if (auto* picture = dynamic_cast<IPictureProperty*>(item))
        picture->SetFilePath(path);
    else if (auto* line = dynamic_cast<ILineTXTProperty*>(item))
        line->SetFilePath(path);
    else
        return false;
    return true;
}

}  // namespace

PanelCore::PanelCore(IPanelServices& services) : m_services(services)
{
    // The grid is given a function and not finished texts, so the lookup happens when the grid
    // calls it.
    m_grid.SetMessages([] {
        propgrid::GridMessages messages;
        const auto text = [](const wchar_t* key, std::wstring& into) {
            // A key without a text leaves the message that GridMessages was constructed with.
            if (std::wstring found = Text(key); !found.empty())
                into = std::move(found);
        };
        text(L"IDS_GRID_NOT_A_NUMBER", messages.notANumber);
        text(L"IDS_GRID_OUT_OF_RANGE", messages.outOfRange);
        text(L"IDS_GRID_NOT_IN_RANGE", messages.notInRange);
        text(L"IDS_GRID_NOT_AN_OPTION", messages.notAnOption);
        text(L"IDS_GRID_DISABLED", messages.disabled);
        return messages;
    });
    // Both callbacks hold this object's address, so it must stay in place for as long as the grid
    // can call them.
    m_grid.onEdited = [this](PropertyRow& row) { OnEdited(row); };
    m_grid.onButton = [this](PropertyRow& row) { OnButton(row); };
}

std::wstring PanelCore::Text(const wchar_t* key) { return GetModuleLanguageText(kModule, key); }

void PanelCore::Trace(const char* text) { WriteTraceA(TracePosition{"PropertyPanel", __LINE__, 3}, "%s", text); }

bool PanelCore::ShowProperty(IProperty* object, int mask)
{
    if (!object) {
        Trace("IProperty interface = NULL!");
        return false;
    }
    const RowSet* set = RowSetOf(object->GetType());
    if (!set)
        return false;
    // The type number only selects the set; serves then checks the object itself before any row is
    // built or any state changed, so a failure keeps the previous object current.
    if (!set->serves(object)) {
        Trace((std::string(set->interfaceName) + " interface Error!").c_str());
        return false;
    }
    // Showing the current object again is a refresh with the caller's mask; a set without an
    // update function is rebuilt instead.
    if (object == m_current)
        return set->update ? set->update(*this, object, mask) : set->show(*this, object);
    // The kind of the object shown is remembered, not read from it: it may be gone.
    const int layout = set->layout ? set->layout(object) : 0;
    // Two objects of one type can still need different rows, so the layout must match too before
    // the existing rows are reused.
    const bool sameKind = m_current && m_currentType == set->type && m_currentLayout == layout;
    m_current = object;
    m_currentType = set->type;
    m_currentLayout = layout;
    if (sameKind && set->update) {
        m_switching = true;
        // The rows still hold the previous object's values, so the caller's mask is not enough
        // here and the full one is used in its place. m_switching is true just for the length of
        // this call.
        const bool shown = set->update(*this, object, PROPERTY_ROWS_ALL);
        m_switching = false;
        return shown;
    }
    return set->show(*this, object);
}

// Changes which object is current without touching the grid. Null sets the type to -1 and the
// layout to 0; rows still on screen then refuse edits in OnEdited, and the next object shown gets
// newly built rows.
void PanelCore::SetCurrent(IProperty* object)
{
    m_current = object;
    m_currentType = object ? object->GetType() : -1;
    const RowSet* set = object ? RowSetOf(m_currentType) : nullptr;
    m_currentLayout = set && set->layout ? set->layout(object) : 0;
}

bool PanelCore::UpdateProperty(IProperty* object, int mask)
{
    // Only the address is compared, so a notice about an object that is not on show is turned away
    // before anything is read from it.
    if (!object || object != m_current)
        return false;
    const RowSet* set = RowSetOf(m_currentType);
    if (!set)
        return false;
    if (!set->serves(object)) {
        Trace((std::string(set->interfaceName) + " interface Error!").c_str());
        return false;
    }
    return set->update ? set->update(*this, object, mask) : set->show(*this, object);
}

// Asks the object about a change and returns its answer, which callers take as a refusal when it
// is not 0. The info lives on this stack frame, so the receiver must not keep the pointer after
// returning.
int PanelCore::Consult(IProperty* object, int notification, int rowId)
{
    PropertyChangeInfo info{0, notification, rowId, 0, 0};
    return object->OnNotify(notification, 0, reinterpret_cast<LPARAM>(&info));
}

void PanelCore::ReportStored(IProperty* object, int rowId)
{
    // The stored flag marks this as a notice after the fact, and the answer is dropped: a caller
    // that has to be able to undo the change must use Consult.
    PropertyChangeInfo info{PROPERTY_CHANGE_STORED, NOTIFY_PROPERTY_CHANGED, rowId, 0, 0};
    object->OnNotify(NOTIFY_PROPERTY_CHANGED, 0, reinterpret_cast<LPARAM>(&info));
}

void PanelCore::NotifyEditor(bool post)
{
    INotifyService* service = GetNotifyService();
    if (!service)
        return;
    if (post)
        service->Post(CLSID_LAYOUT_CONTROL, NOTIFY_PROPERTY_EDITED, 0, 0);
    else
        service->Send(CLSID_LAYOUT_CONTROL, NOTIFY_PROPERTY_EDITED, 0, 0);
    // Gives back the reference obtained above, so every path added after the null test has to
    // reach this line.
    service->Release();
}

void PanelCore::Refuse(PropertyRow& row, const wchar_t* key)
{
    std::wstring reason = Text(key);
    // Without a translation the key itself is shown, so a refusal is not left without a reason.
    if (reason.empty())
        reason = key;
    m_grid.Refuse(row, std::move(reason));
}

void PanelCore::Restore(PropertyRow& row, const propgrid::RowValue& value, const wchar_t* key)
{
    m_grid.SetRowValue(row, value);
    Refuse(row, key);
}

void PanelCore::ShowName(IProperty* object) { SetRow(*this, kNameRow, std::wstring(object->GetName())); }

void PanelCore::OnEdited(PropertyRow& row)
{
    // The rows can outlive their object after SetCurrent(nullptr); the edit is then refused
    // visibly instead of reaching a null object.
    if (!m_current) {
        Refuse(row, L"IDS_PROPERTY_OBJECT_GONE");
        return;
    }
    const RowSet* set = RowSetOf(m_currentType);
    if (set && set->apply)
        set->apply(*this, m_current, row);
}

void PanelCore::OnButton(PropertyRow& row)
{
    // Taken before a dialog opens: the grid may be rebuilt while it is up, and the row reference
    // would then be dead. After the dialog the id is used to find the row again.
    const uint32_t id = row.Id();
    switch (static_cast<ButtonRole>(row.Tag())) {
    case ButtonRole::Colour:
        // An empty result means that no colour was chosen, and the row stays as it is; font and
        // image file work the same way.
        if (const auto colour = m_services.ChooseColour(row.ColourValueOf()))
            if (PropertyRow* found = m_grid.FindById(id))  // the rows may have been replaced
                m_grid.CommitValue(*found, propgrid::ColourValue{*colour});
        return;
    case ButtonRole::Font:
        if (const auto font = m_services.ChooseFont(row.FontValue()))
            if (PropertyRow* found = m_grid.FindById(id))
                m_grid.CommitValue(*found, *font);
        return;
    case ButtonRole::ImageFile:
        if (const auto path = m_services.ChooseFile(Text(L"IDS_PROPERTY_FILTER_IMAGE")))
            if (PropertyRow* found = m_grid.FindById(id))
                m_grid.CommitValue(*found, *path);
        return;
    // The path belongs to the item and not just to this row, so the work is done on the object and
    // the row itself is not used.
    case ButtonRole::ItemFile:
        if (m_current)
            OnItemFileButton(m_current);
        return;
    case ButtonRole::RichText:
        if (m_current && m_currentType == PROPERTY_TEXT && m_services.OpenEditor(EditorKind::RichText, m_current)) {
            ShowProperty(m_current, PROPERTY_ROWS_ALL);
            NotifyEditor(false);
        }
        return;
    case ButtonRole::LineText:
        if (m_current && m_currentType == PROPERTY_LINE_TEXT &&
            m_services.OpenEditor(EditorKind::LineText, m_current)) {
            // Calls the row set's show function directly, because the rows that apply depend on
            // the play mode and a refresh of single values would not be enough.
            ShowLineTXTRows(*this, m_current);
            NotifyEditor(false);
        }
        return;
    case ButtonRole::TimeSetting:
        // The cast also covers a missing object, since dynamic_cast of a null pointer gives null.
        if (auto* program = m_currentType == PROPERTY_PROGRAM ? dynamic_cast<IProgramProperty*>(m_current) : nullptr) {
            const int mode = program->GetPlayMode();
            // What the dialog stored on OK is an edit like any other: the editor hears of it.
            if ((mode == 1 || mode == 3) &&
                m_services.OpenEditor(mode == 1 ? EditorKind::TimingSchedule : EditorKind::InsertSchedule, m_current))
                ReportStored(m_current, static_cast<int>(id));
        }
        return;
    case ButtonRole::Music:
        if (m_current && m_currentType == PROPERTY_PROGRAM && m_services.OpenEditor(EditorKind::BackgroundMusic, m_current))
            ReportStored(m_current, static_cast<int>(id));
        return;
    case ButtonRole::TimeDifference:
        if (m_current && m_currentType == PROPERTY_DATE_TIME &&
            m_services.OpenEditor(EditorKind::TimeDifference, m_current))
            ShowProperty(m_current, -1);
        return;
    case ButtonRole::ArriveTime:
        if (m_current && m_currentType == PROPERTY_CAL_TIME && m_services.OpenEditor(EditorKind::ArriveTime, m_current))
            ShowProperty(m_current, -1);
        return;
    case ButtonRole::None:
        return;
    }
}

void PanelCore::OnItemFileButton(IProperty* item)
{
    // The filter is found first, so a kind without a file never opens a dialog.
    const wchar_t* filterKey = FilterKeyOf(item);
    if (!filterKey)
        return;
    const auto path = m_services.ChooseFile(Text(filterKey));
    if (!path || path->empty())
        return;
    if (!SetItemFilePath(item, path->c_str()))
        return;
    // The order matters: the path is stored first, the name is taken from it, and only then are
    // the object, the rows and the editor told, so each of them finds both new values.
    NameFromFilePath(*this, item, *path);
    ReportStored(item, static_cast<int>(kNameRow));
    ShowProperty(item, PROPERTY_ROWS_ALL);
    NotifyEditor(false);
}

void NameFromFilePath(PanelCore& panel, IProperty* item, const std::wstring& path)
{
    // Either kind of slash ends the folder part. For C:\media\intro.avi the last one is at index
    // 8, so the name becomes intro.avi, extension included; a path without a slash leaves the name
    // unchanged.
    const size_t cut = path.find_last_of(L"/\\");
    if (cut == std::wstring::npos)
        return;
    item->SetName(path.substr(cut + 1).c_str());
    // The name row is refreshed here as well, so callers need not do it after renaming.
    panel.ShowName(item);
}

}  // namespace silvaro
