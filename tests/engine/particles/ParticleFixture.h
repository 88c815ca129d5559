// Frames of a chosen length on a scripted clock, and small parts that show what the
// particle system does with them.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include "engine/base/FrameClock.h"
#include "engine/particles/Action.h"
#include "engine/particles/Emitter.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/Shape.h"
#include "tests/support/FakeClock.h"

namespace QuorTest {

// A particle system that a test may keep on its stack (the engine's are counted).
class LocalSystem : public Quor::Particles::ParticleSystem {
public:
    ~LocalSystem() override = default;
};

// A frame clock whose last frame lasted the given milliseconds (1 to 100).
class Frame {
public:
    explicit Frame(uint32_t ms) {
        fake_.now = 1000;
        clock_.reset(new Quor::FrameClock());
        fake_.now += ms;
        clock_->tick();
    }
    const Quor::FrameClock& operator*() const { return *clock_; }

private:
    FakeClock fake_;
    std::unique_ptr<Quor::FrameClock> clock_;
};

// Emits one particle per energy on its list at every call, writing "emit" to the log.
class ListEmitter : public Quor::Particles::Emitter {
public:
    ListEmitter(std::vector<float> particleEnergies, std::vector<std::string>* callLog = nullptr)
        : energies(std::move(particleEnergies)), log(callLog) {}
    void emit(Quor::Particles::ParticleSystem& system, const Quor::FrameClock&) override {
        if (log)
            log->push_back("emit");
        std::size_t first = system.appendParticles(energies.size());
        for (std::size_t i = 0; i < energies.size(); ++i) {
            Quor::Particles::Particle& p = system.getParticles()[first + i];
            initParticle(p);
            p.energy = energies[i];
        }
    }
    std::vector<float> energies;
    std::vector<std::string>* log;
};

// Writes each run it is given as "name first-last".
class RecordingAction : public Quor::Particles::Action {
public:
    RecordingAction(std::string actionName, std::vector<std::string>& callLog)
        : name(std::move(actionName)), log(callLog) {}
    void apply(Quor::Particles::ParticleSystem&, const Quor::FrameClock&, std::size_t first,
               std::size_t last) override {
        log.push_back(name + " " + std::to_string(first) + "-" + std::to_string(last));
    }
    std::string name;
    std::vector<std::string>& log;
};

// Counts the instances alive, so that a test sees which part was deleted.
class CountedShape : public Quor::Particles::Shape {
public:
    explicit CountedShape(bool opaque = true) : opaque_(opaque) { ++alive; }
    ~CountedShape() override { --alive; }
    void draw(const std::vector<Quor::Particles::Particle>& particles) override {
        drawn = particles.size();
    }
    bool isOpaque() const override { return opaque_; }
    static inline int alive = 0;
    std::size_t drawn = 0;

private:
    bool opaque_;
};

} // namespace QuorTest
