/*
 * Lets tests run engine code against fake services and read back a time-stamped log of what
 * happened. The fixture points the program folder at its own directory and installs its own plugin
 * host for as long as it lives. The Make functions build objects that the fixture owns and return
 * plain pointers to them, while the Register functions add fake services to the host. Run then
 * moves the clock on in steps and delivers Qt's events after each.
 */
#include "EngineFixture.h"

#include "Dunmoray/model/ItemPropertyFactory.h"
#include "Dunmoray/model/ProgramPropertyImpl.h"
#include "Dunmoray/model/ProgramWndPropertyImpl.h"
#include "Dunmoray/model/ScreenPropertyImpl.h"
#include "common/AnnodelIds.h"
#include "common/PluginHost.h"
#include "common/SupportHelpers.h"
#include "common/content/ImagePackage.h"
#include "common/gui/ColorRef.h"
#include "common/property/ILineTXTProperty.h"
#include "common/property/IOfficeProperty.h"
#include "common/property/IPictureProperty.h"
#include "common/property/ITextProperty.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <cstdarg>
#include <cstdio>
#include <fstream>

// ---- log ----

void EventLog::Add(std::string what)
{
    entries.push_back({PlayerClock().TickCount(), std::move(what)});
}

std::vector<std::string> EventLog::What() const
{
    std::vector<std::string> out;
    for (const Entry& e : entries)
        out.push_back(e.what);
    return out;
}

int EventLog::Count(const std::string& what) const
{
    int n = 0;
    for (const Entry& e : entries)
        n += e.what == what;
    return n;
}

std::vector<uint32_t> EventLog::Times(const std::string& what) const
{
    std::vector<uint32_t> out;
    for (const Entry& e : entries)
        if (e.what == what)
            out.push_back(e.time);
    return out;
}

// Here `from` is an entry index, not a time. The 64-bit result keeps -1, for not found, apart from
// every 32-bit tick value.
int64_t EventLog::FirstTime(const std::string& what, size_t from) const
{
    for (size_t i = from; i < entries.size(); ++i)
        if (entries[i].what == what)
            return entries[i].time;
    return -1;
}

// ---- fake item ----

bool FakeItem::Play()
{
    if (failPlay)
        return false;
    // Only a start from the stopped state resets the poll count and is logged. Playing again after
    // Pause goes on with the old count and adds no entry.
    if (m_state.load() == 0) {
        m_count = 0;
        if (m_log)
            m_log->Add(m_name + " play");
    }
    m_state.store(1);
    return true;
}

bool FakeItem::Stop(bool)
{
    // Stopping an item that is already stopped adds no entry, so repeated stops show up once in
    // the log.
    if (m_state.load() != 0 && m_log)
        m_log->Add(m_name + " stop");
    m_state.store(0);
    return true;
}

bool FakeItem::Pause(bool)
{
    m_state.store(2);
    return true;
}

// Counts only polls with phase 1 or 2 and returns 1 once m_polls of them have come: with m_polls
// 3, the third poll and those after it return 1. A negative m_polls means the item does not end by
// itself.
int FakeItem::Timer(unsigned phase)
{
    if (phase != 1 && phase != 2)
        return -1;
    if (m_polls < 0)
        return -1;
    return ++m_count >= m_polls ? 1 : -1;
}

// ---- fake services ----

int FakeClockService::live = 0;

// The object deletes itself, so Release may be called once only and the pointer is dead
// afterwards. The matching increment of `live` is in the factory in RegisterClockService.
int FakeClockService::Release()
{
    --live;
    delete this;
    return 0;
}

// Succeeds with 0 only for a window, a date-time item and a program window; the last argument is
// ignored.
int FakeClockService::Init(HWND window, IProperty* item, IPlayerMgr* programWindow, IPlayerMgr*)
{
    return window && item && item->GetType() == PROPERTY_DATE_TIME && programWindow ? 0 : -1;
}

int FakeClockService::Play()
{
    m_state = 1;
    if (m_log)
        m_log->Add("clock play");
    return 0;
}

