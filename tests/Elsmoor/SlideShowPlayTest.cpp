// The slide-show player: show records per item, their windows and the player's own
// timer on an injected clock; one real presentation through LibreOffice.
#include "Dunmoray/model/OfficePropertyImpl.h"
#include "Dunmoray/model/PropertyListener.h"
#include "Elsmoor/ElsmoorImpl.h"
#include "Elsmoor/SlideShowPlayImpl.h"
#include "Pardoque/FlatDocuments.h"
#include "common/ElsmoorIds.h"
#include "common/office/PdfPages.h"
#include "platform/WindowHandle.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace elsmoor;

namespace {

// Answers the items' window question (notification 20485) with the test's windows.
class WindowListener final : public IPropertyNotify {
public:
    int SelectObject(IProperty*) override { return 0; }
    int OnPropertyChanged(IProperty*, PropertyChangeInfo*) override { return 0; }
    int OnLineTextChanged(IProperty*) override { return 0; }
    intptr_t GetPlayerWindow(IProperty* object) override
    {
        const auto it = windows.find(object);
        return it == windows.end() ? 0 : reinterpret_cast<intptr_t>(platform::ToHandle(it->second));
    }
    void GetFileVersion(int& major, int& minor, int& build) override { major = minor = build = 0; }

    std::map<IProperty*, QWidget*> windows;
};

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
        options.slides = [this](const QString& path, QSize size) {
            ++m_conversions;
            std::vector<QImage> slides;
            for (int i = 0; i < (path.endsWith(QStringLiteral("b.pptx")) ? 2 : 3); ++i) {
                QImage slide(size, QImage::Format_RGB32);
                slide.fill(QColor(i * 40, 0, 0));
                slides.push_back(slide);
            }
            return slides;
        };
        options.clockMs = [this] { return m_now; };
        options.slideTime = std::chrono::milliseconds(1000);
        options.ownTimer = false;
        options.opener = [this](const QString& path) {
            m_opened.push_back(path);
            return true;
        };
        m_player = std::make_unique<ISlideShowPlayImpl>(options);
    }
    void TearDown() override
    {
        m_player.reset();
        CPropertyListener::Install(nullptr);
    }
    std::unique_ptr<COfficePropertyImpl> Item(const QString& file, QWidget* host)
    {
        auto item = std::make_unique<COfficePropertyImpl>(OFFICE_POWERPOINT);
        item->SetDocumentType(OFFICE_POWERPOINT);
        const QString path = m_dir.filePath(file);
        if (!file.startsWith(QStringLiteral("missing"))) {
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
    int64_t m_now = 1000;
    int m_conversions = 0;
    std::vector<QString> m_opened;
    std::unique_ptr<ISlideShowPlayImpl> m_player;
};

TEST_F(SlideShowPlayTest, OpenNeedsTheDocumentAndTheItemsWindow)
{
    auto missing = Item("missing.pptx", &m_host1);
    EXPECT_EQ(m_player->Open(missing.get()), SLIDE_SHOW_DOCUMENT_MISSING);
    EXPECT_EQ(m_player->GetStatus(), SLIDE_SHOW_DOCUMENT_MISSING);
    EXPECT_EQ(m_player->ShowCount(), 0u);
    auto windowless = Item("a.pptx", nullptr);
    EXPECT_EQ(m_player->Open(windowless.get()), -1);
    EXPECT_EQ(m_player->ShowCount(), 0u);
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
    EXPECT_EQ(m_player->ShowWindow(a.get())->parentWidget(), &m_host1);
    EXPECT_EQ(m_player->ShowWindow(b.get())->geometry(), m_host2.rect());
    EXPECT_EQ(m_player->RemovePresentation(a.get()), 0);
    EXPECT_EQ(m_player->RemovePresentation(a.get()), -1);
    EXPECT_EQ(m_player->GetState(b.get()), 1);
    EXPECT_TRUE(m_player->IsPlaying(b.get()));
    EXPECT_TRUE(m_player->ShowWindow(b.get())->isVisible());
    EXPECT_EQ(m_player->ClearPresentations(), 0);
    EXPECT_EQ(m_player->ShowCount(), 0u);
}

TEST_F(SlideShowPlayTest, PauseHidesUnlessKeptVisible)
{
    auto a = Item("a.pptx", &m_host1);
    ASSERT_EQ(m_player->Open(a.get()), 0);
    EXPECT_FALSE(m_player->ShowWindow(a.get())->isVisible()) << "opened shows wait hidden";
    ASSERT_EQ(m_player->Play(a.get()), 0);
    ASSERT_EQ(m_player->Pause(a.get(), true), 0);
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
    const SlideShowWindow* window = m_player->ShowWindow(a.get());
    m_now += 999;
    m_player->Advance();
    EXPECT_EQ(window->Position(), 0);
    m_now += 1;
    m_player->Advance();
    EXPECT_EQ(window->Position(), 1);
    // A pause holds the show; the slides go on from there.
    ASSERT_EQ(m_player->Pause(a.get(), true), 0);
    m_now += 5000;
    m_player->Advance();
    EXPECT_EQ(window->Position(), 1);
    ASSERT_EQ(m_player->Play(a.get()), 0);
    m_now += 2000;
    m_player->Advance();
    EXPECT_EQ(window->Position(), 3);
    EXPECT_FALSE(m_player->IsPlaying(a.get())) << "past the last slide";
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
    EXPECT_EQ(m_player->CloseAllPresentations(), 0);
    EXPECT_EQ(m_player->GetState(a.get()), 0);
    EXPECT_EQ(m_player->Play(a.get()), -1) << "released";
    EXPECT_EQ(m_player->GetState(b.get()), 1);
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
    auto script = Item("talk.sh", &m_host1);
    EXPECT_EQ(m_player->RunProgram(show.get()), 0);
    EXPECT_EQ(m_player->RunProgram(script.get()), -1);
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_TRUE(m_opened[0].endsWith(QStringLiteral("talk.pptx")));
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
    const std::vector<QImage> slides = LibreOfficeSlides()(pptx, QSize(320, 180));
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
            EXPECT_NEAR(seen.red(), grounds[i].red(), 8) << p.x() << "," << p.y();
            EXPECT_NEAR(seen.green(), grounds[i].green(), 8) << p.x() << "," << p.y();
            EXPECT_NEAR(seen.blue(), grounds[i].blue(), 8) << p.x() << "," << p.y();
        }
        int dark = 0;
        QRect bounds;
        for (int y = 0; y < slide.height(); ++y)
            for (int x = 0; x < slide.width(); ++x) {
                const QColor p = QColor::fromRgba(slide.pixel(x, y));
                if (p.alpha() == 255 && p.red() < 60 && p.green() < 60 && p.blue() < 60) {
                    ++dark;
                    bounds |= QRect(x, y, 1, 1);
                }
            }
        EXPECT_GT(dark, 20) << "the title text is drawn dark";
        EXPECT_LT(dark, 320 * 180 / 10);
        EXPECT_LT(bounds.bottom(), 180 / 2) << "the title lies in the upper half";
    }
}

TEST(ElsmoorPlugin, OnePlayerItsSinkOnceMade)
{
    auto* plugin = new CElsmoorImpl();
    EXPECT_STREQ(plugin->GetClsid(), "24E9F3C0-DCAA-4458-AB58-DF8ADA48E5DE");
    void* sink = reinterpret_cast<void*>(1);
    EXPECT_FALSE(plugin->QueryInterface(IID_NOTIFY_SINK, &sink));
    EXPECT_EQ(sink, nullptr);
    void* a = nullptr;
    void* b = nullptr;
    ASSERT_TRUE(plugin->QueryInterface(IID_SLIDE_SHOW_PLAY, &a));
    ASSERT_TRUE(plugin->QueryInterface(IID_SLIDE_SHOW_PLAY, &b));
    EXPECT_EQ(a, b);
    EXPECT_TRUE(plugin->QueryInterface(IID_NOTIFY_SINK, &sink));
    EXPECT_EQ(plugin->Create(nullptr, 0, 0, 0, 0), 0);
    void* other = reinterpret_cast<void*>(1);
    EXPECT_FALSE(plugin->QueryInterface(0xff03, &other));
    EXPECT_EQ(other, nullptr);
    plugin->Release();
}

}  // namespace
