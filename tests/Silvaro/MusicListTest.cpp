// The background-music list: its rules, the dialog over a real programme with a
// scripted preview player (the test moves its clock), and the Qt Multimedia preview
// playing a generated sound to its end.
#include "SilvaroTexts.h"

#include "Dunmoray/model/ProgramPropertyImpl.h"
#include "common/editors/MusicListDlg.h"
#include "common/editors/MusicListRules.h"
#include "common/editors/MusicPreview.h"

#include <QAction>
#include <QCoreApplication>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSlider>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtMath>

#include <gtest/gtest.h>

using editors::MusicCommands;
using editors::PreviewState;
using Files = std::vector<std::wstring>;

namespace {

// The dialog asks for its texts by key through this function; the tests build the expected start
// of a message from the same table.
editors::TextLookup English()
{
    return [](const wchar_t* key) { return SilvaroText(key); };
}

// A preview whose clock the test moves.
struct ScriptedPreview final : editors::IMusicPreview {
    // Kept apart from the player because the dialog owns the player. The test holds this state,
    // moves the position and length by hand, and reads what the dialog asked for.
    struct State {
        std::wstring opened;
        int opens = 0;
        bool playing = false;
        int64_t position = 0;
        int64_t length = 0;
        // Starts at -1, which no slider value here equals, so a later 1000 proves that the dialog
        // did set the volume.
        int volume = -1;
    };
    // Stores a reference, so the State must outlive the dialog that owns this player.
    explicit ScriptedPreview(State& s) : state(s) {}
    // Always succeeds and goes back to position 0, but does not start playing and leaves the
    // length as the test set it. The counter tells a resumed file from one opened again.
    bool Open(const std::wstring& path) override
    {
        state.opened = path;
        ++state.opens;
        state.position = 0;
        return true;
    }
    // Clears the path, so an empty `opened` shows that the dialog closed the player. The position
    // stays where it was.
    void Close() override
    {
        state.playing = false;
        state.opened.clear();
    }
    void Play() override { state.playing = true; }
    void Pause() override { state.playing = false; }
    int64_t Position() const override { return state.position; }
    int64_t Length() const override { return state.length; }
    void Seek(int64_t ms) override { state.position = ms; }
    void SetVolume(int v) override { state.volume = v; }
    // Never reports an end, so a dialog on this player can recognise one only by the position
    // reaching the length.
    bool Finished() const override { return false; }
    State& state;
};

// Finds an action by its object name. A miss is recorded with the name and gives null, which
// callers use at once, so the names must match those of the dialog.
QAction* Action(QWidget& dialog, const char* name)
{
    auto* action = dialog.findChild<QAction*>(QLatin1String(name));
    if (!action)
        ADD_FAILURE() << "no action " << name;
    return action;
}

// A mono 16-bit PCM WAV file with a 440 Hz tone.
void WriteTone(const QString& path, int milliseconds)
{
    const int rate = 8000;
    // For 600 ms this is 8000 * 600 / 1000 = 4,800 samples, or 9,600 bytes of sound.
    const int samples = rate * milliseconds / 1000;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QDataStream out(&file);
    // WAV numbers are little-endian, while QDataStream writes big-endian unless told otherwise.
    out.setByteOrder(QDataStream::LittleEndian);
    // Raw writing is needed for the tags: the stream operator would put a length before the text
    // and a zero after it.
    out.writeRawData("RIFF", 4);
    // The size of all that follows this field: 36 bytes of header and the samples, so 9,636 for
    // 600 ms.
    out << quint32(36 + samples * 2);
    out.writeRawData("WAVEfmt ", 8);
    // The format block: its length of 16, PCM, one channel, the sample rate, the bytes per second
    // (8000 * 2), 2 bytes per sample frame and 16 bits per sample. These must agree with the
    // samples written below.
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples * 2);
    // The amplitude of 8000 stays well inside the 16-bit range, so the conversion cannot overflow.
    for (int i = 0; i < samples; ++i)
        out << qint16(8000 * qSin(2 * M_PI * 440 * i / rate));
}

}  // namespace

