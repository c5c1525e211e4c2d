#pragma once
// The text of a single-line text item's file. Only a regular file is read (a pipe,
// a device or a folder gives no text, and opening one never waits for a writer),
// and at most kMostLineTextBytes of it: the rest of a larger file is left out with
// a trace line. The player reads it on a worker thread and waits a bounded time,
// so that a file on a stalled file system cannot freeze the screen windows.

#include <QString>

#include <chrono>
#include <functional>
#include <string>

inline constexpr long long kMostLineTextBytes = 4LL * 1024 * 1024;
inline constexpr std::chrono::milliseconds kLineTextReadWait{2000};

// UTF-8 when the bytes are valid UTF-8 (a sequence cut at the limit is dropped), else
// the ANSI code page; line breaks become spaces; leading and trailing blanks go.
QString ReadLineText(const std::wstring& path, long long mostBytes = kMostLineTextBytes);

// Runs the read on a worker thread and gives its text when it ends within `wait`;
// otherwise an empty text (traced), and the worker finishes by itself.
QString ReadLineTextWithin(std::function<QString()> read, std::chrono::milliseconds wait);
