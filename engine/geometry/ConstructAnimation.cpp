/*
 * Turns the key tracks of the nodes into a compact animation and samples it at a given time. A
 * TrackSet owns the tracks by slot; the animation's constructor takes them out and sorts them into
 * absent, constant or keyed, noting the kinds for each slot. The sorted values carry no slot
 * numbers, so evaluate must visit the slots in the order in which they were sorted. Slot i drives
 * node i of the pose.
 */
#include "engine/geometry/ConstructAnimation.h"

#include <stdexcept>
#include "engine/math/Constants.h"

namespace Quor::Geometry {

Construct::TrackSet::TrackSet(size_t nodeCount) : positions_(nodeCount), rotations_(nodeCount) {}

// Creates the track on first request. It lives behind a pointer, so the reference stays good when
// insertSlot moves the slots.
Construct::PositionTrack& Construct::TrackSet::getPositionTrack(size_t slot) {
    std::unique_ptr<PositionTrack>& track = positions_.at(slot);
    if (!track)
        track = std::make_unique<PositionTrack>();
    return *track;
}

Construct::RotationTrack& Construct::TrackSet::getRotationTrack(size_t slot) {
    std::unique_ptr<RotationTrack>& track = rotations_.at(slot);
    if (!track)
        track = std::make_unique<RotationTrack>();
    return *track;
}

// Leaves the slot null, so a later getPositionTrack starts an empty track.
std::unique_ptr<Construct::PositionTrack> Construct::TrackSet::takePositionTrack(size_t slot) {
    return std::move(positions_.at(slot));
}

std::unique_ptr<Construct::RotationTrack> Construct::TrackSet::takeRotationTrack(size_t slot) {
    return std::move(rotations_.at(slot));
}

// The new slot has no track of either kind, and both lists grow together so that a slot means the
// same node in each.
void Construct::TrackSet::insertSlot(size_t position) {
    if (position > positions_.size())
        throw std::out_of_range("invalid vector<T> subscript");
    positions_.insert(positions_.begin() + std::ptrdiff_t(position), nullptr);
    rotations_.insert(rotations_.begin() + std::ptrdiff_t(position), nullptr);
}

// Rebases the keys to the start: for the range 100 to 150, a key at frame 120 moves to 20 and the
// length is 50. A second call shifts the already moved keys again.
void Construct::TrackSet::setFrameRange(uint32_t start, uint32_t end) {
    for (auto& track : positions_)
        if (track)
            for (PositionKey& key : *track)
                key.frame -= start;
    for (auto& track : rotations_)
        if (track)
            for (RotationKey& key : *track)
                key.frame -= start;
    length_ = end - start;
}

namespace {

// Takes the track over: a single key leaves just its value and the track is freed on return.
// Tracks that are kept therefore have at least two keys, which locate relies on.
template <typename Track, typename Value>
uint8_t sortTrack(std::unique_ptr<Track> track, std::vector<Value>& constants,
                  std::vector<std::unique_ptr<Track>>& tracks,
                  Value (*valueOf)(const typename Track::value_type&)) {
    using Kind = Construct::IndependentTrackAnimation::Kind;
    if (!track || track->empty())
        return Kind::NONE;
    if (track->size() == 1) {
        constants.push_back(valueOf(track->front()));
        return Kind::CONSTANT;
    }
    tracks.push_back(std::move(track));
    return Kind::TRACK;
}

Vector3f positionOf(const Construct::PositionKey& key) { return key.position; }
TQuaternion rotationOf(const Construct::RotationKey& key) { return key.rotation; }

// Where the time falls on a track of two or more keys: the first key at or before the start,
// the last at or after the end, else the pair around it and how far along it the time is.
struct Span {
    size_t from = 0, to = 0;
    float along = 0.0f;
    bool between = false;
};

template <typename Track>
Span locate(const Track& keys, float time) {
    Span span;
    if (time <= float(keys.front().frame))
        return span;
    span.from = span.to = keys.size() - 1;
    if (time >= float(keys.back().frame))
        return span;
    // Needs keys in ascending frame order. For keys at 0, 10, 20 and time 15 it stops at k = 2,
    // giving the pair 1 and 2 and 0.5 along. The earlier key lies strictly before the time, so the
    // divisor is not zero even when frames repeat.
    for (size_t k = 1; k < keys.size(); ++k) {
        if (float(keys[k].frame) >= time) {
            const double before = keys[k - 1].frame;
            span.from = k - 1;
            span.to = k;
            span.along = float((double(time) - before) / (double(keys[k].frame) - before));
            span.between = true;
            return span;
        }
    }
    // Only a time that compares with nothing (NaN) gets here: it keeps the last key.
    return span;
}

} // namespace

Construct::IndependentTrackAnimation::IndependentTrackAnimation(TrackSet& tracks) {
    const size_t count = tracks.getSlotCount();
    kinds_.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t position = sortTrack<PositionTrack, Vector3f>(
            tracks.takePositionTrack(i), constantPositions_, positionTracks_, positionOf);
        const uint8_t rotation = sortTrack<RotationTrack, TQuaternion>(
            tracks.takeRotationTrack(i), constantRotations_, rotationTracks_, rotationOf);
        // Packs both kinds into one byte, the position's in the low two bits: position 2 with
        // rotation 1 gives 6.
        kinds_.push_back(uint8_t(position + 4 * rotation));
    }
    length = tracks.getLength();
}

