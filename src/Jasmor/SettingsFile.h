#pragma once
// The settings file on disk: the content of a new file, its creation, and writing a
// changed document back.
//
// A settings file is always replaced as a whole through a temporary file beside it
// (flushed, then renamed over the old one), so that a crash or a power cut leaves
// either the old or the new file, never a truncated one. A file the user has made
// read-only is respected: the write is refused and the file stays as it is.

#include <string>

class CXmlDocument;

class CSettingsFile {
public:
    enum class CreateResult { Created, AlreadyExists, Failed };

    // The 65 bytes of a new settings file: the XML declaration, CR LF, the start tag
    // of the root, CR LF and its end tag; no byte-order mark, no final line end.
    static const std::string& NewFileContent();

    // Creates `path` with the new-file content. The content is complete before the
    // file appears under its name; an existing file is never replaced.
    static CreateResult CreateNew(const std::wstring& path);

    // Writes the whole document text to `path` (UTF-8). False when the file's
    // attributes cannot be read (for example because it was deleted), when it is
    // read-only, or when the write fails; the file is then unchanged.
    static bool WriteBack(CXmlDocument& document, const std::wstring& path);

    static std::string NativePath(const std::wstring& path);

private:
    // Where hard links are refused: renames the finished temporary file to `target`
    // when nothing has that name yet.
    static CreateResult RenameIfFree(const std::string& temp, const std::string& target);
};
