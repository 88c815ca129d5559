// Level files through the reader into levels: the three shipped sceneries, every error a
// broken variant of a real level gets, the placement block, the camera rig and nesting.
#include "engine/entities/ConstructActor.h"
#include "engine/entities/DefaultActorParent.h"
#include "engine/geometry/HeightField.h"
#include "engine/geometry/Skybox.h"
#include "engine/graphics/FullMaterial.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TextureManager.h"
#include "engine/image/PixelFormat.h"
#include "engine/image/SoftwareSurface.h"
#include "engine/std/ErrorText.h"
#include "game/entities/level/Camera.h"
#include "game/entities/level/LevelDescription.h"
#include "game/entities/level/Pit.h"
#include "game/entities/level/Stake.h"

#include "tests/game/entities/level/LevelFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StandInFiles.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace QuorTest;
using Quor::Transform;
using Quor::Vector3f;
using Quor::Entities::Actor;
using Vantor::Pit;
using Vantor::Entities::Camera;
using Vantor::Entities::Level;
using Vantor::Entities::Stake;

namespace {

// Every actor below the parent, depth first, parents before their children.
void collect(const Quor::Entities::ActorParent& parent, std::vector<Actor*>& out) {
    // Goes by index and wraps each child in a handle, so what comes out is the actor itself or
    // null. The order is the one find() passes on: for a pit that holds a stake that holds a
    // model, the list reads pit, stake, model.
    for (int32_t i = 0; i < parent.getChildCount(); ++i) {
        Actor* child = EntityHandle<Actor>(parent.getChild(i)).get();
        // A child whose handle gives no actor is left out, so callers can use what they get
        // without a null check.
        if (!child)
            continue;
        out.push_back(child);
        // An actor has children of its own only when it is an ActorParent too; the cast fails for
        // the others, and the recursion ends there.
        if (auto* holder = dynamic_cast<Quor::Entities::ActorParent*>(child))
            collect(*holder, out);
    }
}

// Gathers the whole tree below the root and keeps what casts to T. Classes derived from T match as
// well, the root itself is not among the results, and the order is that of collect(), so at(0) is
// the first match in depth-first order.
template <class T>
std::vector<T*> find(const Quor::Entities::ActorParent& root) {
    std::vector<Actor*> all;
    collect(root, all);
    std::vector<T*> out;
    for (Actor* a : all)
        if (auto* t = dynamic_cast<T*>(a))
            out.push_back(t);
    return out;
}

// Compares component by component within 0.0001. The checks are EXPECTs, so one call reports all
// the components that differ, each with the caller's text.
void expectNear(const Vector3f& actual, const Vector3f& expected, const std::string& what) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << " component " << i;
}

// The colour map as the level's terrain shows it, and as its file holds it.
struct ColourMaps {
    // Borrowed from the texture, which must outlive its use; null when the layer has no texture or
    // the texture has no levels.
    Quor::Image::SoftwareSurface* painted;
    // Loaded for the comparison and kept alive by this reference.
    Quor::Std::Ref<Quor::Image::SoftwareSurface> original;
};

// Needs a level whose height field has a FullMaterial with a texture layer 0: the cast is used
// without a check. A missing texture is passed on as a null "painted", which the caller has to
// test.
ColourMaps colourMaps(Level& level, const std::string& file) {
    auto* material =
        dynamic_cast<Quor::Graphics::FullMaterial*>(level.getHeightField()->getMaterial());
    Quor::Graphics::Texture* texture = material->getLayer(0)->getTexture().get();
    // The file is asked for as three bytes a texel, because texelAt() steps through both maps in
    // threes.
    Quor::Graphics::TextureLoadParameters rgb;
    rgb.setFormat(Quor::Image::FORMAT_R8G8B8);
    // The file goes through the loader again rather than through the level's texture, so the
    // second map holds the colours from before the pit was painted.
    return {texture && !texture->getLevels().empty() ? texture->getLevels()[0].get() : nullptr,
            Quor::Std::Ref<Quor::Image::SoftwareSurface>(
                Engine::getInstance()->getTextureManager()->getLoader()->load(file, rgb))};
}

