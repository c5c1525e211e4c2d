#pragma once
// A notification bus that takes every call and does nothing with it: the tests'
// buses derive from it and override only the calls they record or answer.

#include "common/INotifyService.h"

class SilentNotifyService : public INotifyService {
public:
    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    int Post(const char*, int, WPARAM, LPARAM) override { return 0; }
    int Send(const char*, int, WPARAM, LPARAM) override { return 0; }
    int Subscribe(const char*, int, WPARAM, LPARAM) override { return 0; }
    int Unsubscribe(const char*, int) override { return 0; }
    int BroadcastAll(int, int, WPARAM, LPARAM) override { return 0; }
    int BroadcastUI(int, int, WPARAM, LPARAM) override { return 0; }
    int BroadcastService(int, int, WPARAM, LPARAM) override { return 0; }
    int Publish(int) override { return 0; }

protected:
    ~SilentNotifyService() = default;
};
