// Blends several camera influences, each with a weight that fades in over half a second
// when it is added and out again when it is removed or loses its target. The fades run on
// the application's clock, so pausing a game does not stop them.
#pragma once
#include "engine/entities/CameraInfluence.h"

#include <cstdint>
#include <vector>

namespace Quor::Entities {

class CameraController : public CameraInfluence {
public:
    // Weight change per second while fading in, and out.
    static constexpr float FADE_IN_RATE = 2.0f;
    static constexpr float FADE_OUT_RATE = -2.0f;

    CameraController() = default;
    CameraController(const CameraController&) = delete;
    CameraController& operator=(const CameraController&) = delete;
    // Deletes every influence still held.
    ~CameraController() override;

    // Takes ownership; the influence fades in. Returns its record's index (a freed record
    // is used again).
    int32_t addInfluence(CameraInfluence* influence);
    // The record fades out, and its influence is deleted once the fade has ended. Nothing
    // for -1 or an index that names no record.
    void removeInfluence(int32_t index);
    // The record's weight now, in [0, 1]; 0 for an index that names no record.
    float getWeight(int32_t index);
    // A running weighted average of the actor's rotation (weight 1) and every active
    // influence's proposal; always true.
    bool influence(const Actor& actor, TQuaternion& out) override;

    int32_t getRecordCount() const { return static_cast<int32_t>(records_.size()); }
    // The record's influence; null for a free record.
    CameraInfluence* getInfluence(int32_t index) const;

private:
    struct Record {
        float base;
        float startTime;
        float rate;
        float weight;
        CameraInfluence* influence; // owned; null for a free record
    };
    float weightOf(Record& record, float now);
    static void fadeOut(Record& record, float now);

    std::vector<Record> records_;
};

} // namespace Quor::Entities
