#include "Annodel/items/flash/RuffleFlashControl.h"

#include "Annodel/PlayerClock.h"
#include "Annodel/items/flash/SwfHeader.h"
#include "common/AnnodelIds.h"
#include "common/SupportHelpers.h"

#include <QCoreApplication>
#include <QEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <dlfcn.h>
#include <unistd.h>

namespace flash {

namespace {

// The page that hosts Ruffle. It reports to the control through its title: "ready",
// "started <frames> <rate>" when the movie begins, "shown" once its first frame has
// been drawn (one frame's time and two animation frames later), "paused" and "playing" once Ruffle
// has suspended or resumed it, "held" once it has held the movie on its last frame at
// the end of that frame's time (asked for the item's last pass: the player's poll of
// the item's end comes later, while Ruffle would loop on), "error <text>". Ruffle's
// player interface (version 1) suspends and resumes a movie; it has no play() or
// pause(), nor a way back to the first frame. Its own menu has one: the page opens that
// menu unseen (the user's right clicks never reach it) to read whether the movie's
// timeline plays and to rewind it, so that a pass begins again in the loaded movie. A
// movie whose timeline runs on by itself after its last frame loops there as it was
// made to.
constexpr const char* kPage = R"HTML(<!doctype html>
<html><head><meta charset="utf-8">
<style>html,body{margin:0;width:100%;height:100%;overflow:hidden;background:#000}
#stage,ruffle-player{display:block;width:100%;height:100%}</style>
<script>
let seq = 0;
function report(text) { document.title = text + " #" + (++seq); }
window.RufflePlayer = {config: {publicPath: "@BASE@", polyfills: false, autoplay: "on",
  splashScreen: false, unmuteOverlay: "hidden", contextMenu: "on", letterbox: "on",
  allowScriptAccess: false, allowNetworking: "none", openUrlMode: "deny",
  warnOnUnsupportedContent: false, showSwfDownload: false, allowFullscreen: false,
  logLevel: "error"}};
let player = null;
let loaded = null;
// Where Ruffle is on its own clock: the time it has played the movie (it draws frame k,
// counting from 1, once it has played k frames' time; it began counting a little before
// it reported the movie, by `lead`), and when its pass ends.
let playedMs = 0, since = null, lead = 0, frameMs = 0, frames = 0, passEnd = 0;
let holdWanted = false, holdTimer = null;
function played() { return lead + playedMs + (since === null ? 0 : performance.now() - since); }
function running(on) {
  if (on && since === null) since = performance.now();
  if (!on && since !== null) { playedMs += performance.now() - since; since = null; }
  if (!on) { holdWanted = false; armHold(); }
}
// Ruffle's lead, from the moment its second frame runs (its menu's Rewind comes on).
function measureLead(of) {
  if (of !== player || since === null || frames < 2) return;
  const items = timelineItems();
  document.documentElement.click();
  if (!items.Rewind) return;
  if (!items.Rewind.classList.contains("disabled")) {
    lead = Math.max(2 * frameMs - (played() - lead), 0);
    armHold();
  } else if (played() < 3 * frameMs) {
    requestAnimationFrame(() => measureLead(of));
  }
}
// Holds the movie on its last frame as that frame's time ends (just before Ruffle's
// frame that would begin the next pass), and says so.
function armHold() {
  if (holdTimer !== null) { clearTimeout(holdTimer); holdTimer = null; }
  if (!holdWanted || !player || since === null || frames <= 0) return;
  holdTimer = setTimeout(() => {
    holdTimer = null;
    player.ruffle().suspend();
    running(false);
    passEnd += frameMs * frames;
    report("held");
  }, Math.max(passEnd - played() - 24, 0));
}
function flashHoldAtEnd() { holdWanted = true; armHold(); }
// Right clicks of the user open no menu of Ruffle's.
window.addEventListener("contextmenu", e => { if (e.isTrusted) { e.preventDefault(); e.stopImmediatePropagation(); } }, true);
function flashLoad(url, background) {
  loaded = [url, background];
  const ruffle = window.RufflePlayer.newest && window.RufflePlayer.newest();
  if (!ruffle) { report("error Ruffle did not start"); return; }
  const next = ruffle.createPlayer();
  // The screen shows the movie only: none of Ruffle's own overlays (the round play
  // button of a suspended movie, the unmute prompt, the splash) covers it.
  const hide = document.createElement("style");
  hide.textContent = "#play-button,#unmute-overlay,#splash-screen,#context-menu-overlay{display:none!important}";
  if (next.shadowRoot) next.shadowRoot.appendChild(hide);
  next.addEventListener("loadedmetadata", () => {
    const m = next.ruffle().metadata;
    running(false);
    frameMs = 1000 / m.frameRate; frames = m.numFrames; playedMs = 0; lead = 0; since = performance.now();
    passEnd = frameMs * (frames + 1);
    requestAnimationFrame(() => measureLead(next));
    report("started " + m.numFrames + " " + m.frameRate);
    // Ruffle draws the first frame once it has counted that frame's time.
    setTimeout(() => requestAnimationFrame(() => requestAnimationFrame(() => report("shown"))), frameMs);
  });
  document.body.style.background = background;
  document.getElementById("stage").replaceChildren(next);
  player = next;
  next.ruffle().load({url: url, backgroundColor: background}).catch(e => report("error " + e));
}
function flashPlay() { if (player) { player.ruffle().resume(); running(true); report("playing"); } }
// Ruffle's menu items of the movie's timeline, by their (English) captions.
function timelineItems() {
  player.dispatchEvent(new MouseEvent("contextmenu", {cancelable: true}));
  const items = {};
  for (const li of player.shadowRoot.querySelectorAll("#context-menu li.menu-item"))
    items[li.dataset.text] = li;
  return items;
}
// Plays the loaded movie on as a new pass: from its first frame when `fromStart`
// (or when its timeline stopped by itself at its end), else on from where it is (a
// timeline that runs on has begun its first frame again). Without Ruffle's menu it
// is loaded again.
function flashAgain(fromStart) {
  if (!player) return;
  player.ruffle().resume();
  running(true);
  // A pass has just ended (Ruffle is near the end of a loop, on either side): a
  // timeline that loops on ends its next pass one loop after that.
  while (passEnd <= played() + frameMs * frames / 2) passEnd += frameMs * frames;
  if (frames > 1) {
    let items = timelineItems();
    if (!items.Play) { document.documentElement.click(); report("reloading"); flashLoad(loaded[0], loaded[1]); return; }
    if (fromStart || !items.Play.classList.contains("checked")) {
      if (items.Rewind && !items.Rewind.classList.contains("disabled")) { items.Rewind.click(); items = timelineItems(); }
      if (items.Play && !items.Play.classList.contains("checked")) items.Play.click();
      // The first frame shows now; the second comes with Ruffle's next frame.
      passEnd = Math.ceil(played() / frameMs) * frameMs + (frames - 1) * frameMs;
    }
    // A click elsewhere ends the menu's own wait for one.
    document.documentElement.click();
  }
  report("playing");
}
function flashPause() { if (player) { player.ruffle().suspend(); running(false); report("paused"); } }
</script>
<script src="@BASE@ruffle.js" onerror="report('error ruffle.js could not be loaded')"></script>
</head><body><div id="stage"></div>
<script>report(window.RufflePlayer.newest ? "ready" : "error Ruffle did not start")</script>
</body></html>
)HTML";

// One profile for every Flash view of the process, kept in memory only.
QWebEngineProfile* FlashProfile()
{
    static QPointer<QWebEngineProfile> profile;
    if (!profile) {
        profile = new QWebEngineProfile(QCoreApplication::instance());
        profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        // The page finds Ruffle's menu items by their English captions.
        profile->setHttpAcceptLanguage(QStringLiteral("en-US"));
    }
    return profile;
}

// Chromium's sandbox cannot run as root: only then it is turned off, before the web
// engine starts.
void SandboxForRoot()
{
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

// The page's script errors go to the trace.
class FlashPage final : public QWebEnginePage {
public:
    explicit FlashPage(QObject* parent) : QWebEnginePage(FlashProfile(), parent) {}

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                  const QString&) override
    {
        // Ruffle writes its own errors and warnings as plain messages with a level tag.
        if (level != InfoMessageLevel || message.contains(QLatin1String("ERROR")) ||
            message.contains(QLatin1String("WARN")))
            WriteTraceA(TracePosition{__FILE__, __LINE__, TRACE_LEVEL_INFO}, "Flash page, line %d: %s", line,
                        message.toUtf8().constData());
    }
};

}  // namespace

QString RuffleFolder()
{
    const QString set = qEnvironmentVariable("LEDSUITE_RUFFLE_DIR");
    if (!set.isEmpty())
        return set;
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&RuffleFolder), &info) != 0 && info.dli_fname) {
        const QString beside = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() + "/ruffle";
        if (QFileInfo::exists(beside + "/ruffle.js"))
            return beside;
    }
    return QString::fromStdWString(GetModuleFolder()) + "ruffle";
}

