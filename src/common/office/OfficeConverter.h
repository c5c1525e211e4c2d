#pragma once
// Office documents (Word, Excel, PowerPoint files) converted by LibreOffice, run
// headless in a process of its own from an argument list (no shell): a private
// throw-away profile with macros disabled, no restore, no lock check, the output in
// a private temporary folder, and a time-out after which the process and every
// process it started (its process group) are ended.

#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace office {

// A private folder below the user's private temporary folder (mode 0700), removed
// with its content when the object goes.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    bool IsValid() const { return !m_path.isEmpty(); }
    // Ends with '/'.
    const QString& Path() const { return m_path; }

private:
    QString m_path;
};

struct ConversionResult {
    bool ok = false;
    QString outputPath;  // inside the caller's output folder
    QString error;
};

class OfficeConverter {
public:
    struct Options {
        QString executable;  // empty: "soffice" or "libreoffice" found on PATH
        std::chrono::milliseconds timeout{std::chrono::seconds(120)};
        // After the time-out: how long the converter's processes have to end when
        // asked before they are killed.
        std::chrono::milliseconds grace{std::chrono::seconds(2)};
    };

    OfficeConverter();
    explicit OfficeConverter(Options options);

    // The LibreOffice program that would run; empty when none is installed.
    QString Executable() const;
    bool IsAvailable() const { return !Executable().isEmpty(); }

    // Converts `source` (an existing regular file) with the filter `target` ("pdf",
    // "csv:..." ...) into `outputFolder`. The output is the source's base name with
    // the target's extension.
    ConversionResult Convert(const QString& source, const QString& target, const QString& outputFolder) const;

private:
    Options m_options;
};

}  // namespace office