TEST(MusicListRulesTest, MovesGatherTheSelectionAndStopAtTheEdges)
{
    const Files start = {L"A", L"B", L"C", L"D", L"E"};
    // A move gathers the selected rows into one block and carries it past one neighbour. Up with
    // rows 1 and 3 puts B and D before A, the row above the first selected; down puts them after
    // E, the row below the last. The order inside the block is kept.
    const struct {
        bool up;
        std::vector<int> selection;
        bool moved;
        Files result;
    } cases[] = {
        {true, {1, 3}, true, {L"B", L"D", L"A", L"C", L"E"}},
        {false, {1, 3}, true, {L"A", L"C", L"E", L"B", L"D"}},
        {true, {4}, true, {L"A", L"B", L"C", L"E", L"D"}},
        {false, {0, 1}, true, {L"C", L"A", L"B", L"D", L"E"}},
        {true, {0, 2}, false, start},   // starts at the first row
        {false, {2, 4}, false, start},  // ends at the last row
        {true, {}, false, start},
        {false, {5}, false, start},     // out of range
    };
    for (const auto& c : cases) {
        // Each case gets a fresh copy, and comparing it even after a refusal shows that a move
        // returning false has changed nothing.
        Files files = start;
        EXPECT_EQ(c.up ? editors::MoveUp(files, c.selection) : editors::MoveDown(files, c.selection), c.moved);
        EXPECT_EQ(files, c.result);
    }
    Files files = start;
    // The row numbers mean places in the list as it was before the call: 0, 2 and 4 are A, C and
    // E, however far the rest moves up during the deletion.
    EXPECT_TRUE(editors::DeleteSelected(files, {0, 2, 4}));
    EXPECT_EQ(files, (Files{L"B", L"D"}));
    EXPECT_FALSE(editors::DeleteSelected(files, {}));
}

TEST(MusicListRulesTest, ExtensionsDurationsAndSeekPositions)
{
    // The whole extension must match, in any case. "mp", "a" and "3;w" are mere pieces of a joined
    // list such as mp3;wav and would pass a plain substring search. The dot in /m.d/noext belongs
    // to the folder, so that file has no extension.
    const struct {
        const wchar_t* path;
        bool taken;
    } names[] = {{L"/m/song.mp3", true}, {L"/m/song.MP3", true}, {L"/m/a.Wav", true},  {L"/m/x.mid", true},
                 {L"/m/x.mp", false},    {L"/m/x.a", false},     {L"/m/noext", false}, {L"/m.d/noext", false},
                 {L"/m/x.3;w", false},   {L"/m/x.flac", false}};
    for (const auto& n : names)
        EXPECT_EQ(editors::IsAudioFileName(n.path), n.taken) << std::string(n.path, n.path + wcslen(n.path));
    EXPECT_EQ(editors::DurationText(187000), L"03:07");
    EXPECT_EQ(editors::DurationText(125 * 60000 + 9999), L"125:09");
    EXPECT_EQ(editors::DurationText(0), L"00:00");
    EXPECT_EQ(editors::DurationText(-5), L"00:00");
    // A channel of 200 pixels from x = 8 over a 3-hour file in milliseconds.
    const int64_t hours3 = 3LL * 3600 * 1000;
    // x = 0 lies left of the channel and gives the minimum; 108 is 100 of 200 pixels in, so half;
    // 400 lies past the right end at 208 and gives the maximum.
    EXPECT_EQ(editors::SeekValueAt(0, 8, 200, 0, hours3), 0);
    EXPECT_EQ(editors::SeekValueAt(108, 8, 200, 0, hours3), hours3 / 2);
    EXPECT_EQ(editors::SeekValueAt(400, 8, 200, 0, hours3), hours3);
    EXPECT_EQ(editors::SeekValueAt(9, 8, 200, 0, 1000), 5);  // rounded: (1000 + 100) / 200
}

TEST(MusicListRulesTest, CommandsFollowTheSelectionAndThePreview)
{
    // Play and stop together, which a stopped preview with one selected row never gives. That
    // makes it visible when the tool bar keeps its earlier state instead of working it out again.
    const MusicCommands previous{true, false, true, false, false, false};
    const MusicCommands none{}, play{true}, pauseStop{false, true, true}, playStop{true, false, true};
    // Takes the commands by value, so the shared play, pause and stop sets stay as they are for
    // the other cases.
    auto with = [](MusicCommands c, bool r, bool u, bool d) {
        c.remove = r;
        c.moveUp = u;
        c.moveDown = d;
        return c;
    };
    // The list has five rows: moving up is off when row 0 is selected, moving down when row 4 is.
    // Without a selection a running or paused preview can still be stopped. With several rows the
    // tool bar keeps the earlier play, pause and stop, while the menu offers all three.
    const struct {
        std::vector<int> selection;
        PreviewState state;
        bool menu;
        MusicCommands expected;
    } cases[] = {
        {{}, PreviewState::Stopped, false, none},
        {{}, PreviewState::Playing, false, pauseStop},
        {{}, PreviewState::Paused, false, playStop},
        {{0}, PreviewState::Stopped, false, with(play, true, false, true)},
        {{4}, PreviewState::Playing, false, with(pauseStop, true, true, false)},
        {{2}, PreviewState::Paused, false, with(playStop, true, true, true)},
        {{1, 3}, PreviewState::Stopped, false, with(previous, true, true, true)},  // the bar keeps its state
        {{0, 4}, PreviewState::Stopped, true, with({true, true, true}, true, false, false)},  // the menu: all three
    };
    for (const auto& c : cases)
        EXPECT_EQ(editors::EnabledCommands(c.selection, 5, c.state, previous, c.menu), c.expected)
            << c.selection.size() << " rows, state " << static_cast<int>(c.state) << " menu " << c.menu;
}

