// Loading a large XML file into CXmlDocument, for two shapes of file made in the run:
// settings-shaped (many small elements with attributes, short values, some entities
// and a few non-ASCII texts) and text-heavy (long paragraphs, a share of them in
// Chinese). Each load is printed beside the same file loaded by pugixml (which parses
// UTF-8 in place and decodes nothing), by expat (fed the bytes of one fread) and a
// plain one-read fread of the file into a touched buffer, each timed in pairs beside
// ours (`runs` pairs; the median of the per-pair ratios and their spread); and the peak of memory the
// document's load allocates, in bytes per byte of the file. A third shape has CJK in
// every phrase; it is loaded at the size asked for and at twice it, and the ratio of
// the two times shows whether the load stays linear.
//
// The CJK-dense loads are taken on every path of the UTF-8 decoder this processor
// runs (Utf8Codec.h), each in a run of this program of its own with the path forced
// by LEDSUITE_UTF8_PATH, pugixml beside it in the same run; with the variable set
// already, on that path only.
//
// Usage: xml_parse_bench [megabytes per file] [runs]   (default 16 MB, 5 pairs)

#include "BenchSupport.h"
#include "CountingAllocator.h"

#include "common/XmlDocument.h"
#include "platform/AtomicFile.h"
#include "platform/Utf8Codec.h"

#include <expat.h>
#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using benchsupport::Paired;
using benchsupport::PrintPaired;
using benchsupport::TimePairs;

std::string SettingsShaped(size_t bytes)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<OrvaneDoc>\r\n";
    for (int section = 0; text.size() < bytes; ++section) {
        text += "<section" + std::to_string(section) + " name=\"Section &amp; " + std::to_string(section) + "\">\r\n";
        for (int key = 0; key < 40; ++key) {
            text += "<Key" + std::to_string(key) + " type=\"int\" id='" + std::to_string(section * 40 + key) + "'>";
            text += key % 5 == 0 ? "\xE4\xB8\xAD\xE6\x96\x87 &lt;text&gt;" : std::to_string(key * 1000 + section);
            text += "</Key" + std::to_string(key) + ">\r\n";
        }
        text += "<Empty flag=\"true\"/>\r\n</section" + std::to_string(section) + ">\r\n";
    }
    text += "</OrvaneDoc>\r\n";
    return text;
}

std::string TextHeavy(size_t bytes)
{
    const std::string english =
        "The screen shows the programme in its windows one after another; every window plays its items in turn, "
        "pictures, texts and clocks, until the programme's time is over and the next one begins. ";
    const std::string chinese = "\xE5\xB1\x8F\xE5\xB9\x95\xE6\x98\xBE\xE7\xA4\xBA\xE8\x8A\x82\xE7\x9B\xAE\xEF\xBC\x8C"
                                "\xE7\xAA\x97\xE5\x8F\xA3\xE4\xBE\x9D\xE6\xAC\xA1\xE6\x92\xAD\xE6\x94\xBE\xE3\x80\x82";
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Texts>\r\n";
    for (int n = 0; text.size() < bytes; ++n) {
        text += "<Text id=\"" + std::to_string(n) + "\">";
        for (int k = 0; k < 12; ++k)
            text += (n % 4 == 3 && k % 3 == 0) ? chinese : english;
        text += "</Text>\r\n";
    }
    text += "</Texts>\r\n";
    return text;
}

