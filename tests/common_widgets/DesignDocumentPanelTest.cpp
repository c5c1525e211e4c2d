// The document life the designers' panels share, on a panel whose answers the test
// scripts: the title and modified state through New, an edit, a save and Open, the
// frame's notification 6 through the panel's own host, and the questions before the
// document is replaced or closed.

#include "common/INotifyService.h"
#include "common/PluginHost.h"
#include "common/widgets/DesignDocumentPanel.h"
#include "support/InProcessHost.h"
#include "support/ServicePlugin.h"
#include "support/FrameChangeBus.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

// Given to both the host and the bus in the fixture, so the two agree on which plug-in is the main
// one.
constexpr const char* kMainClsid = "367C3469-8F0D-4DED-8AB6-4BBA2C0C7A85";
// Before a document is replaced, a complete design brings the save question and an incomplete one
// the discard question. Closing asks the save question in both cases.
const std::wstring kSave = L"是否保存当前编辑的箱体设计 ?";
const std::wstring kDiscard = L"是否放弃当前编辑的箱体设计 ?";

// A panel whose completeness, answers and saves the test sets; it reaches the frame
// through the host it is given, as each designer module reaches it through its own.
class ScriptedPanel final : public DesignDocumentPanel {
public:
    explicit ScriptedPanel(IPluginHost* host)
        : DesignDocumentPanel({.caption = L"箱体设计", .saveQuestion = kSave, .discardQuestion = kDiscard}),
          m_host(host)
    {
    }

    int OnNotify(int msg, WPARAM, LPARAM) override
    {
        // Only the closing message can be refused; every other message is answered 0 and changes
        // nothing.
        return msg == DESIGN_NOTIFY_APP_CLOSING ? OfferToClose() : 0;
    }
    int New() override
    {
        // Asked before anything is touched, so a refusal leaves the old document, its path and the
        // frame as they were.
        if (!OfferToKeep())
            return -1;
        // A fresh document has a name for the title but an empty path, and its title carries the
        // star from the start.
        SetDocument(Fresh, L"", L"Box.BDT");
        TellFrame();
        return 0;
    }
    int Open(const wchar_t* path) override
    {
        if (!OfferToKeep())
            return -1;
        SetDocument(Opened, path, L"opened.BDT");
        // Told after SetDocument, so a frame that asks for the title in return gets the new one.
        TellFrame();
        return 0;
    }
    int ZoomIn() override { return 0; }
    int ZoomOut() override { return 0; }
    int Scroll(int) override { return 0; }

    using DesignDocumentPanel::MarkChanged;

    bool complete = true;
    bool saveWorks = true;
    std::deque<bool> answers;              // taken front first; no answer left is no
    std::vector<std::wstring> asked;
    std::deque<Answer> closeAnswers;       // the closing question's; none left is Cancel
    std::vector<bool> saves;               // the askPath of every save
    int discarded = 0;

private:
    int SaveTo(bool askPath) override
    {
        // Noted before the failure check, so the tests count attempts: a save that fails still
        // adds one entry.
        saves.push_back(askPath);
        if (!saveWorks)
            return -1;
        // The path is fixed whatever askPath says; the tests read askPath from saves instead.
        SetDocument(Saved, L"/boxes/saved.BDT", L"saved.BDT");
        TellFrame();
        return 0;
    }
    bool IsDesignComplete() override { return complete; }
    bool AskYes(const std::wstring& question) override
    {
        // Noted even when no answer is scripted, so an unexpected question shows up in asked as
        // well as being answered no.
        asked.push_back(question);
        if (answers.empty())
            return false;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    Answer AskYesNoCancel(const std::wstring& question) override
    {
        asked.push_back(question);
        if (closeAnswers.empty())
            return Answer::Cancel;
        const Answer answer = closeAnswers.front();
        closeAnswers.pop_front();
        return answer;
    }
    // Called by the shared document code when a document is closed. The state must already be
    // NoDocument by then, because emptying pages can report edits and MarkChanged ignores those
    // only when there is no document.
    void DiscardDocument() override
    {
        ++discarded;
        EXPECT_EQ(State(), NoDocument) << "what emptying the pages reports finds no document";
    }
    IPluginHost* FrameHost() const override { return m_host; }

    IPluginHost* m_host;
};

class DesignDocumentPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.SetMainPluginClsid(kMainClsid);
        host.Load(&busPlugin);
        // The module-wide host short-cut stays empty: the panel must use its own.
        SetPluginHost(nullptr);
    }
    // Releases the plug-ins while bus and busPlugin still exist; the fixture's members are
    // destroyed only after this.
    void TearDown() override { host.ReleaseAll(); }

    std::wstring Title() { return panel.GetTitle(); }

    // The order of the members matters: busPlugin takes the address of bus, and panel the address
    // of host, so each is declared after what it points to and destroyed before it.
    FrameChangeBus bus{kMainClsid};
    ServicePlugin busPlugin{CLSID_NOTIFY_SERVICE, IID_NOTIFY_SERVICE, &bus};
    InProcessHost host;
    ScriptedPanel panel{&host};
};

