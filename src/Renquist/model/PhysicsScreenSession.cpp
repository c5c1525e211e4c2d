/*
 * Tracks one document from creation or opening through changes to saving, keeping state, path and
 * title in step. Saving takes two calls: SaveBytes checks the design and makes the bytes, the
 * caller writes them, and Saved records the result. Only Saved moves the state, so the document
 * still counts as modified between the two.
 */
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
    // Must follow the header assignment, because the boards are counted from the header's socket
    // list.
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
        // The text of kCannotCreate says that opening the file failed, so it serves reading as
        // well as writing.
        return {-1, kCannotCreate};
    case PhysicsScreenFileLoader::Result::Damaged:
        return {-1, kDamaged};
    }
    // Reached only after a complete load; on failure the state, path and title stay those of the
    // previous document.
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

// Not const: Build rewrites the chains, the entry points and the extent in m_doc.
bool PhysicsScreenSession::IsComplete() { return PortChains::Build(m_doc); }

std::variant<std::string, PhysicsScreenSession::Outcome> PhysicsScreenSession::SaveBytes(const FileVersion& version)
{
    // The check also fills the chains, so it has to run before the bytes are made from m_doc.
    if (!IsComplete())
        return Outcome{-1, kIncomplete};
    try {
        // An exception thrown while the bytes are made becomes a failed outcome, so the variant
        // holds either the bytes or a message to show.
        return PhysicsScreenFileWriter::Bytes(m_doc, version, PhysicsScreenFileWriter::NewTrailer());
    } catch (const std::exception&) {
        return Outcome{-1, kSaveFailed};
    }
}

const wchar_t* PhysicsScreenSession::WriteMessage(PhysicsScreenFileWriter::Result written)
{
    switch (written) {
    case PhysicsScreenFileWriter::Result::Done:
        return kSaved;
    case PhysicsScreenFileWriter::Result::CannotCreate:
        return kCannotCreate;
    case PhysicsScreenFileWriter::Result::WriteFailed:
        break;
    }
    return kSaveFailed;
}

PhysicsScreenSession::Outcome PhysicsScreenSession::Saved(const std::filesystem::path& path,
                                                          PhysicsScreenFileWriter::Result written)
{
    // A failed write returns before anything is assigned, so IsModified keeps its answer and the
    // old path remains.
    if (written != PhysicsScreenFileWriter::Result::Done)
        return {-1, WriteMessage(written)};
    m_state = State::Saved;
    m_path = path;
    m_title = platform::WideFromPath(path.filename());
    return {0, kSaved};
}

}  // namespace renquist
