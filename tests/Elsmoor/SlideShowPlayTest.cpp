// The slide-show player: show records per item, their windows and the player's own
// timer on an injected clock; one real presentation through LibreOffice.
#include "Dunmoray/model/OfficePropertyImpl.h"
#include "Dunmoray/model/PropertyListener.h"
#include "Elsmoor/ElsmoorImpl.h"
#include "Elsmoor/SlideShowPlayImpl.h"
#include "Elsmoor/SlideTimings.h"
#include "Pardoque/FlatDocuments.h"
#include "common/ElsmoorIds.h"
#include "common/office/PdfPages.h"
#include "platform/WindowHandle.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <minizip/zip.h>
#include <optional>
#include <string>

using namespace elsmoor;

namespace {

// Answers the items' window question (notification 20485) with the test's windows.
class WindowListener final : public IPropertyNotify {
public:
    int SelectObject(IProperty*) override { return 0; }
    int OnPropertyChanged(IProperty*, PropertyChangeInfo*) override { return 0; }
    int OnLineTextChanged(IProperty*) override { return 0; }
    // Looks the item up by its address and gives 0 for one that was not registered, which makes
    // the player's Open return -1. The lookup uses find, so asking about an unknown item adds no
    // entry.
    intptr_t GetPlayerWindow(IProperty* object) override
    {
        const auto it = windows.find(object);
        return it == windows.end() ? 0 : reinterpret_cast<intptr_t>(platform::ToHandle(it->second));
    }
    void GetFileVersion(int& major, int& minor, int& build) override { major = minor = build = 0; }

    // The keys are item addresses and nothing here is owned. An entry must go before another item
    // can take the same address, or the new one would inherit the old window.
    std::map<IProperty*, QWidget*> windows;
};

// Runs a player on fake slides, a hand-moved clock and two shown host windows. A test makes items
// with Item, opens them, moves m_now and calls Advance. Items are locals of the test body, so they
// are gone before TearDown destroys the player that was given them.
class SlideShowPlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CPropertyListener::Install(&m_listener);
        m_host1.resize(160, 90);
        m_host2.resize(160, 90);
        m_host1.show();
        m_host2.show();
        ISlideShowPlayImpl::Options options;
        // Stands in for the conversion: "b.pptx" gives two slides, other names give three, filled
        // with red values of 0, 40 and 80. The file itself is not read. Counting the calls lets a
        // test tell a kept show from one that was converted again.
        options.slides = [this](const QString& path, QSize size) {
            ++m_conversions;
            SlideDeck deck;
            for (int i = 0; i < (path.endsWith(QStringLiteral("b.pptx")) ? 2 : 3); ++i) {
                QImage slide(size, QImage::Format_RGB32);
                slide.fill(QColor(i * 40, 0, 0));
                deck.slides.push_back(slide);
            }
            // Copied at conversion time, so a test has to fill m_advance before it calls Open.
            // Left empty, it leaves the slides on the default time set below.
            deck.advanceMs = m_advance;
            return deck;
        };
        // Reads m_now afresh on every call, so a test moves time just by adding to it.
        options.clockMs = [this] { return m_now; };
        options.slideTime = std::chrono::milliseconds(1000);
        // Without its own timer the player moves slides when the test calls Advance, which keeps
        // the positions independent of how fast the test runs.
        options.ownTimer = false;
        // Records the path and reports success without launching anything.
        options.opener = [this](const QString& path) {
            m_opened.push_back(path);
            return true;
        };
        m_player = std::make_unique<ISlideShowPlayImpl>(options);
    }
    void TearDown() override
    {
        // The player goes while the listener is still installed. After that the installed pointer
        // is cleared, because m_listener is a member and dies with the fixture.
        m_player.reset();
        CPropertyListener::Install(nullptr);
    }
    // Makes an item whose document exists on disk, unless the name starts with "missing". With a
    // null host no window is registered, so the window question for that item is answered with 0.
    std::unique_ptr<COfficePropertyImpl> Item(const QString& file, QWidget* host)
    {
        auto item = std::make_unique<COfficePropertyImpl>(OFFICE_POWERPOINT);
        item->SetDocumentType(OFFICE_POWERPOINT);
        const QString path = m_dir.filePath(file);
        if (!file.startsWith(QStringLiteral("missing"))) {
            // One byte is enough, as the fake slide source looks at the name alone. The file is
            // closed when f leaves this block, before the item gets the path.
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        item->SetFilePath(path.toStdWString().c_str());
        if (host)
            m_listener.windows[item.get()] = host;
        return item;
    }

    QTemporaryDir m_dir;
    WindowListener m_listener;
    QWidget m_host1;
    QWidget m_host2;
    // The clock in milliseconds. Its start value does not matter to the tests, which work with
    // differences from it.
    int64_t m_now = 1000;
    int m_conversions = 0;
    std::vector<std::optional<int>> m_advance;  // the fake presentations' slide times
    std::vector<QString> m_opened;
    std::unique_ptr<ISlideShowPlayImpl> m_player;
};