// Turns a point on the ground into the address of its texel. The field is centred on the origin,
// so half the extent is added before dividing by the size of one texel. With an extent of 80 and a
// map 256 wide, a texel is 0.3125 across: x = 30 gives column 70 / 0.3125 = 224, and y = -30 gives
// row 10 / 0.3125 = 32. The point must lie inside the field, since nothing is clamped, and the map
// must hold three bytes a texel with no padding between rows.
const uint8_t* texelAt(Quor::Image::SoftwareSurface& map, const Vector3f& extent, float x,
                       float y) {
    const uint32_t column = uint32_t((x + extent[0] / 2) / (extent[0] / map.getWidth()));
    const uint32_t row = uint32_t((y + extent[1] / 2) / (extent[1] / map.getHeight()));
    return map.getData() + (size_t(row) * map.getWidth() + column) * 3;
}

} // namespace

// Runs the same checks on the three levels, from the file through the reader to the state after
// the level has been added to the rules. The ASSERTs guard pointers that the lines after them
// dereference.
TEST_F(LevelFixture, EachShippedLevelLoadsWithTerrainSkyPitStakeAndCamera) {
    struct Case {
        const char* name;
        float heightScale;
        size_t borderPoints;
        Vector3f pitColour;
    };
    const Case cases[] = {
        {"Meadow", 7.0f, 4, Vector3f(200, 140, 20)},
        {"Canyon", 12.0f, 16, Vector3f(160, 96, 58)},
        {"Highlands", 16.0f, 8, Vector3f(176, 142, 96)},
    };
    for (const Case& c : cases) {
        // Puts the level's name into failures that don't mention it themselves, such as those from
        // expectNear().
        SCOPED_TRACE(c.name);
        // New rules for each pass, made the game's level, so that the sky and camera read below
        // belong to this level and not to the one before.
        rules = makeRules();
        Level& level = load(std::string("Levels/") + c.name + ".xml");
        EXPECT_EQ(level.getName(), c.name);

        ASSERT_NE(level.getHeightField(), nullptr);
        expectNear(level.getHeightField()->getDimensions(), Vector3f(80, 80, c.heightScale),
                   "dimensions");
        // The sky is asked of the rules, not of the level, so this also checks that the level
        // handed it over.
        auto* sky = dynamic_cast<Quor::Geometry::Skybox*>(rules.get()->getSkyModel());
        ASSERT_NE(sky, nullptr);
        for (uint32_t face = 0; face < Quor::Geometry::Skybox::FACE_COUNT; ++face)
            EXPECT_TRUE(sky->getFaceMaterial(face)->getTexture()) << "sky face " << face;

        const std::vector<Pit*> pits = find<Pit>(level);
        ASSERT_EQ(pits.size(), 1u);
        EXPECT_EQ(pits[0]->getBorder().size(), c.borderPoints);
        const std::vector<Stake*> stakes = find<Stake>(level);
        ASSERT_EQ(stakes.size(), 1u);
        // The stake must hang directly under the pit, as its element does in the file, and not
        // just somewhere below it.
        EXPECT_EQ(stakes[0]->getParent(), pits[0]);

        // The file's camera is the one the rules draw through, on its rig.
        auto* camera = dynamic_cast<Camera*>(rules.get()->getCamera().get());
        ASSERT_NE(camera, nullptr);
        // Two frames stand between the camera and the level: the parent carries the height, the
        // grandparent the place and the turn. That makes the level the great-grandparent.
        ASSERT_NE(camera->getGrandparent(), nullptr);
        EXPECT_EQ(camera->getGreatGrandparent(), &level);

        // Everything stands on the ground; the light is 100 above it.
        Vector3f stakeFoot = stakes[0]->getSegmentStart();
        // The segment's start is in the stake's own coordinates; the call overwrites it with the
        // world position, which the ground check and the texel lookups below use.
        stakes[0]->localToWorldPoint(stakeFoot);
        const float ground =
            level.getHeightField()->getHeight(Quor::Vector2f(stakeFoot[0], stakeFoot[1]));
        EXPECT_NEAR(stakeFoot[2], ground, 1e-3f);
        // Starts as the origin of the light's own frame, so after the call it is the light's place
        // in the world.
        Vector3f light;
        level.getLight()->localToWorldPoint(light);
        EXPECT_NEAR(light[2], level.getHeightField()->getHeight(Quor::Vector2f(0, 0)) + 100.0f,
                    1e-3f);

        // The pit's paint: 60 % of its colour at the stake, nothing far from the pit.
        ColourMaps maps = colourMaps(level, std::string("Levels/") + c.name + "Ground.bmp");
        ASSERT_NE(maps.painted, nullptr);
        ASSERT_TRUE(maps.original);
        const Vector3f& extent = level.getHeightField()->getDimensions();
        const uint8_t* at = texelAt(*maps.painted, extent, stakeFoot[0], stakeFoot[1]);
        const uint8_t* was = texelAt(*maps.original, extent, stakeFoot[0], stakeFoot[1]);
        // Mixing 60 % of the pit's colour over the ground leaves 40 % of the old difference. For
        // Meadow's red of 200 over a ground value of 101 that is 200 - 99 * 0.4 = 160.4, and the
        // cast cuts it to 160. The expected value is cut off the same way because the comparison
        // is exact.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(at[k], uint8_t(float(c.pitColour[k] + (was[k] - c.pitColour[k]) * 0.4)))
                << "channel " << k;
        // The shipped fields are 80 by 80 around the origin, so they reach from -40 to 40 and this
        // point is inside all three.
        const uint8_t* far = texelAt(*maps.painted, extent, 30.0f, -30.0f);
        const uint8_t* farWas = texelAt(*maps.original, extent, 30.0f, -30.0f);
        EXPECT_TRUE(std::equal(far, far + 3, farWas));
    }
}

