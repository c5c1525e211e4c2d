#pragma once
// The life of one physical-screen document in the panel: made new, opened, changed
// and saved, with the title the design tool shows for it. Messages for the user are
// returned, not shown: the panel shows them.
//
// State: 0 opened and unchanged, 1 new and never saved, 2 changed, 3 saved. A save
// marks the document saved only once the file is written, so a failed save keeps
// the changes offered at closing.

#include "Renquist/file/PhysicsScreenFileWriter.h"
#include "Renquist/model/PhysicsScreenDocument.h"

#include <filesystem>
#include <string>
#include <variant>

namespace renquist {

class PhysicsScreenSession {
public:
    enum class State { Opened = 0, New = 1, Changed = 2, Saved = 3 };

    struct Outcome {
        int result = 0;        // 0 done, -1 failed
        std::wstring message;  // what the user is told; empty when nothing
    };

    static constexpr const wchar_t* kAppTitle = L"工程大屏设计";
    static constexpr const wchar_t* kIncomplete = L"设计未完成.";
    static constexpr const wchar_t* kSaved = L"保存成功.";
    static constexpr const wchar_t* kSaveFailed = L"保存失败.";
    static constexpr const wchar_t* kCannotCreate = L"打开文件失败.";
    static constexpr const wchar_t* kDamaged = L"文件解析失败.";

    PhysicsScreenDocument& Document() { return m_doc; }
    const PhysicsScreenDocument& Document() const { return m_doc; }
    State GetState() const { return m_state; }
    const std::filesystem::path& Path() const { return m_path; }
    bool IsModified() const { return m_state == State::New || m_state == State::Changed; }
    // "工程大屏设计" without a document; else the file name, "*" while modified,
    // " - 工程大屏设计", composed as every designer panel composes its title.
    std::wstring Title() const;

    // A new document with this header: empty design, one line board per socket.
    void New(const PhysicalScreenHeader& header);
    // The file into the document; the document is unchanged when it fails.
    Outcome Open(const std::filesystem::path& path);
    // The design changed; true when this is the first change since New, Open or a save.
    bool MarkChanged();
    // A save in two halves, so that the file can be written on a worker: the port
    // chains built and the file's bytes made for a complete design (an incomplete
    // one writes nothing: the outcome to tell instead), then the outcome once the
    // bytes were written.
    std::variant<std::string, Outcome> SaveBytes(const FileVersion& version);
    Outcome Saved(const std::filesystem::path& path, PhysicsScreenFileWriter::Result written);
    // What the user is told of a write.
    static const wchar_t* WriteMessage(PhysicsScreenFileWriter::Result written);
    // True when the design passes the completeness check (fills the chains).
    bool IsComplete();

private:
    PhysicsScreenDocument m_doc;
    State m_state = State::Opened;
    std::filesystem::path m_path;
    std::wstring m_title;
};

}  // namespace renquist
