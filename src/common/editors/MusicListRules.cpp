/*
 * Works on plain vectors, strings and numbers, so that the play list's behaviour needs no widget.
 * The move and delete functions check the row selection first and touch the list only once it has
 * passed. Audio files are judged in two separate steps, by extension and by leading bytes, and
 * neither calls the other. The rest are pure calculations for the duration text, the enabled
 * commands and the seek position.
 */
#include "common/editors/MusicListRules.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <array>
#include <cwctype>
#include <string_view>

namespace editors {

namespace {

// Accepts a selection only when it is non-empty, ascending, free of duplicates and within the
// list. Once the order is known, checking the first and last index covers all those between.
bool ValidSelection(const std::vector<std::wstring>& files, const std::vector<int>& selection)
{
    if (selection.empty() || !std::is_sorted(selection.begin(), selection.end()))
        return false;
    if (std::adjacent_find(selection.begin(), selection.end()) != selection.end())
        return false;
    return selection.front() >= 0 && selection.back() < static_cast<int>(files.size());
}

// Takes the selected entries out, in selection order, and gives the rest.
std::vector<std::wstring> TakeOut(std::vector<std::wstring>& files, const std::vector<int>& selection,
                                  std::vector<std::wstring>& taken)
{
    // The single cursor `next` works only because the selection is ascending and unique. The
    // strings are moved out, so `files` holds unusable entries afterwards and the caller has to
    // replace it with the returned rest.
    std::vector<std::wstring> rest;
    size_t next = 0;
    for (int i = 0; i < static_cast<int>(files.size()); ++i) {
        if (next < selection.size() && selection[next] == i) {
            taken.push_back(std::move(files[static_cast<size_t>(i)]));
            ++next;
        } else {
            rest.push_back(std::move(files[static_cast<size_t>(i)]));
        }
    }
    return rest;
}

}  // namespace

// Closes gaps in the selection as it moves: with rows 2 and 3 of A B C D E the rest is A B E, the
// insertion index is 1 and the result is A C D B E.
bool MoveUp(std::vector<std::wstring>& files, const std::vector<int>& selection)
{
    if (!ValidSelection(files, selection) || selection.front() == 0)
        return false;
    const std::wstring anchor = files[static_cast<size_t>(selection.front() - 1)];
    // The anchor's place among the rest: the entries before the first selected one.
    const auto anchorIndex = static_cast<size_t>(selection.front() - 1);
    std::vector<std::wstring> taken;
    std::vector<std::wstring> rest = TakeOut(files, selection, taken);
    rest.insert(rest.begin() + static_cast<std::ptrdiff_t>(anchorIndex), taken.begin(), taken.end());
    files = std::move(rest);
    return true;
}

bool MoveDown(std::vector<std::wstring>& files, const std::vector<int>& selection)
{
    if (!ValidSelection(files, selection) || selection.back() >= static_cast<int>(files.size()) - 1)
        return false;
    // The entry below the last selected one stands, among the rest, at its index less
    // the number of selected entries above it (all of them).
    const size_t after = static_cast<size_t>(selection.back() + 1) - selection.size();
    std::vector<std::wstring> taken;
    std::vector<std::wstring> rest = TakeOut(files, selection, taken);
    // One past `after`, to land behind the lower neighbour. For A B C D with rows 0 and 2, `after`
    // is 3 - 2 = 1, which is D in the rest B D; inserting at 2 gives B D A C.
    rest.insert(rest.begin() + static_cast<std::ptrdiff_t>(after + 1), taken.begin(), taken.end());
    files = std::move(rest);
    return true;
}

bool DeleteSelected(std::vector<std::wstring>& files, const std::vector<int>& selection)
{
    if (!ValidSelection(files, selection))
        return false;
    // Erasing from the back keeps the smaller indices still to come valid.
    for (auto it = selection.rbegin(); it != selection.rend(); ++it)
        files.erase(files.begin() + *it);
    return true;
}

bool LooksLikeAudio(const std::string& head)
{
    // Bytes are compared as unsigned, because a plain char may be signed and would then never
    // equal 0xFF.
    const auto at = [&head](size_t i) { return static_cast<unsigned char>(head[i]); };
    const auto starts = [&head](std::string_view prefix) { return head.compare(0, prefix.size(), prefix) == 0; };
    if (starts("ID3") || starts("MThd"))
        return true;
    // The size test has to come first: compare at offset 8 throws when the string is shorter than
    // that.
    if (head.size() >= 12 && starts("RIFF") && head.compare(8, 4, "WAVE") == 0)
        return true;
    static const unsigned char kAsfHeader[16] = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                                 0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
    // std::equal reads 16 bytes from `head` without checking its end, hence the length test before
    // it.
    if (head.size() >= 16 && std::equal(kAsfHeader, kAsfHeader + 16, head.begin(),
                                        [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); }))
        return true;
    // An MPEG audio frame header: eleven set sync bits, a version and a layer that
    // exist, a bit-rate index that is not "bad" (15) and a sampling rate that exists.
    for (size_t i = 0; i + 3 < head.size(); ++i)
        if (at(i) == 0xFF && (at(i + 1) & 0xE0) == 0xE0 && (at(i + 1) & 0x18) != 0x08 && (at(i + 1) & 0x06) != 0 &&
            (at(i + 2) & 0xF0) != 0xF0 && (at(i + 2) & 0x0C) != 0x0C)
            return true;
    return false;
}

