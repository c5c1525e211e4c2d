// The plain-program form of the design file harnesses (for compilers without
// libFuzzer): runs LLVMFuzzerTestOneInput over every file of the folders or files
// given, and over prefixes of each file, since the readers meet files cut short at
// every byte. Exits 1 when no input was found.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void RunFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    LLVMFuzzerTestOneInput(data, bytes.size());
    // Every prefix of the first bytes, then about two thousand cuts spread over the rest.
    const size_t head = std::min<size_t>(bytes.size(), 512);
    for (size_t cut = 0; cut < head; ++cut)
        LLVMFuzzerTestOneInput(data, cut);
    const size_t step = std::max<size_t>(1, bytes.size() / 2000);
    for (size_t cut = head; cut < bytes.size(); cut += step)
        LLVMFuzzerTestOneInput(data, cut);
}

}  // namespace

int main(int argc, char** argv)
{
    int inputs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::directory_iterator(path))
                if (entry.is_regular_file()) {
                    RunFile(entry.path());
                    ++inputs;
                }
        } else if (std::filesystem::is_regular_file(path)) {
            RunFile(path);
            ++inputs;
        }
    }
    std::cout << argv[0] << ": " << inputs << " seeds\n";
    return inputs > 0 ? 0 : 1;
}
