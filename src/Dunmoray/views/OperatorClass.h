#pragma once
// The editor's clipboard of solution subtrees: copy and cut put deep copies of the
// chosen objects -- a screen with its programmes, windows and items, a programme with
// its windows and items, a window with its items, or single items -- together with
// the object under which they were taken. The copies are templates for a paste: never
// inserted themselves. One clipboard per module (Instance).
//
// Children are found through the editor's entries (the objects' owners).

#include "common/property/IProperty.h"

#include <memory>
#include <vector>

namespace dunmoray {

class COperatorClass {
public:
    static constexpr int kEmpty = -1;
    static constexpr int kCut = 0;
    static constexpr int kCopy = 1;

    COperatorClass() = default;
    ~COperatorClass() { Clear(); }
    COperatorClass(const COperatorClass&) = delete;
    COperatorClass& operator=(const COperatorClass&) = delete;

    static COperatorClass& Instance();

    // Empties it: source parent type and mode -1.
    void Clear();
    // Copies the object with its subtree (the parent's kind decides which kind the
    // object must be); false, with the clipboard as it was, for an object of the wrong
    // class or one that cannot be copied.
    bool AddObject(IProperty* sourceParent, IProperty* object);
    // The top copies in order; false when there are none.
    bool GetCopies(std::vector<IProperty*>& list) const;
    // The copies directly below `copy`; false only when the clipboard holds nothing.
    bool GetCopiedChildren(const IProperty* copy, std::vector<IProperty*>& list) const;
    // The cut objects in order; false when there are none.
    bool GetCutSources(std::vector<IProperty*>& list) const;

    // Set by the caller right after Clear.
    int mode = kEmpty;
    IProperty* sourceParent = nullptr;
    int sourceParentType = -1;

private:
    struct CopyNode {
        std::unique_ptr<IProperty> object;
        std::vector<CopyNode> children;
    };

    static bool CopyWithChildren(const IProperty* object, CopyNode& node);
    static const CopyNode* Find(const std::vector<CopyNode>& nodes, const IProperty* copy, int depth);

    std::vector<CopyNode> m_copies;
    std::vector<IProperty*> m_cutSources;
};

}  // namespace dunmoray
