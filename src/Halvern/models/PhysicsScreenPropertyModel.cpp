/*
 * Holds the panel's items and the screens of each port, and turns changes in either into item
 * texts and requests to the partner. A refill runs ClearPortBoxItems, then AddPortBoxItem per
 * screen, then ResetPortBoxItems, which fixes the mode, the port choices and the totals. After
 * that OnPropertyChanged maps a chosen text back to a port or screen and hands it to
 * ShowPortBoxes. Ports and screens are found by comparing the shown strings, so an option and its
 * group must carry the same text.
 */
#include "Halvern/models/PhysicsScreenPropertyModel.h"

#include "common/SupportHelpers.h"

#include <algorithm>
#include <cwchar>
#include <vector>

namespace {

std::wstring Number(int value) { return std::to_wstring(value); }

std::wstring ModuleText(const wchar_t* key)
{
    std::wstring text = GetModuleLanguageText(L"Halvern", key);
    return text.empty() ? std::wstring(key) : text;
}

}  // namespace

PhysicsScreenPropertyModel::PhysicsScreenPropertyModel(IPhysicsScreenPropertyPartner* partner, Texts texts)
    : m_partner(partner), m_texts(texts ? std::move(texts) : Texts(ModuleText))
{
    // Fetched before BuildItems, which offers them as the port options, and kept because
    // OnPropertyChanged later compares the chosen value with these same strings.
    m_allBoxes = m_texts(L"IDS_MCBMAN_SYSTEM_PROPERTY_ALLNETAPBOX");
    m_p0Boxes = m_texts(L"IDS_MCBMAN_SYSTEM_PROPERTY_P0BOXS");
    m_p1Boxes = m_texts(L"IDS_MCBMAN_SYSTEM_PROPERTY_P1BOXS");
    BuildItems();
}