// Each broken variant of the Meadow file, and the text its start fails with.
TEST_F(LevelFixture, BrokenVariantsOfARealLevelFailWithTheirErrorText) {
    const std::string meadow = shippedFile("Levels/Meadow.xml");
    // shippedFile() gives an empty text when it can't open the file. Stopping here reports that
    // once, instead of as a failed replacement in variant after variant.
    ASSERT_FALSE(meadow.empty());
    const std::string heightMap = "<heightmap filename=\"MeadowHeight.pgm\"/>";
    const std::string stake = "<Actor class=\"Stake\">";
    const std::string& camera = MEADOW_CAMERA;
    const std::string level = "<Level>";
    // Opens all the elements before closing them: nested(2) gives two Dummy tags, then two closing
    // tags, inside one Level.
    const auto nested = [](int depth) {
        std::string text = "<Level>";
        for (int i = 0; i < depth; ++i)
            text += "<Actor class=\"Dummy\">";
        for (int i = 0; i < depth; ++i)
            text += "</Actor>";
        return text + "</Level>";
    };
    // The actors are siblings, each closed at once, so the nesting stays flat and the count alone
    // is what fails. The text has no height field or camera either, but the count has to be
    // reported first.
    std::string manyActors = "<Level>";
    for (int i = 0; i < 10001; ++i)
        manyActors += "<Actor class=\"Dummy\"/>";
    manyActors += "</Level>";
    // Stands in for the pit's opening tag, so the pit's own closing tag further down still
    // matches. The 257 corners get x from 0 to 256.
    std::string manyCorners = "<Actor class=\"Pit\" position=\"(0, 5, 0)\" angle=\"0\">";
    for (int i = 0; i < 257; ++i)
        manyCorners += "<BorderVertex position=\"(" + std::to_string(i) + ", 0)\"/>";

    // Begins with the closing tag it replaces, which ends Meadow's own field; the 16 complete
    // fields after it bring the total to 17.
    std::string manyFields = "</HeightField>";
    for (int i = 0; i < 16; ++i)
        manyFields += "<HeightField dimensions=\"(80, 80, 7)\"><heightmap "
                      "filename=\"MeadowHeight.pgm\"/></HeightField>";
    // "error" is the whole text expected, compared for equality and not just searched for.
    struct Case {
        const char* what;
        std::string text;
        const char* error;
    };
    // A variant built with replaced() departs from the working file in one place, so the error has
    // one cause. replaced() changes the first match and fails the test when there is none, so a
    // later edit of the shipped file can't quietly turn a variant back into a valid level.
    const Case cases[] = {
        {"an actor in the height field",
         replaced(meadow, heightMap, heightMap + "<Actor class=\"Dummy\"/>"),
         "Can't start Actor inside a HeightField"},
        {"an unknown class", replaced(meadow, stake, "<Actor class=\"Stick\">"),
         "Unrecognized Actor class"},
        {"an actor without a class", replaced(meadow, stake, "<Actor>"),
         "Unrecognized Actor class"},
        {"an actor in a construct actor",
         replaced(meadow, "file=\"Levels/Stake.3ds\"/>",
                  "file=\"Levels/Stake.3ds\"><Actor class=\"Dummy\"/></Actor>"),
         "Unsupported parent Actor class"},
        {"an actor in the camera",
         replaced(meadow, camera,
                  "<Actor class=\"Camera\" position=\"(0, -8, 3.2)\"><Actor class=\"Dummy\"/>"
                  "</Actor>"),
         "Unsupported parent Actor class"},
        {"a border vertex at the top",
         replaced(meadow, level, level + "<BorderVertex position=\"(0, 0)\"/>"),
         "Unexpected tag 'BorderVertex': No current Pit"},
        {"a border vertex in the pit's stake",
         replaced(meadow, stake, stake + "<BorderVertex position=\"(0, 0)\"/>"),
         "Unexpected tag 'BorderVertex': No current Pit"},
        {"horseshoes in an actor", replaced(meadow, stake, stake + "<Horseshoe/>"),
         "Can't start Horseshoe inside an Actor"},
        {"a horseshoe model in an actor",
         replaced(meadow, stake, stake + "<Construct filename=\"Levels/QZRed.3ds\"/>"),
         "Can't start Horseshoe inside an Actor"},
        {"horseshoes in horseshoes",
         replaced(meadow, level, level + "<Horseshoe><Horseshoe/></Horseshoe>"),
         "Already within Horseshoe tag"},
        {"a horseshoe model alone",
         replaced(meadow, level, level + "<Construct filename=\"Levels/QZRed.3ds\"/>"),
         "Can't start Construct tag outside a Horseshoe tag"},
        {"a horseshoe model in a model",
         replaced(meadow, level,
                  level + "<Horseshoe><Construct filename=\"a.3ds\"><Construct "
                          "filename=\"b.3ds\"/></Construct></Horseshoe>"),
         "Already within Horseshoe Construct tag"},
        {"a horseshoe model without its file",
         replaced(meadow, level, level + "<Horseshoe><Construct/></Horseshoe>"),
         "Missing attribute Horseshoe::filename"},
        {"a height field in an actor",
         replaced(meadow, stake, stake + "<HeightField dimensions=\"(1, 1, 1)\"/>"),
         "Can't start HeightField inside an Actor"},
        {"no dimensions", replaced(meadow, "dimensions=\"(80, 80, 7)\"", ""),
         "Missing attribute: dimensions"},
        {"dimensions that don't read", replaced(meadow, "(80, 80, 7)", "80 x 80"),
         "Invalid attribute: dimensions"},
        {"a field of no width", replaced(meadow, "(80, 80, 7)", "(0, 80, 7)"),
         "Invalid attribute: dimensions"},
        {"a field of negative depth", replaced(meadow, "(80, 80, 7)", "(80, -80, 7)"),
         "Invalid attribute: dimensions"},
        {"a field of no number", replaced(meadow, "(80, 80, 7)", "(80, 80, nan)"),
         "Invalid attribute: dimensions"},
        {"an actor of scale 0", replaced(meadow, "scale=\"1.17\"", "scale=\"0\""),
         "Invalid attribute: scale"},
        {"an actor at no number", replaced(meadow, "(34.17, 14.72, 0)", "(inf, 14.72, 0)"),
         "Invalid attribute: position"},
        {"a pit turned by no number", replaced(meadow, "angle=\"0\"", "angle=\"nan\""),
         "Invalid attribute: angle"},
        {"horseshoes of scale -1",
         replaced(meadow, level, level + "<Horseshoe scale=\"-1\"></Horseshoe>"),
         "Invalid attribute: scale"},
        {"horseshoes of scale 1e30",
         replaced(meadow, level, level + "<Horseshoe scale=\"1e30\"></Horseshoe>"),
         "Invalid attribute: scale"},
        {"horseshoes of scale 0.001",
         replaced(meadow, level, level + "<Horseshoe scale=\"0.001\"></Horseshoe>"),
         "Invalid attribute: scale"},
        {"a pit of too many corners",
         replaced(meadow, "<Actor class=\"Pit\" position=\"(0, 5, 0)\" angle=\"0\">", manyCorners),
         "Too many BorderVertex elements in a Pit"},
        {"100,000 nested actors", nested(100000), "Actors nested too deeply in the level file"},
        {"10,001 actors", manyActors, "Too many actors in the level file"},
        {"17 height fields", replaced(meadow, "</HeightField>", manyFields),
         "Too many HeightField elements in the level file"},
        {"a missing height map", replaced(meadow, "MeadowHeight.pgm", "Nothing.pgm"),
         "Can't load the height map"},
        {"a height map that is a named pipe", replaced(meadow, "MeadowHeight.pgm", "Pipe.pgm"),
         "Can't load the height map"},
        {"a height map linked to /dev/zero", replaced(meadow, "MeadowHeight.pgm", "Zero.pgm"),
         "Can't load the height map"},
        {"a height map too wide", replaced(meadow, "MeadowHeight.pgm", "Wide.pgm"),
         "A height map has at most 1025 x 1025 samples"},
        {"a height map outside the game",
         replaced(meadow, "MeadowHeight.pgm", "../Levels/MeadowHeight.pgm"),
         "Can't load the height map"},
        {"a missing colour map", replaced(meadow, "MeadowGround.bmp", "Nothing.bmp"),
         "Can't load the colour map"},
        {"a grey colour map", replaced(meadow, "MeadowGround.bmp", "MeadowHeight.pgm"),
         "Can't load the colour map"},
        {"no height field", withoutHeightField(meadow), "The level file has no HeightField"},
        {"no camera", withoutCamera(meadow), "The level file has no Camera actor"},
        {"no stake", withoutStake(meadow), "The level file has no Stake actor"},
        {"an empty file", "", "Malformed XML document"},
        {"a cut file", meadow.substr(0, meadow.size() / 2), "Malformed XML document"},
        {"a tag left open", replaced(meadow, "</Level>", ""), "Malformed XML document"},
        {"an external entity",
         "<?xml version=\"1.0\"?><!DOCTYPE Level [<!ENTITY x SYSTEM \"/etc/passwd\">]>"
         "<Level>&x;</Level>",
         "Malformed XML document"},
    };
    // The cases above name Pipe.pgm and Zero.pgm, so the first two entries of standInFiles() must
    // stay the named pipe and the link to /dev/zero, in that order.
    QuorTest::standInFiles()[0].make("Levels/Pipe.pgm");
    QuorTest::standInFiles()[1].make("Levels/Zero.pgm");
    // A plain-text PGM of 1026 by 2 samples, one column over the limit of 1025. All 2052 values
    // are written out, so the width is the thing to refuse and not a file that ends early.
    std::string wide = "P2 1026 2 255";
    for (int i = 0; i < 1026 * 2; ++i)
        wide += " 0";
    write("Levels/Wide.pgm", wide);
    // Counted before the first variant. The count must come back to this number after each failed
    // start.
    const uint32_t entities = app->getEntityCount();
    for (const Case& c : cases) {
        // Each variant overwrites the same file, which is why the log line below can be matched
        // with a fixed name.
        write("Levels/Broken.xml", c.text);
        // A new capture for each case, so a message from an earlier variant can't satisfy the
        // check.
        QuorTest::LogCapture log(2);
        // A variant that starts after all shows up here as "<nothing thrown>" instead of its
        // error.
        EXPECT_EQ(startError("Levels/Broken.xml"), c.error) << c.what;
        // The reason is logged; nothing the reader made outlives the failed start.
        EXPECT_NE(log.text.find(std::string("Can't set up the level Levels/Broken.xml: ") +
                                c.error + "\r\n"),
                  std::string::npos)
            << c.what << ": " << log.text;
        // Entities left behind would also raise the count for the cases after it, so the first
        // case to fail here is the one to look at.
        EXPECT_EQ(app->getEntityCount(), entities) << c.what;
    }
}

