#pragma once
// How the shared editor dialogs find their visible texts: the module that opens them
// hands a lookup of its own language file (the keys each dialog asks for are listed in
// its header and must be shipped by that module in every language).

#include <functional>
#include <string>

class QWidget;

namespace editors {

using TextLookup = std::function<std::wstring(const wchar_t* key)>;
// Tells the user why an action was refused (a message box by default).
using MessageSink = std::function<void(const std::wstring& caption, const std::wstring& text)>;

// The texts of `module` through the language service (GetModuleLanguageText).
TextLookup ModuleTexts(const wchar_t* module);
// A warning box over `parent`.
MessageSink MessageBoxSink(QWidget* parent);

}  // namespace editors
