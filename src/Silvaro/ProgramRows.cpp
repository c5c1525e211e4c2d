// The rows of a programme: play mode with its schedule button, end mode with either
// the play count or the play time split into hours, minutes and seconds, and the
// background music. Only the name is offered to the editor for consent; every other
// stored edit is reported to it.

#include "Silvaro/ItemRows.h"
#include "Silvaro/PanelCore.h"
#include "Silvaro/PropertyKinds.h"
#include "Silvaro/RowSets.h"

#include <climits>

namespace silvaro {

using propgrid::PropertyRow;

namespace {

// Each id is a single bit, so one number serves both as row id and as its flag in a refresh mask:
// 48 selects hours (16) and minutes (32). A new row needs an unused power of two.
constexpr uint32_t kPlayMode = 1, kTimeSetting = 2, kEndMode = 4, kPlayCount = 8, kHours = 16, kMinutes = 32,
                   kSeconds = 64, kMusicEnabled = 128, kMusicEdit = 256, kMusicOrder = 512;

// The position in this list is the stored play mode, so reordering the entries would change what
// existing programmes mean.
const std::vector<const wchar_t*> kPlayModeKeys{L"IDS_PROGRAM_PLAY_ORDER", L"IDS_PROGRAM_PLAY_TIMES",
                                                L"IDS_PROGRAM_PLAY_WHOLE", L"IDS_PROGRAM_PLAY_AUTOINSERT"};
const std::vector<const wchar_t*> kEndModeKeys{L"IDS_PROGRAM_END_TIMES", L"IDS_PROGRAM_END_TIME"};
// The position here is the reverse of the flag: entry 0 is enabled, hence the "? 0 : 1" wherever a
// row is filled.
const std::vector<const wchar_t*> kMusicKeys{L"IDS_PROGRAM_ENABLE", L"IDS_PROGRAM_UNENABLE"};
const std::vector<const wchar_t*> kOrderKeys{L"IDS_PROGRAM_MUSIC_ORDER", L"IDS_PROGRAM_MUSIC_RANDOM"};

// Modes 1 and 3 are the second and fourth entries of kPlayModeKeys; the schedule button is
// disabled for the others.
bool HasSchedule(int playMode) { return playMode == 1 || playMode == 3; }

// Takes one row's share of the end information. 3725 seconds gives 1 hour, 2 minutes and 5
// seconds; hours do not wrap at a day, so 90000 gives 25. The play count id falls to the default,
// which returns the number whole.
int32_t Part(int seconds, uint32_t id)
{
    switch (id) {
    case kHours:
        return seconds / 3600;
    case kMinutes:
        return (seconds - seconds / 3600 * 3600) / 60;
    case kSeconds:
        return seconds % 60;
    default:
        return seconds;
    }
}

// The three time rows are views of one stored integer, so a change of the total needs all their
// bits in the mask: 16 + 32 + 64 = 112.
void RefreshEndInfo(PanelCore& panel, IProgramProperty& program, int mask)
{
    for (uint32_t id : {kPlayCount, kHours, kMinutes, kSeconds})
        if (static_cast<uint32_t>(mask) & id)
            SetRow(panel, id, Part(program.GetEndInfo(), id));
}

}  // namespace

// Builds the whole grid anew. Update and edit call it too when the end mode changes, since that
// decides which rows exist. The grid is emptied before the kind is tested, so an object of another
// kind leaves it empty and gives false. Look rows up again by id afterwards rather than keep
// earlier pointers.
bool ShowProgramRows(PanelCore& panel, IProperty* object)
{
    auto* program = dynamic_cast<IProgramProperty*>(object);
    panel.Grid().RemoveAll();
    if (!program)
        return false;
    RowPtr basic = Group(L"IDS_BASIC_GROUP");
    basic->AddSubRow(PropertyRow::Text(PanelCore::Text(L"IDS_BASIC_INFO_NAME"), object->GetName(), kNameRow, true));
    panel.Grid().AddGroup(std::move(basic));

    RowPtr group = Group(L"IDS_PROGRAM_INFO");
    group->AddSubRow(OptionRow(L"IDS_PROGRAM_PLAY_MODE", kPlayMode, kPlayModeKeys, program->GetPlayMode()));
    RowPtr schedule = ButtonRow(L"IDS_PROGRAM_PLAY_ONTIME", kTimeSetting, static_cast<int>(ButtonRole::TimeSetting));
    schedule->Enable(HasSchedule(program->GetPlayMode()));
    group->AddSubRow(std::move(schedule));
    const int endMode = program->GetEndMode();
    group->AddSubRow(OptionRow(L"IDS_PROGRAM_END_MODE", kEndMode, kEndModeKeys, endMode));
    const int info = program->GetEndInfo();
    // The same integer is a count in mode 0 and seconds in mode 1; any other mode gets neither
    // kind of row.
    if (endMode == 0) {
        group->AddSubRow(NumberRow(L"IDS_PROGRAM_END_INFO", kPlayCount, info));
    } else if (endMode == 1) {
        group->AddSubRow(NumberRow(L"IDS_PROGRAM_END_HINFO", kHours, Part(info, kHours)));
        group->AddSubRow(NumberRow(L"IDS_PROGRAM_END_MINFO", kMinutes, Part(info, kMinutes)));
        group->AddSubRow(NumberRow(L"IDS_PROGRAM_END_SINFO", kSeconds, Part(info, kSeconds)));
    }
    group->AddSubRow(OptionRow(L"IDS_PROGRAM_ENABLEBKMUSIC", kMusicEnabled, kMusicKeys,
                               program->GetMusicEnabled() ? 0 : 1));
    group->AddSubRow(OptionRow(L"IDS_PROGRAM_MUSIC_STYLE", kMusicOrder, kOrderKeys,
                               program->GetRandomOrder() == 1 ? 1 : 0));
    group->AddSubRow(ButtonRow(L"IDS_PROGRAM_MUSIC_EDITOR", kMusicEdit, static_cast<int>(ButtonRole::Music)));
    panel.Grid().AddGroup(std::move(group));
    return true;
}

bool UpdateProgramRows(PanelCore& panel, IProperty* object, int mask)
{
    auto* program = dynamic_cast<IProgramProperty*>(object);
    if (!program)
        return false;
    const auto bits = static_cast<uint32_t>(mask);
    // A negative mask such as -1 also refreshes the name; a mask naming single rows, such as 4,
    // leaves it alone.
    if (mask < 0)
        panel.ShowName(object);
    if (bits & kPlayMode)
        SetRow(panel, kPlayMode, OptionText(kPlayModeKeys, program->GetPlayMode()));
    if (bits & kTimeSetting) {
        const int mode = program->GetPlayMode();
        // A mode outside 0 to 3 leaves the button in its present state.
        if (PropertyRow* row = panel.Grid().FindById(kTimeSetting); row && mode >= 0 && mode <= 3) {
            row->Enable(HasSchedule(mode));
            panel.Grid().RowChanged(*row);
        }
    }
    if (bits & kEndMode) {
        // Setting values cannot swap a count row for time rows, so the grid is rebuilt, and before
        // RefreshEndInfo, which then meets the rows of the new mode. An unknown end mode keeps the
        // present rows.
        const int endMode = program->GetEndMode();
        if (endMode == 0 || endMode == 1)
            ShowProgramRows(panel, object);
    }
    RefreshEndInfo(panel, *program, mask);
    if (bits & kMusicEnabled)
        SetRow(panel, kMusicEnabled, OptionText(kMusicKeys, program->GetMusicEnabled() ? 0 : 1));
    if (bits & kMusicOrder)
        SetRow(panel, kMusicOrder, OptionText(kOrderKeys, program->GetRandomOrder() == 1 ? 1 : 0));
    return true;
}

// Checks the edited row, stores its value and reports it. A refused value puts the stored one back
// and returns early, so the editor hears nothing of it. A time row replaces only its own share of
// the total seconds.
void ApplyProgramRow(PanelCore& panel, IProperty* object, PropertyRow& row)
{
    auto* program = KindToApply<IProgramProperty>(panel, object, row);
    if (!program)
        return;
    const uint32_t id = row.Id();
    // Read before anything is stored: the time cases compute from this old total, and refusals
    // restore from it.
    const int seconds = program->GetEndInfo();
    switch (id) {
    case kPlayMode: {
        PropertyRow* schedule = panel.Grid().FindById(kTimeSetting);
        if (const auto mode = OptionIndex(row.TextValue(), kPlayModeKeys)) {
            program->SetPlayMode(*mode);
            if (schedule) {
                schedule->Enable(HasSchedule(*mode));
                panel.Grid().RowChanged(*schedule);
            }
        } else if (schedule) {
            schedule->Enable(false);
            panel.Grid().RowChanged(*schedule);
        }
        break;
    }
    case kEndMode:
        if (const auto mode = OptionIndex(row.TextValue(), kEndModeKeys))
            program->SetEndMode(*mode);
        PanelCore::ReportStored(object, static_cast<int>(id));
        // The end-information rows of the new mode: the grid keeps the edited row
        // alive until this edit has been handled.
        ShowProgramRows(panel, object);
        // Returns rather than breaks, since the edit is already reported and a break would report
        // it twice.
        return;
    case kPlayCount:
        if (row.NumberValue() < 1) {
            panel.Restore(row, Part(seconds, id), L"IDS_PROPERTY_AT_LEAST_ONE");
            return;
        }
        program->SetEndInfo(row.NumberValue());
        break;
    case kHours: {
        // Swaps the hours and keeps the rest: 3725 with 5 hours becomes 3725 + (5 - 1) * 3600 =
        // 18125, or 5:02:05. The sum is in 64 bits because 600000 hours make 2160000000 seconds,
        // beyond INT32_MAX; such a total must be seen here and refused, not wrapped.
        const int64_t total = int64_t{seconds} + (int64_t{row.NumberValue()} - seconds / 3600) * 3600;
        if (row.NumberValue() < 0 || total > INT32_MAX) {
            panel.Restore(row, Part(seconds, id), L"IDS_PROPERTY_HOURS_RANGE");
            return;
        }
        program->SetEndInfo(static_cast<int>(total));
        break;
    }
    case kMinutes:
        if (row.NumberValue() < 0 || row.NumberValue() > 59) {
            panel.Restore(row, Part(seconds, id), L"IDS_PROPERTY_MINUTES_RANGE");
            return;
        }
        // Adds the difference in minutes: 3725 with 30 minutes becomes 3725 + (30 - 2) * 60 =
        // 5405, or 1:30:05.
        program->SetEndInfo(seconds + (row.NumberValue() - (seconds % 3600) / 60) * 60);
        break;
    case kSeconds:
        if (row.NumberValue() < 0 || row.NumberValue() > 59) {
            panel.Restore(row, Part(seconds, id), L"IDS_PROPERTY_MINUTES_RANGE");
            return;
        }
        // Integer division drops the old seconds: 3725 becomes 3720, and 50 entered gives 3770, or
        // 1:02:50.
        program->SetEndInfo(seconds / 60 * 60 + row.NumberValue());
        break;
    case kMusicEnabled:
        program->SetMusicEnabled(IsText(row.TextValue(), kMusicKeys[0]));
        break;
    case kMusicOrder: {
        // Text other than the random entry counts as playing in order.
        const int order = IsText(row.TextValue(), kOrderKeys[1]) ? 1 : 0;
        program->SetRandomOrder(&order);
        break;
    }
    default:
        return;  // the button rows act through their buttons
    }
    PanelCore::ReportStored(object, static_cast<int>(id));
}

}  // namespace silvaro
