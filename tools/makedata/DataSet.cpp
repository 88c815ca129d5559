/*
 * Builds the list of output files, pairing each path with a callable that makes and encodes its
 * bytes when it is run. Sceneries, their file names and the sound clips are fetched while the list
 * is built; the painting, modelling and encoding calls wait inside the jobs. Jobs of one scenery
 * share it through a const pointer, and the others capture at most a small value, so the list
 * outlives the function's locals.
 */
#include "tools/makedata/DataSet.h"

#include <memory>

#include "tools/formats/Bmp.h"
#include "tools/formats/Model3ds.h"
#include "tools/formats/Pgm.h"
#include "tools/formats/Tga.h"
#include "tools/formats/Wav.h"
#include "tools/makedata/Icon.h"
#include "tools/makedata/LevelFile.h"
#include "tools/makedata/Models.h"
#include "tools/makedata/Scenery.h"
#include "tools/makedata/Sky.h"
#include "tools/makedata/Sounds.h"
#include "tools/makedata/Splash.h"
#include "tools/makedata/Terrain.h"

namespace Tools::MakeData {

namespace {

Formats::Bytes text(const std::string& s) { return Formats::Bytes(s.begin(), s.end()); }

// The size test comes first because the subtraction would wrap round for a string shorter than the
// tail.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A sky face goes out in the format its file name asks for.
Formats::Bytes encodeSkyFace(const std::string& file, const Formats::RgbImage& image) {
    // The match is case-sensitive, and a name with any other ending gets BMP bytes.
    return endsWith(file, ".tga") ? Formats::encodeTga24(image) : Formats::encodeBmp24(image);
}

} // namespace

std::vector<Job> gameDataJobs() {
    std::vector<Job> jobs;
    auto add = [&](std::string path, std::function<Formats::Bytes()> make) {
        jobs.push_back({std::move(path), std::move(make)});
    };

    // The sceneries first: their images take longest, so they start while the rest runs.
    // Each scenery is shared by the jobs that paint its files.
    for (auto& owned : makeSceneries()) {
        // std::function needs a copyable callable, which a shared pointer allows. The scenery
        // lives until the last job holding it is gone.
        std::shared_ptr<const Scenery> s(std::move(owned));
        const LevelFiles files = levelFiles(*s);
        add("Levels/" + files.level, [s] { return text(levelXml(*s)); });
        add("Levels/" + files.heightMap, [s] {
            return text(Formats::encodePgm(makeHeightMap(*s), 65535,
                                           s->name() + " terrain, 16-bit heights"));
        });
        add("Levels/" + files.colourMap, [s] { return Formats::encodeBmp24(makeColourMap(*s)); });
        for (int face = 0; face < SKY_FACE_COUNT; ++face) {
            // The index picks both the name and the picture, so the order of skyFaces must match
            // the faces paintSkyFace draws. Index and name are captured by value because both
            // change with each turn of the loop.
            const std::string file = files.skyFaces[face];
            add("Levels/" + file,
                [s, face, file] { return encodeSkyFace(file, paintSkyFace(s->sky(), face, 512)); });
        }
    }

    add("Levels/MRVSplashScreen.bmp", [] { return Formats::encodeBmp8(makeMakerSplash()); });
    add("Levels/MainSplashScreen.bmp", [] { return Formats::encodeBmp24(makeTitleSplash()); });

    add(ICON_FILE, [] { return Formats::encodeBmp24(makeIcon()); });

    // levelXml names this path and the blue one when a scenery lists its horseshoes, so a rename
    // must be made there too.
    add("Levels/QZRed.3ds", [] {
        return Formats::encode3ds(makeHorseshoe("QZRed", {176, 30, 24}));
    });
    add("Levels/QZBlue.3ds", [] {
        return Formats::encode3ds(makeHorseshoe("QZBlue", {30, 62, 176}));
    });
    // The horseshoe's steel material names this texture, as the stake's does Wood.tga.
    add("Levels/Steel.tga", [] { return Formats::encodeTga24(makeSteelTexture()); });
    add("Levels/Stake.3ds", [] { return Formats::encode3ds(makeStake()); });
    add("Levels/Wood.tga", [] { return Formats::encodeTgaColourMapped(makeWoodTexture()); });
    add("Levels/Tree.3ds", [] { return Formats::encode3ds(makeTree()); });
    add("Levels/Pine.3ds", [] { return Formats::encode3ds(makePine()); });
    // The last argument seeds the noise, so the two rocks differ in shape as well as colour.
    add("Levels/Rock.3ds", [] { return Formats::encode3ds(makeRock({134, 128, 120}, 21)); });
    add("Levels/RedRock.3ds", [] { return Formats::encode3ds(makeRock({158, 96, 66}, 22)); });
    add(std::string("Levels/") + DETAIL_MAP_FILE,
        [] { return Formats::encodeBmp8(makeDetailMap()); });

    for (const SoundClip& clip : soundClips()) {
        // Copied so that the job does not depend on the clip's lifetime.
        const auto make = clip.make;
        add(clip.file, [make] { return Formats::encodeWavForMixer(make(), SOUND_RATE); });
    }
    return jobs;
}

} // namespace Tools::MakeData
