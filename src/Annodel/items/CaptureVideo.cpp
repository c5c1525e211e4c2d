#include "Annodel/items/CaptureVideo.h"

#include "Annodel/scheduling/BKMusic.h"
#include "platform/WindowHandle.h"

#include <QCamera>
#include <QCameraDevice>
#include <QAudioDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoWidget>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace capture {

int StepDimension(int minimum, int maximum, int granularity, int requested)
{
    int value = minimum;
    if (granularity > 0) {
        while (value < requested && value < maximum)
            value += granularity;
    } else {
        value = requested;
    }
    value = std::min(value, maximum);
    return std::max(value, minimum);
}

int64_t ChannelFrequency(int channel)
{
    static const int64_t table[25] = {50062500,  57812500,  65812500,  77312500,  85312500,  168312500, 176312500,
                                      184312500, 192312500, 200312500, 208312500, 216312500, 471312500, 479312500,
                                      487312500, 495312500, 503312500, 511312500, 519312500, 527312500, 535312500,
                                      543312500, 551312500, 559312500, 607312500};
    if (channel < 0 || channel > 24)
        return 0;
    return table[channel];
}

std::wstring ConnectorName(int type)
{
    static const wchar_t* video[] = {L"Video Tuner In",  L"Video Composite In",   L"Video SVideo In", L"Video RGB",
                                     L"Video YRYBY",     L"Video SerialDigital", L"Video ParallelDigital",
                                     L"Video SCSI",      L"Video AUX",           L"Video 1394",      L"Video USB",
                                     L"Video Decoder",   L"Video Encoder"};
    static const wchar_t* audio[] = {L"Audio Tuner", L"Audio Line",  L"Audio Mic",  L"Audio AESDigital",
                                     L"Audio SPDIFDigital", L"Audio SCSI", L"Audio AUX", L"Audio 1394",
                                     L"Audio USB",   L"Audio Decoder"};
    if (type >= 1 && type <= 13)
        return video[type - 1];
    if (type >= 4096 && type <= 4105)
        return audio[type - 4096];
    return L"Unknown";
}

}  // namespace capture

namespace {

// The connector type of a V4L2 input, by its kind and the driver's name for it.
int ConnectorTypeOf(const v4l2_input& input)
{
    if (input.type == V4L2_INPUT_TYPE_TUNER)
        return 1;
    const std::string name(reinterpret_cast<const char*>(input.name));
    if (name.find("Composite") != std::string::npos)
        return 2;
    if (name.find("S-Video") != std::string::npos || name.find("SVideo") != std::string::npos)
        return 3;
    return 0;
}

class DeviceFd {
public:
    explicit DeviceFd(const std::string& path) : m_fd(path.empty() ? -1 : ::open(path.c_str(), O_RDWR | O_NONBLOCK)) {}
    ~DeviceFd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }

private:
    int m_fd;
};

}  // namespace

CCaptureVideo::CCaptureVideo()
{
    for (const QCameraDevice& device : QMediaDevices::videoInputs()) {
        m_videoNames.push_back(device.description().toStdWString());
        m_videoIds.push_back(device.id().toStdString());
    }
    if (!m_videoNames.empty())
        for (const QAudioDevice& device : QMediaDevices::audioInputs())
            m_audioNames.push_back(device.description().toStdWString());
}

CCaptureVideo::~CCaptureVideo()
{
    DestroyGraph();
}

bool CCaptureVideo::BuildGraph(const wchar_t* videoName, const wchar_t* audioName, int width, int height)
{
    (void)audioName;  // the preview carries no sound
    if (!videoName || !*videoName)
        return false;
    auto it = std::find(m_videoNames.begin(), m_videoNames.end(), std::wstring(videoName));
    if (it == m_videoNames.end())
        return false;
    const size_t index = size_t(it - m_videoNames.begin());
    QCameraDevice chosen;
    for (const QCameraDevice& device : QMediaDevices::videoInputs())
        if (device.id().toStdString() == m_videoIds[index])
            chosen = device;
    if (chosen.isNull())
        return false;
    m_devicePath = m_videoIds[index];
    m_camera = std::make_unique<QCamera>(chosen);
    m_session = std::make_unique<QMediaCaptureSession>();
    m_session->setCamera(m_camera.get());
    // The device's formats give the limits; the stepping picks the size within them.
    const auto formats = chosen.videoFormats();
    if (!formats.isEmpty()) {
        QSize minimum = formats.front().resolution(), maximum = minimum;
        for (const auto& format : formats) {
            minimum = minimum.boundedTo(format.resolution());
            maximum = maximum.expandedTo(format.resolution());
        }
        m_size = QSize(capture::StepDimension(minimum.width(), maximum.width(), 8, width),
                       capture::StepDimension(minimum.height(), maximum.height(), 8, height));
        QCameraFormat best = formats.front();
        for (const auto& format : formats) {
            const QSize r = format.resolution();
            if (r.width() <= m_size.width() && r.height() <= m_size.height() &&
                r.width() * r.height() > best.resolution().width() * best.resolution().height())
                best = format;
        }
        m_camera->setCameraFormat(best);
    } else {
        m_size = QSize(width, height);
    }
    return true;
}