// A level file that is no file fails with the reason, logged with its name; before, a named
// pipe held the start in its open and a link to /dev/zero was read without end.
TEST_F(LevelFixture, ALevelFileThatIsNoFileFailsWithTheReason) {
    for (const QuorTest::StandInFile& standIn : QuorTest::standInFiles()) {
        SCOPED_TRACE(standIn.what);
        std::filesystem::remove_all("Levels/Broken.xml");
        standIn.make("Levels/Broken.xml");
        QuorTest::LogCapture log(2);
        std::string error;
        try {
            load("Levels/Broken.xml");
        } catch (...) {
            // Has to be called inside the handler: outside it there is no current exception to
            // describe.
            error = Quor::Std::describeError(std::current_exception());
        }
        EXPECT_EQ(error, standIn.reason);
        EXPECT_TRUE(
            log.hasLine(std::string("Can't set up the level Levels/Broken.xml: ") + standIn.reason))
            << log.text;
        // Clears an extra entry beside the level file; remove() just returns false when there is
        // none.
        std::filesystem::remove("Levels/Broken.xml.loop");
    }
}

// The counterpart of the broken variants: an unchanged copy, written and started the same way,
// must load. Without it, a fault in the copying itself could pass for the errors expected there.
TEST_F(LevelFixture, TheFileAsItStandsStartsWithNoErrorText) {
    write("Levels/Copy.xml", shippedFile("Levels/Meadow.xml"));
    EXPECT_EQ(startError("Levels/Copy.xml"), "<nothing thrown>");
}

