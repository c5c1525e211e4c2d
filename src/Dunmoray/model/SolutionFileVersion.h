#pragma once
// The version of the program that wrote a solution file (major, minor, build). The
// records of several kinds changed over the versions; each reader asks for the version
// of the file it reads and skips the fields that file does not hold yet.

#include <compare>

struct SolutionFileVersion {
    int major = 0;
    int minor = 0;
    int build = 0;

    friend auto operator<=>(const SolutionFileVersion&, const SolutionFileVersion&) = default;

    // Compares as the triple (major, minor, build).
    bool AtLeast(int ma, int mi, int bu) const { return *this >= SolutionFileVersion{ma, mi, bu}; }
    bool Above(int ma, int mi, int bu) const { return *this > SolutionFileVersion{ma, mi, bu}; }
};