TEST_F(SlideShowPlayTest, OpenNeedsTheDocumentAndTheItemsWindow)
{
    auto missing = Item("missing.pptx", &m_host1);
    // This item has a window, so the missing file alone causes the refusal. The code stays
    // readable through GetStatus, and no show record is left behind.
    EXPECT_EQ(m_player->Open(missing.get()), SLIDE_SHOW_DOCUMENT_MISSING);
    EXPECT_EQ(m_player->GetStatus(), SLIDE_SHOW_DOCUMENT_MISSING);
    EXPECT_EQ(m_player->ShowCount(), 0u);
    // The reverse case: the document exists but no window is registered, which gives the plain -1
    // and again no record.
    auto windowless = Item("a.pptx", nullptr);
    EXPECT_EQ(m_player->Open(windowless.get()), -1);
    EXPECT_EQ(m_player->ShowCount(), 0u);
    // Has both a document and a window but was not opened: its state reads 0, the same as for a
    // stopped show, and Play refuses it.
    auto never = Item("a.pptx", &m_host1);
    EXPECT_EQ(m_player->GetState(never.get()), 0);
    EXPECT_EQ(m_player->Play(never.get()), -1);
    EXPECT_EQ(m_player->PreparePresentations(), -1) << "nothing held";
}

TEST_F(SlideShowPlayTest, TwoItemsTwoShowsClosingOneLeavesTheOther)
{
    auto a = Item("a.pptx", &m_host1);
    auto b = Item("b.pptx", &m_host2);
    ASSERT_EQ(m_player->Open(a.get()), 0);
    ASSERT_EQ(m_player->Open(b.get()), 0);
    EXPECT_EQ(m_player->ShowCount(), 2u);
    ASSERT_EQ(m_player->Play(a.get()), 0);
    ASSERT_EQ(m_player->Play(b.get()), 0);
    // The show window is a child of the item's own host and fills it, so its geometry, given in
    // the host's coordinates, equals the host's rect of 160 x 90.
    EXPECT_EQ(m_player->ShowWindow(a.get())->parentWidget(), &m_host1);
    EXPECT_EQ(m_player->ShowWindow(b.get())->geometry(), m_host2.rect());
    EXPECT_EQ(m_player->RemovePresentation(a.get()), 0);
    // The record went with the first call, so a repeat finds nothing and returns -1. The checks
    // after it make sure that b, in state 1 for playing, did not notice.
    EXPECT_EQ(m_player->RemovePresentation(a.get()), -1);
    EXPECT_EQ(m_player->GetState(b.get()), 1);
    EXPECT_TRUE(m_player->IsPlaying(b.get()));
    EXPECT_TRUE(m_player->ShowWindow(b.get())->isVisible());
    // Clearing also drops b although it is still playing, unlike ClosePresentation, which refuses
    // a running show.
    EXPECT_EQ(m_player->ClearPresentations(), 0);
    EXPECT_EQ(m_player->ShowCount(), 0u);
}

