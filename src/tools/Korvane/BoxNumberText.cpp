/*
 * Compares with the unset number first, since that one would otherwise pass as twelve valid
 * digits.
 */
#include "BoxNumberText.h"

namespace korvane {

int BoxNumberText::Check(const std::wstring& text)
{
    if (text == kUnset)
        return -1;
    if (text.size() != 12)
        return -2;
    for (const wchar_t c : text)
        if (c < L'0' || c > L'9')
            return -3;
    return 0;
}

}  // namespace korvane
