#pragma once
// The controller's state that the card operations (start-up, image and offset
// commands, parameter changes, panel operations) read and keep besides the link
// core's screen records: run mode and readiness, the FLASH settings, the line
// boards' valid-pixel windows, the fixed brightness of the main panel and the
// type-1 start-up image.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

// One valid-pixel window of a line board: position, width and the fourth value.
struct ValidPixelWindow {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t fourth = 0;
};

// What the oldest card generation's image command is built from, per line board.
struct LineBoardPixels {
    uint8_t byParam1 = 0;
    std::vector<ValidPixelWindow> windows;
};

struct LinkOperationState {
    void SaveDeviceData() const
    {
        if (saveDeviceData)
            saveDeviceData();
    }

    static constexpr size_t kStartupImageSize = 4096;

    int runMode = 0;  // 1: a driver file is managed (run mode); 0: scan mode
    bool driverLoaded = false;
    bool boardInitOk = false;
    // Start-ups that wrote the sending card's memory, its port blocks among it (the
    // port target flags lie in them, set by the line boards' group values).
    std::atomic<int> cardStarts{0};
    std::atomic<bool> boardReady{false};
    std::atomic<bool> runFlag{false};
    std::atomic<bool> gridUpdatePaused{false};  // the grid's updaters change nothing while set

    bool autoSaveData = true;              // FLASH/AutoSaveData
    bool autoSaveStartSettingData = true;  // FLASH/AutoSaveStartSettingData
    bool detectStandbyImageData = false;
    bool detectBpvData = false;
    int switchFlag = 0;
    bool twinBoxes = false;
    int gridScope = -1;  // the grid's screen scope: -1 the whole screen, else a port

    uint16_t lineTiming = 0;    // the 16-bit line timing word of the disconnect line
    uint8_t breakLineMode = 0;  // last set for all cards

    // The main panel's fixed brightness (on, timed brightness off, no override).
    bool fixedBrightness = false;
    std::array<uint8_t, 3> fixedBrightnessCodes{128, 128, 128};

    // Saves the device data file (the boxes' stored card data and the offsets).
    std::function<void()> saveDeviceData;
    // Shows the five offsets in the property grid (row, port 0 X, port 0 Y, port 1 X, port 1 Y).
    std::function<void(int16_t, int16_t, int16_t, int16_t, int16_t)> showOffsets;

    std::vector<LineBoardPixels> lineBoards;  // first port 0, second port 1
    std::array<uint8_t, kStartupImageSize> startupImage{};  // device type 1
};