void PhysicsScreenPropertyModel::BuildItems()
{
    using Kind = PropertyGridItem::Kind;
    // A line of the grid by the keys of its label and description.
    struct Line {
        int id;
        Kind kind;
        const wchar_t* label;
        const wchar_t* description;
        bool enabled = true;
    };
    struct Group {
        const wchar_t* label;
        std::vector<Line> lines;
    };
    const Group table[] = {
        {L"IDS_MCBMAN_SYSTEM_PROPERTY_PHYSICSCREEN",
         {
             {kScreenName, Kind::Text, L"IDS_MCBMAN_SYSTEM_PROPERTY_PHYSICSCREENNAME",
              L"IDS_MCBMAN_SYSTEM_PROPERTY_PHYSICSCREENDESC", false},
             {kDeviceId, Kind::Text, L"IDS_MCBMAN_SYSTEM_PROPERTY_DEVICEID", L"IDS_MCBMAN_SYSTEM_PROPERTY_DEVICEID",
              false},
             {kScreenCount, Kind::Text, L"IDS_MCBMAN_SYSTEM_PROPERTY_SCREENCOUNT",
              L"IDS_MCBMAN_SYSTEM_PROPERTY_SCREENCOUNTDESC"},
             {kBoxCount, Kind::Text, L"IDS_MCBMAN_SYSTEM_PROPERTY_BOXCOUNT", L"IDS_MCBMAN_SYSTEM_PROPERTY_BOXCOUNTDESC"},
             {kModuleCount, Kind::Text, L"IDS_MCBMAN_SYSTEM_PROPERTY_MODULECOUNT",
              L"IDS_MCBMAN_SYSTEM_PROPERTY_MODULECOUNTDESC"},
             {kPortChoice, Kind::Choice, L"IDS_MCBMAN_SYSTEM_PROPERTY_PXNETAPBOXSHOW",
              L"IDS_MCBMAN_SYSTEM_PROPERTY_PXNETAPBOXSHOWDESC"},
             {kScreenShow, Kind::Boolean, L"IDS_MCBMAN_SYSTEM_PROPERTY_ISENABLESCREENSHOW",
              L"IDS_MCBMAN_SYSTEM_PROPERTY_ISENABLESCREENSHOWDESC", false},
             {kScreenChoice, Kind::Choice, L"IDS_MCBMAN_SYSTEM_PROPERTY_SCREENBOXSHOW",
              L"IDS_MCBMAN_SYSTEM_PROPERTY_SCREENBOXSHOWDESC", false},
             {kOffset, Kind::Dialog, L"IDS_MCBMAN_SYSTEM_PROPERTY_OFFSET", L"IDS_MCBMAN_SYSTEM_PROPERTY_OFFSETDESC"},
             {kBrightness, Kind::Dialog, L"IDS_MCBMAN_SYSTEM_PROPERTY_LUMADJUST",
              L"IDS_MCBMAN_SYSTEM_PROPERTY_LUMADJUSTDESC"},
             {kGamma, Kind::Dialog, L"IDS_MCBMAN_SYSTEM_PROPERTY_GMAADJUST",
              L"IDS_MCBMAN_SYSTEM_PROPERTY_GMAADJUSTDESC"},
         }},
        {L"IDS_MCBMAN_SYSTEM_PROPERTY_BOXBPVSNFILE",
         {
             {kP0BoxFile, Kind::Dialog, L"IDS_MCBMAN_SYSTEM_PROPERTY_P0BOXBPVSNFILE",
              L"IDS_MCBMAN_SYSTEM_PROPERTY_P0BOXBPVSNFILEDESC"},
             {kP1BoxFile, Kind::Dialog, L"IDS_MCBMAN_SYSTEM_PROPERTY_P1BOXBPVSNFILE",
              L"IDS_MCBMAN_SYSTEM_PROPERTY_P1BOXBPVSNFILEDESC"},
         }},
        {L"IDS_MCBMAN_SYSTEM_PROPERTY_VGAPARAMETER",
         {
             {kResolution, Kind::Text, L"IDS_MCBMAN_SYSTEM_PROPERTY_RESOLUTION",
              L"IDS_MCBMAN_SYSTEM_PROPERTY_RESOLUTIONDESC"},
             {kRefresh, Kind::Text, L"IDS_MCBMAN_SYSTEM_PROPERTY_REFRESH", L"IDS_MCBMAN_SYSTEM_PROPERTY_REFRESHDESC"},
         }},
    };
    auto& groups = m_items.Groups();
    groups.clear();
    for (const Group& group : table) {
        PropertyGridGroup made{m_texts(group.label), {}};
        for (const Line& line : group.lines) {
            PropertyGridItem item;
            item.id = line.id;
            item.kind = line.kind;
            item.label = m_texts(line.label);
            item.description = m_texts(line.description);
            item.enabled = line.enabled;
            if (line.kind == Kind::Boolean) {
                item.value = L"0";
                item.textEditable = true;
            }
            made.items.push_back(std::move(item));
        }
        groups.push_back(std::move(made));
    }
    // Find needs no null check here, as the table above has just put kPortChoice in.
    PropertyGridItem* port = m_items.Find(kPortChoice);
    port->AddOption(m_allBoxes);
    port->AddOption(m_p0Boxes);
    port->AddOption(m_p1Boxes);
    port->value = m_allBoxes;
}

void PhysicsScreenPropertyModel::ShowItem(int id, bool shown)
{
    if (PropertyGridItem* item = m_items.Find(id))
        item->shown = shown;
}

void PhysicsScreenPropertyModel::EnableItem(int id, bool enabled)
{
    if (PropertyGridItem* item = m_items.Find(id))
        item->enabled = enabled;
}

void PhysicsScreenPropertyModel::SetScreenName(const wchar_t* name)
{
    if (name)
        m_items.SetValue(kScreenName, name);
}

// Reads id[1] to id[6], so the caller must pass at least seven bytes; id[0] is not shown. Six
// bytes give at most 12 hex digits, well inside the 32 characters.
void PhysicsScreenPropertyModel::SetDeviceId(const uint8_t* id)
{
    if (!id)
        return;
    wchar_t text[32];
    std::swprintf(text, 32, L"%X%X%X%X%X%X", id[1], id[2], id[3], id[4], id[5], id[6]);
    m_items.SetValue(kDeviceId, text);
}

