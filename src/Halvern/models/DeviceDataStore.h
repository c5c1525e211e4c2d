#pragma once
// A controller's device data file: one file per controller and screen in the
// user's data folder ("<controller id>_<screen name>.DAT"), holding the offsets of
// the dialog state, the boxes' parameter images and the automatic brightness
// record. The callers hold the device lock.

#include "Halvern/carddata/BoxParameterImages.h"
#include "Halvern/files/DeviceDataFile.h"

#include <array>
#include <filesystem>
#include <functional>
#include <string>

class AutoBrightnessRecord;
struct ControlDialogState;

class DeviceDataStore {
public:
    // `version` is the program's version the file is written for; empty: the
    // run-info file's.
    DeviceDataStore(ControlDialogState& state, BoxParameterImages& images, AutoBrightnessRecord& brightness,
                    std::filesystem::path folder, std::function<ProgramVersion()> version);

    // The screen name of the loaded driver, as the file is named and holds it.
    const std::array<char, 64>& ScreenName() const { return m_screenName; }
    std::filesystem::path Path() const;

    // 1 when the file was written; 0 when the screen name names no file or the
    // folder cannot be made.
    int Save();
    // Takes the loaded driver's screen name and reads its file: 1 when it was read;
    // 0 without a readable file of that name. `dataLoaded` tells whether boxes came.
    int Load(const wchar_t* screenName, bool& dataLoaded);

private:
    ControlDialogState& m_state;
    BoxParameterImages& m_images;
    AutoBrightnessRecord& m_brightness;
    std::filesystem::path m_folder;
    std::function<ProgramVersion()> m_version;
    std::array<char, 64> m_screenName{};
};
