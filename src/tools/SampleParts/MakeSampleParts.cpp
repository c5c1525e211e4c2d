// Writes the sample parts shipped in the design tool's program folder (see
// SampleParts.h), made with the designers' own rules and writers, below the staged
// program folder given as the argument, which the parts are made of and which the
// run takes as its own (its run-info version goes into the files):
//
//   BoxLib/HUB12.HDR       a hub board of the HUB12 connector; a new box takes it
//   ModLib/P10R32x16.MDR   a walked single-red module on that connector
//   BoxLib/BOX64x16.BDT    a box of two of the module behind the hub
//
// Usage: make_sample_parts DESIGN_FOLDER

#include "SampleParts.h"

#include "platform/Folders.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample_parts DESIGN_FOLDER\n");
        return 2;
    }
    const std::filesystem::path design = argv[1];
    platform::SetProgramFolderOverride((design / "").string());
    for (const char* folder : {"BoxLib", "ModLib"}) {
        std::error_code error;
        std::filesystem::create_directories(design / folder, error);
    }
    // In this order: the box is made of the hub and the module.
    const struct {
        const char* file;
        std::string (*write)(const std::filesystem::path&);
    } parts[] = {
        {sampleparts::kHubFile, sampleparts::WriteHub},
        {sampleparts::kModuleFile, sampleparts::WriteModule},
        {sampleparts::kBoxFile, sampleparts::WriteBox},
    };
    for (const auto& part : parts)
        if (const std::string why = part.write(design); !why.empty()) {
            std::fprintf(stderr, "make_sample_parts: %s was not written: %s\n", part.file, why.c_str());
            return 1;
        }
    return 0;
}
