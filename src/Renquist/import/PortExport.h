#pragma once
// A physical-screen driver file made without a user from the large screens that
// the large-screen designer exported per output port (the send chain). It is built
// in a document of its own: the document open in the panel is left as it is.
//
// Flags: bit 0 the port 0 file was written, bit 1 the port 1 file; with 8 or 16 the
// ports feed their screens as auxiliary (first box decides the point otherwise:
// master, last box); 4 without 8 and 16 completes the wiring across the ports.

#include "Renquist/import/PortScreenImport.h"

#include <filesystem>
#include <string>

namespace renquist {

class PortExport {
public:
    enum Result { kDone = 0, kPort0Failed = -1, kPort1Failed = -2, kIncomplete = -3 };

    struct Inputs {
        PortScreenImport::ReaderFactory readers;
        std::wstring port0Path;      // "P0Screen.LDT" in the send chain's folder
        std::wstring port1Path;      // "P1Screen.LDT"
        std::wstring modelListPath;  // CMBConfig.xml
    };

    // The inputs of the running program: the port files of the send chain's folder.
    static Inputs FromSendChain();

    // 0 written; -1 the port 0 import failed or the file could not be created; -2
    // the port 1 import failed; -3 the design is incomplete or the write failed.
    static int Run(unsigned flags, const std::filesystem::path& target, const Inputs& inputs);
};

}  // namespace renquist
