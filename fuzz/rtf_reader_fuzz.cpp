// Fuzz harness of the RTF reader: any bytes are read into a document; the reader
// must fail cleanly or succeed, and what it read must write back as RTF that reads
// again.
//
// Built with g++ it is a plain program too, run over the seed corpus fuzz/corpus/rtf
// (every seed must read).

#include "common/rtf/RtfCodec.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <string>

namespace {

// Fonts need an application object; the offscreen platform needs no display. It
// lives until the process ends: destroyed by the exit handlers it would outlive
// Qt's own statics.
void EnsureApplication()
{
    if (QGuiApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "rtf_reader_fuzz";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnsureApplication();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument document;
    if (rtf::ReadRtf(bytes, document)) {
        QTextDocument again;
        if (!rtf::ReadRtf(rtf::WriteRtf(document), again) || again.toPlainText() != document.toPlainText())
            __builtin_trap();
    }
    return 0;
}

#ifndef FUZZ_WITH_LIBFUZZER
#include "CorpusRunner.h"

namespace {

bool SeedReads(const std::string& bytes)
{
    EnsureApplication();
    QTextDocument document;
    QString error;
    const bool read = rtf::ReadRtf(QByteArray(bytes.data(), qsizetype(bytes.size())), document, &error);
    if (!read)
        std::cerr << "rtf_reader_fuzz: " << error.toStdString() << "\n";
    return read;
}

}  // namespace

int main(int argc, char** argv) { return fuzzcorpus::RunCorpus(argc, argv, SeedReads); }
#endif
