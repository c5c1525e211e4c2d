#pragma once
// A program folder and a user's data folder of the test's own: the program folder
// is "<temp>/program/", the user's data area "<temp>/user/data/". Both overrides
// are lifted at the end of the test.

#include "DesignTestSupport.h"

#include "platform/Folders.h"
#include "platform/UserFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

class DesignFoldersFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = dir.Path() / "program";
        user = dir.Path() / "user" / "data";
        std::filesystem::create_directories(program);
        platform::SetProgramFolderOverride(program.string() + "/");
        platform::SetUserFolderOverride((dir.Path() / "user").string());
    }
    void TearDown() override
    {
        platform::SetUserFolderOverride("");
        platform::SetProgramFolderOverride("");
    }
    static void Write(const std::filesystem::path& file, const std::string& text)
    {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    TempDir dir;
    std::filesystem::path program, user;
};
