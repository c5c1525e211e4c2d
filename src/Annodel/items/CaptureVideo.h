#pragma once
// Live video input (capture cards and cameras) inside a programme window, on Qt
// Multimedia: the devices are listed once at construction; a preview is built for
// one device at a size stepped from the device's formats, attached to the window,
// and run, paused and stopped. Input selection and the tuner go to the device
// through V4L2 where the device has inputs and a tuner; other devices answer false.
// The preview carries no sound, so the volume is only kept.

#include "platform/Types.h"

#include <QRect>
#include <QSize>

#include <memory>
#include <string>
#include <vector>

class QCamera;
class QMediaCaptureSession;
class QVideoWidget;
class QWidget;

namespace capture {
// The size to ask for: from the minimum, add the granularity while below the
// request, then clamp to the maximum and not below the minimum. A granularity of 0
// or less takes the request itself within the limits.
int StepDimension(int minimum, int maximum, int granularity, int requested);
// The tuner frequency in hertz of a channel 0-24; 0 outside.
int64_t ChannelFrequency(int channel);
// The name of a physical connector type ("Video Tuner In" for 1, "Unknown" for others not listed).
std::wstring ConnectorName(int type);
}  // namespace capture

class CCaptureVideo {
public:
    CCaptureVideo();
    ~CCaptureVideo();
    CCaptureVideo(const CCaptureVideo&) = delete;
    CCaptureVideo& operator=(const CCaptureVideo&) = delete;

    bool BuildGraph(const wchar_t* videoName, const wchar_t* audioName, int width, int height);
    void DestroyGraph();
    bool SelectInput(const wchar_t* inputName);
    bool SetTunerChannel(int channel);
    bool AttachWindow(HWND window);
    HWND GetVideoWindowOwner() const;
    bool GetWindowPosition(QRect* rect) const;
    bool SetWindowPosition(const QRect& rect);
    bool Run();
    bool Pause();
    bool Stop();
    void SetVolume(int volume);

    const std::vector<std::wstring>& VideoDeviceNames() const { return m_videoNames; }
    const std::vector<std::wstring>& AudioDeviceNames() const { return m_audioNames; }
    bool HasGraph() const { return m_camera != nullptr; }
    QSize OutputSize() const { return m_size; }
    int Attenuation() const { return m_attenuation; }

private:
    std::vector<std::wstring> m_videoNames;
    std::vector<std::wstring> m_audioNames;
    std::vector<std::string> m_videoIds;
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QMediaCaptureSession> m_session;
    QVideoWidget* m_videoWindow = nullptr;  // a child of the owner window
    HWND m_owner = nullptr;
    std::string m_devicePath;
    QSize m_size;
    int m_state = 0;
    int m_attenuation = -10000;
};
