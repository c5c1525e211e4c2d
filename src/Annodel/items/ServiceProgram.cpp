/*
 * Plays the clock and countdown items by passing each call on to a service fetched through a
 * getter. PreparePlay has to come first, as it fetches the service that Play needs; a stop that
 * releases gives it up again. The end rule is not used here: the service itself tells whether the
 * item is still active. Calls that report a result give 0 for success, which becomes true.
 */
#include "Annodel/items/ServiceProgram.h"

#include "Annodel/AnnodelSupport.h"
#include "Annodel/scheduling/VelmoraProgramWindowImpl.h"
#include "Annodel/screen/ProgramWindowWidget.h"

// ---- both ----

template <typename ServiceInterface>
bool CServiceProgram<ServiceInterface>::PreparePlay(bool)
{
    try {
        // Preparing twice must not leak the service held from the first time.
        SafeReleaseInterface(m_service);
        m_service = m_getter();
        if (!m_service) {
            PLAYER_RUN_LOG(m_nullText);
            return false;
        }
        // If Init fails the service is still held, so Stop and Timer go on reaching it until it is
        // released.
        return m_service->Init(TargetWindow(), item, m_programWindow,
                               m_programWindow ? m_programWindow->GetScreenPlayer() : nullptr) == 0;
    } catch (...) {
        TraceException(m_kind, "PreparePlay");
        return false;
    }
}

template <typename ServiceInterface>
bool CServiceProgram<ServiceInterface>::Stop(bool release)
{
    if (!m_service)
        return false;
    try {
        // Without `release` the service is kept, and Play can be called again without a new
        // PreparePlay.
        m_service->Stop(release);
        if (release)
            SafeReleaseInterface(m_service);
        return true;
    } catch (...) {
        TraceException(m_kind, "Stop");
        return false;
    }
}

template <typename ServiceInterface>
int CServiceProgram<ServiceInterface>::Timer(unsigned phase)
{
    if (phase != 1 && phase != 2)
        return -1;
    try {
        if (!m_service)
            return 1;
        // The answer 1 ends the item and -1 lets it go on; no service at all, or an exception,
        // also ends it.
        return m_service->IsActive() ? -1 : 1;
    } catch (...) {
        TraceException(m_kind, "Timer");
        return 1;
    }
}

template <typename ServiceInterface>
void CServiceProgram<ServiceInterface>::Draw(QPainter*)
{
    // The painter handed in is not used; the service is asked to render with null, and only while
    // there is a target window.
    if (m_service && TargetWindow())
        m_service->Render(nullptr);
}

// The template's members are defined in this source file, so other sources can link only against
// the kinds instantiated here; a new service interface needs its own line.
template class CServiceProgram<IDateTimePlayInterface>;
template class CServiceProgram<ICalTimeInterface>;

// ---- clock ----

CDateTimeProgram::CDateTimeProgram(HWND target, IProperty* item)
    : CServiceProgram(target, item, &GetDateTimePlayInterface, "CDateTimeProgram", "datatime interface null")
{
}

CDateTimeProgram::~CDateTimeProgram()
{
    Stop(true);
    // Covers a Stop that threw before it came to its own release.
    SafeReleaseInterface(m_service);
}

bool CDateTimeProgram::Play()
{
    if (!m_service)
        return false;
    try {
        // The cast gives null for a missing widget or one of another class, and the clock then
        // plays without the layered setting.
        if (auto* window = qobject_cast<ProgramWindowWidget*>(TargetWidget()))
            window->SetLayered(true);
        return m_service->Play() == 0;
    } catch (...) {
        TraceException(Kind(), "Play");
        return false;
    }
}

bool CDateTimeProgram::Pause(bool)
{
    try {
        return m_service && m_service->Pause() == 0;
    } catch (...) {
        TraceException(Kind(), "Pause");
        return false;
    }
}

int CDateTimeProgram::GetStatus()
{
    const int state = m_service ? m_service->GetState() : 0;
    m_state.store(state);
    return state;
}

// ---- countdown ----

CCalTimeProgram::CCalTimeProgram(HWND target, IProperty* item)
    : CServiceProgram(target, item, &GetCalTimeInterface, "CalTimeProgram", "caltime interface null")
{
}

CCalTimeProgram::~CCalTimeProgram()
{
    Stop(true);
}

bool CCalTimeProgram::Play()
{
    try {
        return m_service && m_service->Play() == 0;
    } catch (...) {
        TraceException(Kind(), "Play");
        return false;
    }
}

bool CCalTimeProgram::Pause(bool)
{
    try {
        return m_service && m_service->Pause(false) == 0;
    } catch (...) {
        TraceException(Kind(), "Pause");
        return false;
    }
}

int CCalTimeProgram::GetStatus()
{
    return m_service ? m_service->GetState() : 0;
}
