#pragma once
// Reading one text out of a parsed language file:
//
//   <doc type="resource">
//     <module name="Ostrelle">
//       <item name="IDS_MAIN_LANGUAGE">Language Setting</item>
//       ...
//
// Only the element names and the attribute name of item are read; the attributes of
// doc and module are not, and only the first module element is used.

#include <optional>
#include <string>

class CXmlDocument;

namespace ketteril {

// The text of the first item whose name equals key exactly (case-sensitive), or an
// empty text when no item has it. No value when the document has no doc element
// or no module inside it. Starts from the document's beginning (the cursor is
// reset) and leaves the cursor inside the module.
std::optional<std::wstring> FindItemText(CXmlDocument& document, const wchar_t* key);

}  // namespace ketteril
