/*
 * Keeps sound requests as plain state on one shared instance: the volumes, pitches and track are
 * overwritten by each call, while the effects list and both counters grow until Reset.
 */
#include "host/Veltara/SoundManager.h"

namespace Veltara {

SoundManager& SoundManager::Instance() {
    static SoundManager s;
    return s;
}

void SoundManager::InitSound(double mv, double mp, double ev, double ep) {
    musicVolume = mv;
    musicPitch = mp;
    effectVolume = ev;
    effectPitch = ep;
    ++initCount;
}

void SoundManager::PlayAudioEffect(const std::string& path, double volume, bool playIfQuiet, bool stopPre) {
    effects.push_back({path, volume, playIfQuiet, stopPre});
}

void SoundManager::SwitchBgMusic(const std::string& path) {
    bgMusic = path;
    ++bgMusicSwitches;
}

}  // namespace Veltara