// The first bytes of each kind of audio file the list takes.
const std::pair<const char*, QByteArray> kAudioHeads[] = {
    {"ID3 tagged MP3", QByteArray("ID3\x04\x00\x00\x00\x00\x00\x00", 10)},
    {"bare MP3 frames", QByteArray("\xFF\xFB\x90\x64\x00", 5)},
    {"WAV", QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ", 16)},
    {"WMA", QByteArray("\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C", 16)},
    {"MIDI", QByteArray("MThd\x00\x00\x00\x06", 8)},
};

// Tests work on a real programme with three entries that need not exist as files, since durations
// come from a callback and the player is scripted. Each dialog reads `chosen` when it asks for
// files, so a test may set it after Open. What the dialog shows and what the programme stores are
// read separately, to see when edits are written.
class MusicListDlgTest : public ::testing::Test {
protected:
    MusicListDlgTest() { program.SetMusicList({L"/music/a.mp3", L"/music/b.wav", L"/music/c.mid"}); }

    // A file of the test's folder holding `bytes`; its path.
    std::wstring File(const QString& name, const QByteArray& bytes)
    {
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one. The file is closed on return, so the dialog can read it.
        QFile file(m_folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        file.write(bytes);
        return file.fileName().toStdWString();
    }
    // The content always passes as audio whatever the name, so only the extension can decide about
    // such a file.
    std::wstring Audio(const QString& name) { return File(name, kAudioHeads[0].second + QByteArray(64, '\0')); }

    std::unique_ptr<editors::CMusicListDlg> Open()
    {
        // The dialog owns the player but not its state. The duration callback counts its calls and
        // knows a length for a.mp3 only; the others give 0 and show as 00:00.
        auto dialog = std::make_unique<editors::CMusicListDlg>(
            program, English(), std::make_unique<ScriptedPreview>(preview), [this](const std::wstring& path) {
                ++durationReads;
                return path == L"/music/a.mp3" ? int64_t{187000} : int64_t{0};
            });
        dialog->SetFileChooser([this] { return chosen; });
        dialog->SetMessageSink([this](const std::wstring&, const std::wstring& text) { messages.push_back(text); });
        return dialog;
    }
    // Reads the visible rows of the widget, so it also catches a list that was changed but not
    // redrawn.
    std::vector<QString> Column(editors::CMusicListDlg& dialog, int column)
    {
        auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("musicList"));
        std::vector<QString> texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts.push_back(list->topLevelItem(i)->text(column));
        return texts;
    }
    // Reads the programme itself, which must not change before the dialog is accepted.
    Files Stored()
    {
        Files files;
        program.GetMusicList(files);
        return files;
    }

    CProgramPropertyImpl program;
    ScriptedPreview::State preview;
    int durationReads = 0;
    Files chosen;
    std::vector<std::wstring> messages;
    QTemporaryDir m_folder;
};

TEST_F(MusicListDlgTest, TheListShowsOrderNameDurationAndPathAndOkWritesTheEdits)
{
    auto dialog = Open();
    EXPECT_EQ(Column(*dialog, 0), (std::vector<QString>{"1", "2", "3"}));
    EXPECT_EQ(Column(*dialog, 1), (std::vector<QString>{"a.mp3", "b.wav", "c.mid"}));
    EXPECT_EQ(Column(*dialog, 2), (std::vector<QString>{"03:07", "00:00", "00:00"}));
    EXPECT_EQ(Column(*dialog, 3).back(), QStringLiteral("/music/c.mid"));
    EXPECT_EQ(dialog->ToolBarCommands(), MusicCommands{});

    dialog->SelectRows({0, 2});
    Action(*dialog, "moveDown")->trigger();  // the selection ends at the last row: nothing
    EXPECT_EQ(dialog->Files().front(), L"/music/a.mp3");
    dialog->SelectRows({2});
    Action(*dialog, "moveUp")->trigger();
    EXPECT_EQ(Column(*dialog, 1), (std::vector<QString>{"a.mp3", "c.mid", "b.wav"}));
    // The numbers are places, not names: after the move they still run 1, 2, 3.
    EXPECT_EQ(Column(*dialog, 0), (std::vector<QString>{"1", "2", "3"}));
    const std::wstring added = Audio("d.wma"), dropped = Audio("e.MP3");
    chosen = {added};
    Action(*dialog, "add")->trigger();
    // Only the first of the four is taken: the next two have no audio extension and the last is a
    // folder. The flag says whether the drop fell on the list.
    dialog->DropFiles({dropped, Audio("x.mp"), Audio("noext"), m_folder.path().toStdWString()}, true);
    dialog->DropFiles({Audio("f.mp3")}, false);  // outside the list
    dialog->SelectRows({0});
    Action(*dialog, "delete")->trigger();
    // Three at opening plus one added and one dropped. Moving and deleting rows must not read the
    // files again.
    EXPECT_EQ(durationReads, 5) << "each file's length is read once";
    EXPECT_TRUE(Stored().size() == 3U);  // nothing written before OK
    dialog->accept();
    // a, b, c became a, c, b by the move; the two new files went to the end, and then row 0,
    // a.mp3, was deleted.
    EXPECT_EQ(Stored(), (Files{L"/music/c.mid", L"/music/b.wav", added, dropped}));
    // Files passed over for their extension alone are dropped without a message; only those with
    // an audio name and unfit content are reported.
    EXPECT_TRUE(messages.empty());
}

// A file is taken by what it holds as well as by its name: a text file named .mp3
// (which played as 00:00) is refused with a message naming it, whether added or
// dropped; every kind of audio file is taken.
TEST_F(MusicListDlgTest, AFileThatIsNoAudioFileIsRefusedWithItsName)
{
    for (const auto& [kind, head] : kAudioHeads)
        EXPECT_TRUE(editors::LooksLikeAudio((head + QByteArray(32, '\0')).toStdString())) << kind;
    for (const char* text : {"just some notes\r\n", "", "RIFF\x24\x00\x00\x00AVI LIST", "\xFF\xFF\xFF\xFF"})
        EXPECT_FALSE(editors::LooksLikeAudio(std::string(text))) << text;

    auto dialog = Open();
    const std::wstring notes = File("notes.mp3", "Buy milk.\r\nCall the installer.\r\n");
    const std::wstring song = File("song.mp3", kAudioHeads[1].second + QByteArray(400, '\x55'));
    // One text file, one real song and one file that does not exist, chosen together: the bad ones
    // must not keep the good one out.
    chosen = {notes, song, m_folder.filePath("missing.wav").toStdWString()};
    Action(*dialog, "add")->trigger();
    EXPECT_EQ(dialog->Files(), (Files{L"/music/a.mp3", L"/music/b.wav", L"/music/c.mid", song}));
    // One message covers the whole choice and names both refused files, but not the song.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].find(SilvaroText(L"IDS_DLG_BKMUSIC_NOT_AUDIO")), 0u) << "the user is told";
    EXPECT_NE(messages[0].find(notes), std::wstring::npos);
    EXPECT_NE(messages[0].find(L"missing.wav"), std::wstring::npos);
    EXPECT_EQ(messages[0].find(song), std::wstring::npos);

    dialog->DropFiles({notes}, true);
    EXPECT_EQ(dialog->Files().size(), 4u) << "dropped, it is refused too";
    EXPECT_EQ(messages.size(), 2u);
    dialog->accept();
    EXPECT_EQ(Stored().back(), song);
}

TEST_F(MusicListDlgTest, CancelLeavesTheProgrammesListAndAnEmptyListWritesEmpty)
{
    {
        // Closed by reject and destroyed in this block, so the programme is checked after the
        // dialog has gone.
        auto dialog = Open();
        dialog->SelectRows({0, 1, 2});
        Action(*dialog, "delete")->trigger();
        EXPECT_TRUE(dialog->Files().empty());
        dialog->reject();
    }
    EXPECT_EQ(Stored().size(), 3U);
    program.SetMusicList({});
    auto dialog = Open();
    EXPECT_EQ(dialog->ToolBarCommands(), MusicCommands{});
    dialog->accept();
    EXPECT_TRUE(Stored().empty());
}

TEST_F(MusicListDlgTest, ThePreviewPlaysPausesSeeksAndStopsAtItsEnd)
{
    auto dialog = Open();
    auto* volume = dialog->findChild<QSlider*>(QStringLiteral("volume"));
    auto* seek = dialog->findChild<QSlider*>(QStringLiteral("seekBar"));
    EXPECT_EQ(volume->value(), 1000);
    // With no row selected and nothing playing, play is not available, and the player must not be
    // opened.
    Action(*dialog, "play")->trigger();  // no selection: nothing
    EXPECT_EQ(preview.opens, 0);

    // Set by the test because the scripted Open does not supply a length; without it the end could
    // not be recognised later.
    preview.length = 10000;
    dialog->SelectRows({1});
    EXPECT_TRUE(dialog->ToolBarCommands().play);
    Action(*dialog, "play")->trigger();
    EXPECT_EQ(preview.opened, L"/music/b.wav");
    EXPECT_TRUE(preview.playing);
    EXPECT_EQ(preview.volume, 1000);
    EXPECT_EQ(dialog->State(), PreviewState::Playing);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("/music/b.wav - Edit background music"));
    // Row 1 is the middle one of three, so deleting and both moves are possible; while playing,
    // pause and stop replace play.
    EXPECT_EQ(dialog->ToolBarCommands(), (MusicCommands{false, true, true, true, true, true}));

    preview.position = 3000;
    // Called directly in place of waiting for time to pass; it carries the player's position over
    // to the seek bar.
    dialog->Tick();
    EXPECT_EQ(seek->value(), 3000);
    Action(*dialog, "pause")->trigger();
    EXPECT_EQ(dialog->State(), PreviewState::Paused);
    dialog->SeekTo(6000);  // paused: the position moves, still paused
    EXPECT_EQ(preview.position, 6000);
    EXPECT_FALSE(preview.playing);
    Action(*dialog, "play")->trigger();  // resumes where it was
    // Still 1: resuming must not open the file again, which would set the position back to 0.
    EXPECT_EQ(preview.opens, 1);
    EXPECT_EQ(preview.position, 6000);
    dialog->SeekTo(2000);  // playing: plays on from there
    EXPECT_TRUE(preview.playing);
    EXPECT_EQ(preview.position, 2000);
    volume->setValue(400);
    EXPECT_EQ(preview.volume, 400);

    // Reordering the list does not stop the preview.
    Action(*dialog, "moveUp")->trigger();
    EXPECT_EQ(dialog->State(), PreviewState::Playing);

    // The position now equals the length. The scripted player never says it has finished, so this
    // Tick must stop the preview by the position alone.
    preview.position = 10000;
    dialog->Tick();
    EXPECT_EQ(dialog->State(), PreviewState::Stopped);
    EXPECT_TRUE(preview.opened.empty());
    EXPECT_EQ(seek->value(), 0);
    EXPECT_FALSE(seek->isEnabled());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Edit background music"));

    // Started again from stopped, it starts from the beginning.
    dialog->SelectRows({0});
    Action(*dialog, "play")->trigger();
    // After a stop the player was closed, so playing opens the file again, and that puts the
    // position at 0.
    EXPECT_EQ(preview.opens, 2);
    EXPECT_EQ(preview.position, 0);
    Action(*dialog, "stop")->trigger();
    EXPECT_EQ(dialog->State(), PreviewState::Stopped);
    // Row 0 is still selected, so play is available again after the stop.
    EXPECT_TRUE(dialog->ToolBarCommands().play);
}

