#pragma once
// The two weekly schedules the screen-control dialogs write for the frame: the
// timed brightness of "Timerluminance.tl" and the power plan of "ACScreen.xml"
// (both read back by the frame's loaders in settings/FrameSchedules.h). A row runs
// from its begin key to its end key, both included, keys ordered by weekday *
// 2^24 + hour * 2^16 + minute within one week: a row whose end comes before its
// begin would wrap over the week's end and is refused.
//
// Both files are replaced whole and at once; a file that was read-only stays so.

#include "Ostrelle/settings/FrameSchedules.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ostrelle {

bool SpanAccepted(int32_t begin, int32_t end);
int32_t RowBeginKey(const TimedBrightnessItem& row);
int32_t RowEndKey(const TimedBrightnessItem& row);

// The new, empty schedule file: declaration, CR LF, "<TL>", CR LF, "</TL>" (51 bytes).
std::string TimerLumSkeleton();
// The whole file: the skeleton with one Item per row between the two tags,
// attributes red, green, blue, begin_week ... end_minute in that order.
std::string TimerLumFileText(const std::vector<TimedBrightnessItem>& rows);
// The schedule written into an existing file: its Item elements replaced by the
// rows', everything else kept. Nothing when the text has no closing "</TL>".
std::optional<std::string> TimerLumFileText(const std::string& existing, const std::vector<TimedBrightnessItem>& rows);
// <acscreen><globalswitch status="off"><item time switch end_time/>...</globalswitch></acscreen>
std::string PowerPlanFileText(const std::vector<PowerPlanItem>& plan);

// Writes the bytes atomically, keeping the file's permission bits (a read-only file
// stays read-only); the folder is created when missing. False with a reason.
bool WriteScheduleFile(const std::filesystem::path& file, const std::string& bytes, std::string* error = nullptr);

}  // namespace ostrelle
