#include "Dunmoray/model/SolutionPropertyImpl.h"

namespace {

// The one buffer of GetFilePath, shared by every solution object of the module.
std::wstring g_filePathBuffer;

}  // namespace

int CSolutionPropertyImpl::OnNotify(int, WPARAM, LPARAM) { return 0; }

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
