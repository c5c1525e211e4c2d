/*
 * Moves the screen player windows between monitors as a group and lays a text notification over
 * one screen or all of them. Load reads the background play flag and the monitors;
 * ToggleBackgroundPlay flips the flag, stores it and sends the screen players the target
 * rectangle. ShowScreenNotify hands the text to ShowOn, which keeps copies in a layer owned by the
 * screen entry: the first text builds the programme, window and item, later ones replace the item.
 * StopScreenNotify stops the programme but keeps the layer for the next text.
 */
#include "Dunmoray/editor/PlayerPlacement.h"

#include "Dunmoray/model/LineTXTPropertyImpl.h"
#include "common/AnnodelIds.h"
#include "common/IConfigFilebase.h"
#include "common/ILayoutControlInterface.h"

#include <string>

namespace {

constexpr const wchar_t* kSection = L"PlayerParameter";
constexpr int kPropertyChanged = 20483;

// The screen's text-notification layer: a programme (id PROPERTY_TEMPORARY_ID) with
// one window and one single-line text. The players belong to the screen player,
// which destroys them with itself; the layer owns the objects and the placement.
class TextNotificationLayer final : public ScreenNotificationLayer {
public:
    std::unique_ptr<CProgramPropertyImpl> program;
    IVelmoraProgramMgr* programPlayer = nullptr;
    std::unique_ptr<CProgramWndPropertyImpl> window;
    IVelmoraProgramWindowMgr* windowPlayer = nullptr;
    std::unique_ptr<CLineTXTPropertyImpl> text;
    std::unique_ptr<NotifyPlacement> placement;
    // Created by windowPlayer from the text object, so it has to be destroyed before that object
    // is replaced.
    HPROGRAM item = nullptr;
};

void Place(CProgramWndPropertyImpl& window, const RECT& area, const NotifyPlacement& placement)
{
    // The result is relative to the area's corner. An area from 100,50 to 900,650 with height 40,
    // bottom 10 and left and right 20 gives x 20, y 550 and width 760.
    window.SetXPos(placement.left);
    window.SetYPos(area.bottom - placement.height - placement.bottom - area.top);
    window.SetWidth(area.right - placement.right - area.left - placement.left);
    window.SetHeight(placement.height);
}

}  // namespace

void PlayerPlacement::RefreshPlayerOrder()
{
    for (const auto& screen : m_context.screens)
        if (screen->player)
            screen->player->OnNotify(NOTIFY_SCREEN_PLACEMENT, 0, 0);
}

void PlayerPlacement::Load()
{
    wchar_t buffer[260] = {};
    // The system settings are asked only when the user settings give nothing; if both fail, the
    // flag keeps its value.
    if (m_config && (m_config->GetString(kSection, L"BackgroundPlay", buffer, 260, SETTING_SCOPE_USER, nullptr) ||
                     m_config->GetString(kSection, L"BackgroundPlay", buffer, 260, SETTING_SCOPE_SYSTEM, nullptr)))
        m_backgroundPlay = std::wstring(buffer) == L"true";
    if (findMonitors)
        m_monitors = findMonitors();
    // Must follow the monitor search, since StoreMonitor writes the rectangle found there.
    if (m_backgroundPlay)
        StoreMonitor();
}

void PlayerPlacement::StoreMonitor()
{
    if (!m_config)
        return;
    // Stored as position and size, not as edges: a monitor from 1920,0 to 3200,1024 becomes 1920,
    // 0, 1280 and 1024.
    const RECT& r = m_monitors.secondary;
    m_config->SetString(kSection, L"MonitorX", std::to_wstring(r.left).c_str(), SETTING_SCOPE_USER, nullptr);
    m_config->SetString(kSection, L"MonitorY", std::to_wstring(r.top).c_str(), SETTING_SCOPE_USER, nullptr);
    m_config->SetString(kSection, L"MonitorWidth", std::to_wstring(r.right - r.left).c_str(), SETTING_SCOPE_USER,
                        nullptr);
    m_config->SetString(kSection, L"MonitorHeight", std::to_wstring(r.bottom - r.top).c_str(), SETTING_SCOPE_USER,
                        nullptr);
}

bool PlayerPlacement::ToggleBackgroundPlay()
{
    // Switching off does not search again; the primary rectangle of the last search is used.
    if (m_backgroundPlay) {
        m_backgroundPlay = false;
    } else {
        if (findMonitors)
            m_monitors = findMonitors();
        m_backgroundPlay = true;
    }
    if (m_config)
        // "flase" is the text readers have always found here; they test for "true" only.
        m_config->SetString(kSection, L"BackgroundPlay", m_backgroundPlay ? L"true" : L"flase", SETTING_SCOPE_USER,
                            nullptr);
    if (m_backgroundPlay)
        StoreMonitor();
    // A local copy whose address travels in lParam. It is gone when this method returns, so a
    // player must copy what it wants to keep.
    RECT monitor = m_backgroundPlay ? m_monitors.secondary : m_monitors.primary;
    for (const auto& screen : m_context.screens)
        if (screen->player)
            screen->player->OnNotify(NOTIFY_SCREEN_PLACEMENT, m_backgroundPlay ? 1 : 0,
                                     reinterpret_cast<LPARAM>(&monitor));
    return true;
}

