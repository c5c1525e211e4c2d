#pragma once
// The plain-program form of the harnesses (for compilers without libFuzzer): runs
// LLVMFuzzerTestOneInput over every file of the folders or files given, and over
// prefixes of each file, since the readers meet files cut short at every byte.

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzzcorpus {

// Returns the exit code: 1 when no input was found, or when `seedIsRead` is given
// and refuses a seed (every seed of such a corpus must read whole).
int RunCorpus(int argc, char** argv, bool (*seedIsRead)(const std::string& bytes) = nullptr);

}  // namespace fuzzcorpus
