#pragma once
// The playback volume (0 to 255) and mute flag of the editor, kept in the user
// settings ("VolumeControl": "Volume" as decimal text, "Mute" as "0" or "1"). A
// change is written when it is made, so a change made while nothing plays is not
// lost when the application closes.

class IConfigFilebase;

class VolumeStore {
public:
    static constexpr unsigned kDefaultVolume = 125;

    // Without a settings service the values are kept but not stored.
    explicit VolumeStore(IConfigFilebase* config) : m_config(config) {}

    // Reads the stored values: a volume outside 0 to 255 is ignored (and nothing
    // written); a missing key gets the current value written.
    void Load();
    // True when the value changed (and was stored).
    bool SetVolume(unsigned volume);
    bool SetMute(bool mute);
    unsigned Volume() const { return m_volume; }
    bool Mute() const { return m_mute; }

private:
    void StoreVolume();
    void StoreMute();

    IConfigFilebase* m_config;
    unsigned m_volume = kDefaultVolume;
    bool m_mute = false;
};
