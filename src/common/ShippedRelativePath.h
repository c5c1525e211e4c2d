#pragma once
// Files the suite ships name other shipped files relative to a folder of the
// installation (the demo solution its pictures, the simulated card's association its
// driver file), so that they work wherever that folder is copied, packaged or
// installed. Files a user saves keep absolute paths.

#include <string>
#include <string_view>

// Whether `path` is one that ResolveShippedPath takes below a folder: not empty and
// not absolute. A reader of many paths asks this first, so that the paths a user
// saved (absolute) cost no copy.
inline bool IsShippedRelative(std::wstring_view path) { return !path.empty() && path.front() != L'/'; }
// The same of a path as an item hands it (NUL-terminated), read no further than its
// first character: most paths are absolute, and measuring each of them costs a load.
inline bool IsShippedRelative(const wchar_t* path) { return path != nullptr && *path != L'\0' && *path != L'/'; }

// `path` taken below `base` (a folder, with or without its trailing '/') when it is
// relative; an absolute or empty path, or an empty base, leaves it as it is.
inline std::wstring ResolveShippedPath(std::wstring_view path, std::wstring_view base)
{
    if (!IsShippedRelative(path) || base.empty())
        return std::wstring(path);
    std::wstring resolved;
    resolved.reserve(base.size() + 1 + path.size());
    resolved.append(base);
    if (base.back() != L'/')
        resolved.push_back(L'/');
    resolved.append(path);
    return resolved;
}
