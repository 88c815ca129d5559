// What clipping a segment to a box did. Only five values exist; clipping hands out the shared
// constants, and comparing two results tells which of them they are.
#pragma once

namespace Quor {

class ClipResult {
public:
    static const ClipResult OUTSIDE; // the segment misses the box
    static const ClipResult INSIDE;  // nothing moved
    static const ClipResult START_MOVED;
    static const ClipResult END_MOVED;
    static const ClipResult BOTH_MOVED;

    constexpr bool isOutside() const { return outside_; }
    constexpr bool isStartMoved() const { return startMoved_; }
    constexpr bool isEndMoved() const { return endMoved_; }

    // The five values differ in their flags, so equal flags mean the same constant.
    friend constexpr bool operator==(const ClipResult& a, const ClipResult& b) {
        return a.outside_ == b.outside_ && a.startMoved_ == b.startMoved_ &&
               a.endMoved_ == b.endMoved_;
    }
    friend constexpr bool operator!=(const ClipResult& a, const ClipResult& b) { return !(a == b); }

private:
    constexpr ClipResult(bool outside, bool startMoved, bool endMoved)
        : outside_(outside), startMoved_(startMoved), endMoved_(endMoved) {}

    bool outside_;
    bool startMoved_;
    bool endMoved_;
};

inline constexpr ClipResult ClipResult::OUTSIDE{true, true, true};
inline constexpr ClipResult ClipResult::INSIDE{false, false, false};
inline constexpr ClipResult ClipResult::START_MOVED{false, true, false};
inline constexpr ClipResult ClipResult::END_MOVED{false, false, true};
inline constexpr ClipResult ClipResult::BOTH_MOVED{false, true, true};

// The shared result for a segment that was not outside.
inline const ClipResult& getClipResult(bool startMoved, bool endMoved) {
    if (startMoved)
        return endMoved ? ClipResult::BOTH_MOVED : ClipResult::START_MOVED;
    return endMoved ? ClipResult::END_MOVED : ClipResult::INSIDE;
}

} // namespace Quor
