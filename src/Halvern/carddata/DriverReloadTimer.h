#pragma once
// The dialog's driver-file watch: while it runs, each tick compares the driver
// file's modification time with the one kept when the file was loaded; a file
// rewritten on disk stops the watch and is loaded again once, with the same path.
// The watch only looks while the controller is in run mode with its board ready
// and its detection running (the caller says so through `ready`).

#include <filesystem>
#include <functional>

class DriverReloadTimer {
public:
    using Reload = std::function<void(const std::filesystem::path& path)>;

    explicit DriverReloadTimer(Reload reload) : m_reload(std::move(reload)) {}

    // Starts watching `path` as loaded at `loadedTime`.
    void Start(std::filesystem::path path, std::filesystem::file_time_type loadedTime);
    void Stop() { m_running = false; }
    bool Running() const { return m_running; }

    // One timer expiry; true when it asked for the reload.
    bool OnTimer(bool ready);

private:
    Reload m_reload;
    std::filesystem::path m_path;
    std::filesystem::file_time_type m_loadedTime{};
    bool m_running = false;
};
