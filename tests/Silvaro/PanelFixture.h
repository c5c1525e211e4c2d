#pragma once
// The property panel's core over real solution objects: the English texts of the
// panel, a change listener whose answer the test chooses and that records every
// change offered or reported, a notification bus that records what reaches the
// editor, and choosers that answer what the test scripted.

#include "ModelTestEnvironment.h"
#include "SilvaroTexts.h"

#include "Dunmoray/model/PropertyListener.h"
#include "Silvaro/PanelCore.h"
#include "common/INotifyService.h"
#include "support/ServicePlugin.h"
#include "support/SilentNotifyService.h"
#include "common/IShowProperty.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct ChangeRecord {
    IProperty* object;
    int origin;
    int notification;
    int detail;
};

// Answers `answer` to every change offered for consent (origin 0) and records all.
class ConsentListener final : public IPropertyNotify {
public:
    int answer = 0;
    std::vector<ChangeRecord> changes;

    int SelectObject(IProperty*) override { return 0; }
    int OnPropertyChanged(IProperty* object, PropertyChangeInfo* info) override
    {
        changes.push_back({object, info->origin, info->notification, info->detail});
        return info->origin == 0 ? answer : 0;
    }
    // An Office item's pages must be drawn again (20484).
    std::function<void(IProperty*)> onRendering;
    int OnLineTextChanged(IProperty* object) override
    {
        if (onRendering)
            onRendering(object);
        return 0;
    }
    intptr_t GetPlayerWindow(IProperty*) override { return 0; }
    void GetFileVersion(int& major, int& minor, int& build) override
    {
        major = 1;
        minor = 6;
        build = 8;
    }
    // The row ids offered for consent (origin 0).
    std::vector<int> Offered() const
    {
        std::vector<int> ids;
        for (const ChangeRecord& change : changes)
            if (change.origin == 0)
                ids.push_back(change.detail);
        return ids;
    }
};

class RecordingBus final : public SilentNotifyService {
public:
    struct Call {
        bool posted;
        std::string target;
        int msg;
    };
    std::vector<Call> calls;
    int Post(const char* target, int msg, WPARAM, LPARAM) override
    {
        calls.push_back({true, target, msg});
        return 0;
    }
    int Send(const char* target, int msg, WPARAM, LPARAM) override
    {
        calls.push_back({false, target, msg});
        return 0;
    }
};

class ScriptedServices final : public silvaro::IPanelServices {
public:
    std::optional<COLORREF> colour;
    std::optional<LOGFONTW> font;
    std::optional<std::wstring> file;
    std::vector<std::wstring> filters;
    std::vector<silvaro::EditorKind> editors;
    bool editorRan = false;
    // What the editor dialog does to the object before it closes (the user's edit).
    std::function<void(IProperty*)> editorEdit;

    std::optional<COLORREF> ChooseColour(COLORREF) override { return colour; }
    std::optional<LOGFONTW> ChooseFont(const LOGFONTW&) override { return font; }
    std::optional<std::wstring> ChooseFile(const std::wstring& filter) override
    {
        filters.push_back(filter);
        return file;
    }
    bool OpenEditor(silvaro::EditorKind kind, IProperty* object) override
    {
        editors.push_back(kind);
        if (editorEdit)
            editorEdit(object);
        return editorRan;
    }
};

class PanelFixture : public ::testing::Test {
protected:
    PanelFixture()
    {
        LoadSilvaroTexts(environment.Language());
        environment.Host().Register(&busPlugin);
        CPropertyListener::Install(&listener);
    }
    ~PanelFixture() override
    {
        CPropertyListener::Install(nullptr);
        environment.Host().Unregister(CLSID_NOTIFY_SERVICE);
    }

    propgrid::PropertyGridModel& Grid() { return core.Grid(); }
    propgrid::PropertyRow& Row(uint32_t id)
    {
        propgrid::PropertyRow* row = Grid().FindById(id);
        if (!row)
            ADD_FAILURE() << "no row " << id;
        static propgrid::PropertyRow missing(propgrid::RowKind::Text, L"missing", 0xFFFFFFFF);
        return row ? *row : missing;
    }
    bool Has(uint32_t id) { return Grid().FindById(id) != nullptr; }
    // What the user does in a row.
    bool Type(uint32_t id, const std::wstring& text) { return Grid().CommitText(Row(id), text); }
    bool Choose(uint32_t id, const wchar_t* key) { return Type(id, SilvaroText(key)); }
    void Press(uint32_t id) { Grid().PressButton(Row(id)); }
    std::wstring Shown(uint32_t id) { return Row(id).DisplayText(); }
    // Labels of the rows in grid order (groups too), to compare row sets.
    std::vector<std::wstring> Labels()
    {
        std::vector<std::wstring> labels;
        for (const auto& group : Grid().Groups()) {
            labels.push_back(L"[" + group->Label() + L"]");
            for (const auto& row : group->SubRows())
                labels.push_back(row->Label());
        }
        return labels;
    }
    int EditorNotifications() const
    {
        int count = 0;
        for (const auto& call : bus.calls)
            count += call.msg == 4106 && call.target == "5F2E4C5B-1324-4c2a-9FEE-CC690A4574D8";
        return count;
    }

    ModelTestEnvironment environment;
    ConsentListener listener;
    RecordingBus bus;
    ServicePlugin busPlugin{CLSID_NOTIFY_SERVICE, IID_NOTIFY_SERVICE, &bus};
    ScriptedServices services;
    silvaro::PanelCore core{services};
};
