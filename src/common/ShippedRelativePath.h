#pragma once
// Files the suite ships name other shipped files relative to a folder of the
// installation (the demo solution its pictures, the simulated card's association its
// driver file), so that they work wherever that folder is copied, packaged or
// installed. Files a user saves keep absolute paths.

#include <string>

// `path` taken below `base` (a folder, with or without its trailing '/') when it is
// relative; an absolute or empty path, or an empty base, leaves it as it is.
inline std::wstring ResolveShippedPath(const std::wstring& path, std::wstring base)
{
    if (path.empty() || path.front() == L'/' || base.empty())
        return path;
    if (base.back() != L'/')
        base.push_back(L'/');
    return base + path;
}
