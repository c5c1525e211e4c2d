/*
 * Moves a controller's device data between memory and its file. Load comes first, because it sets
 * the screen name that Path and Save build the file name from; until then the name is empty and
 * Save returns 0. Both directions pass through a DeviceDataContent, which Save fills from the
 * dialog state, the box images and the brightness record, and which Load hands back to those
 * three.
 */
#include "Halvern/models/DeviceDataStore.h"

#include "Halvern/files/ControllerIdText.h"
#include "Halvern/models/AutoBrightnessRecord.h"
#include "Halvern/models/ControlDialogState.h"
#include "common/SupportHelpers.h"
#include "platform/Archive.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// A screen name that can name a file in the data folder.
bool IsFileName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    // A separator or colon would turn the name into a path of its own instead of a file in the
    // data folder.
    return std::none_of(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\' || c == ':'; });
}

// The screen offsets, as the dialog state and the file's content both hold them.
template <typename From, typename To>
void CopyOffsets(const From& from, To& to)
{
    to.offsetP0X = from.offsetP0X;
    to.offsetP0Y = from.offsetP0Y;
    to.offsetRow = from.offsetRow;
    to.offsetP1X = from.offsetP1X;
    to.offsetP1Y = from.offsetP1Y;
}

}  // namespace

DeviceDataStore::DeviceDataStore(ControlDialogState& state, BoxParameterImages& images, AutoBrightnessRecord& brightness,
                                 std::filesystem::path folder, std::function<ProgramVersion()> version)
    : m_state(state), m_images(images), m_brightness(brightness), m_folder(std::move(folder)),
      m_version(std::move(version))
{
}

std::filesystem::path DeviceDataStore::Path() const
{
    // One file per controller and screen: two cards with the same driver keep
    // their box data apart.
    const std::string id = ControllerIdTextA(m_state.deviceKey);
    return m_folder / (id + "_" + std::string(m_screenName.data()) + ".DAT");
}

int DeviceDataStore::Save()
{
    if (!IsFileName(m_screenName.data()))
        return 0;
    const std::filesystem::path path = Path();
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error)
        return 0;
    // Has to run before the blocks are copied below, so that the file gets the collected images.
    m_images.CollectFromBoxes();
    DeviceDataContent content;
    content.screenName = m_screenName;
    CopyOffsets(m_state, content);
    content.boxes = m_images.blocks;
    m_brightness.CopyTo(content);
    ProgramVersion version;
    if (m_version) {
        version = m_version();
    } else {
        int major = 0, minor = 0, build = 0;
        ReadRunInfoVersion(&major, &minor, &build);
        version = {static_cast<uint32_t>(major), static_cast<uint32_t>(minor), static_cast<uint32_t>(build)};
    }
    platform::CArchive archive = platform::CArchive::ForStoring();
    archive.WriteBytes(DeviceDataFile::Store(content, version));
    return archive.SaveTo(path) ? 1 : 0;
}

int DeviceDataStore::Load(const wchar_t* screenName, bool& dataLoaded)
{
    // The name is set before any check or file access, so a later Save can create the file even
    // when none is found here.
    m_screenName.fill(0);
    std::string name = WideToAnsi(screenName);
    // Keeps at most 63 bytes, since the last of the 64 stays the closing zero that data() relies
    // on as a C string. A name of 70 bytes loses its last seven.
    if (name.size() > m_screenName.size() - 1)
        name.resize(m_screenName.size() - 1);
    std::memcpy(m_screenName.data(), name.data(), name.size());
    if (!IsFileName(name))
        return 0;
    std::ifstream in(Path(), std::ios::binary);
    if (!in)
        return 0;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    DeviceDataContent content;
    // Starts from the current values, so a field the parser leaves untouched goes back unchanged.
    CopyOffsets(m_state, content);
    m_brightness.CopyTo(content);
    const DeviceDataFile::ReadResult result = DeviceDataFile::Load(bytes, m_screenName, content);
    if (result == DeviceDataFile::ReadResult::NameMismatch) {
        WriteTraceA({__FILE__, __LINE__, TRACE_LEVEL_EXCEPTION}, "[%s] Exception", "InitBoxManData");
        return 0;
    }
    // Damaged data gets here too: what was parsed is taken over, so dataLoaded can be true while
    // the result is 0. The earlier returns leave the caller's dataLoaded as it was.
    CopyOffsets(content, m_state);
    m_images.blocks = std::move(content.boxes);
    m_brightness.Replace(content.autoBrightnessEnable, std::move(content.autoBrightnessRows));
    dataLoaded = !m_images.blocks.empty();
    if (result == DeviceDataFile::ReadResult::Damaged) {
        WriteTraceA({__FILE__, __LINE__, TRACE_LEVEL_EXCEPTION}, "[%s] Exception", "InitBoxManData");
        return 0;
    }
    return 1;
}
