#pragma once
// The rules of a background-music play list, apart from its dialog: moving and
// deleting a multi-selection, which dropped files are taken, the duration text, and
// which commands are enabled for a selection and a preview state.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace editors {

// `selection` holds row indices in ascending order. Each answers false and leaves
// `files` alone when the selection is empty, out of range or already at the edge.
// Move up gathers the selected entries directly before the entry above the first one
// (A B C D E with B, D -> B D A C E); move down directly after the entry below the last
// one (-> A C E B D).
bool MoveUp(std::vector<std::wstring>& files, const std::vector<int>& selection);
bool MoveDown(std::vector<std::wstring>& files, const std::vector<int>& selection);
bool DeleteSelected(std::vector<std::wstring>& files, const std::vector<int>& selection);

// A dropped or added file is taken when its extension is exactly one of mp3, wav, wma
// and mid, in any case ("song.MP3" is taken, "x.mp" and "noext" are not), and when
// its first bytes are those of one of these kinds.
bool IsAudioFileName(const std::wstring& path);
// Whether the first bytes of a file (up to kAudioHeadBytes) are those of an MP3 (an
// ID3 tag, or an MPEG audio frame header), a WAV ("RIFF" ... "WAVE"), a WMA (the
// ASF header object) or a MIDI file ("MThd"): a text file renamed to .mp3 is none.
inline constexpr size_t kAudioHeadBytes = 4096;
bool LooksLikeAudio(const std::string& head);
// LooksLikeAudio of the file's first bytes; false for a file that cannot be read.
bool IsAudioFile(const std::wstring& path);

// "mm:ss" with at least two digits each ("03:07", "125:09"); 0 or less gives "00:00".
std::wstring DurationText(int64_t milliseconds);

// The part of a path after its last '/' or '\'.
std::wstring FileNameOf(const std::wstring& path);

enum class PreviewState { Stopped = 0, Playing = 1, Paused = 2 };

struct MusicCommands {
    bool play = false, pause = false, stop = false;
    bool remove = false, moveUp = false, moveDown = false;
    friend bool operator==(const MusicCommands&, const MusicCommands&) = default;
};
// The enabled commands for the selection and preview state. With several rows
// selected the play, pause and stop commands keep their `previous` state (the tool
// bar) unless `menu` is set (the context menu enables all three).
MusicCommands EnabledCommands(const std::vector<int>& selection, int rowCount, PreviewState state,
                              const MusicCommands& previous, bool menu);

// The seek bar's value for a press at x on a channel [left, left + width) of the range
// [start, end) (64-bit arithmetic, rounded); left of it start, right of it end.
int64_t SeekValueAt(int x, int left, int width, int64_t start, int64_t end);

}  // namespace editors