// Names that would leave the game's folders are refused and logged; the level still starts,
// without what they named.
TEST_F(LevelFixture, FileNamesOutsideTheGamesFoldersAreRefused) {
    // The four names leave the folders in different ways: an absolute path, a step up with
    // backslashes, a drive letter and a step up with slashes. Each replacement works on the result
    // of the one before, so a single level holds all four.
    std::string text = replaced(shippedFile("Levels/Meadow.xml"), "file=\"Levels/Stake.3ds\"",
                                "file=\"/work/Stake.3ds\"");
    text = replaced(text, "Detail.bmp", "..\\Levels\\Detail.bmp");
    text = replaced(text, "MeadowSky.bmp", "C:Sky.bmp");
    // One refused and one usable model in the same element, to show that the refusal drops that
    // model and not its neighbour.
    text = replaced(text, "<Level>",
                    "<Level><Horseshoe><Construct filename=\"../QZRed.3ds\"/><Construct "
                    "filename=\"Levels/QZBlue.3ds\"/></Horseshoe>");
    write("Levels/Outside.xml", text);
    QuorTest::LogCapture log(2);
    Level& level = load("Levels/Outside.xml");
    for (const char* name :
         {"/work/Stake.3ds", "..\\Levels\\Detail.bmp", "C:Sky.bmp", "../QZRed.3ds"})
        EXPECT_NE(log.text.find(std::string("Refused the file name ") + name), std::string::npos)
            << name;
    const auto models = find<Quor::Entities::ConstructActor>(*find<Stake>(level).at(0));
    // The construct actor is still in the tree under the stake; it is its model that is missing.
    ASSERT_EQ(models.size(), 1u);
    EXPECT_EQ(models[0]->getConstruct(), nullptr);
    auto* material =
        dynamic_cast<Quor::Graphics::FullMaterial*>(level.getHeightField()->getMaterial());
    // Layer 1 loses the refused detail texture while layer 0 keeps its colour map, so one bad name
    // doesn't cost the material its other layers.
    EXPECT_FALSE(material->getLayer(1)->getTexture());
    EXPECT_TRUE(material->getLayer(0)->getTexture());
    // Two models were listed and one is left, the one whose name was accepted.
    ASSERT_EQ(level.getHorseshoeModels().size(), 1u);
    EXPECT_EQ(level.getHorseshoeModels()[0].filename, "Levels/QZBlue.3ds");
}

