#pragma once
// What the engine's tests share: a simulated clock, an in-process host with fake
// content services (clock, countdown, text-to-image, trace), a program folder of
// their own, solution objects made by the data model, and a fake item player that
// finishes after a given number of polls.

#include "Annodel/items/Program.h"
#include "SimulatedClock.h"
#include "common/IQuibTraceInterface.h"
#include "common/PluginBase.h"
#include "common/content/ICalTimeInterface.h"
#include "common/content/IDateTimePlayInterface.h"
#include "common/content/ITextChangeToImageService.h"
#include "support/InProcessHost.h"
#include "support/ServicePlugin.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/property/IProgramProperty.h"
#include "common/property/IProgramWndProperty.h"
#include "common/property/IScreenProperty.h"

// A log of what happened, with the simulated time.
struct EventLog {
    struct Entry {
        uint32_t time;
        std::string what;
    };
    std::vector<Entry> entries;
    void Add(std::string what);
    std::vector<std::string> What() const;
    int Count(const std::string& what) const;
    std::vector<uint32_t> Times(const std::string& what) const;
    // Time of the first entry equal to what; -1 when none.
    int64_t FirstTime(const std::string& what, size_t from = 0) const;
};

// An item player that finishes after `polls` calls of Timer(1) since its Play.
class FakeItem final : public CProgram {
public:
    FakeItem(std::string name, int polls, EventLog* log) : CProgram(nullptr, nullptr), m_name(std::move(name)), m_polls(polls), m_log(log) {}
    ~FakeItem() override
    {
        if (m_log)
            m_log->Add(m_name + " deleted");
    }
    bool Play() override;
    bool Stop(bool release) override;
    bool Pause(bool) override;
    bool PreparePlay(bool) override { return true; }
    int GetStatus() override { return m_state.load(); }
    int Timer(unsigned phase) override;
    bool failPlay = false;

private:
    std::string m_name;
    int m_polls;
    int m_count = 0;
    EventLog* m_log;
};

class FakeClockService final : public IDateTimePlayInterface {
public:
    explicit FakeClockService(EventLog* log) : m_log(log) {}
    int GetStatus() override { return 0; }
    int Release() override;
    int OnNotify(int, WPARAM, LPARAM) override { return 0; }
    int Init(HWND window, IProperty* item, IPlayerMgr* programWindow, IPlayerMgr* screen) override;
    int Play() override;
    int Pause() override;
    int Stop(bool release) override;
    int GetState() override { return m_state; }
    bool IsActive() override { return m_state != 0; }
    int Render(void*) override { return 0; }
    static int live;

private:
    EventLog* m_log;
    int m_state = 0;
};

class FakeCountdownService final : public ICalTimeInterface {
public:
    int GetStatus() override { return 0; }
    int Release() override
    {
        delete this;
        return 0;
    }
    int OnNotify(int, WPARAM, LPARAM) override { return 0; }
    int Init(HWND window, IProperty* item, IPlayerMgr*, IPlayerMgr*) override { return window && item ? 0 : -1; }
    int Play() override
    {
        m_state = 1;
        return 0;
    }
    int Pause(bool) override
    {
        m_state = 2;
        return 0;
    }
    int Stop(bool) override
    {
        m_state = 0;
        return 0;
    }
    int GetState() override { return m_state; }
    bool IsActive() override { return m_state != 0; }
    int Render(void*) override { return 0; }
    void Delete() override {}

private:
    int m_state = 0;
};

// Renders every page as a plain PNG of the requested size.
class FakeTextToImage final : public ITextChangeToImageService {
public:
    explicit FakeTextToImage(int pages) : m_pages(pages) {}
    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    bool RenderPages(const wchar_t* package, const wchar_t* text, int width, int height, int background) override;
    bool RenderTextLines(const wchar_t*, const wchar_t*, const LOGFONTW*, int, int, bool) override { return false; }
    void Delete() override {}
    int calls = 0;

private:
    int m_pages;
};

class FakeTrace final : public IQuibTraceInterface {
public:
    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    void TraceReserved3() override {}
    void TraceA(const char* file, int line, int level, const char* format, va_list args) override;
    void TraceW(const char*, int, int, const wchar_t*, va_list) override {}
    std::vector<std::string> Lines() const;

private:
    mutable std::mutex m_lock;
    std::vector<std::string> m_lines;
};

class EngineFixture : public ::testing::Test {
protected:
    // Without the simulated clock the players run on the system clock (real media).
    explicit EngineFixture(bool simulatedClock = true);
    ~EngineFixture() override;

    SimulatedClock& Clock() { return m_clockScope->clock; }
    // Advances in steps of `step` ms, pumping the Qt events in between.
    void Run(uint32_t ms, uint32_t step = 100);
    std::string Folder() const;

    IScreenProperty* MakeScreen(int x, int y, int width, int height);
    IProgramProperty* MakeProgram(int playMode, int endMode, int endInfo);
    IProgramWndProperty* MakeWindow(int x, int y, int width, int height);
    // An item object of the kind with the end rule.
    IProperty* MakeItem(int type, int endMode = 0, int endInfo = 1);
    // A PNG file of the size in the program folder.
    std::wstring MakePicture(const std::string& name, int width, int height);
    std::wstring MakeTextFile(const std::string& name, const std::string& text);

    void RegisterClockService();
    void RegisterCountdownService();
    void RegisterTextToImage(int pages);
    void RegisterTrace();

    EventLog m_log;
    InProcessHost m_host;
    FakeTrace m_trace;
    std::unique_ptr<FakeTextToImage> m_textToImage;

private:
    std::optional<SimulatedClockScope> m_clockScope;
    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<IProperty>> m_objects;
    std::vector<std::unique_ptr<ServicePlugin>> m_plugins;
};