RuffleFlashControl::RuffleFlashControl(QWidget* parent, const QString& ruffleFolder) : m_parent(parent)
{
    if (!m_server.IsListening()) {
        Fail(QStringLiteral("no loopback port for the Flash view"));
        return;
    }
    const QDir folder(ruffleFolder);
    if (!folder.exists(QStringLiteral("ruffle.js"))) {
        Fail(QStringLiteral("Ruffle is not installed in %1").arg(ruffleFolder));
        return;
    }
    for (const QString& name : folder.entryList({"*.js", "*.wasm"}, QDir::Files))
        m_server.AddFile(name, folder.filePath(name));
    QString page = QString::fromUtf8(kPage);
    page.replace(QStringLiteral("@BASE@"), m_server.Url(QString()));
    m_pageUrl = m_server.AddData(QStringLiteral("player.html"), page.toUtf8(), "text/html; charset=utf-8");
}

void RuffleFlashControl::MakeView()
{
    if (m_view || !m_error.isEmpty())
        return;
    SandboxForRoot();
    // Once started, the web engine stays until the application object goes, and its
    // clean-up then runs code of its libraries: the module (and with it the web
    // engine's libraries) is kept loaded for the rest of the process.
    static const bool pinned = PinOwnModule();
    (void)pinned;
    m_view = new QWebEngineView(m_parent);
    auto* webPage = new FlashPage(m_view);
    webPage->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    webPage->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    webPage->settings()->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
    webPage->setBackgroundColor(m_background);
    m_view->setPage(webPage);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->setVisible(false);
    PlaceView();
    connect(webPage, &QWebEnginePage::titleChanged, this, &RuffleFlashControl::OnTitle);
    connect(webPage, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (!ok)
            Fail(QStringLiteral("the Flash page could not be loaded"));
    });
    connect(webPage, &QWebEnginePage::renderProcessTerminated, this,
            [this] { Fail(QStringLiteral("the web engine's page process ended")); });
    m_view->load(QUrl(m_pageUrl));
}

