// A particle effect: plays for its duration (or until stopped when it loops).
// Like the engine's, it plays on its own when its object becomes active and
// stops when the object is deactivated.
#pragma once

#include <memory>

#include "host/Tavu/GameObject.h"

namespace Tavu {

class ParticleSystem : public Component {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    double duration = 1;  // seconds
    bool loop = false;
    bool playOnAwake = true;

    void Play();
    void Stop();
    [[nodiscard]] bool IsPlaying() const;
    int playCount = 0;

    void OnHostEnable() override;
    void OnHostDisable() override;
    void OnHostDestroy() override;

private:
    class Run;
    std::unique_ptr<Run> run_;
};

}  // namespace Tavu
