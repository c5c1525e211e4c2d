/*
 * Every call on the bus part ends in one private recorder, which appends the kind and arguments to
 * a public list and answers 0, so a test can read back what was sent and in which order. Code that
 * finds the service through QueryInterface gets this same object, so its calls land in the list
 * the test holds.
 */
#pragma once
// A notification-bus plug-in for the tests: its service records every call.

#include "common/INotifyService.h"
#include "common/QueryInterfaceTable.h"

#include <string>
#include <vector>

class RecordingNotifyPlugin final : public IBasePlugins, public INotifyService {
public:
    struct Call {
        std::string kind;  // "Send", "Post", ...
        std::string target;
        int msg = 0;
        WPARAM wparam = 0;
        LPARAM lparam = 0;
    };

    std::vector<Call> calls;

    // IBaseInterface (shared by both parts; the test owns the object)
    int GetStatus() override { return 0; }
    int Release() override { return 0; }

    // IBasePlugins
    int GetKind() override { return PLUGIN_KIND_SERVICE; }
    int Initialize() override { return 0; }
    const char* GetClsid() override { return CLSID_NOTIFY_SERVICE; }
    bool QueryInterface(int iid, void** out) override
    {
        // With two bases, the pointer handed out has to be that of the INotifyService part, which
        // need not be the object's own address; the template argument names that part.
        return AnswerQuery(iid, out, ServeInterface<INotifyService>(IID_NOTIFY_SERVICE, [this] { return this; }));
    }
    void SetHost(IPluginHost*) override {}

    // INotifyService
    int Post(const char* target, int msg, WPARAM w, LPARAM l) override { return Record("Post", target, msg, w, l); }
    int Send(const char* target, int msg, WPARAM w, LPARAM l) override { return Record("Send", target, msg, w, l); }
    int Subscribe(const char* target, int msg, WPARAM w, LPARAM l) override
    {
        return Record("Subscribe", target, msg, w, l);
    }
    int Unsubscribe(const char* target, int msg) override { return Record("Unsubscribe", target, msg, 0, 0); }
    // The broadcasts' unnamed second argument is not recorded, so a test cannot check it here.
    int BroadcastAll(int msg, int, WPARAM w, LPARAM l) override { return Record("BroadcastAll", "", msg, w, l); }
    int BroadcastUI(int msg, int, WPARAM w, LPARAM l) override { return Record("BroadcastUI", "", msg, w, l); }
    int BroadcastService(int msg, int, WPARAM w, LPARAM l) override
    {
        return Record("BroadcastService", "", msg, w, l);
    }
    int Publish(int msg) override { return Record("Publish", "", msg, 0, 0); }

private:
    int Record(const char* kind, const char* target, int msg, WPARAM w, LPARAM l)
    {
        // A std::string must not be built from a null pointer, so a null target is stored as ""
        // and looks the same as an empty one.
        calls.push_back({kind, target ? target : "", msg, w, l});
        return 0;
    }
};
