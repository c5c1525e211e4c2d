/*
 * Runs objcopy on each ELF file it is given and hands back the path of the stripped copy, which
 * lives in the scratch folder until the object is destroyed.
 */
#include "PayloadStripper.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <fstream>

namespace fs = std::filesystem;

namespace setup {

PayloadStripper::PayloadStripper(fs::path objcopy, fs::path scratch)
    : m_objcopy(std::move(objcopy)), m_scratch(std::move(scratch))
{
    std::error_code ec;
    // Clears what an earlier run may have left, so that the numbering can start at 0 again.
    fs::remove_all(m_scratch, ec);
    fs::create_directories(m_scratch, ec);
}

PayloadStripper::~PayloadStripper()
{
    std::error_code ec;
    fs::remove_all(m_scratch, ec);
}

bool PayloadStripper::IsElf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    char magic[4] = {};
    // A file shorter than four bytes fails the read and so counts as no ELF file.
    return in.read(magic, 4) && magic[0] == 0x7f && magic[1] == 'E' && magic[2] == 'L' && magic[3] == 'F';
}

bool PayloadStripper::Prepare(const fs::path& file, fs::path& from, std::string& error)
{
    from.clear();
    if (!IsElf(file))
        return true;
    // The number keeps files of the same name from different folders apart, such as "0-a.so" and
    // "1-a.so".
    const fs::path copy = m_scratch / (std::to_string(m_count++) + "-" + file.filename().string());
    QProcess objcopy;
    // Error output is merged in, so that readAll() below can give objcopy's own reason.
    objcopy.setProcessChannelMode(QProcess::MergedChannels);
    objcopy.start(QString::fromStdString(m_objcopy.string()),
                  {"--strip-unneeded", QString::fromStdString(file.string()), QString::fromStdString(copy.string())});
    // -1 waits without a time limit, as large files may take long.
    if (!objcopy.waitForFinished(-1) || objcopy.exitStatus() != QProcess::NormalExit || objcopy.exitCode() != 0) {
        error = "cannot strip '" + file.string() + "': " +
                (objcopy.error() == QProcess::FailedToStart ? "cannot start " + m_objcopy.string()
                                                            : objcopy.readAll().trimmed().toStdString());
        return false;
    }
    from = copy;
    return true;
}

}  // namespace setup