// A construct actor whose model can't be loaded is told and stays, without its model.
TEST_F(LevelFixture, AConstructWhoseFileCantBeLoadedPlaysWithoutItsModel) {
    // Three ways for a load to fail: no such file, a file whose contents aren't a model, and a
    // folder where the file should be.
    write("Levels/Garbage.3ds", "not a model");
    fs::create_directory("Levels/Folder.3ds");
    for (const char* file : {"Levels/Nothing.3ds", "Levels/Garbage.3ds", "Levels/Folder.3ds"}) {
        SCOPED_TRACE(file);
        // The stake's model is swapped for the bad name and the rest of the level stays valid, so
        // the start itself must succeed.
        write("Levels/Unmodelled.xml",
              replaced(shippedFile("Levels/Meadow.xml"), "Levels/Stake.3ds", file));
        QuorTest::LogCapture log(2);
        Level& level = load("Levels/Unmodelled.xml");
        EXPECT_TRUE(log.hasLine(std::string("Can't load the model ") + file)) << log.text;
        const auto models = find<Quor::Entities::ConstructActor>(*find<Stake>(level).at(0));
        ASSERT_EQ(models.size(), 1u);
        EXPECT_EQ(models[0]->getConstruct(), nullptr);
        // These passes share one set of rules, so the level is destroyed before the next one is
        // added. The reference and the model pointers must not be used after this.
        level.destroy();
    }
}

