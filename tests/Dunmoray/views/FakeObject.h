#pragma once
// Test objects of the editor's views.

#include "common/property/IProperty.h"

#include <string>

// A solution object that only has a name, a kind, a selection mark, a tree id and an
// owner.
class FakeObject final : public IProperty {
public:
    FakeObject(int type, std::wstring name) : m_type(type), m_name(std::move(name)) {}
    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    int OnNotify(int, WPARAM, LPARAM) override { return 0; }
    int GetType() const override { return m_type; }
    const wchar_t* GetName() const override { return m_name.c_str(); }
    int SetName(const wchar_t* name) override
    {
        m_name = name;
        return 0;
    }
    void SetId(int id) override { m_id = id; }
    void SetOwner(void* owner) override { m_owner = owner; }
    int GetId() const override { return m_id; }
    void* GetOwner() const override { return m_owner; }
    void SetSelected(bool selected) override { m_selected = selected; }
    bool IsSelected() const override { return m_selected; }
    bool Serialize(platform::CArchive&) override { return false; }

private:
    int m_type;
    std::wstring m_name;
    bool m_selected = false;
    int m_id = 0;
    void* m_owner = nullptr;
};
