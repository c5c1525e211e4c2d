// XML parse throughput of CXmlDocument on a large settings-like document made in the
// run, beside a plain read of the same file: read only, read and UTF-8 decoding,
// parsing of the decoded text, and Load (all three).

#include "common/XmlDocument.h"
#include "platform/AtomicFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Sections of keys as the settings files hold them, with attributes, entities and
// a few non-ASCII texts; about 16 MB.
std::string MakeDocument()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<OrvaneDoc>\r\n";
    for (int section = 0; text.size() < 16u * 1024 * 1024; ++section) {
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

class BenchFile {
public:
    BenchFile()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "xml-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_folder = pattern;
        m_path = (m_folder / "settings.xml").string();
        const std::string text = MakeDocument();
        m_bytes = text.size();
        platform::WriteFileAtomically(m_path, text);
        CXmlDocument::ReadFileText(Wide(), m_text);
    }
    ~BenchFile()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
    const std::string& Path() const { return m_path; }
    std::wstring Wide() const { return std::wstring(m_path.begin(), m_path.end()); }
    const std::wstring& Text() const { return m_text; }
    size_t Bytes() const { return m_bytes; }

private:
    std::filesystem::path m_folder;
    std::string m_path;
    std::wstring m_text;
    size_t m_bytes = 0;
};

BenchFile& File()
{
    static BenchFile file;
    return file;
}

void Account(benchmark::State& state)
{
    const double bytes = static_cast<double>(File().Bytes()) * static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.counters["MB/s"] = benchmark::Counter(bytes / 1e6, benchmark::Counter::kIsRate);
}

// The baseline: the file's bytes into memory with one fread, nothing else.
void PlainRead(benchmark::State& state)
{
    std::string bytes(File().Bytes(), '\0');
    for (auto _ : state) {
        std::FILE* f = std::fopen(File().Path().c_str(), "rb");
        if (!f) {
            state.SkipWithError("the file cannot be opened");
            break;
        }
        const size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        benchmark::DoNotOptimize(got);
        benchmark::DoNotOptimize(bytes.data());
    }
    Account(state);
}

void ReadAndDecode(benchmark::State& state)
{
    std::wstring text;
    for (auto _ : state) {
        CXmlDocument::ReadFileText(File().Wide(), text);
        benchmark::DoNotOptimize(text.data());
    }
    Account(state);
}

void ParseOnly(benchmark::State& state)
{
    CXmlDocument doc;
    for (auto _ : state) {
        if (!doc.SetDocument(File().Text().c_str()))
            state.SkipWithError("the document does not parse");
    }
    state.counters["elements"] = doc.GetRecordCount() - 1;
    Account(state);
}

void Load(benchmark::State& state)
{
    CXmlDocument doc;
    for (auto _ : state) {
        if (!doc.Load(File().Wide()))
            state.SkipWithError("the document does not load");
    }
    Account(state);
}

BENCHMARK(PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadAndDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(Load)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