// Text in which every phrase is Chinese, with the ASCII between phrases (spaces,
// digits, punctuation, a short English word) that such files hold: blocks that mix
// one- and three-byte sequences throughout.
std::string CjkDense(size_t bytes)
{
    const std::string phrases[] = {
        "\xE5\xB1\x8F\xE5\xB9\x95\xE6\x98\xBE\xE7\xA4\xBA\xE8\x8A\x82\xE7\x9B\xAE\xEF\xBC\x8C",
        "\xE7\xAA\x97\xE5\x8F\xA3\xE4\xBE\x9D\xE6\xAC\xA1\xE6\x92\xAD\xE6\x94\xBE\xE3\x80\x82",
        "\xE5\x9B\xBE\xE7\x89\x87 LED \xE6\x96\x87\xE5\xAD\x97\xE5\x92\x8C\xE6\x97\xB6\xE9\x92\x9F",
        "\xE7\x9B\xB4\xE5\x88\xB0\xE8\x8A\x82\xE7\x9B\xAE\xE7\xBB\x93\xE6\x9D\x9F",
    };
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Texts>\r\n";
    for (int n = 0; text.size() < bytes; ++n) {
        text += "<Text id=\"" + std::to_string(n) + "\">";
        for (int k = 0; k < 12; ++k) {
            text += phrases[(n + k) % 4];
            text += " " + std::to_string(n % 100 + k) + ", ";
        }
        text += "</Text>\r\n";
    }
    text += "</Texts>\r\n";
    return text;
}

struct ExpatCount {
    long elements = 0;
};