int FakeClockService::Pause()
{
    m_state = 2;
    return 0;
}

int FakeClockService::Stop(bool)
{
    m_state = 0;
    return 0;
}

bool FakeTextToImage::RenderPages(const wchar_t* package, const wchar_t*, int width, int height, int background)
{
    ++calls;
    std::vector<std::vector<uint8_t>> images;
    for (int i = 0; i < m_pages; ++i) {
        // The text's ink in the middle half of the page, on the item's ground around it.
        QImage page(width, height, QImage::Format_RGB32);
        page.fill(ColorRefToQColor(static_cast<COLORREF>(background)));
        // The red part grows by 40 a page, so a test can tell pages apart: page 0 has 0, page 2
        // has 80. It stays within 255 for up to seven pages. The temporary painter ends with this
        // statement, before the page is saved.
        QPainter(&page).fillRect(QRect(width / 4, height / 4, width / 2, height / 2), QColor(40 * i, 200, 100));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        page.save(&buffer, "PNG");
        images.emplace_back(bytes.begin(), bytes.end());
    }
    return image_package::WritePackage(package, images);
}

void FakeTrace::TraceA(const char*, int, int, const char* format, va_list args)
{
    char buffer[1024];
    // Longer messages are cut to 1023 characters. Formatting uses a local buffer, so the lock is
    // needed only for the shared list.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    std::lock_guard<std::mutex> lock(m_lock);
    m_lines.emplace_back(buffer);
}

std::vector<std::string> FakeTrace::Lines() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    // The copy is made while the lock is held, so the caller can read it while other threads go on
    // tracing.
    return m_lines;
}

// ---- fixture ----

EngineFixture::EngineFixture(bool simulatedClock)
{
    if (simulatedClock)
        m_clockScope.emplace();
    platform::SetProgramFolderOverride(Folder());
    SetPluginHost(&m_host);
    // Comes after the host is set, so that nothing cached under an earlier host stays in use.
    ResetSupportCachesForTest();
}

EngineFixture::~EngineFixture()
{
    // The host is a member and dies after this body, so the global pointer to it has to be cleared
    // here.
    SetPluginHost(nullptr);
    ResetSupportCachesForTest();
    platform::SetProgramFolderOverride("");
}

std::string EngineFixture::Folder() const
{
    // Ends in a slash because callers append file names directly.
    return m_dir.path().toStdString() + "/";
}

// Run(25, 10) advances by 10, 10 and 5, so the total is exact. Events are handled only after each
// advance, which makes the step the finest timing a test can see. The step must be above 0, or the
// loop would not end.
void EngineFixture::Run(uint32_t ms, uint32_t step)
{
    for (uint32_t done = 0; done < ms; done += step) {
        Clock().Advance(std::min(step, ms - done));
        QCoreApplication::processEvents();
    }
}

IScreenProperty* EngineFixture::MakeScreen(int x, int y, int width, int height)
{
    auto screen = std::make_unique<CScreenPropertyImpl>();
    screen->SetXPos(x);
    screen->SetYPos(y);
    screen->SetWidth(width);
    screen->SetHeight(height);
    // Taken before the move, which leaves the local pointer empty. The object lives as long as
    // m_objects holds it.
    IScreenProperty* result = screen.get();
    m_objects.push_back(std::move(screen));
    return result;
}

IProgramProperty* EngineFixture::MakeProgram(int playMode, int endMode, int endInfo)
{
    auto program = std::make_unique<CProgramPropertyImpl>();
    program->SetPlayMode(playMode);
    program->SetEndMode(endMode);
    program->SetEndInfo(endInfo);
    IProgramProperty* result = program.get();
    m_objects.push_back(std::move(program));
    return result;
}

IProgramWndProperty* EngineFixture::MakeWindow(int x, int y, int width, int height)
{
    auto window = std::make_unique<CProgramWndPropertyImpl>();
    window->SetXPos(x);
    window->SetYPos(y);
    window->SetWidth(width);
    window->SetHeight(height);
    IProgramWndProperty* result = window.get();
    m_objects.push_back(std::move(window));
    return result;
}

