// The host sound manager. It records what it was asked to play.
#pragma once

#include <string>
#include <vector>

namespace Veltara {

class SoundManager {
public:
    struct Effect {
        std::string path;
        double volume;
        bool playIfQuiet;
        bool stopPre;
    };

    static SoundManager& Instance();

    void InitSound(double musicVolume, double musicPitch, double effectVolume, double effectPitch);
    void PlayAudioEffect(const std::string& path, double volume = 1, bool playIfQuiet = false, bool stopPre = false);
    void SwitchBgMusic(const std::string& path);

    double musicVolume = 1, musicPitch = 1, effectVolume = 1, effectPitch = 1;
    int initCount = 0;
    std::string bgMusic;
    int bgMusicSwitches = 0;  // every switch, also to the track already playing
    std::vector<Effect> effects;

    void Reset() { *this = SoundManager(); }
};

}  // namespace Veltara
