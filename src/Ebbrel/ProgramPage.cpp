// The programme page: name, play mode with its schedule, the end after a number of
// plays or a playing time in hours, minutes and seconds, and the background music.

#include "Ebbrel/QuickControlIds.h"
#include "Ebbrel/QuickPages.h"
#include "Ebbrel/QuickRules.h"
#include "common/SupportHelpers.h"
#include "common/property/IProgramProperty.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace ebbrel {

namespace {

constexpr int kTiming = 1, kInsert = 3;

// Builds its rows once, in the constructor, and writes each change straight into the programme.
// The page keeps no copy of the values: its handlers read the programme again and refresh the
// fields from there.
class ProgramPage final : public QuickPage {
public:
    ProgramPage(IProperty* object, const QuickContext& context)
        : QuickPage(object, context), m_program(dynamic_cast<IProgramProperty*>(object))
    {
        // An object of another kind leaves the page disabled and without rows. The row pointers
        // stay null then, and no handler that would use them is connected.
        if (!m_program) {
            Forget();
            return;
        }
        AddSection(L"IDS_DLG_BASIC_VARIABLE");
        AddName(quickid::kWindowName);
        AddSection(L"IDS_DLG_VIEW_VARIABLE");
        AddPlayMode();
        AddEnd();
        AddSection(L"IDS_DLG_PROGRAM_MUSIC_PRARMETER");
        // Position 0 stands for enabled, so the position is the reverse of the flag: enabled music
        // gives 0, disabled gives 1.
        AddList(quickid::kBackgroundMusic, L"IDS_DLG_PROGRAM_ENABLEBKMUSIC",
                {Text(L"IDS_DLG_PROGRAM_ENABLE"), Text(L"IDS_DLG_PROGRAM_UNENABLE")},
                m_program->GetMusicEnabled() ? 0 : 1, [this](int position) {
                    const bool enabled = position == 0;
                    // QComboBox::activated also comes when the user picks the entry already shown;
                    // without this test that would announce a change.
                    if (enabled == m_program->GetMusicEnabled())
                        return;
                    m_program->SetMusicEnabled(enabled);
                    Announce(128);
                });
        AddList(quickid::kStyle, L"IDS_DLG_PROGRAM_MUSIC_STYLE",
                {Text(L"IDS_DLG_PROGRAM_MUSIC_ORDER"), Text(L"IDS_DLG_PROGRAM_MUSIC_RANDOM")},
                m_program->GetRandomOrder() ? 1 : 0, [this](int position) {
                    if (position == (m_program->GetRandomOrder() ? 1 : 0))
                        return;
                    m_program->SetRandomOrder(&position);
                    Announce(512);
                });
        auto* music = new QPushButton(QString::fromStdWString(Text(L"IDS_DLG_PROGRAM_MUSIC_EDITOR")));
        music->setAutoDefault(false);
        AddRow(nullptr, music, quickid::kConfigure);
        connect(music, &QPushButton::clicked, this, [this] {
            if (Live())
                Services().OpenEditor(this, QuickEditor::BackgroundMusic, m_program);
        });
    }

private:
    void AddPlayMode()
    {
        // The stored mode is used as the list position and back without a table, so the order of
        // these texts must follow the mode numbers, with kTiming at 1 and kInsert at 3.
        m_playMode = AddList(quickid::kPlayMode, L"IDS_DLG_PROGRAM_PLAY_STYLE",
                             {Text(L"IDS_DLG_PROGRAM_PLAY_ORDER"), Text(L"IDS_DLG_PROGRAM_PLAY_TIMES"),
                              Text(L"IDS_DLG_PROGRAM_PLAY_WHOLE"), Text(L"IDS_DLG_PROGRAM_PLAY_AUTOINSERT")},
                             m_program->GetPlayMode(), [this](int position) {
                                 m_program->SetPlayMode(position);
                                 // Comes after SetPlayMode, since EnableSchedule reads the mode
                                 // from the programme, not from the list.
                                 EnableSchedule();
                                 Announce(3);
                             });
        m_schedule = new QPushButton(QString::fromStdWString(Text(L"IDS_DLG_PROGRAM_PLAY_ONTIME")));
        m_schedule->setAutoDefault(false);
        AddRow(nullptr, m_schedule, quickid::kSchedule);
        connect(m_schedule, &QPushButton::clicked, this, [this] {
            if (!Live())
                return;
            const int mode = m_program->GetPlayMode();
            if (mode == kTiming)
                Services().OpenEditor(this, QuickEditor::TimingSchedule, m_program);
            else if (mode == kInsert)
                Services().OpenEditor(this, QuickEditor::InsertSchedule, m_program);
        });
        EnableSchedule();
    }

    void EnableSchedule()
    {
        const int mode = m_program->GetPlayMode();
        m_schedule->setEnabled(mode == kTiming || mode == kInsert);
    }