TEST_F(DesignDocumentPanelTest, TitleAndModifiedStateFollowTheDocumentAndTheFrameIsToldOfEachChange)
{
    EXPECT_EQ(Title(), L"箱体设计") << "no document: the caption alone";
    EXPECT_FALSE(panel.IsDocumentOpen());
    panel.MarkChanged();
    EXPECT_EQ(panel.State(), DesignDocumentPanel::NoDocument) << "an edit makes no document";
    EXPECT_EQ(bus.changed, 0);

    ASSERT_EQ(panel.New(), 0);
    EXPECT_EQ(Title(), L"Box.BDT* - 箱体设计") << "a new document is unsaved";
    EXPECT_TRUE(panel.IsDocumentOpen());
    EXPECT_EQ(bus.changed, 1);

    panel.MarkChanged();
    panel.MarkChanged();
    EXPECT_EQ(panel.State(), DesignDocumentPanel::Changed);
    // New told the frame once and the first edit once more. The second edit finds the state
    // already Changed and adds nothing, so the count is 2 and not 3.
    EXPECT_EQ(bus.changed, 2) << "told on the first edit only";

    ASSERT_EQ(panel.Save(), 0);
    // Save passes false even though the fresh document has no path yet; finding one is left to
    // SaveTo.
    EXPECT_EQ(panel.saves, std::vector<bool>{false});
    EXPECT_EQ(Title(), L"saved.BDT - 箱体设计");
    // False although a saved document is held and named in the title, so this does not tell
    // whether there is a document; State does.
    EXPECT_FALSE(panel.IsDocumentOpen());
    EXPECT_EQ(panel.DocumentPath(), L"/boxes/saved.BDT");
    EXPECT_EQ(bus.changed, 3);

    panel.MarkChanged();
    EXPECT_EQ(Title(), L"saved.BDT* - 箱体设计") << "an edit after the save";
    // The count so far: New 1, first edit 2, save 3, and this edit 4, since saving made the next
    // edit a first one again.
    EXPECT_EQ(bus.changed, 4);
    EXPECT_EQ(panel.SaveAs(), 0);
    EXPECT_EQ(panel.saves, (std::vector<bool>{false, true})) << "Save As asks for the path";
}

TEST_F(DesignDocumentPanelTest, AModifiedDocumentIsReplacedOnlyAsTheUserAnswers)
{
    // The answers feed AskYes, where yes means save for a complete design but give up for an
    // incomplete one. So {false} lets the complete design be replaced and keeps the incomplete
    // one.
    const struct {
        const char* name;
        bool modified, complete, saveWorks;
        std::deque<bool> answers;
        int result;
        std::vector<std::wstring> asked;
        size_t saves;
    } cases[] = {
        {"unmodified: no question", false, true, true, {}, 0, {}, 0},
        {"complete, saved first", true, true, true, {true}, 0, {kSave}, 1},
        {"complete, the save fails: the unsaved document is kept", true, true, false, {true}, -1, {kSave}, 1},
        {"complete, not saved", true, true, true, {false}, 0, {kSave}, 0},
        {"incomplete, given up", true, false, true, {true}, 0, {kDiscard}, 0},
        {"incomplete, kept", true, false, true, {false}, -1, {kDiscard}, 0},
    };
    for (const auto& c : cases) {
        // A new panel for each row, so that asked and saves start empty; the host and bus are
        // shared.
        ScriptedPanel subject(&host);
        // This first Open replaces no document and so asks nothing; the questions counted below
        // come from the second Open alone.
        ASSERT_EQ(subject.Open(L"/boxes/a.BDT"), 0);
        if (c.modified)
            subject.MarkChanged();
        subject.complete = c.complete;
        subject.saveWorks = c.saveWorks;
        subject.answers = c.answers;
        EXPECT_EQ(subject.Open(L"/boxes/b.BDT"), c.result) << c.name;
        EXPECT_EQ(subject.asked, c.asked) << c.name;
        EXPECT_EQ(subject.saves.size(), c.saves) << c.name;
        if (c.saves) {
            EXPECT_FALSE(subject.saves.front()) << c.name << ": the save goes to the known file";
        }
        // In the row saved first, the path passes through /boxes/saved.BDT before Open sets b.BDT.
        // When the save fails, SaveTo answers -1, Open stops at OfferToKeep and a.BDT stays.
        EXPECT_EQ(subject.DocumentPath(), c.result == 0 ? L"/boxes/b.BDT" : L"/boxes/a.BDT") << c.name;
    }
}

