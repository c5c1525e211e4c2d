#pragma once
// The folders the programs work in. Paths use '/' and folder results end with '/'.

#include "platform/UniqueFd.h"

#include <filesystem>
#include <string>

namespace platform {

// The folder of the running executable (the host program, not a plug-in), ending
// with '/'. Empty when the executable's path cannot be read.
std::string ProgramFolder();

// Tests point the program folder at a folder of their own; an empty text restores
// the executable's folder.
void SetProgramFolderOverride(const std::string& folder);

// The user's documents folder (XDG), ending with '/'.
std::string DocumentsFolder();

// A folder only the calling user can enter, for temporary files with fixed names:
// "ledsuite/" below $XDG_RUNTIME_DIR, or "/tmp/ledsuite-<uid>/" without one. It is
// created with mode 0700 when missing. An existing one is used only when it is a real
// folder (not a link) owned by the user with mode 0700; otherwise, or when it cannot
// be created, the result is empty and `error` says why.
std::string PrivateTempFolder(std::string* error = nullptr);

// Creates `path` as a new file (mode 0600) and opens it for reading and writing. Fails
// (invalid descriptor, `error` says why) when anything exists at `path`, a link too.
UniqueFd CreateExclusiveFile(const std::string& path, std::string* error = nullptr);

}  // namespace platform
