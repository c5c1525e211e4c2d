// The screen send's own endings against a scripted controller manager: which text
// each failure before the cards are told to load shows (the detection's write and
// read apart), that nothing reaches the pipe after a chart that cannot be
// composed, and that the port files are gone afterwards; every text the send shows
// is in the module's three language files.

#include "Vesperon/send/ScreenSendWorker.h"
#include "platform/AtomicFile.h"
#include "support/DesignFiles/BdtBuilder.h"
#include "support/LanguageFileTexts.h"
#include "support/ScriptedCommandPipes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

namespace fs = std::filesystem;
using vesperon::ScreenSendWorker;
using Block = std::vector<uint8_t>;

namespace {

// Keeps what the worker reports. CancelRequested stays false, so no case here ends through a
// cancel.
struct Progress final : cardsend::ISendProgress {
    void ShowMessage(const std::wstring& text) override { lines.push_back(text); }
    void SetPosition(int p) override { position = p; }
    bool CancelRequested() const override { return false; }
    void Finish() override { ++finished; }
    std::vector<std::wstring> lines;
    int position = 0;
    int finished = 0;
};

// The designers write small files where the worker expects them.
struct Chain final : vesperon::IScreenSendChain {
    // The file is written even when portResult is -1, so the failing case also leaves something
    // behind that the worker has to remove.
    int WritePortScreen(const PortScreenRequest& request) override
    {
        std::ofstream(folder / (request.name + L".LDT")) << "ldt";
        return portResult;
    }
    // Succeeds whatever the port flags are; the path comes from the worker, which makes the file's
    // presence a sign that this step was reached.
    int CombineScreens(unsigned, const fs::path& pdt) override
    {
        std::ofstream(pdt) << "pdt";
        return 0;
    }
    // Must be the same folder as the worker's sendFolder, or the checks for removed files would
    // look in the wrong place.
    fs::path folder;
    int portResult = 0;
};

}  // namespace