void PhysicsScreenPropertyModel::SetScreenCount(uint16_t count) { m_items.SetValue(kScreenCount, Number(count)); }

void PhysicsScreenPropertyModel::SetModuleCount(uint16_t count) { m_items.SetValue(kModuleCount, Number(count)); }

// The number is kept in every mode but reaches the item only outside mode 0. In mode 0 the flag
// marks it as waiting for ShowDeferredBoxCount. A later call in another mode writes directly and
// drops the flag, so an old count can't come back over it.
void PhysicsScreenPropertyModel::SetBoxCount(uint16_t count)
{
    m_boxCount = count;
    if (m_screenMode == 0) {
        m_boxCountDeferred = true;
        return;
    }
    m_boxCountDeferred = false;
    m_items.SetValue(kBoxCount, Number(count));
}

// Writes the waiting count once. Several counts set in mode 0 leave just the last, and a call with
// nothing waiting does nothing.
void PhysicsScreenPropertyModel::ShowDeferredBoxCount()
{
    if (!m_boxCountDeferred)
        return;
    m_boxCountDeferred = false;
    m_items.SetValue(kBoxCount, Number(m_boxCount));
}

// Equal values return early and spare the item a rewrite. m_refreshRate starts at 0, so a first
// call with 0 writes no text. 5994 is shown as 59.94.
void PhysicsScreenPropertyModel::SetRefreshRate(uint16_t hundredthsHz)
{
    if (hundredthsHz == m_refreshRate)
        return;
    m_refreshRate = hundredthsHz;
    wchar_t text[32];
    std::swprintf(text, 32, L"%.2f", m_refreshRate / 100.0);
    m_items.SetValue(kRefresh, text);
}

void PhysicsScreenPropertyModel::SetResolution(uint16_t width, uint16_t height)
{
    if (width == m_width && height == m_height)
        return;
    m_width = width;
    m_height = height;
    m_items.SetValue(kResolution, Number(width) + L"*" + Number(height));
}

void PhysicsScreenPropertyModel::SetOffsets(int16_t p0x, int16_t p0y, int16_t row, int16_t p1x, int16_t p1y)
{
    m_offsets = {p0x, p0y, row, p1x, p1y};
    wchar_t text[64];
    // The text puts the row last, unlike the parameters and m_offsets: 1, 2, 3, 4, 5 passed in is
    // shown as 1,2,4,5,3.
    std::swprintf(text, 64, L"%d,%d,%d,%d,%d", p0x, p0y, p1x, p1y, row);
    m_items.SetValue(kOffset, text);
}

void PhysicsScreenPropertyModel::GetVgaParameters(int& rate, int& width, int& height) const
{
    rate = m_refreshRate / 100;
    width = m_width;
    height = m_height;
}

// The pointer leads into m_groups and goes stale once that vector grows or is cleared, so use it
// before either.
PhysicsScreenPropertyModel::PortBoxGroup* PhysicsScreenPropertyModel::GroupOfPort(uint16_t port)
{
    for (PortBoxGroup& group : m_groups)
        if (group.port == port)
            return &group;
    return nullptr;
}

// Finds the group behind the port item's value. The all-ports text belongs to no group and gives
// null, which callers take as no single port.
PhysicsScreenPropertyModel::PortBoxGroup* PhysicsScreenPropertyModel::GroupWithText(const std::wstring& text)
{
    for (PortBoxGroup& group : m_groups)
        if (group.text == text)
            return &group;
    return nullptr;
}

// The first step of a refill. Only the groups and the port options go; the port value, the counts
// and the mode stay until ResetPortBoxItems.
void PhysicsScreenPropertyModel::ClearPortBoxItems()
{
    m_groups.clear();
    if (PropertyGridItem* port = m_items.Find(kPortChoice))
        port->options.clear();
}

