#pragma once
// Finds the item kind of a file from its extension, matched exactly (without regard
// to case) against the patterns of the editor's file filters ("*.bmp;*.jpg;..."),
// so that a partial extension or a name without one matches nothing. A file gets
// one kind: the picture filter is asked first (".gif" is also a media pattern),
// then text, media, Flash and Office.

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class FileKindClassifier {
public:
    // `text` gives the language text of a filter key; each is read once.
    explicit FileKindClassifier(std::function<std::wstring(const wchar_t*)> text) : m_text(std::move(text)) {}

    // The item kind (4 text, 5 Flash, 6 Office, 7 media, 8 picture) or -1.
    int KindOf(const std::wstring& path);

    // The extensions (".bmp", lower case) of a filter text's "*.ext" patterns.
    static std::set<std::wstring> Patterns(const std::wstring& filter);
    // From the last dot of the file name, the dot included, lower case; empty
    // without a dot.
    static std::wstring Extension(const std::wstring& path);

private:
    void Load();

    std::function<std::wstring(const wchar_t*)> m_text;
    std::vector<std::pair<int, std::set<std::wstring>>> m_filters;
    bool m_loaded = false;
};
