/*
 * Asks the main frame to preview an item, and manages the one file holding the previewed content,
 * whose path stays the same between writes.
 */
#include "common/editors/EditorPreview.h"

#include "common/INotifyService.h"
#include "common/OstrelleIds.h"
#include "common/SupportHelpers.h"
#include "common/editors/EditorFiles.h"
#include "platform/AtomicFile.h"

namespace editors {

PreviewSender MainFramePreview()
{
    return [](IProperty* item) {
        INotifyService* service = GetNotifyService();
        if (!service)
            return;
        // The pointer travels as an integer, so a receiver must cast it back to IProperty*.
        service->Send(ostrelle::kClsidOstrelle, ostrelle::NTF_PREVIEW_OBJECT, 0, reinterpret_cast<LPARAM>(item));
        service->Release();
    };
}

PreviewFile::PreviewFile(std::string prefix, std::string extension)
    : m_prefix(std::move(prefix)), m_extension(std::move(extension))
{
}

PreviewFile::~PreviewFile() { Remove(); }

std::filesystem::path PreviewFile::Write(const std::filesystem::path& folder, const std::string& bytes)
{
    if (m_path.empty())
        m_path = CreateUniqueFile(folder, m_prefix, m_extension);
    if (m_path.empty())
        return {};
    if (!platform::WriteFileAtomically(m_path, bytes)) {
        // Remove also clears the path, so the next Write starts with a new name.
        Remove();
        return {};
    }
    return m_path;
}

void PreviewFile::Remove()
{
    if (m_path.empty())
        return;
    // The error_code overload keeps a failed delete from throwing, which matters because the
    // destructor runs this too.
    std::error_code error;
    std::filesystem::remove(m_path, error);
    m_path.clear();
}

}  // namespace editors
