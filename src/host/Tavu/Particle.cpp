/*
 * Times an effect through a private TimedItem: Play starts it over from zero, frame time adds up,
 * and a run that does not loop stops itself at its duration. Enabling and disabling the object end
 * up in the same Play and Stop.
 */
#include "host/Tavu/Particle.h"

#include "host/Tavu/AnimClip.h"
#include "host/Tavu/TimedItem.h"

namespace Tavu {

class ParticleSystem::Run : public TimedItem {
public:
    explicit Run(ParticleSystem* owner) : owner_(owner) {}
    double elapsed = 0;

protected:
    void Advance(double dt) override {
        elapsed += dt;
        // Read from the owner at each step, so a changed duration applies mid-run.
        if (!owner_->loop && elapsed >= owner_->duration - kTimeEpsilon) Stop();
    }

private:
    ParticleSystem* owner_;
};

ParticleSystem::ParticleSystem() : run_(std::make_unique<Run>(this)) {}
ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::Play() {
    GameObject* g = gameObject();
    if (!g || !g->activeInHierarchy()) return;
    ++playCount;
    run_->elapsed = 0;
    run_->Begin();
}

void ParticleSystem::Stop() { run_->Stop(); }

bool ParticleSystem::IsPlaying() const {
    GameObject* g = gameObject();
    return run_->running() && g && g->activeInHierarchy();
}

void ParticleSystem::OnHostEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnHostDisable() { Stop(); }

void ParticleSystem::OnHostDestroy() { Stop(); }

}  // namespace Tavu