// Adds one screen to its port, making the group on the port's first screen. Totals are sums over
// the calls: screens with 3 boxes and 12 modules, then 2 and 8, leave 5 boxes and 20 modules. They
// grow before the number check, so a number already listed adds to the totals without a second
// entry. The items themselves change only in ResetPortBoxItems.
void PhysicsScreenPropertyModel::AddPortBoxItem(uint16_t port, bool master, int32_t screenNumber, uint16_t modules,
                                                uint16_t boxes, const std::wstring& screenName)
{
    wchar_t text[160];
    // Port 0, master, a screen named Hall and number 2 give P0_M_Hall_2. OnPropertyChanged matches
    // on this text, and the number keeps screens of equal name apart.
    std::swprintf(text, 160, master ? L"P%d_M_%ls_%d" : L"P%d_S_%ls_%d", port, screenName.c_str(), screenNumber);
    const PortScreenItem screen{text, screenNumber, screenName, modules, boxes};
    PortBoxGroup* group = GroupOfPort(port);
    if (!group) {
        PortBoxGroup added;
        added.port = port;
        added.text = port == 0 ? m_p0Boxes : port == 1 ? m_p1Boxes : std::wstring();
        added.modules = modules;
        added.boxes = boxes;
        added.screens.push_back(screen);
        m_groups.push_back(std::move(added));
        return;
    }
    group->boxes = static_cast<uint16_t>(group->boxes + boxes);
    group->modules = static_cast<uint16_t>(group->modules + modules);
    const bool known = std::any_of(group->screens.begin(), group->screens.end(),
                                   [&](const PortScreenItem& s) { return s.number == screenNumber; });
    if (!known)
        group->screens.push_back(screen);
}

// Brings the whole panel to a mode. 1 keeps the groups added before; any other value swaps them
// for two empty ones, so both ports stay on offer with totals of 0. The port choice returns to all
// ports and the per-screen view is switched off.
void PhysicsScreenPropertyModel::ResetPortBoxItems(int mode)
{
    // Set before SetBoxCount below, which reads it to decide whether the total is shown now or
    // held back.
    m_screenMode = static_cast<int16_t>(mode);
    if (mode != 1) {
        m_groups.clear();
        m_groups.push_back({0, m_p0Boxes, {}, 0, 0});
        m_groups.push_back({1, m_p1Boxes, {}, 0, 0});
    }
    const bool shown = mode == 1;
    EnableItem(kOffset, shown);
    for (const int id : {kScreenName, kScreenCount, kModuleCount, kScreenShow, kScreenChoice})
        ShowItem(id, shown);
    uint16_t boxes = 0, modules = 0;
    if (PropertyGridItem* port = m_items.Find(kPortChoice)) {
        port->options.clear();
        port->options.push_back(m_allBoxes);
        for (const PortBoxGroup& group : m_groups) {
            port->options.push_back(group.text);
            boxes = static_cast<uint16_t>(boxes + group.boxes);
            modules = static_cast<uint16_t>(modules + group.modules);
        }
        port->value = m_allBoxes;
    }
    SetBoxCount(boxes);
    SetModuleCount(modules);
    if (PropertyGridItem* show = m_items.Find(kScreenShow)) {
        show->enabled = false;
        show->value = L"0";
    }
    if (PropertyGridItem* choice = m_items.Find(kScreenChoice)) {
        choice->value.clear();
        choice->enabled = false;
    }
}

// Works out the counts for a port and screen, -1 meaning all, then has the partner list the boxes.
// With port -1 the screen number does not narrow the counts, and an unknown port or number gives
// 0. The counts are written only in mode 1, but the partner is asked in every mode; without a
// partner the result is false.
bool PhysicsScreenPropertyModel::ShowPortBoxes(int port, int screenNumber)
{
    size_t screens = 0;
    uint32_t boxes = 0, modules = 0;
    if (port == -1) {
        for (const PortBoxGroup& group : m_groups) {
            screens += group.screens.size();
            boxes += group.boxes;
            modules += group.modules;
        }
    } else if (PortBoxGroup* group = GroupOfPort(static_cast<uint16_t>(port))) {
        if (screenNumber == -1) {
            screens = group->screens.size();
            boxes = group->boxes;
            modules = group->modules;
        } else {
            for (const PortScreenItem& screen : group->screens) {
                if (screen.number == screenNumber) {
                    screens = 1;
                    boxes = screen.boxes;
                    modules = screen.modules;
                }
            }
        }
    }
    if (m_screenMode == 1) {
        SetScreenCount(static_cast<uint16_t>(screens));
        SetBoxCount(static_cast<uint16_t>(boxes));
        SetModuleCount(static_cast<uint16_t>(modules));
    }
    // The partner takes the screen number first and the port second, the reverse of this method.
    return m_partner ? m_partner->ShowBoxesInGrid(screenNumber, port) : false;
}

