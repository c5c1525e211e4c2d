#pragma once
// The Flash control that the Flash item player drives: the operations of a Flash
// movie player placed in the item's window. A movie that cannot be played (missing,
// no movie, refused by the engine) takes the control's window down: IsWindow() is
// then false and Error() says why.

#include <QColor>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace flash {

class IFlashControl {
public:
    virtual ~IFlashControl() = default;
    virtual bool IsWindow() const = 0;
    virtual QString Error() const = 0;
    // The movie file; read at once.
    virtual void Movie(const QString& path) = 0;
    virtual void Loop(bool loop) = 0;
    // Plays on from where the movie is, or from its first frame once it has ended.
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void StopPlay() = 0;
    // Stopped, and made to play from the first frame at the next Play, in the movie
    // as it is loaded.
    virtual void Cue() = 0;
    // Whether the pass that plays next, or plays now, is the item's last: its movie is
    // then held on its last frame as that frame's time ends, by the control itself
    // (the item's end is asked for only now and then, and the movie would loop on).
    virtual void HoldOnLastFrame(bool hold) = 0;
    virtual void BackgroundColor(const QColor& colour) = 0;
    // -1 while the movie's frame count is not known.
    virtual int TotalFrames() = 0;
    virtual int CurrentFrame() = 0;
    virtual bool IsPlaying() = 0;
    // True once the engine has begun the movie loaded last (held at its start or
    // playing).
    virtual bool Started() const = 0;
    virtual void Show(bool visible) = 0;
    virtual void Move(const QRect& rect) = 0;
};

// Makes the control as a child of the item's window.
using FlashControlFactory = std::function<std::unique_ptr<IFlashControl>(QWidget* parent)>;

// The process's factory: Ruffle in a web view unless a test installed its own.
FlashControlFactory& FlashControls();

}  // namespace flash