bool IsAudioFile(const std::wstring& path)
{
    QFile file(QString::fromStdWString(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A shorter file gives just the bytes it has, and an empty one gives none, which matches no
    // signature.
    const QByteArray head = file.read(static_cast<qint64>(kAudioHeadBytes));
    return LooksLikeAudio(head.toStdString());
}

bool IsAudioFileName(const std::wstring& path)
{
    const size_t dot = path.rfind(L'.');
    const size_t slash = path.find_last_of(L"/\\");
    // A dot before the last separator belongs to a folder, so "a.b/noext" has no extension.
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash))
        return false;
    std::wstring extension = path.substr(dot + 1);
    for (wchar_t& c : extension)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    static const std::array<std::wstring, 4> kTaken = {L"mp3", L"wav", L"wma", L"mid"};
    return std::find(kTaken.begin(), kTaken.end(), extension) != kTaken.end();
}

std::wstring DurationText(int64_t milliseconds)
{
    // Part seconds are cut off, not rounded: 187999 ms becomes 187 s and shows as "03:07". Minutes
    // are not carried into hours.
    const int64_t total = milliseconds > 0 ? milliseconds / 1000 : 0;
    auto two = [](int64_t value) {
        std::wstring text = std::to_wstring(value);
        return value < 10 ? L"0" + text : text;
    };
    return two(total / 60) + L":" + two(total % 60);
}

std::wstring FileNameOf(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L"/\\");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

MusicCommands EnabledCommands(const std::vector<int>& selection, int rowCount, PreviewState state,
                              const MusicCommands& previous, bool menu)
{
    MusicCommands commands;
    // The edge tests mirror those of MoveUp and MoveDown, so a move is offered only where it can
    // change the list. They rely on an ascending selection.
    if (!selection.empty()) {
        commands.remove = true;
        commands.moveUp = selection.front() > 0;
        commands.moveDown = selection.back() < rowCount - 1;
    }
    // With several rows the preview state is not consulted at all. No row or one row goes on to
    // the switch, where pause and stop depend on the state alone and stay available without a
    // selection.
    if (selection.size() > 1) {
        if (menu) {
            commands.play = commands.pause = commands.stop = true;
        } else {
            commands.play = previous.play;
            commands.pause = previous.pause;
            commands.stop = previous.stop;
        }
        return commands;
    }
    switch (state) {
    case PreviewState::Stopped:
        commands.play = selection.size() == 1;
        break;
    case PreviewState::Playing:
        commands.pause = commands.stop = true;
        break;
    case PreviewState::Paused:
        commands.play = commands.stop = true;
        break;
    }
    return commands;
}

int64_t SeekValueAt(int x, int left, int width, int64_t start, int64_t end)
{
    if (width <= 0 || x < left)
        return start;
    if (x >= left + width)
        return end;
    // Multiplying before dividing keeps the precision, and adding half the width rounds to
    // nearest: x = 2 on a channel of width 3 from 0 to 100 gives (200 + 1) / 3 = 67.
    return start + ((static_cast<int64_t>(x) - left) * (end - start) + width / 2) / width;
}

}  // namespace editors