void PhysicsScreenPropertyModel::OnPropertyChanged(int id, const std::wstring& value)
{
    PropertyGridItem* item = m_items.Find(id);
    if (!item)
        return;
    // Stored before the switch, because the cases read it back through the items, as BoolValue
    // does for the screen switch.
    item->value = value;
    PropertyGridItem* show = m_items.Find(kScreenShow);
    PropertyGridItem* choice = m_items.Find(kScreenChoice);
    const PropertyGridItem* port = m_items.Find(kPortChoice);
    switch (id) {
    case kPortChoice: {
        // -2 marks a text that is none of the three choices, kept apart from -1, which means all
        // ports.
        int chosen = -2;
        if (value == m_allBoxes)
            chosen = -1;
        else if (value == m_p0Boxes)
            chosen = 0;
        else if (value == m_p1Boxes)
            chosen = 1;
        if (chosen == -2)
            return;
        if (m_screenMode == 1) {
            show->value = L"0";
            // The per-screen view needs one port, so the switch is locked while all ports are
            // chosen.
            show->enabled = chosen != -1;
            choice->enabled = false;
            if (chosen == -1)
                choice->options.clear();
            else
                choice->value.clear();
        }
        ShowPortBoxes(chosen, -1);
        return;
    }
    case kScreenShow: {
        const bool on = item->BoolValue();
        choice->enabled = on;
        // The options are rebuilt from the port's current group each time. If the choice's value
        // matches one of them, that screen is listed at once; otherwise the partner is not asked
        // here.
        choice->options.clear();
        PortBoxGroup* group = GroupWithText(port->value);
        if (on) {
            if (!group)
                return;
            for (const PortScreenItem& screen : group->screens)
                choice->AddOption(screen.text);
            for (const PortScreenItem& screen : group->screens)
                if (screen.text == choice->value) {
                    ShowPortBoxes(group->port, screen.number);
                    break;
                }
        } else {
            // Switching off widens the list to the whole port again, or to all ports when no group
            // matches.
            ShowPortBoxes(group ? group->port : -1, -1);
        }
        return;
    }
    case kScreenChoice: {
        // Screen texts are searched within the chosen port's group only, so the port item must
        // still hold that group's text.
        PortBoxGroup* group = GroupWithText(port->value);
        if (!group)
            return;
        for (const PortScreenItem& screen : group->screens)
            if (screen.text == value) {
                ShowPortBoxes(group->port, screen.number);
                return;
            }
        return;
    }
    case kBrightness:
    case kGamma:
    case kOffset:
    case kP0BoxFile:
    case kP1BoxFile: {
        // Only a button press opens something; a plain edit just keeps the value stored above. The
        // flag is cleared before the partner is called, so one press leads to one request.
        if (!item->clicked || !m_partner)
            return;
        item->clicked = false;
        if (id == kBrightness) {
            std::wstring text;
            if (m_partner->AdjustBrightness(text))
                item->value = text;
        } else if (id == kGamma) {
            m_partner->AdjustGamma();
        } else if (id == kOffset) {
            if (m_screenMode == 1)
                m_partner->AdjustOffsets();
        } else {
            // P0 maps to the main file and slot 0, P1 to slot 1. A cancelled choice leaves the
            // stored path alone and imports nothing.
            const bool main = id == kP0BoxFile;
            const std::wstring path = m_partner->ChooseBoxNumberFile();
            if (path.empty())
                return;
            m_boxFiles[main ? 0 : 1] = path;
            item->value = path;
            m_partner->ImportBoxSerialNumbers(main, path);
        }
        return;
    }
    default:
        return;
    }
}