TEST_F(DesignDocumentPanelTest, ClosingAsksYesNoCancelAndAClosedPanelHoldsNothing)
{
    using Answer = DesignDocumentPanel::Answer;
    // These answers feed AskYesNoCancel. Only Cancel or a failed save keeps the document; No
    // closes it at once, even when the design is incomplete.
    const struct {
        const char* name;
        bool open, modified, complete, saveWorks;
        std::deque<Answer> answers;
        int result;
        size_t saves;
    } cases[] = {
        {"no document: nothing asked", false, false, true, true, {}, 0, 0},
        {"unmodified: closed without a question", true, false, true, true, {}, 0, 0},
        {"Yes: saved, then closed", true, true, true, true, {Answer::Yes}, 0, 1},
        {"Yes, the save fails: kept", true, true, true, false, {Answer::Yes}, DESIGN_CLOSE_KEPT, 1},
        {"No: given up unsaved", true, true, true, true, {Answer::No}, 0, 0},
        {"Cancel: kept", true, true, true, true, {Answer::Cancel}, DESIGN_CLOSE_KEPT, 0},
        {"incomplete, No: given up", true, true, false, true, {Answer::No}, 0, 0},
    };
    for (const auto& c : cases) {
        ScriptedPanel subject(&host);
        if (c.open) {
            ASSERT_EQ(subject.Open(L"/boxes/a.BDT"), 0) << c.name;
        }
        if (c.modified)
            subject.MarkChanged();
        subject.complete = c.complete;
        subject.saveWorks = c.saveWorks;
        subject.closeAnswers = c.answers;
        // The bus is shared by all rows and also counts the Open and the edit above, so the
        // closing is measured from here.
        const int told = bus.changed;
        EXPECT_EQ(subject.OnNotify(DESIGN_NOTIFY_APP_CLOSING, 0, 0), c.result) << c.name;
        EXPECT_EQ(subject.asked, c.modified ? std::vector<std::wstring>{kSave} : std::vector<std::wstring>{}) << c.name;
        EXPECT_EQ(subject.saves.size(), c.saves) << c.name;
        // A kept document must be untouched: still Changed, under its old path and with its pages
        // not emptied. The checks for a closed panel are then skipped.
        if (c.result == DESIGN_CLOSE_KEPT) {
            EXPECT_EQ(subject.State(), DesignDocumentPanel::Changed) << c.name;
            EXPECT_EQ(subject.DocumentPath(), L"/boxes/a.BDT") << c.name;
            EXPECT_EQ(subject.discarded, 0) << c.name;
            continue;
        }
        EXPECT_EQ(subject.State(), DesignDocumentPanel::NoDocument) << c.name;
        // Holds in the first row too: closing a panel without a document still empties the pages
        // once and tells the frame.
        EXPECT_EQ(subject.discarded, 1) << c.name;
        EXPECT_EQ(subject.GetTitle(), std::wstring(L"箱体设计")) << c.name;
        // Greater rather than one more, because in the Yes row the save tells the frame as well as
        // the closing.
        EXPECT_GT(bus.changed, told) << c.name << ": the frame is told";
        // The scripted answers are used up, so a question asked now would be answered Cancel and
        // the document kept; 0 shows that none was asked.
        EXPECT_EQ(subject.OnNotify(DESIGN_NOTIFY_APP_CLOSING, 0, 0), 0) << c.name;
        EXPECT_EQ(subject.asked.size(), c.modified ? 1u : 0u) << c.name << ": a closed document is not asked about again";
    }
}

}  // namespace
