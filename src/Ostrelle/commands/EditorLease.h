#pragma once
// The solution editor's control interface leased for one command or notification:
// it takes the interface it is handed (null when there is no editor) and releases it
// at the end of its scope; the editor's operations are called through
// `CLayoutEditor`.

#include "Ostrelle/commands/LayoutEditor.h"
#include "common/ILayoutControlInterface.h"

namespace ostrelle {

class EditorLease {
public:
    explicit EditorLease(ILayoutControlInterface* editor) : m_interface(editor), m_editor(editor) {}
    ~EditorLease()
    {
        if (m_interface)
            m_interface->Release();
    }
    EditorLease(const EditorLease&) = delete;
    EditorLease& operator=(const EditorLease&) = delete;
    explicit operator bool() const { return m_interface != nullptr; }
    CLayoutEditor* operator->() { return &m_editor; }
    CLayoutEditor& operator*() { return m_editor; }

private:
    ILayoutControlInterface* m_interface;
    CLayoutEditor m_editor;
};

}  // namespace ostrelle
