/*
 * Drives the players of the open screens from the editor and keeps the playing and paused flags in
 * step with them. Play, Pause and Stop run through Commanded, which calls the worker and notifies
 * the frame if a flag changed; changes that start in a screen player come in through
 * FollowScreenPlayers. The playing flag and the previewed item player live in the shared context,
 * the paused flag and the chosen screen in this class. Preview and playback exclude each other:
 * starting playback ends the preview, and PreviewItem refuses while playing.
 */
#include "Dunmoray/editor/PlaybackControl.h"

#include "common/AnnodelIds.h"
#include "common/OstrelleIds.h"
#include "common/content/ISlideShowPlayInterface.h"
#include "common/property/IOfficeProperty.h"

#include <exception>

namespace {

constexpr int kScreenChangedNotification = 16392;

// The type is tested before the cast, so a null item or one of another type gives false, as does
// an office item with another kind of document.
bool IsPresentation(const IProperty* item)
{
    const auto* office = item && item->GetType() == PROPERTY_OFFICE ? dynamic_cast<const IOfficeProperty*>(item)
                                                                      : nullptr;
    return office && office->GetDocumentType() == OFFICE_POWERPOINT;
}

}  // namespace

// Screens without a player are passed over. An exception from the action ends the loop, so screens
// later in the list are not reached; the callers catch it.
template <typename Action>
void PlaybackControl::ForEachScreenPlayer(Action action)
{
    for (const auto& screen : m_context.screens)
        if (screen->player)
            action(*screen->player);
}

void PlaybackControl::StopPreview()
{
    HPROGRAM preview = m_context.preview;
    if (!preview)
        return;
    // Cleared before the notification, so that a call back into StopPreview during OnNotify
    // returns at the check above.
    m_context.preview = nullptr;
    // The window player that started the preview also ends it, with 0 here against 1 in
    // PreviewItem.
    if (const ItemEntry* entry = ItemEntryOf(preview->item); entry && entry->window && entry->window->player)
        entry->window->player->OnNotify(NOTIFY_ITEM_PREVIEW, 0, reinterpret_cast<LPARAM>(preview));
}

// Reaches items that are not playing too, unlike SetVolume and SetMute, so an item that starts
// later in the run already has the current values.
void PlaybackControl::SendVolumeAndMute()
{
    const auto volume = static_cast<WPARAM>(m_volume.Volume());
    const auto mute = static_cast<WPARAM>(m_volume.Mute() ? 1 : 0);
    for (const auto& screen : m_context.screens)
        for (const auto& program : screen->programs) {
            if (program->player) {
                program->player->OnNotify(NOTIFY_PLAYER_VOLUME, volume, 0);
                program->player->OnNotify(NOTIFY_PLAYER_MUTE, mute, 0);
            }
            for (const auto& window : program->windows) {
                if (window->player) {
                    window->player->OnNotify(NOTIFY_PLAYER_VOLUME, volume, 0);
                    window->player->OnNotify(NOTIFY_PLAYER_MUTE, mute, 0);
                }
                for (const auto& item : window->items)
                    if (item->player) {
                        item->player->UpdateVolume(static_cast<int>(m_volume.Volume()));
                        item->player->UpdateMute(m_volume.Mute());
                    }
            }
        }
}

// Sets m_commanding while the operation runs, so that reports sent as the screens are switched one
// after another do not reach the flags half-way. Play during running playback changes neither flag
// and notifies nobody, while Play after Pause does.
template <typename Operation>
int PlaybackControl::Commanded(Operation operation)
{
    const bool wasPlaying = m_context.playing, wasPaused = m_paused;
    // Clears the flag on every way out, also when the operation throws; left set, it would make
    // FollowScreenPlayers ignore all later reports.
    struct Scope {
        bool& flag;
        explicit Scope(bool& f) : flag(f) { flag = true; }
        ~Scope() { flag = false; }
    } scope(m_commanding);
    const int result = (this->*operation)();
    if (m_context.playing != wasPlaying || m_paused != wasPaused)
        m_context.Notify({ostrelle::NTF_PLAYBACK_STATE});
    return result;
}

int PlaybackControl::Play() { return Commanded(&PlaybackControl::PlayScreens); }
int PlaybackControl::Pause() { return Commanded(&PlaybackControl::PauseScreens); }
int PlaybackControl::Stop() { return Commanded(&PlaybackControl::StopScreens); }

void PlaybackControl::FollowScreenPlayers()
{
    if (m_commanding)
        return;
    // State 0 counts as stopped and 1 as running, any other value as paused. States 0, 2 and 1
    // give playing and not paused; 0 and 2 give playing and paused; all 0 gives neither.
    bool playing = false, running = false;
    for (const auto& screen : m_context.screens)
        if (screen->player) {
            const int state = screen->player->GetState();
            playing = playing || state != 0;
            running = running || state == 1;
        }
    const bool paused = playing && !running;
    if (playing == m_context.playing && paused == m_paused)
        return;
    // Playback that began in a player has not passed through PlayScreens, so the preview and the
    // chosen screen are reset here as they are there.
    if (playing && !m_context.playing) {
        StopPreview();
        m_currentScreen = -1;
    }
    m_context.playing = playing;
    m_paused = paused;
    m_context.Notify({ostrelle::NTF_PLAYBACK_STATE});
}

