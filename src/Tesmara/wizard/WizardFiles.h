#pragma once
// The files the intelligent-setting wizard works with, all in the temporary folder
// "temp/" below the program folder: the module designer writes the socket and module
// files, the hub designer the hub file, and the wizard packs module and hub into the
// box component file that the box designer loads.

#include <filesystem>

namespace tesmara {

struct WizardFiles {
    std::filesystem::path folder;

    // "temp/" below the program folder.
    static WizardFiles InProgramFolder();

    std::filesystem::path Socket() const { return folder / "zv2Module.mjk"; }
    std::filesystem::path Module() const { return folder / "zv2Module.MDR"; }
    std::filesystem::path Hub() const { return folder / "zv2HUB.HDR"; }
    std::filesystem::path Component() const { return folder / "zv2ModuleHUB.MHR"; }
};

}  // namespace tesmara