// Translation only when not zero, rotation from "rotation" or else "angle", scale only when
// not exactly 1.
TEST_F(LevelFixture, ThePlacementBlockMarksOnlyWhatDiffersFromTheIdentity) {
    // "flags" is the exact set of parts the transform must mark; a part given in the file but
    // equal to the identity must not be in it.
    struct Case {
        const char* attributes;
        uint32_t flags;
        Vector3f translation;
        Quor::TQuaternion rotation;
        float scale;
    };
    // A default quaternion is the identity, expected wherever the attributes give no turn.
    const Quor::TQuaternion none;
    const auto about = [](float degrees, Vector3f axis) {
        return Quor::TQuaternion::fromAxisAngle(degrees, axis);
    };
    const Vector3f z(0, 0, 1);
    // The second row gives all three attributes with identity values and still expects no flags.
    // "rotation" wins over "angle" when both read, and "angle" takes over when "rotation" doesn't.
    // The scale 1.0000001 is stored as the next float above 1, about 1.00000012, so its flag shows
    // that the comparison with 1 has no tolerance.
    const Case cases[] = {
        {"", 0, Vector3f(), none, 1.0f},
        {"position=\"(0, 0, 0)\" angle=\"0\" scale=\"1\"", 0, Vector3f(), none, 1.0f},
        {"position=\"(1, -2, 3)\"", Transform::TRANSLATION, Vector3f(1, -2, 3), none, 1.0f},
        {"position=\"( 1 , -2 , 3 )\"", Transform::TRANSLATION, Vector3f(1, -2, 3), none, 1.0f},
        {"angle=\"90\"", Transform::ROTATION, Vector3f(), about(90, z), 1.0f},
        {"rotation=\"[45, (1, 0, 0)]\" angle=\"90\"", Transform::ROTATION, Vector3f(),
         about(45, Vector3f(1, 0, 0)), 1.0f},
        {"rotation=\"bad\" angle=\"90\"", Transform::ROTATION, Vector3f(), about(90, z), 1.0f},
        {"scale=\"1.0000001\"", Transform::SCALE, Vector3f(), none, 1.0000001f},
        {"scale=\"2\" position=\"(0, 0, 5)\"", Transform::SCALE | Transform::TRANSLATION,
         Vector3f(0, 0, 5), none, 2.0f},
    };
    for (const Case& c : cases) {
        // Added just before the closing Level tag, which makes the new actor the last one at the
        // top level.
        write("Levels/Placed.xml",
              replaced(shippedFile("Levels/Meadow.xml"), "</Level>",
                       std::string("<Actor class=\"Dummy\" ") + c.attributes + "/></Level>"));
        // The dummy is the last top-level actor.
        auto description = Vantor::Entities::loadLevelFile("Levels/Placed.xml");
        ASSERT_TRUE(description);
        Actor* dummy = description->actors.back().get();
        ASSERT_NE(dummy, nullptr);
        // The description is read without starting a level, so nothing has been set down on the
        // terrain and the transform is still what the file gave.
        const Transform& t = dummy->getTransform();
        EXPECT_EQ(t.getFlags(), c.flags) << c.attributes;
        expectNear(t.getTranslation(), c.translation, c.attributes);
        QuorTest::expectSameRotation(t.getRotation(), c.rotation);
        // Compared exactly, because a tolerance would let 1.0000001 pass for 1.
        EXPECT_EQ(t.getScale(), c.scale) << c.attributes;
        // No level has taken these actors over, so the test destroys them itself, after the last
        // use of "dummy".
        description->destroyActors();
    }
}

