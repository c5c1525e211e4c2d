#pragma once
// Whole XML files as UTF-8: read into wide text, written from it.

#include <string>

class CXmlMarkupMap;

class CXmlFile {
public:
    // Reads the whole file and decodes it from UTF-8 as file text (see
    // platform/Utf8Codec.h; a byte-order mark is neither looked for nor removed). Status: "<bytes> bytes to
    // <chars> wide chars". When the file cannot be opened or read: false, the text
    // unchanged, and the status holds the system's reason.
    static bool ReadText(const std::wstring& path, std::wstring& text, std::wstring& status);
    // The same, and `map` (cleared first) gets the markup map of the text read; on
    // failure it is left empty.
    static bool ReadText(const std::wstring& path, std::wstring& text, std::wstring& status, CXmlMarkupMap& map);

    // Encodes the text as UTF-8 without byte-order mark and replaces the file with it
    // in one step: the bytes go to a temporary file beside it that is renamed over the
    // target, so a failed write leaves the old file as it was. Status: "<chars> wide
    // chars to <bytes> bytes", or the system's reason on failure.
    static bool WriteText(const std::wstring& path, const std::wstring& text, std::wstring& status);
};
