// Fuzz harness of the image package reader: any bytes are opened as a package; a
// package that opens lists images that lie inside the file, hands each one out as
// exactly its bytes of the file, and written again as a package opens with the
// same images.
//
// Also a plain program that runs over fuzz/corpus/image_package (every seed must open).

#include "FuzzCheck.h"
#include "InputFile.h"
#include "common/content/ImagePackage.h"
#include "platform/WidePath.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using fuzzcorpus::Check;


// The images of the package at `path`, in order; nothing when it does not open.
std::optional<std::vector<std::vector<uint8_t>>> ImagesOf(const std::wstring& path, const uint8_t* data, size_t size)
{
    CParseFile package;
    if (!package.Open(path)) {
        Check(!package.IsOpen() && package.GetCount() == 0);
        return std::nullopt;
    }
    Check(package.GetCount() >= 1 && package.GetCount() <= image_package::kMaxImages);
    std::vector<std::vector<uint8_t>> images;
    bool more = package.MoveFirst();
    for (const CParseFile::Record& record : package.Records()) {
        Check(more);
        Check(record.offset >= image_package::kHeaderSize + 4 && record.offset + record.size <= size);
        const std::optional<std::vector<uint8_t>> bytes = package.GetImageStream();
        Check(bytes.has_value() && bytes->size() == record.size);
        Check(data == nullptr || record.size == 0 || std::memcmp(bytes->data(), data + record.offset, record.size) == 0);
        images.push_back(*bytes);
        more = package.MoveNext();
    }
    Check(!more && !package.GetImageStream().has_value());
    return images;
}

fuzzcorpus::InputFile& File()
{
    static fuzzcorpus::InputFile file("page.ipk");
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::wstring path = platform::WideFromPath(File().Write(data, size));
    const auto images = ImagesOf(path, data, size);
    if (!images)
        return 0;
    const std::filesystem::path copyFile = File().Path().parent_path() / "copy.ipk";
    const std::wstring copy = platform::WideFromPath(copyFile);
    Check(image_package::WritePackage(copy, *images));
    const auto again = ImagesOf(copy, nullptr, size_t(std::filesystem::file_size(copyFile)));
    Check(again && *again == *images);
    return 0;
}

#ifndef FUZZ_WITH_LIBFUZZER
#include "CorpusRunner.h"

namespace {

bool SeedOpens(const std::string& bytes)
{
    CParseFile package;
    return package.Open(platform::WideFromPath(File().Write(bytes)));
}

}  // namespace

int main(int argc, char** argv) { return fuzzcorpus::RunCorpus(argc, argv, SeedOpens); }
#endif