    // The programme's end number is shown either as a play count or split into hours, minutes and
    // seconds. All four fields are created here, and ShowEndMode hides those of the other mode.
    void AddEnd()
    {
        auto* group = new QWidget;
        auto* line = new QHBoxLayout(group);
        line->setContentsMargins(0, 0, 0, 0);
        auto* byTime = new QRadioButton(QString::fromStdWString(Text(L"IDS_DLG_PROGRAM_END_TIME")));
        auto* byCount = new QRadioButton(QString::fromStdWString(Text(L"IDS_DLG_PROGRAM_END_TIMES")));
        byTime->setProperty(kControlIdProperty, quickid::kEndByTime);
        byCount->setProperty(kControlIdProperty, quickid::kEndByCount);
        line->addWidget(byTime);
        line->addWidget(byCount);
        AddRow(L"IDS_DLG_PROGRAM_END_MODE", group, 0);

        NumberRow count;
        count.id = quickid::kEndNumber;
        count.label = L"IDS_DLG_PROGRAM_END_COUNT";
        count.get = [p = m_program] { return p->GetEndInfo(); };
        count.set = [p = m_program](int n) { p->SetEndInfo(n); };
        count.mask = 8;
        m_count = AddNumber(count);

        const std::array<int, 3> ids{quickid::kEndHours, quickid::kEndMinutes, quickid::kEndSeconds};
        const std::array<int, 3> units{3600, 60, 1};
        const std::array<int, 3> masks{16, 32, 64};
        const std::array<const wchar_t*, 3> keys{L"IDS_DLG_PROGRAM_END_HINFO", L"IDS_DLG_PROGRAM_END_MINFO",
                                                 L"IDS_DLG_PROGRAM_END_SINFO"};
        for (size_t i = 0; i < 3; ++i) {
            NumberRow part;
            part.id = ids[i];
            part.label = keys[i];
            const int unit = units[i];
            // 3725 seconds show as 1, 2 and 5: 3600 + 2 * 60 + 5.
            part.get = [p = m_program, unit] {
                const TimeSplit split = SplitSeconds(p->GetEndInfo());
                return unit == 3600 ? split.hours : unit == 60 ? split.minutes : split.seconds;
            };
            // The new playing time keeps the other parts; it must stay a whole number of seconds
            // that the programme can store.
            part.fits = [p = m_program, unit](int64_t value) {
                // With zero minutes and seconds, 596523 hours make 2147482800 seconds and fit,
                // while 596524 hours make 2147486400 and pass INT_MAX (2147483647). The sum is
                // compared here, before `set` narrows it to int.
                return ReplaceTimePart(p->GetEndInfo(), unit, static_cast<int>(value)) <= INT_MAX;
            };
            // Setting the minutes of 3725 to 10 stores 3600 + 600 + 5 = 4205.
            part.set = [p = m_program, unit](int value) {
                p->SetEndInfo(static_cast<int>(ReplaceTimePart(p->GetEndInfo(), unit, value)));
            };
            part.mask = masks[i];
            part.after = [this] { RefreshTime(); };
            m_time[i] = AddNumber(part);
        }
        // The buttons are set before their signals are connected, so building the page does not
        // count as the user's choice. Any mode but 1 shows as a count.
        const int mode = m_program->GetEndMode();
        (mode == 1 ? byTime : byCount)->setChecked(true);
        ShowEndMode(mode);
        // toggled also fires for the button that goes off; testing `on` keeps one click to one
        // change.
        connect(byTime, &QRadioButton::toggled, this, [this](bool on) {
            if (on && Live())
                ChooseEndMode(1);
        });
        connect(byCount, &QRadioButton::toggled, this, [this](bool on) {
            if (on && Live())
                ChooseEndMode(0);
        });
    }

    // Each end mode keeps its own number: switching shows the other one unchanged.
    void ChooseEndMode(int mode)
    {
        // Must come first: ShowEndMode reads GetEndInfo, which has to give the number of the mode
        // now in force.
        m_program->SetEndMode(mode);
        ShowEndMode(mode);
        Announce(4);
    }

    void ShowEndMode(int mode)
    {
        // setText emits textChanged, and the AddNumber handlers must not take it for typing.
        FillScope fill(*this);
        m_count->setText(QString::number(m_program->GetEndInfo()));
        ShowRow(m_count, mode != 1);
        for (QLineEdit* edit : m_time)
            ShowRow(edit, mode == 1);
        RefreshTime();
    }

    void RefreshTime()
    {
        // In count mode the number is no time: 90 plays must not be shown as 1 minute 30.
        if (m_program->GetEndMode() != 1)
            return;
        FillScope fill(*this);
        const TimeSplit split = SplitSeconds(m_program->GetEndInfo());
        const std::array<int, 3> parts{split.hours, split.minutes, split.seconds};
        // setText moves the cursor to the end, so a field that already shows the right digits,
        // such as the one being typed in, is left untouched.
        for (size_t i = 0; i < 3; ++i)
            if (m_time[i]->text() != QString::number(parts[i]))
                m_time[i]->setText(QString::number(parts[i]));
    }

    // The page's object seen as a programme, not owned here. Forget() clears only the base
    // pointer, so a handler must test Live() before it uses this one.
    IProgramProperty* m_program;
    QComboBox* m_playMode = nullptr;
    QPushButton* m_schedule = nullptr;
    QLineEdit* m_count = nullptr;
    std::array<QLineEdit*, 3> m_time{};
};

}  // namespace

std::unique_ptr<QuickPage> MakeProgramPage(IProperty* object, const QuickContext& context)
{
    return std::make_unique<ProgramPage>(object, context);
}

}  // namespace ebbrel
