// The clock that an application or a game advances with each frame's seconds; its scale
// slows, stops or speeds up that one owner's time.
#pragma once

namespace Quor::Base {

class GameClock {
public:
    // Advances by scale x seconds: the step of this frame, added to the time.
    void advance(float seconds) {
        step = scale * seconds;
        time = time + step;
    }
    float getTime() const { return time; }
    void setTimeScale(float s) { scale = s; }
    float getTimeScale() const { return scale; }

    // Read directly by the users of the clock.
    float time = 0.0f;
    float step = 1.0f / 60.0f;
    float scale = 1.0f;
};

} // namespace Quor::Base