bool ExpatParse(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    std::string bytes(static_cast<size_t>(size), '\0');
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    XML_Parser parser = XML_ParserCreate(nullptr);
    ExpatCount count;
    XML_SetUserData(parser, &count);
    XML_SetElementHandler(
        parser, [](void* data, const XML_Char*, const XML_Char**) { ++static_cast<ExpatCount*>(data)->elements; },
        [](void*, const XML_Char*) {});
    XML_SetCharacterDataHandler(parser, [](void*, const XML_Char*, int) {});
    const bool ok = XML_Parse(parser, bytes.data(), static_cast<int>(got), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return ok && count.elements > 0;
}

struct ShapeFigure {
    double ms = 0;     // the median of our load
    double ratio = 0;  // the median ratio to pugixml
};

// The figures of our load, for the linearity and path lines.
ShapeFigure Shape(const char* name, const std::string& text, const std::filesystem::path& folder, int runs)
{
    const std::string path = (folder / (std::string(name) + ".xml")).string();
    platform::WriteFileAtomically(path, text);
    const std::wstring wide(path.begin(), path.end());
    const double bytes = static_cast<double>(text.size());

    bool loaded = true;
    long long peak = 0;
    {
        const long long before = benchmemory::ResetPeak();
        CXmlDocument doc;
        loaded &= doc.Load(wide);
        peak = benchmemory::PeakBytes() - before;
    }
    // Each parser timed in pairs beside ours, without counting.
    benchmemory::SetCounting(false);
    auto ours = [&] {
        return benchsupport::TimeMs([&] {
            CXmlDocument doc;
            loaded &= doc.Load(wide);
        });
    };
    bool pugiLoaded = true;
    const Paired pugi = TimePairs(runs, ours, [&] {
        return benchsupport::TimeMs([&] {
            pugi::xml_document doc;
            pugiLoaded &= static_cast<bool>(doc.load_file(path.c_str()));
        });
    });
    bool expatLoaded = true;
    const Paired expat = TimePairs(runs, ours, [&] { return benchsupport::TimeMs([&] { expatLoaded &= ExpatParse(path); }); });
    benchsupport::PlainRead read(path);
    const Paired plain = TimePairs(runs, ours, [&] { return read.Ms(); });
    benchmemory::SetCounting(true);
    if (!loaded || !pugiLoaded || !expatLoaded) {
        std::printf("%s: a parser failed on the file\n", name);
        std::exit(1);
    }

    std::printf("\n%s file: %.1f MB\n", name, bytes / 1e6);
    PrintPaired("CXmlDocument::Load", pugi, "pugixml load_file");
    PrintPaired("CXmlDocument::Load", expat, "expat (one fread + parse)");
    PrintPaired("CXmlDocument::Load", plain, "plain fread (touched buffer)");
    std::printf("%-44s %10.2f bytes per file byte (%lld bytes)\n", "peak memory of the load", static_cast<double>(peak) / bytes,
                peak);
    std::printf("%-44s %10.3f ms/MB   %-28s %10.3f ms/MB\n", "CXmlDocument::Load per MB", pugi.subject / (bytes / 1e6),
                "pugixml per MB", pugi.baseline / (bytes / 1e6));
    return {pugi.subject, pugi.ratio};
}

// The CJK-dense file at the size asked for and twice it, on the decoder's path now.
void CjkShapes(size_t megabytes, const std::filesystem::path& folder, int runs)
{
    const char* path = platform::Utf8DecoderPathName(platform::CurrentUtf8DecoderPath());
    std::printf("\n--- UTF-8 decoder path: %s ---\n", path);
    // CJK in every phrase at the size asked for and twice it: the time grows linearly.
    const ShapeFigure single = Shape("CJK-dense", CjkDense(megabytes << 20), folder, runs);
    const ShapeFigure twice = Shape("CJK-dense, twice the size", CjkDense(megabytes << 21), folder, runs);
    std::printf("\nCJK-dense load at twice the size / at the size: %.2f (2.00 is linear)\n",
                single.ms > 0 ? twice.ms / single.ms : 0.0);
    std::printf("CJK-dense on the %s path: %zu MB %.2fx pugixml, %zu MB %.2fx pugixml, twice / once %.2f\n", path,
                megabytes, single.ratio, 2 * megabytes, twice.ratio, single.ms > 0 ? twice.ms / single.ms : 0.0);
}

// This program again with only the CJK-dense loads, on `path`; false when it failed.
bool RunOnPath(platform::Utf8DecoderPath path, size_t megabytes, int runs)
{
    std::fflush(stdout);
    const std::string variable = std::string("LEDSUITE_UTF8_PATH=") + platform::Utf8DecoderPathName(path);
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, "LEDSUITE_UTF8_PATH=", 19) != 0)
            env.push_back(*e);
    }
    env.push_back(const_cast<char*>(variable.c_str()));
    env.push_back(nullptr);
    std::string mb = std::to_string(megabytes), n = std::to_string(runs), only = "cjk";
    char exe[] = "/proc/self/exe";
    char* args[] = {exe, mb.data(), n.data(), only.data(), nullptr};
    pid_t child = 0;
    if (::posix_spawn(&child, exe, nullptr, nullptr, args, env.data()) != 0)
        return false;
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const size_t megabytes = argc > 1 ? static_cast<size_t>(std::atoi(argv[1])) : 16;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    std::string pattern = (std::filesystem::temp_directory_path() / "xml-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        return 1;
    const std::filesystem::path folder = pattern;
    if (argc > 3 && std::strcmp(argv[3], "cjk") == 0) {
        CjkShapes(megabytes, folder, runs);
    } else {
        std::printf("UTF-8 decoder path: %s\n", platform::Utf8DecoderPathName(platform::CurrentUtf8DecoderPath()));
        Shape("settings-shaped", SettingsShaped(megabytes << 20), folder, runs);
        Shape("text-heavy", TextHeavy(megabytes << 20), folder, runs);
        if (std::getenv("LEDSUITE_UTF8_PATH") != nullptr) {
            CjkShapes(megabytes, folder, runs);
        } else {
            for (const auto path : {platform::Utf8DecoderPath::Avx512, platform::Utf8DecoderPath::Avx2,
                                    platform::Utf8DecoderPath::Sse4, platform::Utf8DecoderPath::Scalar}) {
                if (!platform::CanRunUtf8DecoderPath(path))
                    std::printf("\n--- UTF-8 decoder path: %s: this processor cannot run it ---\n",
                                platform::Utf8DecoderPathName(path));
                else if (!RunOnPath(path, megabytes, runs))
                    std::printf("the run on the %s path failed\n", platform::Utf8DecoderPathName(path));
            }
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