TEST(ScreenSendWorkerTest, EndingsBeforeTheCardsAreToldToLoad)
{
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("ssw-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    ASSERT_TRUE(platform::WriteFileAtomically(folder / "box.BDT", designfiles::BuildBdt(designfiles::SampleBdt()).bytes));
    std::ofstream(folder / "bad.BDT") << "not a box";

    struct Case {
        const char* what;
        bool failWrites;
        Block devices;  // empty: no reply
        const char* box;
        int portResult;
        std::wstring lastLine;
        std::vector<uint32_t> codes;
    };
    const Block oneDevice = testsupport::DevicesReply(4, 1, 0, 0);
    // Collects the text keys of all the sends below, the failing ones and the complete one, for
    // the language check at the end.
    std::set<std::wstring> asked;
    // The cases follow the order of the send, each failing one step later. With failing writes no
    // code is recorded; in the others the detection, code 2, is the only request, so {2} proves
    // that nothing followed it.
    const Case cases[] = {
        {"the detection not written", true, oneDevice, "box.BDT", 0, L"IDS_SCREEN_SETTING_SENDDATAFAILED_STATUS1", {}},
        {"the detection not answered", false, {}, "box.BDT", 0, L"IDS_SCREEN_SETTING_SENDDATAFAILED_STATUS2", {2}},
        {"a reply of another kind", false, testsupport::DevicesReply(5, 1, 2, 2), "box.BDT", 0,
         L"IDS_SCREEN_SETTING_NOFINDSENDDEVICE", {2}},
        {"a default box that cannot be read", false, oneDevice, "bad.BDT", 0, L"IDS_SCREEN_SETTING_PDTPARSERFAILED", {2}},
        {"a port file not written", false, oneDevice, "box.BDT", -1, L"IDS_SCREEN_SETTING_SAVEFAILED", {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ScriptedPipes pipes;
        pipes.failWrites = c.failWrites;
        // A request starts with its code in the first four bytes. Only the detection gets the
        // case's reply; an empty block stands for silence.
        pipes.answer = [&](const Block& r) { return halvernpipe::GetU32(r.data(), 0) == 2 ? c.devices : Block(); };
        Chain chain;
        chain.folder = folder;
        chain.portResult = c.portResult;
        Progress progress;
        std::vector<int> pauses;
        ScreenSendWorker::Services s;
        s.pipes = &pipes;
        s.chain = &chain;
        s.progress = &progress;
        // Returning the key as the text lets the lines shown be compared with keys, independent of
        // any language.
        s.text = [&](const wchar_t* key) {
            asked.insert(key);
            return std::wstring(key);
        };
        // Records the pause instead of sleeping, so the test can check the 2000 ms without waiting
        // for them.
        s.pause = [&](int ms) { pauses.push_back(ms); };
        s.sendFolder = folder;
        vesperon::ScreenSendJob job;
        job.defaultBoxPath = (folder / c.box).wstring();
        job.p0Cells.resize(2);
        // The worker takes over the services but only points to pipes, chain and progress, which
        // therefore have to outlive Run.
        EXPECT_EQ(ScreenSendWorker(std::move(s)).Run(job), ScreenSendWorker::Outcome::Failed);
        ASSERT_FALSE(progress.lines.empty());
        EXPECT_EQ(progress.lines.back(), c.lastLine);
        EXPECT_EQ(pipes.Codes(), c.codes) << "the cards are never told to load";
        // A failed send also ends with a full bar, one pause after the last text and exactly one
        // Finish.
        EXPECT_EQ(progress.position, 100);
        EXPECT_EQ(pauses, std::vector<int>{2000});
        EXPECT_EQ(progress.finished, 1);
        EXPECT_FALSE(fs::exists(folder / "P0Screen.LDT"));
        EXPECT_FALSE(fs::exists(folder / "tempscreen.PDT"));
    }

    // A send to its end, for the texts of the load and the synchronisation.
    testsupport::ScriptedPipes pipes;
    // Code 1 gets no reply and the send must still succeed. SyncReply(0) ends the polling at the
    // first question, which is why 3 appears only once in the codes expected below.
    pipes.answer = [&](const Block& r) {
        const uint32_t code = halvernpipe::GetU32(r.data(), 0);
        return code == 2 ? oneDevice : code == 3 ? testsupport::SyncReply(0) : Block();
    };
    Chain chain;
    chain.folder = folder;
    Progress progress;
    ScreenSendWorker::Services s;
    s.pipes = &pipes;
    s.chain = &chain;
    s.progress = &progress;
    s.text = [&](const wchar_t* key) {
        asked.insert(key);
        return std::wstring(key);
    };
    s.pause = [](int) {};
    s.sendFolder = folder;
    vesperon::ScreenSendJob job;
    job.defaultBoxPath = (folder / "box.BDT").wstring();
    // Cards on P1 alone are enough for a complete send.
    job.p1Cells.resize(1);
    EXPECT_EQ(ScreenSendWorker(std::move(s)).Run(job), ScreenSendWorker::Outcome::Sent);
    EXPECT_EQ(pipes.Codes(), (std::vector<uint32_t>{2, 1, 3}));
    EXPECT_TRUE(fs::exists(folder / "tempscreen.PDT")) << "the driver the controller manager was told to load";

    for (const char* language : {"en-us", "zh-cn", "zh-tw"}) {
        const auto texts = testsupport::ReadLanguageFileTexts(std::string(LEDSUITE_SOURCE_DIR) +
                                                              "/data/design/Modules/Vesperon/Vesperon_" + language + ".lang");
        // A key counts as translated only if the language file has it with a text that is not
        // empty.
        for (const std::wstring& key : asked) {
            const auto found = texts.find(key);
            EXPECT_TRUE(found != texts.end() && !found->second.empty())
                << language << ": " << std::string(key.begin(), key.end());
        }
    }
    // Shows that the collected keys reach the last text of a complete send; without it the
    // language check could pass on a set that is too small.
    EXPECT_EQ(asked.count(L"IDS_SCREEN_SETTING_SENDFINISHED"), 1u);
    fs::remove_all(folder);
}
