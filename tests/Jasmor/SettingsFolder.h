#pragma once
// A program folder and user folders of its own for each test: a fresh temporary
// folder with the program folder ("program/") and the user's folders ("user/") below
// it while the test runs, with small file helpers.

#include <filesystem>
#include <string>

class SettingsFolder {
public:
    SettingsFolder();
    ~SettingsFolder();
    SettingsFolder(const SettingsFolder&) = delete;
    SettingsFolder& operator=(const SettingsFolder&) = delete;

    // The program folder.
    std::filesystem::path Root() const { return m_root / "program"; }
    // The user's settings file, and the one the program folder ships.
    std::filesystem::path UserFile() const { return m_root / "user/data/userdata/UserSetting.xml"; }
    std::filesystem::path ShippedUserFile() const { return Root() / "userdata" / "UserSetting.xml"; }
    std::filesystem::path SystemFile() const { return Root() / "SysSetting.xml"; }
    std::wstring Wide(const std::filesystem::path& path) const;

    static void Put(const std::filesystem::path& path, const std::string& bytes);
    static std::string Get(const std::filesystem::path& path);

private:
    std::filesystem::path m_root;
};

// The settings file layout of a test, built from its lines: the declaration, then
// each line ended by CR LF except the last.
std::string SettingsText(std::initializer_list<const char*> linesAfterDeclaration);
