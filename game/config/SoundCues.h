// The game's sound cues: the names the rules, the round states and the menus play, and the
// clips of the run folder that each cue picks among. The clips are what plays when no
// settings file is read, what the shipped "Settings.xml" lists and what the data tools make.
// Standard library only, so that the data tools build it too.
#pragma once
#include <string>
#include <vector>

namespace Vantor::Config::SoundCues {

inline constexpr const char* WHOOSH = "Whoosh";
inline constexpr const char* HIT_GROUND = "HitGround";
inline constexpr const char* HIT_STAKE = "HitStake";

inline constexpr const char* NO_SCORE = "NoScore";
inline constexpr const char* ONE_POINT = "OnePoint";
inline constexpr const char* TWO_POINTS = "TwoPoints";
inline constexpr const char* FOUR_DEAD = "FourDead";
inline constexpr const char* ONE_RINGER_EACH_NO_SCORE = "OneRingerEachNoScore";
inline constexpr const char* ONE_RINGER_EACH_ONE_POINT = "OneRingerEachOnePoint";
inline constexpr const char* THREE_RINGERS_THREE_POINTS = "ThreeRingersThreePoints";
inline constexpr const char* ONE_RINGER_FOUR_POINTS = "OneRingerFourPoints";
inline constexpr const char* ONE_RINGER_THREE_POINTS = "OneRingerThreePoints";
inline constexpr const char* TWO_RINGERS_SIX_POINTS = "TwoRingersSixPoints";
inline constexpr const char* MESSED_UP = "MessedUp";

// The typo is the game's own cue name.
inline constexpr const char* UNBELIEVEABLE = "Unbelieveable";
inline constexpr const char* TRIPLE_YAY = "TripleYay";
inline constexpr const char* DOUBLE_YAY = "DoubleYay";
inline constexpr const char* YAY = "Yay";
inline constexpr const char* EH = "Eh";
inline constexpr const char* WAH_WAH = "WahWah";

inline constexpr const char* QUITTER = "Quitter";
inline constexpr const char* THANKS_FOR_ASKING = "ThanksForAsking";
inline constexpr const char* EVERYONES_A_WINNER = "EveryonesaWinner";

struct Cue {
    const char* name;
    // Relative to the run folder, in the order the cue picks among them.
    std::vector<std::string> clips;
};

// Every cue, in the order of their names.
const std::vector<Cue>& catalogue();

} // namespace Vantor::Config::SoundCues