// The item's window may go before the player does (the editor releases the
// programme windows before the slide-show plug-in): its show window went with it,
// and the player neither shows nor deletes it again.
TEST_F(SlideShowPlayTest, AShowWhoseWindowWentWithItsHostIsLeftAlone)
{
    // A host of the test's own, as the fixture's hosts live until the fixture ends and could not
    // be destroyed halfway.
    auto host = std::make_unique<QWidget>();
    host->resize(160, 90);
    host->show();
    auto a = Item("a.pptx", host.get());
    ASSERT_EQ(m_player->Open(a.get()), 0);
    ASSERT_EQ(m_player->Play(a.get()), 0);
    ASSERT_NE(m_player->ShowWindow(a.get()), nullptr);
    // Qt deletes child widgets with their parent, so this destroys the show window behind the
    // player's back while the show is still playing.
    host.reset();
    EXPECT_EQ(m_player->ShowWindow(a.get()), nullptr) << "the show window went with its host";
    // The show was not stopped, so Advance still meets its record and has to cope with the window
    // being gone.
    m_player->Advance();
    EXPECT_EQ(m_player->ClosePresentation(a.get()), -1) << "nothing left to close";
    m_player.reset();  // ends without deleting the window a second time
}

TEST_F(SlideShowPlayTest, PauseHidesUnlessKeptVisible)
{
    // The visibility checks rely on SetUp having shown the host: Qt reports a child as not visible
    // while its parent is hidden.
    auto a = Item("a.pptx", &m_host1);
    ASSERT_EQ(m_player->Open(a.get()), 0);
    EXPECT_FALSE(m_player->ShowWindow(a.get())->isVisible()) << "opened shows wait hidden";
    ASSERT_EQ(m_player->Play(a.get()), 0);
    ASSERT_EQ(m_player->Pause(a.get(), true), 0);
    // State 2 is paused. It is the same whether the window stays or hides; the second argument of
    // Pause decides just the visibility.
    EXPECT_EQ(m_player->GetState(a.get()), 2);
    EXPECT_TRUE(m_player->ShowWindow(a.get())->isVisible());
    ASSERT_EQ(m_player->Play(a.get()), 0);
    ASSERT_EQ(m_player->Pause(a.get(), false), 0);
    EXPECT_FALSE(m_player->ShowWindow(a.get())->isVisible());
    ASSERT_EQ(m_player->Stop(a.get()), 0);
    EXPECT_EQ(m_player->GetState(a.get()), 0);
    EXPECT_FALSE(m_player->IsPlaying(a.get()));
}

TEST_F(SlideShowPlayTest, SlidesAdvanceOnTheTimerUntilTheShowEnds)
{
    auto a = Item("a.pptx", &m_host1);  // three slides
    ASSERT_EQ(m_player->Open(a.get()), 0);
    ASSERT_EQ(m_player->Play(a.get()), 0);
    // The same pointer is used through pause, replay and stop, so those calls must keep the show
    // window and not make a new one.
    const SlideShowWindow* window = m_player->ShowWindow(a.get());
    // With 1000 ms per slide, 999 ms after Play is still the first slide, and one more millisecond
    // brings the second. The limit itself counts as reached.
    m_now += 999;
    m_player->Advance();
    EXPECT_EQ(window->Position(), 0);
    m_now += 1;
    m_player->Advance();
    EXPECT_EQ(window->Position(), 1);
    // A pause holds the show; the slides go on from there.
    ASSERT_EQ(m_player->Pause(a.get(), true), 0);
    // These 5000 ms would end the show if they counted, but the time spent paused is not charged
    // to the slide.
    m_now += 5000;
    m_player->Advance();
    EXPECT_EQ(window->Position(), 1);
    ASSERT_EQ(m_player->Play(a.get()), 0);
    // One Advance can pass several slides: 2000 ms after resuming at position 1 gives position 3.
    // That equals the slide count and means the end, not a slide.
    m_now += 2000;
    m_player->Advance();
    EXPECT_EQ(window->Position(), 3);
    EXPECT_FALSE(m_player->IsPlaying(a.get())) << "past the last slide";
    // A show that ran out keeps state 1, so the state alone does not tell a finished show from a
    // running one; IsPlaying does.
    EXPECT_EQ(m_player->GetState(a.get()), 1);
    // Played again, a finished show starts from its first slide.
    ASSERT_EQ(m_player->RePlay(a.get()), 0);
    EXPECT_EQ(window->Position(), 0);
    EXPECT_TRUE(m_player->IsPlaying(a.get()));
    // Stop rewinds.
    m_now += 1000;
    m_player->Advance();
    ASSERT_EQ(m_player->Stop(a.get()), 0);
    EXPECT_EQ(window->Position(), 0);
}

