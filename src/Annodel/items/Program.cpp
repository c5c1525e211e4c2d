#include "Annodel/items/Program.h"

#include "Annodel/scheduling/VelmoraProgramWindowImpl.h"
#include "common/property/IFlashProperty.h"
#include "common/property/ILineTXTProperty.h"
#include "common/property/IMediaProperty.h"
#include "common/property/IOfficeProperty.h"
#include "common/property/IPictureProperty.h"
#include "common/property/ITextProperty.h"
#include "common/property/IVideoInputProperty.h"
#include "platform/WindowHandle.h"

CProgram::CProgram(HWND target, IProperty* itemObject) : m_target(target)
{
    item = itemObject;
}

CProgram::~CProgram()
{
    item = nullptr;
    m_target = nullptr;
    m_programWindow = nullptr;
}

bool CProgram::Play() { return TargetWindow() && item; }
bool CProgram::Stop(bool) { return true; }
bool CProgram::Pause(bool) { return true; }
int CProgram::GetStatus() { return m_state.load(); }
bool CProgram::GetStopEvent() { return true; }
bool CProgram::PreparePlay(bool) { return false; }
int CProgram::Timer(unsigned) { return 0; }
int CProgram::Reserved8(int, int) { return 0; }
void CProgram::SetProgramWindow(CVelmoraProgramWindowImpl* window) { m_programWindow = window; }
CVelmoraProgramWindowImpl* CProgram::GetProgramWindow() { return m_programWindow; }
IProperty* CProgram::GetProperty() { return item; }
void CProgram::UpdatePlayRegion() {}
void CProgram::UpdateMute(bool mute) { m_mute = mute; }
void CProgram::UpdateVolume(int volume) { m_volume = volume; }
void CProgram::Draw(QPainter*) {}

HWND CProgram::TargetWindow() const
{
    if (m_programWindow && m_programWindow->GetHwnd())
        return m_programWindow->GetHwnd();
    return m_target;
}

QWidget* CProgram::TargetWidget() const
{
    return platform::ToWidget(TargetWindow());
}

namespace {

template <typename T>
bool ReadRule(IProperty* item, int& mode, int& info)
{
    auto* typed = dynamic_cast<T*>(item);
    if (!typed)
        return false;
    mode = typed->GetEndMode();
    typed->GetEndInfo(&info);
    return true;
}

}  // namespace

bool ReadEndRule(IProperty* item, int& mode, int& info)
{
    mode = -1;
    info = 0;
    if (!item)
        return false;
    switch (item->GetType()) {
    case PROPERTY_PICTURE: return ReadRule<IPictureProperty>(item, mode, info);
    case PROPERTY_TEXT: return ReadRule<ITextProperty>(item, mode, info);
    case PROPERTY_OFFICE: return ReadRule<IOfficeProperty>(item, mode, info);
    case PROPERTY_MEDIA: return ReadRule<IMediaProperty>(item, mode, info);
    case PROPERTY_FLASH: return ReadRule<IFlashProperty>(item, mode, info);
    case PROPERTY_VIDEO_INPUT: return ReadRule<IVideoInputProperty>(item, mode, info);
    case PROPERTY_LINE_TEXT: return ReadRule<ILineTXTProperty>(item, mode, info);
    default: return false;
    }
}
