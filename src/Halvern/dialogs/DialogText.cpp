#include "Halvern/dialogs/DialogText.h"

#include "common/SupportHelpers.h"

namespace dialog_text {

std::wstring Wide(const wchar_t* key)
{
    std::wstring text = GetModuleLanguageText(L"Halvern", key);
    return text.empty() ? std::wstring(key) : text;
}

QString Text(const wchar_t* key)
{
    return QString::fromStdWString(Wide(key));
}

}  // namespace dialog_text
