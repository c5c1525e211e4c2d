#pragma once
// Reads one line that nobody should see, a password: from a terminal with its echo
// turned off while the line is typed (and turned on again however the read ends,
// an interrupt included); from anything else (a pipe, a file) as it comes, so that
// scripts can hand the line over.

#include <string>

namespace host {

class HiddenLineReader {
public:
    // Reads from `fd`; prompts go to `promptFd` (on a terminal only).
    HiddenLineReader(int fd, int promptFd);

    bool IsTerminal() const { return m_terminal; }

    // Shows `prompt` (on a terminal) and reads up to the end of the line, which is
    // not part of the result (nor a carriage return before it). False at the end of
    // the input with nothing read, or on a read error.
    bool ReadLine(const std::string& prompt, std::string& line) const;

private:
    int m_fd;
    int m_promptFd;
    bool m_terminal;
};

// Overwrites a string's characters before it is dropped.
void WipeString(std::string& text);

}  // namespace host
