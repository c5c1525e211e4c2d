/*
 * Gives each test a private folder tree under /tmp and a host filled with fake services, and takes
 * both away again afterwards. SetUp points the platform's folder lookups at the tree and installs
 * the host module-wide, so a core or frame may be made only after it and must be gone before
 * TearDown. The write helpers put settings files where the redirected lookups find them. The
 * remaining helpers start a real main window and feed it mouse events.
 */
#include "FrameFixture.h"

#include "Ostrelle/FrameCore.h"
#include "Ostrelle/startup/StartupSplashDlg.h"
#include "Ostrelle/window/MainFrame.h"

#include "common/PluginHost.h"
#include "common/SupportHelpers.h"
#include "platform/Folders.h"
#include "platform/LocalIpc.h"
#include "platform/UserFolders.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <fstream>
#include <tuple>
#include <unistd.h>

// The text is recorded before an answer is looked for, so a question beyond the script still shows
// up in `asked`; it gets Cancel.
ostrelle::PromptAnswer ScriptedPrompts::Ask(QWidget*, const QString& text, const QString&, ostrelle::PromptButtons,
                                            ostrelle::PromptIcon)
{
    asked.push_back(text.toStdString());
    if (answers.empty())
        return ostrelle::PromptAnswer::Cancel;
    const ostrelle::PromptAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

void FrameFixture::SetUp()
{
    // mkdtemp writes the final name over the X's, so this has to be a writable array rather than a
    // pointer to a literal.
    char pattern[] = "/tmp/ostrelle-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    m_scratch = pattern;
    m_folder = m_scratch / "program";
    std::filesystem::create_directories(m_folder);
    std::filesystem::create_directories(m_scratch / "ipc");
    std::filesystem::permissions(m_scratch / "ipc", std::filesystem::perms::owner_all);
    platform::SetProgramFolderOverride(ProgramFolder());
    platform::SetUserFolderOverride((m_scratch / "user").string());
    platform::SetLocalIpcFolderOverride((m_scratch / "ipc").string());
    // Comes after the overrides, so that nothing cached under an earlier test's folders is used
    // with the new ones.
    ResetSupportCachesForTest();
    host.Register(&config);
    host.Register(&bus);
    host.Register(&language);
    // The menu-bar titles take their widths from their texts: the caption keeps room
    // for its buttons only with titles as short as the shipped ones.
    for (const auto& [key, text] : {std::pair<const wchar_t*, const wchar_t*>{L"IDS_OSTREL_MENU_FILE", L"F"},
                                    {L"IDS_OSTREL_MENU_VIEW", L"V"}, {L"IDS_OSTREL_MENU_EDIT", L"E"},
                                    {L"IDS_OSTREL_MENU_ITEM", L"D"}, {L"IDS_OSTREL_MENU_CONTROL", L"C"},
                                    {L"IDS_OSTREL_MENU_TOOL", L"T"}, {L"IDS_OSTREL_MENU_HELPITEM", L"H"}})
        language.texts[key] = text;
    host.Register(&editorPlugin);
    SetPluginHost(&host);
}

void FrameFixture::TearDown()
{
    // The host is a member of the fixture, so the module-wide pointer to it is cleared before the
    // fixture goes away.
    SetPluginHost(nullptr);
    platform::SetProgramFolderOverride({});
    platform::SetUserFolderOverride({});
    platform::SetLocalIpcFolderOverride({});
    ResetSupportCachesForTest();
    // With an error code, a failed clean-up does not throw and so cannot fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(m_scratch, ignored);
}

void FrameFixture::WriteRunInfo(const std::string& text) { WriteUserFile("runinfo.ini", text); }

std::string FrameFixture::UserFile(const std::string& name) const
{
    // The test root's config area: the player's files at its top, those of a program
    // in a sub-folder (the debug tool's "tolvikter/Run.ini") one level deeper.
    const std::filesystem::path path(name);
    const std::filesystem::path config = m_scratch / "user/config";
    // Only the last folder of the name is kept: "x.ini" gives config/x.ini, and "a/b/x.ini" gives
    // config/b/x.ini.
    return (path.has_parent_path() ? config / path.parent_path().filename() / path.filename() : config / path).string();
}

void FrameFixture::WriteUserFile(const std::string& name, const std::string& text)
{
    const std::filesystem::path file = UserFile(name);
    // SetUp does not create the user tree, so the first write has to.
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk on return;
    // binary mode keeps line ends as given.
    std::ofstream(file, std::ios::binary) << text;
}

void FrameFixture::WriteProgramFile(const std::string& name, const std::string& text)
{
    std::ofstream(m_folder / name, std::ios::binary) << text;
}

std::unique_ptr<ostrelle::CMainFrame> FrameFixture::MakeStartedFrame(ostrelle::CFrameCore& core)
{
    auto frame = std::make_unique<ostrelle::CMainFrame>(core);
    // Set before the window is created and initialised, so a question asked there already meets
    // the script. The frame holds on to `core`, which must outlive it.
    frame->SetPrompts(&prompts);
    frame->CreateFrameWindow();
    frame->InitDialog();
    frame->Splash()->OnTimerTick();
    frame->Splash()->OnTimerTick();
    QCoreApplication::processEvents();
    return frame;
}

void FrameFixture::Click(QWidget& window, QPoint at)
{
    // The button set describes the state after each event, which is why the release names the left
    // button but holds none.
    for (const auto& [type, button, buttons] :
         {std::tuple{QEvent::MouseMove, Qt::NoButton, Qt::MouseButtons(Qt::NoButton)},
          std::tuple{QEvent::MouseButtonPress, Qt::LeftButton, Qt::MouseButtons(Qt::LeftButton)},
          std::tuple{QEvent::MouseButtonRelease, Qt::LeftButton, Qt::MouseButtons(Qt::NoButton)}}) {
        QMouseEvent event(type, QPointF(at), window.mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &event);
    }
    QCoreApplication::processEvents();
}
