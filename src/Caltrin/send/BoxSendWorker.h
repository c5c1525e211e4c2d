#pragma once
// Sending the open box to the receiving cards behind the controller manager's
// sending card, on the send worker of the box settings page:
//
//   detect   command pipe request 2: the first device's id and its cards on P0, P1
//   build    the box designer writes "temp/tempboxdriverfile.BDT"; the box data
//            reader loads it; the large-screen designer writes one "temp/PnScreen.LDT"
//            per port with cards; the physical-screen designer combines them into
//            "temp/tempscreen.PDT"
//   load     request 1 with the .PDT path, then request 3 polled, 100 ms apart and
//            for two minutes at most, until the count of cards still synchronising
//            is 0 (255: failed)
//
// Every step shows one text line; a failure shows its text, puts the bar at 100 and
// closes the progress after a 2000 ms pause; a cancel request closes it at once. The
// box design itself is never touched: a failed send leaves only the temporary files
// of the steps already done. The files of the chain are removed before each is
// asked for, so a file an earlier run left is never sent in place of this box.

#include "common/ControllerPipeClient.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace caltrin {

// One receiving card of a port, as the large-screen designer places it.
struct PortScreenCell {
    uint16_t number = 0;  // 1..n, the position on the port
    uint16_t port = 0;    // 0 for P0, 1 for P1
    uint16_t width = 0;
    uint16_t height = 0;
};

struct PortScreenRequest {
    std::vector<PortScreenCell> cells;
    std::wstring name;     // "P0Screen" or "P1Screen"
    std::wstring boxPath;  // the box file the cells all show
};

// What the send asks of the other designers (their notification 8 and the box data
// reader); each result 0 means done.
class IBoxSendChain {
public:
    virtual ~IBoxSendChain() = default;
    virtual int WriteBoxFile(uint16_t videoFrameRate, const std::filesystem::path& path) = 0;
    // The box file loaded by the box data reader: its size in pixels; false when it
    // could not be loaded.
    virtual bool LoadBox(const std::filesystem::path& path, uint16_t& width, uint16_t& height) = 0;
    virtual int WritePortScreen(const PortScreenRequest& request) = 0;
    virtual int CombineScreens(unsigned portFlags, const std::filesystem::path& pdtPath) = 0;
};

// The progress dialog as the worker sees it.
class ISendProgress {
public:
    virtual ~ISendProgress() = default;
    virtual void ShowMessage(const std::wstring& text) = 0;
    virtual void SetPosition(int position) = 0;
    virtual bool CancelRequested() const = 0;
    virtual void Finish() = 0;
};

class BoxSendWorker {
public:
    enum class Outcome { Sent, NoCards, Failed, Cancelled };

    struct Services {
        controllerpipes::IControllerPipes* pipes = nullptr;
        IBoxSendChain* chain = nullptr;
        ISendProgress* progress = nullptr;
        std::function<std::wstring(const wchar_t* key)> text;  // the language section's text of a key
        std::function<void(int ms)> pause;
        std::filesystem::path programFolder;  // its "temp" folder receives the files
    };

    explicit BoxSendWorker(Services services);

    Outcome Run(uint16_t videoFrameRate);

    // The card line of the detection: "Sender [...]" with the first device's id and
    // its cards on the two ports.
    static std::wstring CardLine(const std::wstring& format, const uint8_t id[8], uint16_t p0Cards, uint16_t p1Cards);

private:
    Outcome Fail(const wchar_t* key);
    Outcome Cancel();
    bool Cancelled() const { return m_services.progress->CancelRequested(); }
    bool Request(uint32_t code, bool reply, std::vector<uint8_t>* answer, const std::string& pathBody = {});
    void Show(const std::wstring& text) { m_services.progress->ShowMessage(text); }

    Services m_services;
    std::unique_ptr<controllerpipes::IPipeConnection> m_pipe;
};

}  // namespace caltrin
