/*
 * Blends what several influences propose into one rotation, each counted by a weight that changes
 * linearly with the application's clock. addInfluence starts a record at weight 0 and
 * removeInfluence only turns its fade downward; influence then refreshes the weights, deletes what
 * has faded out and blends the rest into the actor's rotation. Callers hold record indexes, so a
 * record is freed in place and never erased from the list.
 */
#include "engine/entities/CameraController.h"

#include "engine/base/Application.h"
#include "engine/base/Engine.h"
#include "engine/entities/Actor.h"

namespace Quor::Entities {

namespace {

float applicationTime() {
    Engine* engine = Engine::getInstance();
    Base::Application* application = engine ? engine->getApplication() : nullptr;
    return application ? application->getClock().getTime() : 0.0f;
}

} // namespace

CameraController::~CameraController() {
    for (Record& record : records_) {
        delete record.influence;
        record.influence = nullptr;
    }
}

int32_t CameraController::addInfluence(CameraInfluence* influence) {
    const Record fresh{0.0f, applicationTime(), FADE_IN_RATE, 0.0f, influence};
    for (std::size_t i = 0; i < records_.size(); ++i) {
        if (!records_[i].influence) {
            records_[i] = fresh;
            return static_cast<int32_t>(i);
        }
    }
    records_.push_back(fresh);
    return static_cast<int32_t>(records_.size()) - 1;
}

void CameraController::removeInfluence(int32_t index) {
    if (index < 0 || index >= getRecordCount())
        return;
    Record& record = records_[static_cast<std::size_t>(index)];
    const float now = applicationTime();
    // Stores the weight of this moment, which fadeOut takes as its starting point; without it the
    // fade would begin from the weight last computed.
    weightOf(record, now);
    fadeOut(record, now);
}

float CameraController::getWeight(int32_t index) {
    if (index < 0 || index >= getRecordCount())
        return 0.0f;
    return weightOf(records_[static_cast<std::size_t>(index)], applicationTime());
}

CameraInfluence* CameraController::getInfluence(int32_t index) const {
    if (index < 0 || index >= getRecordCount())
        return nullptr;
    return records_[static_cast<std::size_t>(index)].influence;
}

float CameraController::weightOf(Record& record, float now) {
    // At a rate of 2 from base 0, a record added at time 10 weighs 0.5 at 10.25 and stays at 1
    // from 10.5 on.
    float w = (now - record.startTime) * record.rate + record.base;
    w = w < 0.0f ? 0.0f : (w > 1.0f ? 1.0f : w);
    record.weight = w;
    return w;
}

void CameraController::fadeOut(Record& record, float now) {
    record.base = record.weight;
    record.startTime = now;
    record.rate = FADE_OUT_RATE;
}

bool CameraController::influence(const Actor& actor, TQuaternion& out) {
    const float now = applicationTime();
    float total = 1.0f;
    for (Record& record : records_) {
        if (!record.influence)
            continue;
        const float w = weightOf(record, now);
        if (w > 0.0f) {
            total += w;
        } else if (record.rate < 0.0f) {
            // Weight 0 alone is no reason to delete: a record just added weighs 0 too, but its
            // rate is positive.
            delete record.influence;
            record.influence = nullptr;
        }
    }
    out = actor.getTransform().getRotation();
    // The actor's own rotation has weight 1. With two influences at full weight total is 3 and the
    // slerp steps are 1/2, then 1/3, which leaves each rotation a third.
    float accumulated = 1.0f / total;
    // Indexed: an influence may add influences to this controller while it is asked.
    for (std::size_t i = 0; i < records_.size(); ++i) {
        // A record added during this pass still has weight 0 and is skipped, so total stays right.
        if (!records_[i].influence || !(records_[i].weight > 0.0f))
            continue;
        const float w = records_[i].weight / total;
        accumulated += w;
        // An influence that proposes nothing leaves the blend where it is.
        TQuaternion target = out;
        if (!records_[i].influence->influence(actor, target))
            fadeOut(records_[i], now);
        TQuaternion::slerp(out, out, target, w / accumulated);
    }
    return true;
}

} // namespace Quor::Entities
