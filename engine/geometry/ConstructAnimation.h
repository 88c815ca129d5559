// Keyframe animation of a construct's nodes. An import collects the keys of a file in a
// TrackSet (one position and one rotation slot per node); the construct turns the set into
// an IndependentTrackAnimation, which writes every node's position and rotation into a pose
// for a time given in frames.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include "engine/geometry/Construct.h"
#include "engine/math/TQuaternion.h"
#include "engine/math/TVectorN.h"

namespace Quor::Geometry {

struct Construct::PositionKey {
    uint32_t frame = 0;
    Vector3f position;
};

struct Construct::RotationKey {
    uint32_t frame = 0;
    TQuaternion rotation;
};

class Construct::TrackSet {
public:
    // Null slots for every node; length 0.
    explicit TrackSet(size_t nodeCount);
    TrackSet(const TrackSet&) = delete;
    TrackSet& operator=(const TrackSet&) = delete;

    size_t getSlotCount() const { return positions_.size(); }
    uint32_t getLength() const { return length_; }

    // The slot's track, made empty on first use; std::out_of_range past the slots.
    PositionTrack& getPositionTrack(size_t slot);
    RotationTrack& getRotationTrack(size_t slot);
    // Hands the slot's track (or null) over; the slot becomes null.
    std::unique_ptr<PositionTrack> takePositionTrack(size_t slot);
    std::unique_ptr<RotationTrack> takeRotationTrack(size_t slot);

    // A null slot at the position (at most the slot count) in both lists.
    void insertSlot(size_t position);
    // Moves every key's frame back by start (unsigned, so an earlier key wraps round) and
    // makes the length end - start.
    void setFrameRange(uint32_t start, uint32_t end);

private:
    std::vector<std::unique_ptr<PositionTrack>> positions_;
    std::vector<std::unique_ptr<RotationTrack>> rotations_;
    uint32_t length_ = 0;
};

class Construct::Animation {
public:
    virtual ~Animation() = default;
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    uint32_t getLength() const { return length; }

    // Writes the animation at the time (in frames) into the pose, falling back on the rest
    // transforms where a node isn't animated.
    virtual float evaluate(Pose& pose, float time, const Pose& restTransforms) const = 0;

protected:
    Animation() = default;
    uint32_t length = 0;
};

// Each node's position and rotation animated on their own: not at all, held at one value, or
// along a track of keys, linear for positions and spherical for rotations. The scale of a
// pose is never touched.
class Construct::IndependentTrackAnimation : public Construct::Animation {
public:
    // What a node's position or rotation does.
    enum Kind : uint8_t { NONE = 1, CONSTANT = 2, TRACK = 3 };

    // Takes every track out of the set: a track of one key becomes a constant, a track
    // without keys counts as none (it has no value to give).
    explicit IndependentTrackAnimation(TrackSet& tracks);

    size_t getNodeCount() const { return kinds_.size(); }
    Kind getPositionKind(size_t node) const { return Kind(kinds_.at(node) & 3); }
    Kind getRotationKind(size_t node) const { return Kind((kinds_.at(node) >> 2) & 3); }

    // Always 0. std::out_of_range when the pose or the rest transforms hold fewer entries
    // than the animation has nodes.
    float evaluate(Pose& pose, float time, const Pose& restTransforms) const override;

private:
    std::vector<uint8_t> kinds_; // position kind + 4 x rotation kind
    std::vector<Vector3f> constantPositions_;
    std::vector<TQuaternion> constantRotations_;
    std::vector<std::unique_ptr<PositionTrack>> positionTracks_;
    std::vector<std::unique_ptr<RotationTrack>> rotationTracks_;
};

} // namespace Quor::Geometry
