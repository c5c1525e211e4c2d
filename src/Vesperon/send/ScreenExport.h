#pragma once
// Exporting the screen of the connection chart as a physical-screen driver file the
// user chose, on the calling thread: the large-screen designer writes one
// "PnScreen.LDT" per port with cards into the send chain's folder and the
// physical-screen designer combines them into the chosen file. The port files are
// removed before each is asked for and again at the end, however it ends.

#include "Vesperon/send/ScreenSendWorker.h"

#include <filesystem>

namespace vesperon {

class ScreenExport {
public:
    enum class Result { Written, BoxUnreadable, Failed };

    // The physical-screen designer's bits beside those of the ports written.
    static constexpr unsigned kSingleCardBackup = 4;
    static constexpr unsigned kDualSamePortAuxiliary = 8;
    static constexpr unsigned kDualDifferentPortsAuxiliary = 16;

    // `extraFlags` go to the physical-screen designer with the port bits; with
    // `swapPorts` the cards of P0 are written as the screen of P1 and those of P1 as
    // the screen of P0.
    static Result Run(const ScreenSendJob& job, IScreenSendChain& chain, const std::filesystem::path& sendFolder,
                      unsigned extraFlags, bool swapPorts, const std::filesystem::path& pdtPath);
};

}  // namespace vesperon