TEST(MusicPreviewTest, AGeneratedSoundPlaysThroughQtMultimediaToItsEnd)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("tone.wav"));
    WriteTone(path, 600);
    // The length may differ by a tenth, as it is worked out by the media backend.
    EXPECT_NEAR(static_cast<double>(editors::ReadAudioDuration(path.toStdWString())), 600.0, 60.0);

    auto preview = editors::MakeQtMusicPreview();
    ASSERT_TRUE(preview->Open(path.toStdWString()));
    preview->SetVolume(0);
    preview->Play();
    int64_t furthest = 0;
    // An upper limit of 20 seconds for a sound of 0.6, so that the test fails instead of hanging
    // if no end is reported.
    QDeadlineTimer limit(20000);
    while (!preview->Finished() && !limit.hasExpired()) {
        // No event loop runs in this test, so events must be handled here; otherwise the player's
        // signals would not arrive.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        // The maximum is kept, so a position that falls back at the end does not hide how far the
        // sound got.
        furthest = std::max(furthest, preview->Position());
    }
    EXPECT_TRUE(preview->Finished()) << "the sound never ended";
    EXPECT_GE(furthest, 300) << "the sound did not play past its middle";
    EXPECT_FALSE(preview->Open(folder.filePath(QStringLiteral("missing.wav")).toStdWString()));
    // A failed Open must leave the preview finished, or code waiting for the end would wait for a
    // sound that never started.
    EXPECT_TRUE(preview->Finished());
}
