/*
 * Measures a name twice, since twelve GBK characters already fill 24 bytes.
 */
#include "Renquist/model/ScreenNameRule.h"

#include "platform/CodePage.h"

namespace renquist {

bool ScreenNameRule::Fits(const std::wstring& name)
{
    return name.size() <= 23 && platform::WideToAnsiString(name).size() <= 24;
}

}  // namespace renquist
