/*
 * Runs a particle system's frame over one vector, in batches from the front. The destroyer shrinks
 * the vector through removeParticle, which keeps the loop's batchEnd and end in step with it.
 * Particles the emitter appends come after the loop, so they first meet the destroyer and the
 * actions in the next frame.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>

namespace Quor::Particles {

namespace {

template <class T>
void replacePart(std::unique_ptr<T>& held, T* part) {
    // Resetting to the pointer already held would delete the part and leave it dangling.
    if (part != held.get())
        held.reset(part);
}

} // namespace

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::animate(const FrameClock& clock) {
    std::size_t end = particles_.size();
    std::size_t first = 0;
    while (first < end) {
        std::size_t batchEnd = std::min(first + BATCH_SIZE, end);
        if (destroyer_ && destroyer_->destroy(*this, clock, first, batchEnd, end)) {
            if (emitter_)
                emitter_->emit(*this, clock);
            return;
        }
        for (const std::unique_ptr<Action>& action : actions_)
            action->apply(*this, clock, first, batchEnd);
        first = batchEnd;
    }
    if (emitter_)
        emitter_->emit(*this, clock);
}

void ParticleSystem::draw() {
    if (shape_)
        shape_->draw(particles_);
}

bool ParticleSystem::isOpaque() const { return !shape_ || shape_->isOpaque(); }

void ParticleSystem::setShape(Shape* part) { replacePart(shape_, part); }

void ParticleSystem::setEmitter(Emitter* part) { replacePart(emitter_, part); }

void ParticleSystem::setDestroyer(Destroyer* part) { replacePart(destroyer_, part); }

void ParticleSystem::addAction(Action* action) {
    if (action)
        actions_.emplace_back(action);
}

std::size_t ParticleSystem::appendParticles(std::size_t n) {
    const std::size_t first = particles_.size();
    // Growing may move the storage, so pointers into the vector taken earlier go stale; the index
    // returned stays good.
    particles_.resize(first + n);
    return first;
}

bool ParticleSystem::removeParticle(std::size_t& p, std::size_t& batchEnd, std::size_t& end) {
    // A position past the particles names none: nothing to remove.
    if (p >= particles_.size())
        return particles_.empty();
    const std::size_t last = particles_.size() - 1;
    if (p != last)
        particles_[p] = particles_[last];
    particles_.pop_back();
    // With 40 particles and a batch of 0 to 32, eight removals refill the gaps from the tail and
    // leave batchEnd at 32; the ninth finds end there too and takes both to 31.
    if (batchEnd == end)
        batchEnd = particles_.size();
    end = particles_.size();
    return particles_.empty();
}

} // namespace Quor::Particles
