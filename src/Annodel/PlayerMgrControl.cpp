/*
 * Runs the programmes of one screen. Play sorts m_programs into lists: looping programmes run side
 * by side, while ordered ones run one at a time, with m_currentOrdered naming the one that plays.
 * OnNotify and AdvanceProgram move through the ordered list by way of StartOrdered, and a timer
 * steps the background music. m_state is 0 when stopped, 1 when playing and 2 when paused, and
 * decides what these calls do. The lists share raw pointers with m_programs, whose remaining
 * entries the destructor deletes.
 */
#include "Annodel/PlayerMgrControl.h"

#include "Annodel/VelmoraProgramImpl.h"
#include "Annodel/VelmoraProgramWindowImpl.h"
#include "Annodel/ProgramWindowWidget.h"
#include "common/AnnodelIds.h"
#include "common/property/IProgramProperty.h"
#include "common/property/IProgramWndProperty.h"
#include "common/property/IScreenProperty.h"
#include "platform/WindowHandle.h"

#include <QWidget>

#include <algorithm>

CPlayerMgrControl::CPlayerMgrControl()
{
    m_musicTimer = PlayerClock().CreateTimer([this] { MusicStep(); });
}

CPlayerMgrControl::~CPlayerMgrControl()
{
    // The timer's callback uses this object and m_music, so it is stopped before any programme is
    // deleted.
    m_musicTimer->Stop();
    for (CVelmoraProgramImpl* programme : m_programs) {
        programme->Stop(true);
        for (CVelmoraProgramWindowImpl* window : programme->Windows())
            window->Release();
        programme->ClearProgramWindows();
        delete programme;
    }
    m_programs.clear();
    if (m_notificationLayer)
        m_notificationLayer->Release();
}

int CPlayerMgrControl::Release()
{
    // The widget goes first, while the rest of the object is still whole. The object deletes
    // itself, so it must live on the heap and must not be used after this call.
    m_widget.reset();
    delete this;
    return 0;
}

bool CPlayerMgrControl::SetProperty(IProperty* object)
{
    m_screen = dynamic_cast<IScreenProperty*>(object);
    return false;
}

IProperty* CPlayerMgrControl::GetProperty() { return m_screen; }

HWND CPlayerMgrControl::GetHwnd()
{
    return m_widget ? platform::ToHandle(m_widget.get()) : nullptr;
}

bool CPlayerMgrControl::SetSelected(bool selected)
{
    if (m_screen)
        m_screen->SetSelected(selected);
    return true;
}

bool CPlayerMgrControl::IsSelected()
{
    return m_screen && m_screen->IsSelected();
}

int CPlayerMgrControl::CreatePlayerWindow()
{
    // Repeated calls keep the existing widget. The screen's geometry is read only when the widget
    // is made, so later changes to the property do not move it here.
    if (!m_widget) {
        m_widget = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint | Qt::Tool);
        if (m_screen)
            m_widget->setGeometry(m_screen->GetXPos(), m_screen->GetYPos(), m_screen->GetWidth(),
                                  m_screen->GetHeight());
    }
    return 0;
}

int CPlayerMgrControl::SetZOrder(int)
{
    if (!m_widget)
        return -1;
    m_widget->show();
    m_widget->raise();
    return 0;
}

