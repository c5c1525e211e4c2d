/*
 * Turns wide paths into filesystem paths, with an empty path for null.
 */
#include "common/design/lib/DesignFilePath.h"
#include "platform/WidePath.h"


namespace design {

std::filesystem::path PathFromWide(const wchar_t* path)
{
    return path == nullptr ? std::filesystem::path() : platform::PathFromWide(path);
}

}  // namespace design