TEST_F(SlideShowPlayTest, ReleasedShowsAreReopenedPlayingOnesKept)
{
    auto a = Item("a.pptx", &m_host1);
    auto b = Item("b.pptx", &m_host2);
    ASSERT_EQ(m_player->Open(a.get()), 0);
    ASSERT_EQ(m_player->Open(b.get()), 0);
    ASSERT_EQ(m_player->Play(b.get()), 0);
    EXPECT_EQ(m_player->ClosePresentation(b.get()), -1) << "a running show is not closed";
    // Succeeds although b is running and is passed over: a is released, and b keeps playing.
    EXPECT_EQ(m_player->CloseAllPresentations(), 0);
    EXPECT_EQ(m_player->GetState(a.get()), 0);
    EXPECT_EQ(m_player->Play(a.get()), -1) << "released";
    EXPECT_EQ(m_player->GetState(b.get()), 1);
    // Taken here so that the conversions done by Open do not count. Converting b again as well
    // would give before + 2.
    const int before = m_conversions;
    EXPECT_EQ(m_player->PreparePresentations(), 0);
    EXPECT_EQ(m_conversions, before + 1) << "only the released show is converted again";
    EXPECT_EQ(m_player->Play(a.get()), 0);
}

TEST_F(SlideShowPlayTest, NotificationsSetThePlayFlagRunProgramOpensDocumentsOnly)
{
    m_player->OnNotify(NOTIFY_SLIDE_SHOW_PLAY_ON, 0, 0);
    EXPECT_TRUE(m_player->PlayFlag());
    m_player->OnNotify(NOTIFY_SLIDE_SHOW_PLAY_OFF, 0, 0);
    EXPECT_FALSE(m_player->PlayFlag());
    auto show = Item("talk.pptx", &m_host1);
    // Item writes both files, so the refusal of the script comes from its kind and not from a
    // missing document.
    auto script = Item("talk.sh", &m_host1);
    EXPECT_EQ(m_player->RunProgram(show.get()), 0);
    EXPECT_EQ(m_player->RunProgram(script.get()), -1);
    // The refused script did not reach the opener at all.
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_TRUE(m_opened[0].endsWith(QStringLiteral("talk.pptx")));
}

// A slide's own time counts; one without keeps the default, a time shorter than the
// timer's step is taken as one step (a time of 0 would otherwise skip the slide).
TEST_F(SlideShowPlayTest, EachSlideStaysForItsOwnTime)
{
    m_advance = {2500, std::nullopt, 0};
    auto a = Item("a.pptx", &m_host1);  // three slides
    ASSERT_EQ(m_player->Open(a.get()), 0);
    ASSERT_EQ(m_player->Play(a.get()), 0);
    const SlideShowWindow* window = m_player->ShowWindow(a.get());
    const struct {
        int64_t at;  // since Play
        // The changes add up: 2500 for the first slide, 2500 + 1000 = 3500 for the second on the
        // default time, and 3500 + 100 = 3600 for the third, whose 0 is raised to one timer step
        // of 100 ms.
        int position;
    } steps[] = {{2499, 0}, {2500, 1}, {3499, 1}, {3500, 2}, {3599, 2}, {3600, 3}};
    const int64_t start = m_now;
    for (const auto& step : steps) {
        // Set from the start and not added up, so the times in the table must not decrease: the
        // show moves forward only.
        m_now = start + step.at;
        m_player->Advance();
        EXPECT_EQ(window->Position(), step.position) << step.at;
    }
}

