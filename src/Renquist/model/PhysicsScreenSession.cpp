#include "Renquist/model/PhysicsScreenSession.h"

#include "Renquist/file/PhysicsScreenFileLoader.h"
#include "Renquist/model/PortChains.h"
#include "common/widgets/DesignDocumentPanel.h"
#include "platform/WidePath.h"

namespace renquist {

std::wstring PhysicsScreenSession::Title() const
{
    return DesignDocumentPanel::ComposeTitle(m_title, IsModified(), kAppTitle);
}

void PhysicsScreenSession::New(const PhysicalScreenHeader& header)
{
    m_doc = PhysicsScreenDocument{};
    m_doc.header = header;
    m_doc.RebuildLineBoards();
    m_path.clear();
    m_state = State::New;
    m_title = header.name + L".PDT";
}

PhysicsScreenSession::Outcome PhysicsScreenSession::Open(const std::filesystem::path& path)
{
    switch (PhysicsScreenFileLoader::Load(path, m_doc)) {
    case PhysicsScreenFileLoader::Result::Done:
        break;
    case PhysicsScreenFileLoader::Result::CannotOpen:
        return {-1, kCannotCreate};
    case PhysicsScreenFileLoader::Result::Damaged:
        return {-1, kDamaged};
    }
    m_state = State::Opened;
    m_path = path;
    m_title = platform::WideFromPath(path.filename());
    return {};
}

bool PhysicsScreenSession::MarkChanged()
{
    if (m_state == State::Changed)
        return false;
    m_state = State::Changed;
    return true;
}

bool PhysicsScreenSession::IsComplete() { return PortChains::Build(m_doc); }

PhysicsScreenSession::Outcome PhysicsScreenSession::Save(const std::filesystem::path& path, const FileVersion& version)
{
    if (!IsComplete())
        return {-1, kIncomplete};
    switch (PhysicsScreenFileWriter::Save(m_doc, path, version)) {
    case PhysicsScreenFileWriter::Result::Done:
        break;
    case PhysicsScreenFileWriter::Result::CannotCreate:
        return {-1, kCannotCreate};
    case PhysicsScreenFileWriter::Result::WriteFailed:
        return {-1, kSaveFailed};
    }
    m_state = State::Saved;
    m_path = path;
    m_title = platform::WideFromPath(path.filename());
    return {0, kSaved};
}

}  // namespace renquist
