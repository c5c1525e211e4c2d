/*
 * Keeps the one listener that receives property notifications and decides which file version a
 * record reader is told. Both sit in globals of this file, shared by all callers; a version set by
 * a live ReadScope wins over the listener's.
 */
#include "Dunmoray/model/PropertyListener.h"

namespace {

IPropertyNotify* g_listener = nullptr;
std::optional<SolutionFileVersion> g_readVersion;

}  // namespace

void CPropertyListener::Install(IPropertyNotify* listener) { g_listener = listener; }

IPropertyNotify* CPropertyListener::Installed() { return g_listener; }

std::optional<SolutionFileVersion> CPropertyListener::GetFileVersion()
{
    if (g_readVersion)
        return g_readVersion;
    if (!g_listener)
        return std::nullopt;
    SolutionFileVersion version;
    g_listener->GetFileVersion(version.major, version.minor, version.build);
    return version;
}

// The old version is saved in the initializer, before the body overwrites it. Nested scopes must
// end in reverse order: with A outside and B inside, ending B brings A back.
CPropertyListener::ReadScope::ReadScope(const SolutionFileVersion& version) : m_previous(g_readVersion)
{
    g_readVersion = version;
}

CPropertyListener::ReadScope::~ReadScope() { g_readVersion = m_previous; }

int CPropertyListener::Select(IProperty* object)
{
    // Nothing the listener does changes the answer: it is 0 with or without one.
    if (g_listener)
        g_listener->SelectObject(object);
    return 0;
}

int CPropertyListener::Changed(IProperty* object, LPARAM lparam, int noListener)
{
    if (!g_listener)
        return noListener;
    return g_listener->OnPropertyChanged(object, ChangeInfoFrom(lparam));
}

int CPropertyListener::LineTextChanged(IProperty* object)
{
    return g_listener ? g_listener->OnLineTextChanged(object) : 0;
}

int CPropertyListener::PlayerWindow(IProperty* object)
{
    // The notification answer is an int: a window handle is passed on as its low bits.
    return g_listener ? static_cast<int>(g_listener->GetPlayerWindow(object)) : 0;
}

PropertyChangeInfo* CPropertyListener::ChangeInfoFrom(LPARAM lparam)
{
    return reinterpret_cast<PropertyChangeInfo*>(lparam);
}
