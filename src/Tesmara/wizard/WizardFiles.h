#pragma once
// The files the intelligent-setting wizard works with, all in the design tool's
// temporary folder, the user's "temp/" (platform/UserFiles.h; never the program
// folder, which may be read-only): the module designer writes the socket and module
// files, the hub designer the hub file, and the wizard packs module and hub into the
// box component file that the box designer loads.

#include <filesystem>

namespace tesmara {

struct WizardFiles {
    std::filesystem::path folder;

    // The user's "temp/" of the running program.
    static WizardFiles InUserTemp();

    std::filesystem::path Socket() const { return folder / "zv2Module.mjk"; }
    std::filesystem::path Module() const { return folder / "zv2Module.MDR"; }
    std::filesystem::path Hub() const { return folder / "zv2HUB.HDR"; }
    std::filesystem::path Component() const { return folder / "zv2ModuleHUB.MHR"; }
};

}  // namespace tesmara
