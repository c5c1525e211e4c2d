#pragma once
// Where a program's writable files live. A program folder holds the shipped defaults
// and may be read-only (an install below /opt): a file that the program keeps at a
// path below its program folder ("runinfo.ini", "userdata/UserSetting.xml",
// "temp/") lives at the same relative path below one of the user's folders
// (platform/UserFolders.h), chosen by the path:
//
//   temp/..., LOG/..., *.log       cache    pages, pictures and logs it can make again
//   a file at the top              config   settings: runinfo.ini, ACScreen.xml, *_auth.dat
//   anything in another folder     data     userdata/, TempResource/, libraries
//
// The first time a user's file or folder is asked for and the user has none, the
// program folder's one at that path is copied: the shipped default, or what an older
// installation that wrote into its program folder left there. It is read once, and
// from then on the user's copy is the file. Nothing of the cache area is copied.
//
// Paths use '/'; a relative path that ends with '/' names a folder (the result then
// ends with '/' as well).

#include "platform/UserFolders.h"

#include <string>
#include <string_view>

namespace platform {

// The area of a path below a program folder, by the rules above.
UserArea AreaOfProgramPath(std::string_view relative);

// The user's place of `relative` for the running program. Every missing folder on
// the way is made (mode 0700); a folder made here whose counterpart exists in the
// program folder gets that folder's files and sub-folders (links are left out); a
// missing file gets the program folder's file. Empty, with `error`, when `relative`
// is absolute or has empty, "." or ".." parts, or the user's folders cannot be made.
std::string UserPath(std::string_view relative, std::string* error = nullptr);

// The same for the program whose folder is `programFolder` (ending with '/').
std::string UserPathOf(const std::string& programFolder, std::string_view relative, std::string* error = nullptr);

}  // namespace platform
