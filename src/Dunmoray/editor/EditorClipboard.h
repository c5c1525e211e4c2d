#pragma once
// The editor's clipboard: deep copies of screens, programmes, programme windows or
// items, each with copies of everything below it. It never hands out or keeps a
// pointer it would dereference into the solution: the content is copies, and the
// solution objects a cut was taken from are kept only to be compared with the live
// entries when the cut is pasted. Deleting a solution object tells the clipboard
// (ForgetObject), so a cut never names an object that is gone.

#include "common/property/IProperty.h"

#include <memory>
#include <vector>

struct ClipboardNode {
    std::unique_ptr<IProperty> copy;
    std::vector<ClipboardNode> children;
};

class EditorClipboard {
public:
    static constexpr int kEmpty = -1;
    static constexpr int kCut = 0;
    static constexpr int kCopy = 1;

    // Deletes every copy, forgets the sources and the parent; mode empty.
    void Clear();
    void SetMode(int mode) { m_mode = mode; }
    int Mode() const { return m_mode; }

    // Copies the object with everything below it (through its editor entries) and
    // records the parent and its type. False, with nothing added, for a null
    // object or one that cannot be copied.
    bool Add(IProperty* parent, IProperty* object);

    bool HasContent() const { return !m_nodes.empty(); }
    const std::vector<ClipboardNode>& Content() const { return m_nodes; }
    // The type code of the object the content was taken under; -1 when none.
    int ParentType() const { return m_parentType; }
    // Identity of that object; for comparison only (null once it is deleted).
    const IProperty* SourceParent() const { return m_sourceParent; }
    // Identities of the objects the content was taken from (for a cut).
    const std::vector<const IProperty*>& Sources() const { return m_sources; }

    // Called for every solution object that is deleted.
    void ForgetObject(const IProperty* object);
    // The cut becomes a copy: the sources are forgotten, the copies stay.
    void ForgetSources();

private:
    std::vector<ClipboardNode> m_nodes;
    std::vector<const IProperty*> m_sources;
    const IProperty* m_sourceParent = nullptr;
    int m_parentType = -1;
    int m_mode = kEmpty;
};