namespace {

// A flat presentation of as many slides as `seconds` has entries, each slide set to
// advance by itself after its number of seconds (none for 0), with a fade (the .ppt
// format keeps a slide's time only with a transition effect).
QByteArray TimedPresentation(const std::vector<int>& seconds)
{
    // Styles and pages are collected side by side, because the document wants all automatic styles
    // ahead of the body.
    QByteArray styles, pages;
    for (size_t i = 0; i < seconds.size(); ++i) {
        // The name ties a page to its style: the first slide uses dp1. A slide with 0 seconds gets
        // neither the style nor the reference to it.
        const QByteArray name = "dp" + QByteArray::number(qulonglong(i + 1));
        if (seconds[i])
            styles += "<style:style style:name=\"" + name +
                      "\" style:family=\"drawing-page\"><style:drawing-page-properties "
                      "presentation:transition-type=\"automatic\" presentation:transition-style=\"fade-from-left\" "
                      "presentation:transition-speed=\"fast\" presentation:duration=\"PT00H00M" +
                      QByteArray::number(seconds[i]) + "S\"/></style:style>";
        pages += "<draw:page draw:name=\"page" + QByteArray::number(qulonglong(i + 1)) + "\"" +
                 (seconds[i] ? " draw:style-name=\"" + name + "\"" : QByteArray()) +
                 "><draw:frame svg:x=\"2cm\" svg:y=\"2cm\" svg:width=\"20cm\" svg:height=\"4cm\"><draw:text-box>"
                 "<text:p>Slide " + QByteArray::number(qulonglong(i + 1)) + "</text:p></draw:text-box></draw:frame></draw:page>";
    }
    // The shared head has to end inside the open office:document tag, since the mimetype attribute
    // follows it directly.
    return QByteArray(flatdocs::kHead) +
           "office:mimetype=\"application/vnd.oasis.opendocument.presentation\"><office:automatic-styles>" + styles +
           "</office:automatic-styles><office:body><office:presentation>" + pages +
           "</office:presentation></office:body></office:document>\n";
}

}  // namespace