IVelmoraProgramMgr* CPlayerMgrControl::CreateProgram(IProperty* object)
{
    try {
        auto* programme = new CVelmoraProgramImpl();
        programme->SetScreenPlayer(this);
        programme->SetParent(this);
        programme->SetProperty(object);
        // The temporary programme is kept out of m_programs, so Play never schedules it and
        // DestroyProgram answers -1 for it. A new one replaces and releases the one before.
        if (object && object->GetId() == PROPERTY_TEMPORARY_ID) {
            if (m_notificationLayer)
                m_notificationLayer->Release();
            m_notificationLayer = programme;
        } else {
            m_programs.push_back(programme);
        }
        return programme;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

int CPlayerMgrControl::DestroyProgram(IVelmoraProgramMgr* player)
{
    // The pointer is only compared, not dereferenced, until it is found in the list, so an unknown
    // one just gives -1.
    auto it = std::find_if(m_programs.begin(), m_programs.end(), [player](CVelmoraProgramImpl* listed) {
        return static_cast<IVelmoraProgramMgr*>(listed) == player;
    });
    if (!player || it == m_programs.end())
        return -1;
    CVelmoraProgramImpl* programme = *it;
    m_programs.erase(it);
    if (m_currentOrdered == programme)
        m_currentOrdered = nullptr;
    programme->Stop(true);
    // The windows are released while the programme still lists them; only then is the list cleared
    // and the programme deleted.
    for (CVelmoraProgramWindowImpl* window : programme->Windows())
        window->Release();
    programme->ClearProgramWindows();
    delete programme;
    return 0;
}

IVelmoraProgramMgr* CPlayerMgrControl::AddProgram(IVelmoraProgramMgr* player)
{
    // The cast turns away null as well as other implementations of the interface. A programme
    // accepted here is deleted by DestroyProgram or the destructor, so it must be listed only
    // once.
    auto* programme = dynamic_cast<CVelmoraProgramImpl*>(player);
    if (!programme)
        return nullptr;
    m_programs.push_back(programme);
    return programme;
}

void CPlayerMgrControl::ClearPrograms()
{
    // Only forgets the pointers: the programmes are neither stopped nor deleted, and the
    // destructor no longer reaches them.
    m_programs.clear();
    m_currentOrdered = nullptr;
}

// ---- playback ----

bool CPlayerMgrControl::StartOrdered(size_t from)
{
    // Tries each ordered programme at most once, starting at from and wrapping round, until one
    // reports state 1. With three programmes and from = 2 the order is 2, 0, 1. An empty list
    // skips the loop, so the modulo never divides by zero.
    for (size_t n = 0; n < m_ordered.size(); ++n) {
        CVelmoraProgramImpl* programme = m_ordered[(from + n) % m_ordered.size()];
        programme->PrepareProgramWindows(true);
        programme->Play();
        if (programme->GetState() == 1) {
            m_currentOrdered = programme;
            return true;
        }
    }
    m_currentOrdered = nullptr;
    return false;
}

int CPlayerMgrControl::Play()
{
    // Resuming reuses the lists built when playback started, so programmes added since then join
    // only after a Stop and a new Play.
    if (m_state == 2) {
        for (CVelmoraProgramImpl* programme : m_loop)
            programme->Play();
        if (m_currentOrdered)
            m_currentOrdered->Play();
        m_state = 1;
        return 0;
    }
    if (m_state == 1)
        return 0;
    CreatePlayerWindow();
    m_ordered.clear();
    m_loop.clear();
    m_music.clear();
    for (CVelmoraProgramImpl* programme : m_programs) {
        auto* object = dynamic_cast<IProgramProperty*>(programme->GetProperty());
        if (!object)
            continue;
        // A programme with any other play mode enters neither list and is not started here, though
        // it may still be listed for music.
        if (object->GetPlayMode() == PLAY_IN_ORDER)
            m_ordered.push_back(programme);
        else if (object->GetPlayMode() == PLAY_LOOP)
            m_loop.push_back(programme);
        if (object->GetMusicEnabled())
            m_music.push_back(programme);
    }
    bool running = false;
    for (CVelmoraProgramImpl* programme : m_loop) {
        programme->PrepareProgramWindows(true);
        programme->Play();
        running = running || programme->GetState() == 1;
    }
    // StartOrdered stands on the left so that it runs even when a looping programme already plays;
    // the other way round, || would skip it.
    running = StartOrdered(0) || running;
    if (!running)
        return -1;
    m_state = 1;
    if (!m_music.empty())
        m_musicTimer->Start(500);
    return 0;
}

int CPlayerMgrControl::Stop(bool)
{
    if (m_state == 0)
        return -1;
    m_musicTimer->Stop();
    // Goes through m_programs rather than the play lists, so programmes that were never scheduled
    // are stopped as well.
    for (CVelmoraProgramImpl* programme : m_programs)
        programme->Stop(true);
    m_currentOrdered = nullptr;
    m_state = 0;
    return 0;
}

int CPlayerMgrControl::Pause(bool flag)
{
    if (m_state != 1)
        return 0;
    // The music timer keeps ticking during a pause; MusicStep passes over programmes whose state
    // is not 1.
    for (CVelmoraProgramImpl* programme : m_loop)
        programme->Pause(flag);
    if (m_currentOrdered)
        m_currentOrdered->Pause(flag);
    m_state = 2;
    return 0;
}

void CPlayerMgrControl::AdvanceProgram(CVelmoraProgramImpl* programme, int code)
{
    if (m_state == 0 || !programme)
        return;
    auto it = std::find(m_ordered.begin(), m_ordered.end(), programme);
    if (it == m_ordered.end()) {
        // A loop programme plays on; anything else just stops.
        programme->Stop(false);
        return;
    }
    const size_t index = size_t(it - m_ordered.begin());
    // The finished programme is stopped before the next one starts. If it is the only ordered one,
    // the search wraps round and starts it again.
    programme->Stop(false);
    size_t next = index + 1;
    // With three programmes, going back from index 0 gives 2, and going on from index 2 gives 3,
    // which the modulo below turns into 0. Any code other than NOTIFY_PREVIOUS_PROGRAM moves
    // forward.
    if (code == NOTIFY_PREVIOUS_PROGRAM)
        next = index == 0 ? m_ordered.size() - 1 : index - 1;
    StartOrdered(next % m_ordered.size());
}

void CPlayerMgrControl::MusicStep()
{
    for (CVelmoraProgramImpl* programme : m_music)
        if (programme->GetState() == 1)
            programme->AdvanceBackgroundMusic();
}

int CPlayerMgrControl::OnNotify(int msg, WPARAM, LPARAM)
{
    // When stopped, only the previous and next commands are refused with -1; other messages give
    // 0. Otherwise those two succeed if an ordered programme is current, and everything else gives
    // -1.
    if (m_state == 0)
        return msg == NOTIFY_PREVIOUS_PROGRAM || msg == NOTIFY_NEXT_PROGRAM ? -1 : 0;
    if ((msg == NOTIFY_PREVIOUS_PROGRAM || msg == NOTIFY_NEXT_PROGRAM) && m_currentOrdered) {
        AdvanceProgram(m_currentOrdered, msg);
        return 0;
    }
    return -1;
}

void CPlayerMgrControl::PlaceProgramWindow(CVelmoraProgramWindowImpl* window)
{
    if (!window || !window->Widget())
        return;
    auto* object = dynamic_cast<IProgramWndProperty*>(window->GetProperty());
    if (!object)
        return;
    // The window's position is relative to the screen: a screen at x 1920 and a window at 100 give
    // 2020. Without a screen the offset counts from 0.
    const int x = (m_screen ? m_screen->GetXPos() : 0) + object->GetXPos();
    const int y = (m_screen ? m_screen->GetYPos() : 0) + object->GetYPos();
    window->Widget()->setGeometry(x, y, object->GetWidth(), object->GetHeight());
    window->Widget()->raise();
}

void CPlayerMgrControl::ApplySelection(IPlayerMgr* selected)
{
    // Any other pointer, null included, clears the selection, so passing the same pointer to every
    // manager leaves at most one selected.
    if (m_screen)
        m_screen->SetSelected(selected == this);
}