// Follows one placement as it is split over three actors: position (3, -20, 1.5), angle 30 and
// scale 2 become (3, -20, 0) with the turn on the outer frame, (0, 0, 1.5) on the inner one and
// the scale on the camera.
TEST_F(LevelFixture, TheCameraStandsOnARigThatTheTerrainCarries) {
    write("Levels/Rig.xml",
          replaced(shippedFile("Levels/Meadow.xml"),
                   "<Actor class=\"Camera\" position=\"(0, -8, 3.2)\" angle=\"0\"/>",
                   "<Actor class=\"Camera\" position=\"(3, -20, 1.5)\" angle=\"30\" "
                   "scale=\"2\"/>"));
    auto description = Vantor::Entities::loadLevelFile("Levels/Rig.xml");
    ASSERT_TRUE(description);
    auto* camera = dynamic_cast<Camera*>(description->camera.get());
    ASSERT_NE(camera, nullptr);
    Actor* inner = camera->getParent();
    auto* outer = dynamic_cast<Quor::Entities::DefaultActorParent*>(camera->getGrandparent());
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(outer, nullptr);
    // The outer frame has no parent while it is only part of a description; a level becomes the
    // camera's great-grandparent later.
    EXPECT_EQ(camera->getGreatGrandparent(), nullptr);
    // The camera must not be listed as a top-level actor, since it hangs in the rig; the outer
    // frame is listed in its place.
    EXPECT_EQ(description->actors.end(),
              std::find(description->actors.begin(), description->actors.end(),
                        EntityHandle<Actor>(camera)));
    EXPECT_NE(description->actors.end(),
              std::find(description->actors.begin(), description->actors.end(),
                        EntityHandle<Actor>(outer)));

    expectNear(outer->getTransform().getTranslation(), Vector3f(3, -20, 0), "outer");
    QuorTest::expectSameRotation(outer->getTransform().getRotation(),
                                 Quor::TQuaternion::fromAxisAngle(30, Vector3f(0, 0, 1)));
    // With this on, the inner frame would be set on the ground too and the camera would lose its
    // 1.5 of height.
    EXPECT_FALSE(outer->getChildrenFollowTerrain());
    // Exactly the translation flag: the turn must not be applied a second time here, nor the
    // scale.
    EXPECT_EQ(inner->getTransform().getFlags(), Transform::TRANSLATION);
    expectNear(inner->getTransform().getTranslation(), Vector3f(0, 0, 1.5f), "inner");
    EXPECT_EQ(camera->getTransform().getFlags(), Transform::SCALE);
    EXPECT_EQ(camera->getTransform().getScale(), 2.0f);
    // The camera and frame pointers end here; "camera" is looked up anew once the level is loaded.
    description->destroyActors();

    // Set down, the outer frame stands on the ground and the camera keeps its height above.
    Level& level = load("Levels/Rig.xml");
    camera = dynamic_cast<Camera*>(rules.get()->getCamera().get());
    ASSERT_NE(camera, nullptr);
    Vector3f eye;
    camera->localToWorldPoint(eye);
    EXPECT_NEAR(eye[0], 3.0f, 1e-4f);
    EXPECT_NEAR(eye[1], -20.0f, 1e-4f);
    // The height above the ground stays 1.5 and doesn't become 3, because the scale of 2 sits on
    // the camera and not on the frames that carry it.
    EXPECT_NEAR(eye[2], level.getHeightField()->getHeight(Quor::Vector2f(3, -20)) + 1.5f, 1e-3f);
}

TEST_F(LevelFixture, ActorsNestAsTheirElementsDo) {
    // Opens a Dummy around the pit. The text isn't well formed until the next replacement adds the
    // matching closing tag, found by the camera line that follows the pit's end, line break and
    // indent included.
    std::string text = replaced(shippedFile("Levels/Meadow.xml"),
                                "<Actor class=\"Pit\" position=\"(0, 5, 0)\" angle=\"0\">",
                                "<Actor class=\"Dummy\" position=\"(1, 0, 0)\"><Actor "
                                "class=\"Pit\" position=\"(0, 5, 0)\" angle=\"0\">");
    write("Levels/Nested.xml", replaced(text, "</Actor>\n  <Actor class=\"Camera\"",
                                        "</Actor></Actor>\n  <Actor class=\"Camera\""));
    auto description = Vantor::Entities::loadLevelFile("Levels/Nested.xml");
    ASSERT_TRUE(description);
    // The pit was the file's first actor, so the Dummy that now wraps it is at index 0.
    auto* dummy = dynamic_cast<Quor::Entities::DefaultActorParent*>(description->actors[0].get());
    ASSERT_NE(dummy, nullptr);
    ASSERT_EQ(dummy->getChildCount(), 1);
    auto* pit = dynamic_cast<Pit*>(EntityHandle<Actor>(dummy->getChild(0)).get());
    ASSERT_NE(pit, nullptr);
    // Searched from the pit down, so a stake that had ended up beside the pit would not be found.
    const std::vector<Stake*> stakes = find<Stake>(*pit);
    ASSERT_EQ(stakes.size(), 1u);
    EXPECT_EQ(stakes[0]->getParent(), pit);
    const auto models = find<Quor::Entities::ConstructActor>(*stakes[0]);
    ASSERT_EQ(models.size(), 1u);
    // The innermost element must have kept its own attributes too: its model file is loaded
    // although it now lies one level deeper.
    EXPECT_NE(models[0]->getConstruct(), nullptr);
    // Without border vertices the pit keeps its default border.
    EXPECT_EQ(pit->getBorder().size(), 4u);
    // As no level was made from this description, its actors are still the test's to destroy.
    description->destroyActors();
}
