/*
 * Builds a physical-screen file from up to two port files without touching an open document. Run
 * fills a local document: name and controller first, then the line boards, the imports the flags
 * ask for, the optional joining of the ports and the chain build, and saves last. A failed import
 * or chain build returns before the save, so no file is written then.
 */
#include "Renquist/import/PortExport.h"

#include "Renquist/file/PhysicsScreenFileWriter.h"
#include "common/design/lib/ControllerModelFile.h"
#include "Renquist/model/PortChains.h"
#include "common/SendChainFolder.h"
#include "common/SupportHelpers.h"
#include "platform/WidePath.h"

namespace renquist {

PortExport::Inputs PortExport::FromSendChain()
{
    // Without the send folder the port files cannot be there: empty paths fail the import.
    const std::filesystem::path folder = sendchain::Folder();
    const auto port = [&](const char* name) { return folder.empty() ? std::wstring() : platform::WideFromPath(folder / name); };
    return {PortScreenImport::FromHost(), port(sendchain::kPort0File), port(sendchain::kPort1File),
            design::ControllerModelFile::DefaultPath("Renquist")};
}

int PortExport::Run(unsigned flags, const std::filesystem::path& target, const Inputs& inputs)
{
    PhysicsScreenDocument doc;
    // The name: the file name without its last four characters (".PDT"), 23 at most.
    std::wstring name = platform::WideFromPath(target.filename());
    // "Wall.PDT" has 8 characters and gives "Wall"; a name of 4 characters or fewer gives an empty
    // one.
    name = name.size() > 4 ? name.substr(0, name.size() - 4) : std::wstring();
    doc.header.name = name.substr(0, 23);
    design::ControllerModelFile::ReadFirst(inputs.modelListPath, doc.header.controller);
    // Each import looks up the line board of its port and fails without one, so this comes before
    // them.
    doc.RebuildLineBoards();

    // Flags 3 import both ports as master (kind 1, first box); flags 11 import both as auxiliary
    // (kind 0, last box).
    const bool auxiliary = (flags & (8u | 16u)) != 0;
    const uint8_t kind = auxiliary ? 0 : 1;
    const bool useFirstBox = !auxiliary;
    if ((flags & 1u) &&
        PortScreenImport::ImportPortScreen(doc, inputs.readers, inputs.port0Path, 0, kind, useFirstBox) != 0)
        return kPort0Failed;
    if ((flags & 2u) &&
        PortScreenImport::ImportPortScreen(doc, inputs.readers, inputs.port1Path, 1, kind, useFirstBox) != 0)
        return kPort1Failed;
    if ((flags & 4u) && !auxiliary)
        PortScreenImport::CombinePorts(doc);
    if (!PortChains::Build(doc))
        return kIncomplete;
    switch (PhysicsScreenFileWriter::Save(doc, target, FileVersion{})) {
    case PhysicsScreenFileWriter::Result::Done:
        return kDone;
    case PhysicsScreenFileWriter::Result::CannotCreate:
        return kPort0Failed;
    case PhysicsScreenFileWriter::Result::WriteFailed:
        break;
    }
    return kIncomplete;
}

}  // namespace renquist
