#pragma once
// The module's language text of a key, or the key itself when the language
// service has none (so a missing text is visible, never blank).

#include <QString>

namespace dialog_text {

QString Text(const wchar_t* key);
// The wide text of a key, with the same fallback.
std::wstring Wide(const wchar_t* key);

}  // namespace dialog_text
