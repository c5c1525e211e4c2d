#include "Dunmoray/model/SolutionPropertyImpl.h"

#include "Dunmoray/model/PropertyListener.h"
#include "common/IShowProperty.h"

namespace {

// The one buffer of GetFilePath, shared by every solution object of the module.
std::wstring g_filePathBuffer;

}  // namespace

// The solution keeps every notification to itself but one: a rename the property
// panel stored, which the listener hears so that the solution counts as changed.
int CSolutionPropertyImpl::OnNotify(int msg, WPARAM, LPARAM lparam)
{
    const auto* info = reinterpret_cast<const PropertyChangeInfo*>(lparam);
    if (msg == NOTIFY_PROPERTY_CHANGED && info && info->origin == PROPERTY_CHANGE_STORED)
        return CPropertyListener::Changed(this, lparam);
    return 0;
}

bool CSolutionPropertyImpl::Serialize(platform::CArchive&) { return true; }

const wchar_t* CSolutionPropertyImpl::GetFilePath() const
{
    g_filePathBuffer = MakeFilePath(m_folder, std::wstring(m_name.View()));
    return g_filePathBuffer.c_str();
}

std::wstring CSolutionPropertyImpl::MakeFilePath(const std::wstring& folder, const std::wstring& name)
{
    // Without a folder (the editor always sets one first) the path is the bare file name.
    std::wstring path = folder;
    if (!path.empty() && path.back() != L'/')
        path += L'/';
    return path + name + L".slw";
}
