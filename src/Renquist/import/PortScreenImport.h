#pragma once
// The large screens that the large-screen designer exports per output port
// ("P0Screen.LDT", "P1Screen.LDT" of the send chain's folder) turned into a
// physical screen: each file becomes one large screen at (0, 0), wired to its
// port's line board.

#include "Renquist/model/PhysicsScreenDocument.h"
#include "common/design/ILogicLargeScreenDataInterface.h"

#include <functional>
#include <memory>
#include <string>

namespace renquist {

class PortScreenImport {
public:
    // A new large-screen reader (the caller releases it); null when the large-screen
    // data plug-in is not there.
    using ReaderFactory = std::function<ILogicLargeScreenDataInterface*()>;
    struct Releaser {
        void operator()(IBaseInterface* object) const { object->Release(); }
    };
    // A reader that is released with its owner.
    using ReaderPtr = std::unique_ptr<ILogicLargeScreenDataInterface, Releaser>;

    enum Result { kDone = 0, kNoReader = -1, kCannotLoad = -2, kNoFreeLineBoard = -3 };

    // The factory that asks the host for the large-screen data plug-in.
    static ReaderFactory FromHost();

    // Loads `path` and appends its large screen at (0, 0) with its box designs (each
    // identity once), unwired; its id into `screenId`. 0, -1 or -2.
    static int ImportScreen(PhysicsScreenDocument& doc, const ReaderFactory& readers, const std::wstring& path,
                            int32_t* screenId = nullptr);
    // Appends the large screen a reader has loaded at (0, 0), unwired, with its box
    // designs (each identity once); its id.
    static int32_t AddScreen(PhysicsScreenDocument& doc, ILogicLargeScreenDataInterface& loaded);
    // Loads `path` and appends its large screen (with its box designs, each identity
    // once) to the document, then wires `port` to the point the first box (or the
    // last, without `useFirstBox`) decides. The screen stays when the wiring fails.
    static int ImportPortScreen(PhysicsScreenDocument& doc, const ReaderFactory& readers, const std::wstring& path,
                                uint16_t port, uint8_t kind, bool useFirstBox);
    // Completes the wiring after the imports: one screen gets the free sockets 0 and
    // 1 at its free points; two screens get a line from the first to the second.
    static void CombinePorts(PhysicsScreenDocument& doc);
};

}  // namespace renquist
