// The level file of a scenery and the names of the files it refers to. Map and sky names are
// relative to the level's folder ("Levels"); model names are relative to the run folder.
#pragma once

#include <string>
#include <vector>

#include "tools/makedata/Scenery.h"

namespace Tools::MakeData {

struct LevelFiles {
    std::string level;                 // "Meadow.xml"
    std::string heightMap;             // "MeadowHeight.pgm"
    std::string colourMap;             // "MeadowGround.bmp"
    std::string skyBase;               // "MeadowSky.bmp": the name the level gives
    std::vector<std::string> skyFaces; // the six face files, in face order
};

constexpr const char* DETAIL_MAP_FILE = "Detail.bmp";

LevelFiles levelFiles(const Scenery& scenery);

// The XML text of the level file.
std::string levelXml(const Scenery& scenery);

// A number as the level reader's "%f" takes it: fixed point, at most six decimals, trailing
// zeros dropped.
std::string formatNumber(double value);

} // namespace Tools::MakeData