void CCaptureVideo::DestroyGraph()
{
    if (m_camera)
        m_camera->stop();
    if (m_videoWindow) {
        m_videoWindow->hide();
        delete m_videoWindow;
        m_videoWindow = nullptr;
    }
    m_session.reset();
    m_camera.reset();
    m_owner = nullptr;
    m_state = 0;
}

bool CCaptureVideo::SelectInput(const wchar_t* inputName)
{
    if (!inputName || !*inputName || !m_camera)
        return false;
    DeviceFd device(m_devicePath);
    if (device.get() < 0)
        return false;
    for (uint32_t index = 0;; ++index) {
        v4l2_input input {};
        input.index = index;
        if (::ioctl(device.get(), VIDIOC_ENUMINPUT, &input) != 0)
            return false;
        if (capture::ConnectorName(ConnectorTypeOf(input)) == inputName) {
            int selected = int(index);
            return ::ioctl(device.get(), VIDIOC_S_INPUT, &selected) == 0;
        }
    }
}

bool CCaptureVideo::SetTunerChannel(int channel)
{
    if (channel < 0 || channel > 24 || !m_camera)
        return false;
    DeviceFd device(m_devicePath);
    if (device.get() < 0)
        return false;
    v4l2_tuner tuner {};
    if (::ioctl(device.get(), VIDIOC_G_TUNER, &tuner) != 0)
        return false;
    const int64_t hertz = capture::ChannelFrequency(channel);
    v4l2_frequency frequency {};
    frequency.tuner = tuner.index;
    frequency.type = tuner.type;
    frequency.frequency = uint32_t((tuner.capability & V4L2_TUNER_CAP_LOW) ? hertz * 16 / 1000 : hertz * 16 / 1000000);
    return ::ioctl(device.get(), VIDIOC_S_FREQUENCY, &frequency) == 0;
}

bool CCaptureVideo::AttachWindow(HWND window)
{
    QWidget* owner = platform::ToWidget(window);
    if (!m_session || !owner)
        return false;
    if (m_videoWindow)
        delete m_videoWindow;
    m_videoWindow = new QVideoWidget(owner);
    m_videoWindow->setGeometry(owner->rect());
    m_session->setVideoOutput(m_videoWindow);
    m_videoWindow->show();
    m_owner = window;
    return true;
}

HWND CCaptureVideo::GetVideoWindowOwner() const
{
    return m_videoWindow ? m_owner : nullptr;
}

bool CCaptureVideo::GetWindowPosition(QRect* rect) const
{
    if (!m_videoWindow || !rect)
        return false;
    *rect = m_videoWindow->geometry();
    return true;
}

bool CCaptureVideo::SetWindowPosition(const QRect& rect)
{
    if (!m_videoWindow)
        return false;
    m_videoWindow->setGeometry(rect);
    return true;
}

bool CCaptureVideo::Run()
{
    if (!m_camera || m_state == 1)
        return false;
    if (QWidget* owner = platform::ToWidget(m_owner))
        owner->update();
    m_camera->start();
    m_state = 1;
    return m_camera->error() == QCamera::NoError;
}

bool CCaptureVideo::Pause()
{
    if (!m_camera || m_state == 2)
        return false;
    // A live preview has no pause of its own: the last frame stays while stopped.
    m_camera->stop();
    m_state = 2;
    return true;
}

bool CCaptureVideo::Stop()
{
    if (!m_camera || m_state == 0)
        return false;
    m_camera->stop();
    m_state = 0;
    if (m_videoWindow)
        m_videoWindow->hide();
    return true;
}

void CCaptureVideo::SetVolume(int volume)
{
    m_attenuation = CBKMusic::Attenuation(volume);
}
