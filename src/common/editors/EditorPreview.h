#pragma once
// What an editor shows in a preview: its current content in a private file of the
// user's resource folder, and the request that has the main frame preview the item.
// The file is made with a new unique name on the first preview, rewritten atomically
// on each later one and removed when the editor no longer needs it (or is destroyed).

#include <filesystem>
#include <functional>
#include <string>

class IProperty;

namespace editors {

// Has the main frame preview `item` (notification 8215 through the notification bus);
// does nothing without a bus.
using PreviewSender = std::function<void(IProperty* item)>;
PreviewSender MainFramePreview();

class PreviewFile final {
public:
    PreviewFile(std::string prefix, std::string extension);
    ~PreviewFile();
    PreviewFile(const PreviewFile&) = delete;
    PreviewFile& operator=(const PreviewFile&) = delete;

    // Writes `bytes` into the preview file, made in `folder` when there is none yet;
    // its path, or empty when it could not be written.
    std::filesystem::path Write(const std::filesystem::path& folder, const std::string& bytes);
    const std::filesystem::path& Path() const { return m_path; }
    // Removes the file (nothing when there is none).
    void Remove();

private:
    std::string m_prefix;
    std::string m_extension;
    std::filesystem::path m_path;
};

}  // namespace editors