namespace {

template <typename T>
void SetRule(IProperty* item, int mode, int info)
{
    // An item without this interface gives null and is left alone, which lets MakeItem try every
    // interface in turn on any item.
    if (auto* typed = dynamic_cast<T*>(item)) {
        typed->SetEndMode(mode);
        typed->SetEndInfo(info);
    }
}

// The engine's items show their pages at once; the effects have tests of their own.
template <typename T>
void ShowAtOnce(IProperty* item)
{
    if (auto* typed = dynamic_cast<T*>(item))
        typed->SetInTime(0);
}

}  // namespace

// The end rule reaches only items with the picture, text or line-text interface; no rule is set
// through IOfficeProperty, which just gets its in time cleared.
IProperty* EngineFixture::MakeItem(int type, int endMode, int endInfo)
{
    std::unique_ptr<IProperty> item = CItemPropertyFactory::Create(type);
    SetRule<IPictureProperty>(item.get(), endMode, endInfo);
    SetRule<ITextProperty>(item.get(), endMode, endInfo);
    SetRule<ILineTXTProperty>(item.get(), endMode, endInfo);
    ShowAtOnce<IPictureProperty>(item.get());
    ShowAtOnce<ITextProperty>(item.get());
    ShowAtOnce<IOfficeProperty>(item.get());
    ShowAtOnce<ILineTXTProperty>(item.get());
    IProperty* result = item.get();
    m_objects.push_back(std::move(item));
    return result;
}

std::wstring EngineFixture::MakePicture(const std::string& name, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = QString::fromStdString(Folder() + name);
    // The format is given, so the file is a PNG whatever extension the name has.
    image.save(path, "PNG");
    return path.toStdWString();
}

std::wstring EngineFixture::MakeTextFile(const std::string& name, const std::string& text)
{
    // Binary mode writes the bytes unchanged, without line-end conversion. The temporary stream
    // closes with this statement, so the file is complete when its path is returned.
    std::ofstream(Folder() + name, std::ios::binary) << text;
    return platform::Utf8ToWide(Folder() + name);
}

void EngineFixture::RegisterClockService()
{
    // The factory makes a new service on each call, and that service is freed by its own Release.
    // The host gets a plain pointer to the plugin, which m_plugins keeps alive.
    m_plugins.push_back(std::make_unique<ServicePlugin>(CLSID_DATE_TIME_PLAY, IID_DATE_TIME_PLAY, [this] {
        ++FakeClockService::live;
        return static_cast<IBaseInterface*>(static_cast<IDateTimePlayInterface*>(new FakeClockService(&m_log)));
    }));
    m_host.Register(m_plugins.back().get());
}

void EngineFixture::RegisterCountdownService()
{
    m_plugins.push_back(std::make_unique<ServicePlugin>(CLSID_CAL_TIME, IID_CAL_TIME, [] {
        return static_cast<IBaseInterface*>(static_cast<ICalTimeInterface*>(new FakeCountdownService()));
    }));
    m_host.Register(m_plugins.back().get());
}

void EngineFixture::RegisterTextToImage(int pages)
{
    m_textToImage = std::make_unique<FakeTextToImage>(pages);
    // Unlike the clock factory, this one hands out the same fixture-owned object each time, so its
    // `calls` adds up over all users. Registering again replaces that object and ends pointers
    // handed out before.
    m_plugins.push_back(std::make_unique<ServicePlugin>(CLSID_TEXT_TO_IMAGE, IID_TEXT_TO_IMAGE, [this] {
        return static_cast<IBaseInterface*>(m_textToImage.get());
    }));
    m_host.Register(m_plugins.back().get());
}

void EngineFixture::RegisterTrace()
{
    m_plugins.push_back(std::make_unique<ServicePlugin>(CLSID_TRACE, IID_TRACE, [this] {
        return static_cast<IBaseInterface*>(&m_trace);
    }));
    m_host.Register(m_plugins.back().get());
    // Drops what was cached before the trace service was registered, so that a later lookup can
    // find it.
    ResetSupportCachesForTest();
}