// Serves as start and as resume. When playing is already set, the screen players just get Play
// again, without new volume, mute or slide preparation.
int PlaybackControl::PlayScreens()
{
    try {
        m_currentScreen = -1;
        StopPreview();
        if (m_context.playing) {
            ForEachScreenPlayer([](IVelmoraScreenMgr& player) { player.Play(); });
            m_paused = false;
            return 0;
        }
        SendVolumeAndMute();
        // The interface is released here after its one call. Without services or a slide show
        // interface, playback starts all the same.
        if (ISlideShowPlayInterface* slides = m_context.services ? m_context.services->SlideShow() : nullptr) {
            slides->PreparePresentations();
            slides->Release();
        }
        ForEachScreenPlayer([](IVelmoraScreenMgr& player) { player.Play(); });
        m_context.playing = true;
        m_paused = false;
        return 0;
    } catch (const std::exception& e) {
        m_context.Trace(2, std::string("[Exception][Play] ") + e.what());
        return -1;
    }
}

int PlaybackControl::PauseScreens()
{
    if (!m_context.playing)
        return -1;
    try {
        ForEachScreenPlayer([](IVelmoraScreenMgr& player) { player.Pause(true); });
        // Written only after the last screen player has taken the pause, so an exception on the
        // way skips it.
        m_paused = true;
        return 0;
    } catch (const std::exception& e) {
        m_context.Trace(2, std::string("[Exception][Pause] ") + e.what());
        return -1;
    }
}

int PlaybackControl::StopScreens()
{
    if (!m_context.playing)
        return -1;
    try {
        ForEachScreenPlayer([](IVelmoraScreenMgr& player) { player.Stop(false); });
        // m_currentScreen is left alone here; the next start sets it back to -1.
        m_context.playing = false;
        m_paused = false;
        return 0;
    } catch (const std::exception& e) {
        m_context.Trace(2, std::string("[Exception][Stop] ") + e.what());
        return -1;
    }
}

// Content is needed all the way down: a single window without items gives false, even when the
// other screens are complete. Whether players exist is not tested.
bool PlaybackControl::CanPlay() const
{
    if (m_context.screens.empty())
        return false;
    for (const auto& screen : m_context.screens) {
        if (screen->programs.empty())
            return false;
        for (const auto& program : screen->programs) {
            if (program->windows.empty())
                return false;
            for (const auto& window : program->windows)
                if (window->items.empty())
                    return false;
        }
    }
    return true;
}

// Asks for one selected object inside a programme window. Whether that object has an item player
// is left to PreviewItem.
bool PlaybackControl::CanPreview() const
{
    if (m_context.playing || !m_context.explorer || m_context.explorer->SelectedObjects().size() != 1)
        return false;
    return m_context.current && m_context.current->GetType() == PROPERTY_PROGRAM_WINDOW;
}

int PlaybackControl::Preview()
{
    if (!CanPreview())
        return -1;
    if (m_context.services)
        m_context.services->RefreshPlayerOrder();
    // CanPreview has checked the explorer pointer and the selection count, which makes front()
    // valid.
    return PreviewItem(m_context.explorer->SelectedObjects().front());
}

int PlaybackControl::PreviewItem(IProperty* object)
{
    if (m_context.playing)
        return -1;
    // The window player carries out the preview and gets the item player as its argument, so both
    // must exist.
    ItemEntry* entry = ItemEntryOf(object);
    if (!entry || !entry->player || !entry->window || !entry->window->player)
        return -1;
    try {
        // Must come before the assignment below, which would otherwise overwrite the only pointer
        // to the running preview.
        StopPreview();
        if (IsPresentation(object))
            if (ISlideShowPlayInterface* slides = m_context.services ? m_context.services->SlideShow() : nullptr) {
                slides->PreparePresentations();
                slides->Release();
            }
        m_context.preview = entry->player;
        IVelmoraProgramWindowMgr* window = entry->window->player;
        // The window gets the current volume and mute before the item starts; the last call passes
        // 1 for start and the item player in lParam.
        window->OnNotify(NOTIFY_PLAYER_VOLUME, static_cast<WPARAM>(m_volume.Volume()), 0);
        window->OnNotify(NOTIFY_PLAYER_MUTE, m_volume.Mute() ? 1 : 0, 0);
        window->OnNotify(NOTIFY_ITEM_PREVIEW, 1, reinterpret_cast<LPARAM>(entry->player));
        return 0;
    } catch (const std::exception& e) {
        m_context.Trace(2, std::string("[Exception][Preview] ") + e.what());
        return -1;
    }
}

