#pragma once
// The texts of a shipped language file (`<item name="KEY">text</item>`, the three
// entities of the files undone), by key, so that tests compare what a user reads.
// Empty when the file cannot be read.

#include <map>
#include <string>

namespace testsupport {

std::map<std::wstring, std::wstring> ReadLanguageFileTexts(const std::string& path);

}  // namespace testsupport