// Presentations that LibreOffice wrote, played through the real slide source on the
// test's clock: a .pptx with slide times of 1, 2 and 3 s, the same as .odp and .ppt
// (whose times come through LibreOffice's .pptx of them), and a .pptx without times.
TEST(SlideShowRealPresentation, SlidesAdvanceAtThePresentationsOwnTimes)
{
    if (!office::OfficeConverter().IsAvailable())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: scripts/setup.sh installs it";
    QTemporaryDir dir;
    const QString timedPptx = flatdocs::MakeDocument(dir.path(), "timed", "fodp", TimedPresentation({1, 2, 3}),
                                                     "pptx", "Impress MS PowerPoint 2007 XML");
    const QString timedOdp =
        flatdocs::MakeDocument(dir.path(), "timedodp", "fodp", TimedPresentation({1, 2, 3}), "odp", "impress8");
    const QString timedPpt =
        flatdocs::MakeDocument(dir.path(), "timedppt", "fodp", TimedPresentation({1, 2, 3}), "ppt", "MS PowerPoint 97");
    const QString plainPptx = flatdocs::MakeDocument(dir.path(), "plain", "fodp", TimedPresentation({0, 0, 0}),
                                                     "pptx", "Impress MS PowerPoint 2007 XML");
    ASSERT_FALSE(timedPptx.isEmpty() || timedOdp.isEmpty() || timedPpt.isEmpty() || plainPptx.isEmpty()) << "LibreOffice made no test files";
    const struct {
        QString path;
        // Running totals of the slide times: 1, 1 + 2 and 1 + 2 + 3 seconds. The file without
        // times shows the player's default of 5 seconds per slide, as slideTime is not set in this
        // test.
        std::vector<int64_t> changes;  // ms after Play at which slides 2, 3 and the end come
    } cases[] = {
        {timedPptx, {1000, 3000, 6000}},
        {timedOdp, {1000, 3000, 6000}},
        {timedPpt, {1000, 3000, 6000}},
        {plainPptx, {5000, 10000, 15000}},
    };
    // Lives outside the loop, so it outlasts the players whose show windows are its children.
    QWidget host;
    host.resize(160, 90);
    host.show();
    WindowListener listener;
    CPropertyListener::Install(&listener);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        int64_t now = 0;
        // The slides option stays unset, which leaves the player with its real slide source.
        ISlideShowPlayImpl::Options options;
        options.clockMs = [&now] { return now; };
        options.ownTimer = false;
        ISlideShowPlayImpl player(options);
        COfficePropertyImpl item(OFFICE_POWERPOINT);
        item.SetDocumentType(OFFICE_POWERPOINT);
        item.SetFilePath(c.path.toStdWString().c_str());
        listener.windows[&item] = &host;
        ASSERT_EQ(player.Open(&item), 0);
        ASSERT_EQ(player.Play(&item), 0);
        const SlideShowWindow* window = player.ShowWindow(&item);
        ASSERT_EQ(window->SlideCount(), 3);
        for (size_t i = 0; i < c.changes.size(); ++i) {
            // Checks both sides of a change. For the second one, 2999 ms must still show position
            // 1 and 3000 ms position 2.
            now = c.changes[i] - 1;
            player.Advance();
            EXPECT_EQ(window->Position(), int(i)) << now;
            now = c.changes[i];
            player.Advance();
            EXPECT_EQ(window->Position(), int(i) + 1) << now;
        }
        EXPECT_FALSE(player.IsPlaying(&item));
        // The item is a local of the loop body, so its address is no longer valid as a key after
        // this round.
        listener.windows.erase(&item);
    }
    CPropertyListener::Install(nullptr);
}

namespace {

// Writes a package of the named parts; the path, or empty.
QString WritePackage(const QString& path, const std::vector<std::pair<const char*, QByteArray>>& parts)
{
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return {};
    for (const auto& [name, data] : parts) {
        zipOpenNewFileInZip64(zip, name, nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0);
        zipWriteInFileInZip(zip, data.constData(), unsigned(data.size()));
        zipCloseFileInZip(zip);
    }
    // Closing writes the archive's directory, without which the package cannot be read, so the
    // path is handed out only once that has worked.
    return zipClose(zip, nullptr) == ZIP_OK ? path : QString();
}

// The attributes land in the slide's start tag, where show="0" hides it, and the transition
// follows the empty slide content.
QByteArray Slide(const QByteArray& attributes, const QByteArray& transition)
{
    return "<?xml version=\"1.0\"?><p:sld xmlns:p=\"urn:p\" " + attributes + "><p:cSld/>" + transition + "</p:sld>";
}

}  // namespace