RECT PlayerPlacement::WindowRect(const ScreenEntry& screen) const
{
    if (windowRect)
        return windowRect(screen);
    // Turns position and size into edges; a screen without an object gives an empty rectangle.
    RECT r{};
    if (screen.object) {
        r.left = screen.object->GetXPos();
        r.top = screen.object->GetYPos();
        r.right = r.left + screen.object->GetWidth();
        r.bottom = r.top + screen.object->GetHeight();
    }
    return r;
}

template <typename Action>
void PlayerPlacement::ForScreens(int index, Action action)
{
    // Other negative numbers change nothing. The sign is tested before the cast, which would turn
    // -2 into a huge unsigned value.
    if (index == -1) {
        for (const auto& screen : m_context.screens)
            action(*screen);
    } else if (index >= 0 && static_cast<size_t>(index) < m_context.screens.size()) {
        action(*m_context.screens[static_cast<size_t>(index)]);
    }
}

bool PlayerPlacement::ShowScreenNotify(int index, IProperty* text)
{
    // ShowOn casts without a check, so the type and a non-null owner are tested here. The result
    // is true even when nothing is shown.
    const auto* line = dynamic_cast<const CLineTXTPropertyImpl*>(text);
    if (!line || !line->GetOwner())
        return true;
    ForScreens(index, [this, line](ScreenEntry& screen) { ShowOn(screen, *line); });
    return true;
}

void PlayerPlacement::ShowOn(ScreenEntry& screen, const IProperty& text)
{
    if (!screen.player)
        return;
    const auto& source = static_cast<const CLineTXTPropertyImpl&>(text);
    // Each screen gets its own copies, tied to each other by SetOwner, so one screen can replace
    // its text without touching the caller's objects or another screen's.
    auto placement = std::make_unique<NotifyPlacement>(*static_cast<const NotifyPlacement*>(source.GetOwner()));
    auto copy = std::make_unique<CLineTXTPropertyImpl>(source);
    copy->SetOwner(placement.get());
    copy->SetId(PROPERTY_TEMPORARY_ID);
    const RECT area = WindowRect(screen);

    auto* layer = dynamic_cast<TextNotificationLayer*>(screen.notificationLayer.get());
    if (layer) {
        // The order matters: the programme stops, the old item is destroyed while its text still
        // exists, and only then is the text replaced and a new item created from it.
        layer->programPlayer->Stop(true);
        Place(*layer->window, area, *placement);
        if (layer->item)
            layer->windowPlayer->DestroyItem(layer->item);
        layer->text = std::move(copy);
        layer->placement = std::move(placement);
        layer->item = layer->windowPlayer->CreateItem(layer->text.get());
    } else {
        auto made = std::make_unique<TextNotificationLayer>();
        made->program = std::make_unique<CProgramPropertyImpl>();
        made->program->SetId(PROPERTY_TEMPORARY_ID);
        made->programPlayer = screen.player->CreateProgram(made->program.get());
        // On failure the screen gets no layer, so the next call tries again from the start.
        if (!made->programPlayer)
            return;
        made->window = std::make_unique<CProgramWndPropertyImpl>();
        Place(*made->window, area, *placement);
        made->window->SetId(PROPERTY_TEMPORARY_ID);
        made->windowPlayer = made->programPlayer->CreateProgramWindow(made->window.get());
        // The programme player belongs to the screen player, so it is destroyed explicitly, while
        // the programme object it was created from is still alive.
        if (!made->windowPlayer) {
            screen.player->DestroyProgram(made->programPlayer);
            return;
        }
        made->windowPlayer->HidePlayerWindow();
        made->text = std::move(copy);
        made->placement = std::move(placement);
        made->item = made->windowPlayer->CreateItem(made->text.get());
        // Taken before the move, which leaves made empty; the layer itself stays at the same
        // address.
        layer = made.get();
        screen.notificationLayer = std::move(made);
    }
    // Both paths meet here. A reused layer has just had its window placed anew, so the change is
    // announced before play starts.
    layer->programPlayer->OnNotify(kPropertyChanged, 0, 0);
    layer->programPlayer->Play();
}

bool PlayerPlacement::StopScreenNotify(int index)
{
    ForScreens(index, [](ScreenEntry& screen) {
        // The cast gives null for a screen without a layer and for another kind of layer; both are
        // skipped.
        if (auto* layer = dynamic_cast<TextNotificationLayer*>(screen.notificationLayer.get()))
            layer->programPlayer->Stop(true);
    });
    return true;
}
