#pragma once
// The solution object. The editor sets the folder, the driver file path, the driver
// window mode and the screen count directly on this class when it creates or opens
// a solution. A solution opened from or saved to a file keeps that file's own name:
// its path is that file for as long as the solution keeps the name the file gave it
// (a file "Hall.2027" or "Hall.SLW" is not "Hall.slw"); a renamed solution's path is
// its folder, its new name and ".slw". OnNotify answers 0 for every notification but a rename the property panel
// reports (20483 with a stored-change record), which goes to the listener; Serialize writes and reads
// nothing (the solution file's framing is CSolutionFile's).

#include "Dunmoray/model/PropertyImplBase.h"
#include "common/property/ISolutionProperty.h"

#include <string>

class CSolutionPropertyImpl final : public TPropertyImpl<ISolutionProperty, PROPERTY_SOLUTION> {
public:
    CSolutionPropertyImpl() = default;
    CSolutionPropertyImpl(const CSolutionPropertyImpl& other) = default;

    int OnNotify(int msg, WPARAM wparam, LPARAM lparam) override;
    bool Serialize(platform::CArchive& archive) override;
    int GetSolutionValue() const override { return m_screenCount; }
    const wchar_t* GetFilePath() const override;

    void SetScreenCount(int count) { m_screenCount = count; }
    const std::wstring& GetFolder() const { return m_folder; }
    void SetFolder(const std::wstring& folder) { m_folder = folder; }
    // The solution's file: the folder and the name (the file's title) from the path,
    // and the file's name as it is.
    void SetFile(const std::wstring& path);
    // The file the solution was last read from or written to (SetFile's path);
    // empty for a solution that has none yet.
    std::wstring OwnFilePath() const;
    const std::wstring& GetDriverFilePath() const { return m_driverFilePath; }
    void SetDriverFilePath(const std::wstring& path) { m_driverFilePath = path; }
    bool GetDriverWindowMode() const { return m_driverWindowMode; }
    void SetDriverWindowMode(bool on) { m_driverWindowMode = on; }
    // A further text that nothing in the solution model reads or sets; kept for the editor.
    const std::wstring& GetExtraText() const { return m_extraText; }
    void SetExtraText(const std::wstring& text) { m_extraText = text; }

    // The path GetFilePath answers, without the module-wide buffer.
    static std::wstring MakeFilePath(const std::wstring& folder, const std::wstring& name);

private:
    std::wstring m_folder;
    std::wstring m_fileName;   // the file's own name; empty: none given
    std::wstring m_fileTitle;  // the name the file gave the solution
    std::wstring m_driverFilePath;
    int m_screenCount = 0;
    std::wstring m_extraText;
    bool m_driverWindowMode = false;
};