RuffleFlashControl::~RuffleFlashControl()
{
    FirstFramePending(false);
    delete m_view.data();
}

QWebEngineView* RuffleFlashControl::View() const
{
    return m_view.data();
}

bool RuffleFlashControl::IsWindow() const
{
    return m_error.isEmpty();
}

void RuffleFlashControl::Fail(const QString& error)
{
    if (!m_error.isEmpty())
        return;
    m_error = error;
    FirstFramePending(false);
    if (m_view)
        m_view->hide();
}

void RuffleFlashControl::FirstFramePending(bool pending)
{
    // A new load, a stop or a failure: a paint awaited for the last frame says nothing.
    if (m_awaitedPaint) {
        m_awaitedPaint->removeEventFilter(this);
        m_awaitedPaint = nullptr;
    }
    if (m_parent)
        m_parent->setProperty(ITEM_FIRST_FRAME_PENDING_PROPERTY, pending);
}

void RuffleFlashControl::Run(const QString& script)
{
    if (m_view && m_pageReady)
        m_view->page()->runJavaScript(script);
}

void RuffleFlashControl::OnTitle(const QString& title)
{
    const QString text = title.left(title.lastIndexOf(QStringLiteral(" #")));
    if (text == QLatin1String("ready")) {
        m_pageReady = true;
        if (m_wantPlay)
            LoadInPage();
    } else if (text == QLatin1String("paused") || text == QLatin1String("playing")) {
        m_enginePaused = text == QLatin1String("paused");
    } else if (text == QLatin1String("held")) {
        // The pass is over, whether or not the player's clock has seen its end yet.
        m_enginePaused = true;
        m_timeline.Hold(PlayerClock().TickCount());
        m_heldOnTime = true;
    } else if (text.startsWith(QLatin1String("started "))) {
        m_started = true;
        m_enginePaused = false;
        m_cued = false;
        m_heldOnTime = false;
        if (m_timeline.TotalFrames() < 0) {
            const QStringList parts = text.split(' ');
            m_timeline.SetMovie(parts.value(2).toDouble(), parts.value(1).toInt());
        }
        // A load begins the movie from its first frame, which Ruffle draws when it has
        // counted that frame's time.
        const uint32_t now = PlayerClock().TickCount();
        m_timeline.Start(now, m_timeline.FrameMs());
        if (!m_wantPlay) {
            m_timeline.Hold(now);
            Run(QStringLiteral("flashPause()"));
        } else if (m_holdOnLast) {
            Run(QStringLiteral("flashHoldAtEnd()"));
        }
    } else if (text == QLatin1String("reloading")) {
        // The page could not rewind the movie and loads it again.
        m_started = false;
        FirstFramePending(true);
    } else if (text == QLatin1String("shown")) {
        FirstFrameDrawnInPage();
    } else if (text.startsWith(QLatin1String("error "))) {
        Fail(text.mid(6));
    }
}

