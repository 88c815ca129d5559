/*
 * Builds the table that ties each cue name to the wave files it may play. Clip names are written
 * bare, and a small helper adds the folder and the extension, so "Eh" becomes "Sounds/Eh.wav".
 * Cues with several numbered files give the player of a cue something to vary.
 */
#include "game/config/SoundCues.h"

#include <initializer_list>

namespace Vantor::Config::SoundCues {

namespace {

// "Sounds/<file>.wav" for each file.
std::vector<std::string> clips(std::initializer_list<const char*> files) {
    std::vector<std::string> paths;
    for (const char* file : files)
        paths.push_back(std::string("Sounds/") + file + ".wav");
    return paths;
}

} // namespace

// The table is built on the first call and shared by every later one, so the returned reference
// stays valid until the program ends. A new entry belongs at its place in name order.
const std::vector<Cue>& catalogue() {
    static const std::vector<Cue> cues = {
        {DOUBLE_YAY, clips({"DoubleYay"})},
        {EH, clips({"Eh"})},
        {EVERYONES_A_WINNER, clips({"EveryonesaWinner"})},
        {FOUR_DEAD, clips({"FourDead"})},
        {HIT_GROUND, clips({"HitGround1", "HitGround2", "HitGround3"})},
        {HIT_STAKE, clips({"HitStake1", "HitStake2"})},
        {MESSED_UP, clips({"MessedUp"})},
        {NO_SCORE, clips({"NoScore"})},
        {ONE_POINT, clips({"OnePoint"})},
        {ONE_RINGER_EACH_NO_SCORE, clips({"OneRingerEachNoScore"})},
        {ONE_RINGER_EACH_ONE_POINT, clips({"OneRingerEachOnePoint"})},
        {ONE_RINGER_FOUR_POINTS, clips({"OneRingerFourPoints"})},
        {ONE_RINGER_THREE_POINTS, clips({"OneRingerThreePoints"})},
        {QUITTER, clips({"Quitter"})},
        {THANKS_FOR_ASKING, clips({"ThanksForAsking"})},
        {THREE_RINGERS_THREE_POINTS, clips({"ThreeRingersThreePoints"})},
        {TRIPLE_YAY, clips({"TripleYay"})},
        {TWO_POINTS, clips({"TwoPoints"})},
        {TWO_RINGERS_SIX_POINTS, clips({"TwoRingersSixPoints"})},
        {UNBELIEVEABLE, clips({"Unbelieveable"})},
        {WAH_WAH, clips({"WahWah"})},
        {WHOOSH, clips({"Whoosh1", "Whoosh2"})},
        {YAY, clips({"Yay"})},
    };
    return cues;
}

} // namespace Vantor::Config::SoundCues
