// Drives a throwing style the way the throwing state does: a recorded trace of mouse frames
// (pixels moved, buttons pressed this frame, the game clock's step) becomes the speeds in
// metres per second that update takes, 2834.65 pixels a metre.
#pragma once
#include "game/throws/Throw.h"

#include "tests/support/FakeHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace QuorTest {

struct MouseFrame {
    float dx = 0.0f; // pixels, right positive
    float dy = 0.0f; // pixels, down the screen positive
    bool left = false;
    bool right = false;
    float step = 0.016f;
};

struct HandPose {
    Quor::Vector3f position;
    Quor::Vector3f velocity;
    Quor::TQuaternion orientation;
    bool released = false;
};

constexpr float PIXELS_PER_METRE = 2834.65f;

// One frame; a step of 0 gives the infinite or undefined speeds that dividing by it gives.
inline HandPose runFrame(Vantor::Throw& style, const MouseFrame& f) {
    HandPose pose;
    pose.orientation = Quor::TQuaternion(0.0f, 0.0f, 0.0f, 0.0f);
    pose.released =
        style.update(f.dx / f.step / PIXELS_PER_METRE, f.dy / f.step / PIXELS_PER_METRE, f.left,
                     f.right, f.step, pose.position, pose.velocity, pose.orientation);
    return pose;
}

// The same frame n times.
inline std::vector<MouseFrame> repeat(const MouseFrame& f, int n) {
    return std::vector<MouseFrame>(static_cast<size_t>(n), f);
}

inline std::vector<MouseFrame> operator+(std::vector<MouseFrame> a,
                                         const std::vector<MouseFrame>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Runs the frames until one releases: its 1-based number, or 0 when none did. The pose of
// the last frame run goes to last.
inline int runUntilRelease(Vantor::Throw& style, const std::vector<MouseFrame>& frames,
                           HandPose* last = nullptr) {
    for (size_t i = 0; i < frames.size(); ++i) {
        HandPose pose = runFrame(style, frames[i]);
        if (last)
            *last = pose;
        if (pose.released)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

inline bool isFinite(const Quor::Vector3f& v) {
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

inline bool isFinite(const HandPose& p) {
    const Quor::TQuaternion& q = p.orientation;
    return isFinite(p.position) && isFinite(p.velocity) && std::isfinite(q.w) &&
           std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

inline void expectNear(const Quor::Vector3f& actual, const Quor::Vector3f& expected,
                       float tolerance) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

// Where a rotation takes a direction.
inline Quor::Vector3f turned(const Quor::TQuaternion& q, Quor::Vector3f v) {
    q.rotate(v);
    return v;
}

// Every style reads the system mouse speed from the host: 10 unless a test says otherwise.
class ThrowTest : public ::testing::Test {
protected:
    FakeHost host;
};

} // namespace QuorTest
