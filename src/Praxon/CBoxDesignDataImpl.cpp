/*
 * Loads a box design file and answers queries about it from one shared, read-only record. Load
 * opens the file and LoadFromArchive has BoxFileReader parse it; m_status becomes 0 only once the
 * new record is in place. The getters test that status first, and the lists receive m_box itself,
 * so they keep the record alive after a reload or Release.
 */
#include "Praxon/CBoxDesignDataImpl.h"

#include "common/design/lib/BoxFileReader.h"
#include "common/design/lib/DesignFilePath.h"

#include <memory>

namespace praxon {
namespace {

design::BoxDesignRef EmptyBox() { return std::make_shared<const design::BoxDesignRecord>(); }

}  // namespace

using design::BoxDesignAccess;

CBoxDesignDataImpl::CBoxDesignDataImpl() : m_box(EmptyBox()) {}

int CBoxDesignDataImpl::Release()
{
    delete this;
    return 0;
}

// Puts a fresh empty record in place and does not clear the old one, which lists handed out
// earlier may still share.
void CBoxDesignDataImpl::Reset()
{
    m_box = EmptyBox();
    m_status = -1;
}

int CBoxDesignDataImpl::Load(const wchar_t* path)
{
    // Done before the path is checked, so a failed Load leaves the object unloaded and not holding
    // the previous design.
    Reset();
    if (path == nullptr)
        return -1;
    std::optional<platform::CArchive> archive = platform::CArchive::LoadFile(design::PathFromWide(path));
    if (!archive)
        return -1;
    return LoadFromArchive(*archive);
}

int CBoxDesignDataImpl::LoadFromArchive(platform::CArchive& archive)
{
    // Needed here too, as this method can be called without Load.
    Reset();
    std::optional<design::BoxDesignRecord> box = design::BoxFileReader::Read(archive);
    if (!box)
        return -1;
    m_box = std::make_shared<const design::BoxDesignRecord>(std::move(*box));
    m_status = 0;
    return 0;
}

uint8_t* CBoxDesignDataImpl::GetSDRAMTemplateData()
{
    return Loaded() ? BoxDesignAccess::CopySDRAMTemplate(Box()) : nullptr;
}

uint32_t CBoxDesignDataImpl::GetSDRAMTemplateDataLen()
{
    // While not loaded the status -1 comes back as 4294967295, so check GetStatus before using
    // this as a size.
    return Loaded() ? design::BlockLength(Box().pSDRAMTemplateData) : static_cast<uint32_t>(m_status);
}

uint32_t* CBoxDesignDataImpl::GetRegisterTable() { return Loaded() ? BoxDesignAccess::CopyRegisterTable(Box()) : nullptr; }

uint16_t CBoxDesignDataImpl::GetRegisterCount()
{
    // Here -1 & 0xFFFF gives 65535 while not loaded.
    return Loaded() ? Box().usRegisterCount : static_cast<uint16_t>(m_status & 0xFFFF);
}

IBoxModuleByPointVerifyInterface* CBoxDesignDataImpl::GetPointVerifyList()
{
    return Loaded() ? BoxDesignAccess::PointVerifyList(m_box) : nullptr;
}

const char* CBoxDesignDataImpl::GetTrailer()
{
    // Points into the record itself; a reload or Release can end its life.
    return Loaded() ? reinterpret_cast<const char*>(Box().byTrailer.data()) : nullptr;
}

IMCBSocketDataInterface* CBoxDesignDataImpl::GetMCBSocketData()
{
    return Loaded() ? BoxDesignAccess::SocketList(m_box) : nullptr;
}

IHUBListDataInterface* CBoxDesignDataImpl::GetHUBList()
{
    return Loaded() ? BoxDesignAccess::HUBList(m_box, true) : nullptr;
}

IModuleLayoutDataInterface* CBoxDesignDataImpl::GetModuleLayoutList()
{
    return Loaded() ? BoxDesignAccess::ModuleLayoutList(m_box) : nullptr;
}

uint32_t CBoxDesignDataImpl::GetValueOrBlock(uint8_t** out)
{
    if (!Loaded()) {
        // `out` may be null while not loaded; otherwise it is set to null so that the caller holds
        // no stale pointer.
        if (out != nullptr)
            *out = nullptr;
        return 0;
    }
    return BoxDesignAccess::GetValueOrBlock(Box(), out);
}

uint32_t CBoxDesignDataImpl::GetExtraData(uint8_t** out)
{
    if (!Loaded()) {
        if (out != nullptr)
            *out = nullptr;
        return 0;
    }
    return BoxDesignAccess::GetExtraData(Box(), out);
}

}  // namespace praxon
