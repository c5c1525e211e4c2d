/*
 * Adapts two content services, a clock and a countdown, to the calls of a programme item.
 * PreparePlay has to come first, since it obtains the service object that the other calls forward
 * to; without one they report failure, state 0 or a finished item, or draw nothing. A service
 * answers 0 for success, which becomes true here, and an exception while preparing, playing,
 * pausing, stopping or polling is traced and turned into a result.
 */
#include "Annodel/ServiceProgram.h"

#include "Annodel/AnnodelSupport.h"
#include "Annodel/ProgramWindowWidget.h"
#include "Annodel/VelmoraProgramWindowImpl.h"

// ---- clock ----

CDateTimeProgram::~CDateTimeProgram()
{
    Stop(true);
    // Stop(true) skips its release when the service's own Stop throws, so a service still held at
    // this point is released here.
    SafeReleaseInterface(m_service);
}

bool CDateTimeProgram::PreparePlay(bool)
{
    try {
        SafeReleaseInterface(m_service);
        m_service = GetDateTimePlayInterface();
        if (!m_service) {
            PLAYER_RUN_LOG("datatime interface null");
            return false;
        }
        // A failed Init gives false but keeps the object, which stays held until the next
        // PreparePlay or a releasing Stop.
        return m_service->Init(TargetWindow(), item, m_programWindow,
                               m_programWindow ? m_programWindow->GetScreenPlayer() : nullptr) == 0;
    } catch (...) {
        TraceException("CDateTimeProgram", "PreparePlay");
        return false;
    }
}

bool CDateTimeProgram::Play()
{
    if (!m_service)
        return false;
    try {
        // Layering is switched on before the service starts; a target that is no
        // ProgramWindowWidget is left as it is.
        if (auto* window = qobject_cast<ProgramWindowWidget*>(TargetWidget()))
            window->SetLayered(true);
        return m_service->Play() == 0;
    } catch (...) {
        TraceException("CDateTimeProgram", "Play");
        return false;
    }
}

bool CDateTimeProgram::Stop(bool release)
{
    if (!m_service)
        return false;
    try {
        m_service->Stop(release);
        // Stop(false) keeps the object, so Play can follow without another PreparePlay.
        if (release)
            SafeReleaseInterface(m_service);
        return true;
    } catch (...) {
        TraceException("CDateTimeProgram", "Stop");
        return false;
    }
}

bool CDateTimeProgram::Pause(bool)
{
    try {
        return m_service && m_service->Pause() == 0;
    } catch (...) {
        TraceException("CDateTimeProgram", "Pause");
        return false;
    }
}

int CDateTimeProgram::GetStatus()
{
    const int state = m_service ? m_service->GetState() : 0;
    m_state.store(state);
    return state;
}

int CDateTimeProgram::Timer(unsigned phase)
{
    // -1 lets the item go on and 1 ends it. Without a service Timer(1) gives 1, while Timer(3)
    // still gives -1 because other phases are not polled.
    if (phase != 1 && phase != 2)
        return -1;
    try {
        if (!m_service)
            return 1;
        return m_service->IsActive() ? -1 : 1;
    } catch (...) {
        TraceException("CDateTimeProgram", "Timer");
        return 1;
    }
}

void CDateTimeProgram::Draw(QPainter*)
{
    // The painter is not used: the service draws into the window it was given in Init.
    if (m_service && TargetWindow())
        m_service->Render(nullptr);
}

// ---- countdown ----

CCalTimeProgram::~CCalTimeProgram()
{
    Stop(true);
}

bool CCalTimeProgram::PreparePlay(bool)
{
    try {
        SafeReleaseInterface(m_service);
        m_service = GetCalTimeInterface();
        if (!m_service) {
            PLAYER_RUN_LOG("caltime interface null");
            return false;
        }
        return m_service->Init(TargetWindow(), item, m_programWindow,
                               m_programWindow ? m_programWindow->GetScreenPlayer() : nullptr) == 0;
    } catch (...) {
        TraceException("CalTimeProgram", "PreparePlay");
        return false;
    }
}

bool CCalTimeProgram::Play()
{
    try {
        return m_service && m_service->Play() == 0;
    } catch (...) {
        TraceException("CalTimeProgram", "Play");
        return false;
    }
}

bool CCalTimeProgram::Stop(bool release)
{
    if (!m_service)
        return false;
    try {
        m_service->Stop(release);
        if (release)
            SafeReleaseInterface(m_service);
        return true;
    } catch (...) {
        TraceException("CalTimeProgram", "Stop");
        return false;
    }
}

bool CCalTimeProgram::Pause(bool)
{
    try {
        return m_service && m_service->Pause(false) == 0;
    } catch (...) {
        TraceException("CalTimeProgram", "Pause");
        return false;
    }
}

int CCalTimeProgram::GetStatus()
{
    return m_service ? m_service->GetState() : 0;
}

int CCalTimeProgram::Timer(unsigned phase)
{
    if (phase != 1 && phase != 2)
        return -1;
    try {
        if (!m_service)
            return 1;
        return m_service->IsActive() ? -1 : 1;
    } catch (...) {
        TraceException("CalTimeProgram", "Timer");
        // A service that throws counts as finished, so it cannot hold up the programme.
        return 1;
    }
}

void CCalTimeProgram::Draw(QPainter*)
{
    if (m_service && TargetWindow())
        m_service->Render(nullptr);
}
