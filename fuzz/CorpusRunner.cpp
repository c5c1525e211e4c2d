/*
 * Runs the harness entry point over seed files and turns the outcome into an exit code. RunCorpus
 * collects the paths through Inputs, loads each file whole, asks the optional seedIsRead about it,
 * then hands the bytes to RunCuts. A refused seed is still cut and run, so one bad seed does not
 * hide a crash in it or in later ones.
 */
#include "CorpusRunner.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

namespace fuzzcorpus {
namespace {

// Every prefix of the first bytes, then about two thousand cuts spread over the rest.
void RunCuts(const std::string& bytes)
{
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    LLVMFuzzerTestOneInput(data, bytes.size());
    const size_t head = std::min<size_t>(bytes.size(), 512);
    for (size_t cut = 0; cut < head; ++cut)
        LLVMFuzzerTestOneInput(data, cut);
    // At least 1, or the loop below would never advance. A file of 10000 bytes gets step 5 and
    // 1898 cuts from 512 on; below 4000 bytes the step is 1 and every prefix runs.
    const size_t step = std::max<size_t>(1, bytes.size() / 2000);
    for (size_t cut = head; cut < bytes.size(); cut += step)
        LLVMFuzzerTestOneInput(data, cut);
}

std::vector<std::filesystem::path> Inputs(int argc, char** argv)
{
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        // Folders are read one level deep, and an argument that is neither folder nor regular file
        // adds nothing.
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::directory_iterator(path))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
        } else if (std::filesystem::is_regular_file(path)) {
            files.push_back(path);
        }
    }
    // Directory order is unspecified; sorting makes runs repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

int RunCorpus(int argc, char** argv, bool (*seedIsRead)(const std::string& bytes))
{
    const std::vector<std::filesystem::path> files = Inputs(argc, argv);
    int refused = 0;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (seedIsRead && !seedIsRead(bytes)) {
            std::cerr << file << ": the seed does not read\n";
            ++refused;
        }
        RunCuts(bytes);
    }
    std::cout << (argc > 0 ? argv[0] : "corpus") << ": " << files.size() << " seeds\n";
    return !files.empty() && refused == 0 ? 0 : 1;
}

}  // namespace fuzzcorpus
