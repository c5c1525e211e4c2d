#include "common/design/lib/DesignFilePath.h"

#include "platform/CodePage.h"

namespace design {

std::filesystem::path PathFromWide(const wchar_t* path)
{
    if (path == nullptr)
        return {};
    return std::filesystem::path(platform::WideToUtf8(path));
}

}  // namespace design
