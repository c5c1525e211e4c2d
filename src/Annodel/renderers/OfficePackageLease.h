#pragma once
// A hold on a fitted office page package in the temp folder. Items that show the
// same document version at the same size in the same display mode make the same
// bytes, so they share one file under one stable name; the file is removed when
// the last hold on it in this process goes, so the folder keeps only the packages
// that are in use (and a later run reuses the same names).

#include <string>

class OfficePackageLease {
public:
    OfficePackageLease() = default;
    // Takes a hold on the file at path (which need not exist yet).
    explicit OfficePackageLease(std::wstring path);
    ~OfficePackageLease();
    OfficePackageLease(OfficePackageLease&& other) noexcept;
    OfficePackageLease& operator=(OfficePackageLease&& other) noexcept;
    OfficePackageLease(const OfficePackageLease&) = delete;
    OfficePackageLease& operator=(const OfficePackageLease&) = delete;

    // Empty when there is no package.
    const std::wstring& Path() const { return m_path; }
    bool Empty() const { return m_path.empty(); }
    // Gives the hold up at once (the last one removes the file).
    void Reset();

private:
    std::wstring m_path;
};