// The presentation's slide order, not the parts' names, decides; hidden slides are
// left out (the slide pictures have none of them); a broken package gives nothing.
TEST(SlideTimings, PresentationOrderHiddenSlidesAndBrokenPackages)
{
    QTemporaryDir dir;
    // The list runs rId7, rId2, rId3, rId4, so neither the ids nor the part names are in the order
    // of the slides.
    const QByteArray presentation =
        "<?xml version=\"1.0\"?><p:presentation xmlns:p=\"urn:p\" xmlns:r=\"urn:r\"><p:sldIdLst>"
        "<p:sldId id=\"256\" r:id=\"rId7\"/><p:sldId id=\"257\" r:id=\"rId2\"/><p:sldId id=\"258\" r:id=\"rId3\"/>"
        "<p:sldId id=\"259\" r:id=\"rId4\"/></p:sldIdLst></p:presentation>";
    // Maps rId7 to slide2.xml and rId2 to slide1.xml. One target is absolute and the rest are
    // relative to the ppt folder; both forms have to resolve.
    const QByteArray rels =
        "<?xml version=\"1.0\"?><Relationships xmlns=\"urn:rel\">"
        "<Relationship Id=\"rId2\" Target=\"slides/slide1.xml\"/><Relationship Id=\"rId7\" Target=\"slides/slide2.xml\"/>"
        "<Relationship Id=\"rId3\" Target=\"/ppt/slides/slide3.xml\"/><Relationship Id=\"rId4\" Target=\"slides/slide4.xml\"/>"
        "</Relationships>";
    // Slide 2 carries its transition twice, as choice and fallback, and must still count once.
    // Slide 3 is hidden, so its 9000 must not appear. Slide 4 has a transition without a time.
    const std::vector<std::pair<const char*, QByteArray>> parts = {
        {"ppt/presentation.xml", presentation},
        {"ppt/_rels/presentation.xml.rels", rels},
        {"ppt/slides/slide1.xml", Slide("", "<p:transition advTm=\"1000\"/>")},
        {"ppt/slides/slide2.xml", Slide("", "<mc:AlternateContent xmlns:mc=\"urn:mc\"><mc:Choice><p:transition "
                                            "advTm=\"2000\"/></mc:Choice><mc:Fallback><p:transition advTm=\"2000\"/>"
                                            "</mc:Fallback></mc:AlternateContent>")},
        {"ppt/slides/slide3.xml", Slide("show=\"0\"", "<p:transition advTm=\"9000\"/>")},
        {"ppt/slides/slide4.xml", Slide("", "<p:transition spd=\"slow\"/>")},
    };
    const QString good = WritePackage(dir.filePath("good.pptx"), parts);
    ASSERT_FALSE(good.isEmpty());
    // In list order: slide 2 with 2000, slide 1 with 1000, slide 3 left out, slide 4 without a
    // time. The last still needs its empty entry, so that entries and slide pictures stay in step.
    const std::vector<std::optional<int>> wanted = {2000, 1000, std::nullopt};
    EXPECT_EQ(ReadSlideTimings(good), wanted);

    auto missingSlide = parts;
    // Drops slide4.xml, which the relationships still name. One absent slide empties the whole
    // result, so no partial list comes back.
    missingSlide.pop_back();
    auto brokenXml = parts;
    // Index 2 is slide1.xml in the list above and has to follow if that list is reordered. The
    // elements are left unclosed, though the time itself could be read.
    brokenXml[2].second = "<p:sld><p:transition advTm=\"1000\">";
    QFile text(dir.filePath("text.pptx"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no package at all");
    text.close();
    for (const QString& bad : {WritePackage(dir.filePath("missing.pptx"), missingSlide),
                               WritePackage(dir.filePath("broken.pptx"), brokenXml), text.fileName(),
                               dir.filePath("none.pptx")})
        EXPECT_TRUE(ReadSlideTimings(bad).empty()) << bad.toStdString();
}

// The slides look as in the presentation: the first on its blue background, the
// second (no background of its own) on white, the title text dark on both, near the
// top left where its frame lies.
TEST(SlideShowRealPresentation, LibreOfficeSlidesAtTheWindowSize)
{
    if (!office::OfficeConverter().IsAvailable())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: scripts/setup.sh installs it";
    QTemporaryDir dir;
    const QString pptx = flatdocs::MakeDocument(dir.path(), "talk", "fodp", flatdocs::Presentation(2, "#2050a0"),
                                                "pptx", "Impress MS PowerPoint 2007 XML");
    ASSERT_FALSE(pptx.isEmpty()) << "LibreOffice could not make the test's .pptx";
    // Calls the slide source directly, without a player, and looks at the pictures alone.
    const std::vector<QImage> slides = LibreOfficeSlides()(pptx, QSize(320, 180)).slides;
    ASSERT_EQ(slides.size(), 2u);
    const QColor grounds[] = {QColor(0x20, 0x50, 0xa0), Qt::white};
    for (size_t i = 0; i < slides.size(); ++i) {
        SCOPED_TRACE("slide " + std::to_string(i + 1));
        const QImage& slide = slides[i];
        ASSERT_EQ(slide.size(), QSize(320, 180));
        // The 16:9 slide fills the window: its corner and an empty spot below the title.
        for (const QPoint p : {QPoint(2, 2), QPoint(160, 150)}) {
            const QColor seen = QColor::fromRgba(slide.pixel(p));
            EXPECT_EQ(seen.alpha(), 255) << p.x() << "," << p.y();
            // The margin of 8 per channel leaves room for small differences from rendering and
            // scaling.
            EXPECT_NEAR(seen.red(), grounds[i].red(), 8) << p.x() << "," << p.y();
            EXPECT_NEAR(seen.green(), grounds[i].green(), 8) << p.x() << "," << p.y();
            EXPECT_NEAR(seen.blue(), grounds[i].blue(), 8) << p.x() << "," << p.y();
        }
        int dark = 0;
        QRect bounds;
        for (int y = 0; y < slide.height(); ++y)
            for (int x = 0; x < slide.width(); ++x) {
                const QColor p = QColor::fromRgba(slide.pixel(x, y));
                // The blue ground (32, 80, 160) fails on green and blue and white fails on all
                // three channels, so the backgrounds are not counted as text.
                if (p.alpha() == 255 && p.red() < 60 && p.green() < 60 && p.blue() < 60) {
                    ++dark;
                    // Uniting with the initially empty rectangle gives the pixel itself, so bounds
                    // grows to enclose all dark pixels.
                    bounds |= QRect(x, y, 1, 1);
                }
            }
        EXPECT_GT(dark, 20) << "the title text is drawn dark";
        // At most a tenth of the picture, below 5760 pixels, so a slide drawn mostly dark does not
        // pass as text.
        EXPECT_LT(dark, 320 * 180 / 10);
        // An empty rectangle would pass this too, as its bottom is -1; the count above is what
        // proves there is text.
        EXPECT_LT(bounds.bottom(), 180 / 2) << "the title lies in the upper half";
    }
}

TEST(ElsmoorPlugin, OnePlayerItsSinkOnceMade)
{
    auto* plugin = new CElsmoorImpl();
    EXPECT_STREQ(plugin->GetClsid(), "24E9F3C0-DCAA-4458-AB58-DF8ADA48E5DE");
    // Starts as a non-null value, so the check below shows that a failed query clears the output
    // and does not just leave it.
    void* sink = reinterpret_cast<void*>(1);
    // Asking for the sink does not make the player: the query fails until the slide-show interface
    // has been asked for.
    EXPECT_FALSE(plugin->QueryInterface(IID_NOTIFY_SINK, &sink));
    EXPECT_EQ(sink, nullptr);
    void* a = nullptr;
    void* b = nullptr;
    // The first query makes the player and the second must return the same one, so that callers
    // share its shows.
    ASSERT_TRUE(plugin->QueryInterface(IID_SLIDE_SHOW_PLAY, &a));
    ASSERT_TRUE(plugin->QueryInterface(IID_SLIDE_SHOW_PLAY, &b));
    EXPECT_EQ(a, b);
    EXPECT_TRUE(plugin->QueryInterface(IID_NOTIFY_SINK, &sink));
    EXPECT_EQ(plugin->Create(nullptr, 0, 0, 0, 0), 0);
    void* other = reinterpret_cast<void*>(1);
    EXPECT_FALSE(plugin->QueryInterface(0xff03, &other));
    EXPECT_EQ(other, nullptr);
    // Ends the plug-in made with new above. The pointers a, b and sink are not released separately
    // and must not be used after this.
    plugin->Release();
}

}  // namespace