void RuffleFlashControl::FirstFrameDrawnInPage()
{
    // The page says so as soon as it has drawn the frame; the web engine hands the
    // frame to the view's picture later, on a busy machine much later.
    QWidget* picture = m_view ? m_view->focusProxy() : nullptr;
    if (!picture) {
        FirstFramePending(false);
        return;
    }
    if (m_awaitedPaint != picture) {
        if (m_awaitedPaint)
            m_awaitedPaint->removeEventFilter(this);
        m_awaitedPaint = picture;
        picture->installEventFilter(this);
    }
}

bool RuffleFlashControl::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched == m_awaitedPaint.data()) {
        m_awaitedPaint->removeEventFilter(this);
        m_awaitedPaint = nullptr;
        FirstFramePending(false);
    }
    return QObject::eventFilter(watched, event);
}

void RuffleFlashControl::LoadInPage()
{
    if (!IsWindow() || !m_pageReady || m_movieUrl.isEmpty())
        return;
    m_loadedInPage = true;
    m_started = false;
    FirstFramePending(true);
    Run(QStringLiteral("flashLoad(\"%1\", \"%2\")").arg(m_movieUrl, m_background.name()));
}

void RuffleFlashControl::Movie(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Fail(QStringLiteral("the movie %1 cannot be read").arg(path));
        return;
    }
    const std::optional<SwfHeader> header = ReadSwfHeader(file.readAll());
    if (!header) {
        Fail(QStringLiteral("%1 is no Flash movie").arg(path));
        return;
    }
    m_timeline.SetMovie(header->frameRate, header->frameCount);
    m_timeline.Rewind();
    m_movieUrl = m_server.AddFile(QStringLiteral("movie.swf"), path);
    m_loadedInPage = false;
    MakeView();
}

void RuffleFlashControl::Loop(bool loop)
{
    m_timeline.SetLoop(loop);
}

