#pragma once
// The kind of a file dropped on the main window, from the last four characters of
// its name: ".slw" a solution, ".PDT" a physical-screen driver file (both in any
// case), a content file when those four characters, in lower case, occur in one of
// the open-file filter texts (text, media, Flash, Office, picture).

#include <array>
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

private:
    Filters m_filters;
};

}  // namespace ostrelle
