/*
 * Turns a scenery into its level file's text and the names of the files that go with it. levelXml
 * takes its names from levelFiles, as the job list does, so the references in the text match the
 * files written. The text is appended strictly in document order, and its numbers go through
 * formatNumber, mostly after rounding to a step that suits the value.
 */
#include "tools/makedata/LevelFile.h"

#include <cmath>
#include <cstdio>

namespace Tools::MakeData {

std::string formatNumber(double value) {
    // Anything that would round to zero at six decimals is caught here; otherwise -0.0000003 would
    // end up as "-0".
    if (std::fabs(value) < 5e-7)
        return "0";
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", value);
    std::string s(text);
    // Six decimals are always printed, so the point stops this loop before it reaches the zeros of
    // a whole number: 100.000000 becomes "100." and then "100", and 12.500000 becomes "12.5".
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s;
}

LevelFiles levelFiles(const Scenery& scenery) {
    LevelFiles f;
    const std::string& n = scenery.name();
    f.level = n + ".xml";
    f.heightMap = n + "Height.pgm";
    f.colourMap = n + "Ground.bmp";
    const std::string ext = scenery.skyExtension();
    f.skyBase = n + "Sky" + ext;
    // Both tables are indexed by face, so entry i is the same face in either style. The numbered
    // names are deliberately out of sequence: face 1 is "0003" and face 2 is "0002".
    static const char* const numbered[6] = {"0001", "0003", "0002", "0004", "0005", "0006"};
    static const char* const lettered[6] = {"_rt", "_lf", "_ft", "_bk", "_up", "_dn"};
    for (int i = 0; i < 6; ++i)
        f.skyFaces.push_back(n + "Sky" +
                             (scenery.skyUsesLetterSuffixes() ? lettered[i] : numbered[i]) + ext);
    return f;
}

namespace {

// Placements are written to the millimetre.
double mm(double v) { return std::round(v * 1000) / 1000; }

std::string vector2(double x, double y) {
    return "(" + formatNumber(mm(x)) + ", " + formatNumber(mm(y)) + ")";
}

// Unlike x and y, z keeps up to six decimals: the horseshoe's -0.0125 would not survive rounding
// to the millimetre.
std::string vector3(double x, double y, double z) {
    return "(" + formatNumber(mm(x)) + ", " + formatNumber(mm(y)) + ", " + formatNumber(z) + ")";
}

// Channels are rounded as they stand, not multiplied by 255, so a colour on the 0 to 1 scale would
// come out as zeros and ones.
std::string colour(Colour c) { return vector3(std::round(c.r), std::round(c.g), std::round(c.b)); }

} // namespace

// Names and paths go in without XML escaping, so they must hold no quotes, ampersands or angle
// brackets.
std::string levelXml(const Scenery& s) {
    const LevelFiles files = levelFiles(s);
    std::string x;
    x += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    x +=
        "<!-- " + s.name() + ": made by tools/makedata; change the generator, not this file. -->\n";
    x += "<Level>\n";
    x += "  <DustColor color=\"" + colour(s.dustColour()) + "\"/>\n";
    x += "  <Skybox basename=\"" + files.skyBase + "\" offsetPercent=\"" +
         formatNumber(s.skyOffsetPercent()) + "\"/>\n";
    x += "  <HeightField dimensions=\"" + vector3(s.extent(), s.extent(), s.heightScale()) +
         "\" position=\"" + vector3(0, 0, 0) + "\">\n";
    x += "    <heightmap filename=\"" + files.heightMap + "\"/>\n";
    x += "    <colormap filename=\"" + files.colourMap + "\"/>\n";
    x += "    <detailmap filename=\"" + std::string(DETAIL_MAP_FILE) + "\"/>\n";
    x += "  </HeightField>\n";
    if (s.listsHorseshoes()) {
        // The same models and placement the game uses when a level names none.
        x += "  <Horseshoe scale=\"1\">\n";
        for (const char* model : {"Levels/QZRed.3ds", "Levels/QZBlue.3ds"})
            x += std::string("    <Construct filename=\"") + model + "\" position=\"" +
                 vector3(0, 0.05, -0.0125) + "\" rotation=\"[180, (0, 1, 0)]\"/>\n";
        x += "  </Horseshoe>\n";
    }
    const Vec3 pit = s.pitCentre();
    x += "  <Actor class=\"Pit\" position=\"" + vector3(pit.x, pit.y, 0) + "\" angle=\"" +
         formatNumber(s.facing()) + "\"";
    if (s.hasPitColour())
        x += " color=\"" + colour(s.pitColour()) + "\"";
    // The start tag stays open until here so that the optional colour can still join its
    // attributes.
    x += ">\n";
    for (const auto& [bx, by] : s.pitBorder())
        x += "    <BorderVertex position=\"" + vector2(bx, by) + "\"/>\n";
    x += "    <Actor class=\"Stake\">\n";
    x += "      <Actor class=\"Construct\" file=\"Levels/Stake.3ds\"/>\n";
    x += "    </Actor>\n";
    x += "  </Actor>\n";
    x += "  <Actor class=\"Camera\" position=\"" +
         vector3(s.cameraX(), s.cameraY(), s.cameraHeight()) + "\" angle=\"" +
         formatNumber(s.facing()) + "\"/>\n";
    // Props are rounded more coarsely than other placements: x, y and scale to hundredths, the
    // angle to a whole number. A scale of 1.237 is written as 1.24.
    for (const Prop& p : s.props())
        x += "  <Actor class=\"Construct\" file=\"" + p.model + "\" position=\"" +
             vector3(std::round(p.x * 100) / 100, std::round(p.y * 100) / 100, 0) + "\" angle=\"" +
             formatNumber(std::round(p.angle)) + "\" scale=\"" +
             formatNumber(std::round(p.scale * 100) / 100) + "\"/>\n";
    x += "</Level>\n";
    return x;
}

} // namespace Tools::MakeData
