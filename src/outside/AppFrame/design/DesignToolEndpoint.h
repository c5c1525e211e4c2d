#pragma once
// The design tool's local endpoint (platform::kDesignToolEndpoint), opened by its main
// window and read on the window's thread. The player asks it for the advanced
// settings (code 40, once its password was entered): the endpoint answers 200 and
// then has the window show them; other codes are traced and ignored. When another
// design tool serves the endpoint already, this one goes on without it (traced).

#include "platform/LocalMessageReader.h"

#include <functional>
#include <memory>
#include <optional>

class QObject;

namespace appframe {

class DesignToolEndpoint {
public:
    static constexpr uint32_t kShown = 200;

    // `showAdvancedSettings` runs on the window's thread, after the message was answered.
    explicit DesignToolEndpoint(std::function<void()> showAdvancedSettings);
    ~DesignToolEndpoint();
    DesignToolEndpoint(const DesignToolEndpoint&) = delete;
    DesignToolEndpoint& operator=(const DesignToolEndpoint&) = delete;

    bool Open();
    bool IsOpen() const { return m_reader.IsOpen(); }

    // The answer to a message: kShown for the advanced settings, none for the others.
    static std::optional<uint32_t> Answer(const platform::LocalMessage& message);

private:
    std::function<void()> m_showAdvancedSettings;
    std::unique_ptr<QObject> m_context;  // a show still queued goes with the endpoint
    platform::LocalMessageReader m_reader;
};

}  // namespace appframe
