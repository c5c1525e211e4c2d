#include "Dunmoray/model/SolutionPropertyImpl.h"

#include "Dunmoray/model/PropertyListener.h"
#include "Dunmoray/model/SolutionFile.h"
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

void CSolutionPropertyImpl::SetFile(const std::wstring& path)
{
    std::wstring title;
    CSolutionFile::SplitPath(path, m_folder, title);
    SetName(title.c_str());
    const size_t slash = path.rfind(L'/');
    m_fileName = slash == std::wstring::npos ? path : path.substr(slash + 1);
    m_fileTitle = title;
}

std::wstring CSolutionPropertyImpl::OwnFilePath() const
{
    if (m_fileName.empty())
        return {};
    return (m_folder.empty() || m_folder.back() == L'/' ? m_folder : m_folder + L'/') + m_fileName;
}

const wchar_t* CSolutionPropertyImpl::GetFilePath() const
{
    const std::wstring name(m_name.View());
    g_filePathBuffer = !m_fileName.empty() && name == m_fileTitle ? OwnFilePath() : MakeFilePath(m_folder, name);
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