std::vector<EditorMenuEntry> PlaybackControl::ScreenMenu() const
{
    std::vector<EditorMenuEntry> menu;
    if (!m_context.playing)
        return menu;
    const std::wstring all = m_context.services ? m_context.services->Text(L"IDS_LAYOUT_SCREENNAME_ALL") : L"";
    menu.emplace_back(kScreenCommand, all);
    // Raised before each use: with two screens the ids are 0x6000 for all, then 0x6001 and 0x6002.
    int command = kScreenCommand;
    for (const auto& screen : m_context.screens)
        menu.emplace_back(++command, screen->object ? screen->object->GetName() : L"");
    return menu;
}

bool PlaybackControl::ChooseScreen(int command)
{
    // Undoes the numbering of ScreenMenu: 0x6000 gives screen -1 and 0x6002 gives index 1. With
    // two screens, 0x6003 is refused.
    const int k = command - kScreenCommand;
    if (k < 0 || k > static_cast<int>(m_context.screens.size()))
        return false;
    m_currentScreen = k - 1;
    m_context.Notify({kScreenChangedNotification});
    return true;
}

const wchar_t* PlaybackControl::ScreenName(int index)
{
    if (index == -1) {
        // Copied into a member because the caller gets a bare pointer, and one into a local string
        // would dangle on return.
        m_screenName = m_context.services ? m_context.services->Text(L"IDS_LAYOUT_SCREENNAME_ALL") : L"";
        return m_screenName.c_str();
    }
    if (index < 0 || static_cast<size_t>(index) >= m_context.screens.size())
        return nullptr;
    const auto& screen = m_context.screens[static_cast<size_t>(index)];
    m_screenName = screen->object ? screen->object->GetName() : L"";
    return m_screenName.c_str();
}

// The pairs hold bare pointers and own nothing, so the list must not outlive the entries it was
// taken from.
std::vector<std::pair<IProperty*, HPROGRAM>> PlaybackControl::PlayingItems() const
{
    std::vector<std::pair<IProperty*, HPROGRAM>> items;
    for (size_t s = 0; s < m_context.screens.size(); ++s) {
        if (m_currentScreen != -1 && static_cast<int>(s) != m_currentScreen)
            continue;
        for (const auto& program : m_context.screens[s]->programs)
            for (const auto& window : program->windows)
                for (const auto& item : window->items)
                    if (item->player && item->player->GetStatus() == 1)
                        items.emplace_back(item->object.get(), item->player);
    }
    return items;
}

void PlaybackControl::SetVolume(unsigned volume)
{
    // When the store returns false nothing is sent. Otherwise the value is read back from it, so
    // the players get what the store holds rather than the argument.
    if (!m_volume.SetVolume(volume))
        return;
    const auto value = static_cast<WPARAM>(m_volume.Volume());
    for (const auto& screen : m_context.screens)
        for (const auto& program : screen->programs) {
            if (program->player)
                program->player->OnNotify(NOTIFY_PLAYER_VOLUME, value, 0);
            for (const auto& window : program->windows) {
                if (window->player)
                    window->player->OnNotify(NOTIFY_PLAYER_VOLUME, value, 0);
                for (const auto& item : window->items)
                    if (item->player && item->player->GetStatus() == 1)
                        item->player->UpdateVolume(static_cast<int>(m_volume.Volume()));
            }
        }
}

void PlaybackControl::SetMute(bool mute)
{
    if (!m_volume.SetMute(mute))
        return;
    const WPARAM value = mute ? 1 : 0;
    for (const auto& screen : m_context.screens)
        for (const auto& program : screen->programs) {
            if (program->player)
                program->player->OnNotify(NOTIFY_PLAYER_MUTE, value, 0);
            for (const auto& window : program->windows)
                for (const auto& item : window->items) {
                    if (window->player)
                        window->player->OnNotify(NOTIFY_PLAYER_MUTE, value, 0);
                    // Items that are not playing are passed by; SendVolumeAndMute brings them the
                    // flag at the next fresh start.
                    if (item->player && item->player->GetStatus() == 1)
                        item->player->UpdateMute(mute);
                }
        }
}

IPlayerMgr* PlaybackControl::ObjectPlayer(const IProperty* object)
{
    if (!object)
        return nullptr;
    switch (object->GetType()) {
    case PROPERTY_SCREEN:
        if (const ScreenEntry* entry = ScreenEntryOf(object))
            return entry->player;
        return nullptr;
    case PROPERTY_PROGRAM:
        if (const ProgramEntry* entry = ProgramEntryOf(object))
            return entry->player;
        return nullptr;
    case PROPERTY_PROGRAM_WINDOW:
        if (const WindowEntry* entry = WindowEntryOf(object))
            return entry->player;
        return nullptr;
    default:
        break;
    }
    // Relies on the numeric order of the property types: whatever lies between these two is
    // treated as an item.
    if (object->GetType() < PROPERTY_TEXT || object->GetType() > PROPERTY_DATE_TIME)
        return nullptr;
    // The item must have a player of its own, although the answer is its window's player.
    const ItemEntry* entry = ItemEntryOf(object);
    if (!entry || !entry->player || !entry->window)
        return nullptr;
    return entry->window->player;
}
