#include "engine/particles/ParticleSystem.h"

#include <algorithm>

namespace Quor::Particles {

namespace {

template <class T>
void replacePart(std::unique_ptr<T>& held, T* part) {
    if (part != held.get())
        held.reset(part);
}

} // namespace

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::animate(const FrameClock& clock) {
    std::size_t end = particles.size();
    std::size_t first = 0;
    while (first < end) {
        std::size_t batchEnd = std::min(first + BATCH_SIZE, end);
        if (destroyer && destroyer->destroy(*this, clock, first, batchEnd, end)) {
            if (emitter)
                emitter->emit(*this, clock);
            return;
        }
        for (const std::unique_ptr<Action>& action : actions)
            action->apply(*this, clock, first, batchEnd);
        first = batchEnd;
    }
    if (emitter)
        emitter->emit(*this, clock);
}

void ParticleSystem::draw() {
    if (shape)
        shape->draw(particles);
}

bool ParticleSystem::isOpaque() const { return !shape || shape->isOpaque(); }

void ParticleSystem::setShape(Shape* part) { replacePart(shape, part); }

void ParticleSystem::setEmitter(Emitter* part) { replacePart(emitter, part); }

void ParticleSystem::setDestroyer(Destroyer* part) { replacePart(destroyer, part); }

void ParticleSystem::addAction(Action* action) {
    if (action)
        actions.emplace_back(action);
}

std::size_t ParticleSystem::appendParticles(std::size_t n) {
    const std::size_t first = particles.size();
    particles.resize(first + n);
    return first;
}

bool ParticleSystem::removeParticle(std::size_t& p, std::size_t& batchEnd, std::size_t& end) {
    // A position past the particles names none: nothing to remove.
    if (p >= particles.size())
        return particles.empty();
    const std::size_t last = particles.size() - 1;
    if (p != last)
        particles[p] = particles[last];
    particles.pop_back();
    if (batchEnd == end)
        batchEnd = particles.size();
    end = particles.size();
    return particles.empty();
}

} // namespace Quor::Particles