void RuffleFlashControl::Play()
{
    if (!IsWindow())
        return;
    const uint32_t now = PlayerClock().TickCount();
    m_wantPlay = true;
    if (!m_loadedInPage) {
        // Waiting for the movie's first frame from the play on, also while the web
        // engine still loads its page (which on a busy machine takes seconds).
        FirstFramePending(true);
        LoadInPage();
        return;
    }
    // A movie the page has not yet said it began plays by itself once loaded (and the
    // page's reports are its title, of which only the last may arrive): it is resumed
    // only once it was seen begun, held at its start.
    if (!m_started)
        return;
    // A new pass plays in the loaded movie: after its end on from where Ruffle holds
    // it (its timeline has looped or is rewound there), after a stop within a pass from
    // its first frame.
    if (m_heldOnTime) {
        // Ruffle held it just before the frame that begins the next pass.
        Run(QStringLiteral("flashAgain(false)"));
        m_timeline.Start(now, 0);
    } else if (m_timeline.AtEnd(now)) {
        Run(QStringLiteral("flashAgain(false)"));
        m_timeline.Run(now);
    } else if (m_cued) {
        Run(QStringLiteral("flashAgain(true)"));
        m_timeline.Rewind();
        m_timeline.Run(now);
    } else {
        Run(QStringLiteral("flashPlay()"));
        m_timeline.Run(now);
    }
    m_cued = false;
    m_heldOnTime = false;
    if (m_holdOnLast)
        Run(QStringLiteral("flashHoldAtEnd()"));
}

void RuffleFlashControl::HoldOnLastFrame(bool hold)
{
    m_holdOnLast = hold;
}

bool RuffleFlashControl::PassOver(uint32_t now) const
{
    return m_heldOnTime || m_timeline.AtEnd(now);
}

void RuffleFlashControl::Stop()
{
    StopPlay();
}

void RuffleFlashControl::StopPlay()
{
    m_wantPlay = false;
    m_timeline.Hold(PlayerClock().TickCount());
    if (m_loadedInPage)
        Run(QStringLiteral("flashPause()"));
    else
        FirstFramePending(false);  // stopped before the page had the movie
}

void RuffleFlashControl::Cue()
{
    StopPlay();
    // A movie stopped within a pass plays again from its first frame at its next Play.
    const uint32_t now = PlayerClock().TickCount();
    if (m_loadedInPage && !m_timeline.AtStart() && !PassOver(now))
        m_cued = true;
}

void RuffleFlashControl::HoldAtEnd()
{
    const uint32_t now = PlayerClock().TickCount();
    if (m_timeline.IsRunning() && m_timeline.AtEnd(now)) {
        m_timeline.Hold(now);
        Run(QStringLiteral("flashPause()"));
    }
}

void RuffleFlashControl::BackgroundColor(const QColor& colour)
{
    m_background = colour.isValid() ? colour : QColor(Qt::black);
    if (m_view)
        m_view->page()->setBackgroundColor(m_background);
}

int RuffleFlashControl::TotalFrames()
{
    return m_timeline.TotalFrames();
}

int RuffleFlashControl::CurrentFrame()
{
    HoldAtEnd();
    return m_heldOnTime ? m_timeline.TotalFrames() : m_timeline.CurrentFrame(PlayerClock().TickCount());
}

bool RuffleFlashControl::IsPlaying()
{
    if (!IsWindow())
        return false;
    HoldAtEnd();
    return m_wantPlay && !PassOver(PlayerClock().TickCount());
}

void RuffleFlashControl::Show(bool visible)
{
    m_visible = visible && IsWindow();
    PlaceView();
}

void RuffleFlashControl::Move(const QRect& rect)
{
    m_geometry = rect;
    PlaceView();
}

void RuffleFlashControl::PlaceView()
{
    if (!m_view)
        return;
    // Once shown, the view is put out of the window's sight instead of hidden: a
    // hidden web view stops drawing, and shown again it shows the bare window until the
    // movie draws its next frame.
    const QRect aside(QPoint(-m_geometry.width() - 1, -m_geometry.height() - 1), m_geometry.size());
    m_view->setGeometry(m_visible ? m_geometry : aside);
    if (m_visible)
        m_view->show();
}

FlashControlFactory& FlashControls()
{
    static FlashControlFactory factory = [](QWidget* parent) -> std::unique_ptr<IFlashControl> {
        return std::make_unique<RuffleFlashControl>(parent, RuffleFolder());
    };
    return factory;
}

}  // namespace flash