float Construct::IndependentTrackAnimation::evaluate(Pose& pose, float time,
                                                     const Pose& restTransforms) const {
    // Checked before anything is written, so a pose that is too short stays as it was. In a longer
    // one the nodes past the last slot keep their values.
    if (pose.size() < kinds_.size() || restTransforms.size() < kinds_.size())
        throw std::out_of_range("invalid vector<T> subscript");
    // Cursors into the sorted vectors; each moves on only at a slot of its own kind, which keeps
    // it in step with the constructor's order.
    size_t nextConstantPosition = 0, nextConstantRotation = 0;
    size_t nextPositionTrack = 0, nextRotationTrack = 0;
    for (size_t i = 0; i < kinds_.size(); ++i) {
        Transform& out = pose[i];
        const Transform& rest = restTransforms[i];

        switch (getPositionKind(i)) {
        case TRACK: {
            const PositionTrack& keys = *positionTracks_[nextPositionTrack++];
            const Span span = locate(keys, time);
            if (!span.between) {
                out.setTranslation(keys[span.from].position);
            } else {
                Vector3f& t = out.editTranslation();
                const Vector3f& a = keys[span.from].position;
                const Vector3f& b = keys[span.to].position;
                // Linear on each axis: from 2 to 6 at 0.5 along gives 4.
                for (int c = 0; c < 3; ++c)
                    t[c] = a[c] + (b[c] - a[c]) * span.along;
            }
            break;
        }
        case CONSTANT:
            out.setTranslation(constantPositions_[nextConstantPosition++]);
            break;
        default:
            // Written even without a track, so that nothing from a previously played animation
            // lingers in the pose.
            out.setTranslation(rest.getTranslation());
            break;
        }

        switch (getRotationKind(i)) {
        case TRACK: {
            const RotationTrack& keys = *rotationTracks_[nextRotationTrack++];
            const Span span = locate(keys, time);
            if (!span.between) {
                out.setRotation(keys[span.from].rotation);
            } else {
                TQuaternion& r = out.editRotation();
                // Rotations are blended on the sphere rather than component by component, which
                // keeps the result a rotation.
                TQuaternion::slerp(r, keys[span.from].rotation, keys[span.to].rotation, span.along);
            }
            break;
        }
        case CONSTANT:
            out.setRotation(constantRotations_[nextConstantRotation++]);
            break;
        default:
            out.setRotation(rest.getRotation());
            break;
        }
    }
    return 0.0f;
}

} // namespace Quor::Geometry
