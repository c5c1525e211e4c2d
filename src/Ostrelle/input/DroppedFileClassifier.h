#pragma once
// The kind of a file dropped on the main window, from its name's extension in any
// case: "slw" a solution, "PDT" a physical-screen driver file, a content file when
// one of the open-file filter texts (text, media, Flash, Office, picture) lists the
// extension as "*.ext". The whole extension must match: "e.ts" is a video, while a
// name that merely ends in letters of a filter's prose ("profiles") is not content.

#include <array>
#include <set>
#include <string>

namespace ostrelle {

enum class DroppedFileKind { Other = 0, Solution = 1, DriverFile = 2, Content = 3 };

class DroppedFileClassifier {
public:
    // The filter texts in the order text, media, Flash, Office, picture.
    using Filters = std::array<std::wstring, 5>;

    explicit DroppedFileClassifier(Filters filters) : m_filters(std::move(filters)) {}
    // The filters of the language service (IDS_OSTREL_FILTER_...).
    static Filters LanguageFilters();

    DroppedFileKind Classify(const std::wstring& path) const;
    // The extensions a filter text lists, in lower case.
    static std::set<std::wstring> FilterExtensions(const std::wstring& filter);

private:
    Filters m_filters;
};

}  // namespace ostrelle
