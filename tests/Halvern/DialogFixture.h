#pragma once
// The controller's small dialogs over the simulated card: the link core on a
// sending card of a chosen device type, its card control with the settings in
// memory, a program folder in a temporary place, and helpers for the modal loops
// (an action run once the next modal window is up) and for the progress prompt's
// pauses (recorded, never slept).

#include "LinkFixture.h"
#include "MemorySettingsStore.h"

#include "Halvern/detect/PowerCardControl.h"
#include "Halvern/dialogs/SenderCardControl.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class DialogFixture : public LinkFixture {
protected:
    static constexpr std::array<uint8_t, 8> kKey = {0, 0x01, 0x02, 0x03, 0x0A, 0x0B, 0x0C, 0};

    void SetUp() override { StartCard(2); }

    void StartCard(int deviceType)
    {
        control.reset();
        power.reset();
        Start(false, deviceType);
        core->DialogState().deviceKey = kKey;
        programFolder = dumpFolder / "prog";
        std::filesystem::create_directories(programFolder / "userdata");
        power = std::make_unique<PowerCardControl>(*core, currentPort);
        SenderCardControlParts parts;
        parts.core = core.get();
        parts.settings = &settings;
        parts.power = power.get();
        parts.patrolPowerEnabled = [this] { return patrolPower; };
        parts.programFolder = ProgramFolder();
        control = std::make_unique<SenderCardControl>(parts);
    }

    void TearDown() override
    {
        control.reset();
        power.reset();
        LinkFixture::TearDown();
    }

    std::string ProgramFolder() const { return programFolder.string() + "/"; }

    // Runs `action` once the next modal window is up (in its event loop).
    static void WhenModal(std::function<void(QWidget*)> action)
    {
        QTimer::singleShot(0, [action] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible())
                action(modal);
            else
                WhenModal(action);
        });
    }

    // A pause function that records instead of sleeping.
    std::function<void(std::chrono::milliseconds)> RecordPauses()
    {
        return [this](std::chrono::milliseconds duration) {
            const std::lock_guard<std::mutex> lock(pauseLock);
            pauses.push_back(static_cast<int>(duration.count()));
        };
    }

    std::vector<int> Pauses()
    {
        const std::lock_guard<std::mutex> lock(pauseLock);
        return pauses;
    }

    MemorySettings settings;
    uint16_t currentPort = 0;
    int patrolPower = 0;
    std::filesystem::path programFolder;
    std::unique_ptr<PowerCardControl> power;
    std::unique_ptr<SenderCardControl> control;
    std::mutex pauseLock;
    std::vector<int> pauses;
};
