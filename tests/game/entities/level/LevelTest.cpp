// The level entity: what it builds around a file, its round's state with the switching
// rule, its check pass and its end, its names and horseshoe models, and the list of level
// files.
#include "engine/entities/CameraInfluence.h"
#include "engine/geometry/Skybox.h"
#include "engine/graphics/BlendFactor.h"
#include "engine/math/Random.h"
#include "game/config/SettingsManager.h"
#include "game/entities/level/Camera.h"
#include "game/entities/states/State.h"

#include "tests/game/entities/level/LevelFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StandInFiles.h"

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace QuorTest;
using Quor::Vector3f;
using Quor::Entities::Actor;
using Quor::Entities::Entity;
using Quor::Filesystem::Path;
using Vantor::Entities::Camera;
using Vantor::Entities::Level;
using Vantor::Entities::State;

namespace {

using Log = std::vector<std::string>;

// A state that writes what happens to it; update gives what next() says (itself by default).
class LoggedState : public State {
public:
    LoggedState(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    ~LoggedState() override { log_.push_back("delete " + name_); }
    void enter() override { log_.push_back("enter " + name_); }
    void exit() override {
        log_.push_back("exit " + name_);
        if (onExit)
            onExit();
    }
    State* update() override {
        log_.push_back("update " + name_);
        return next ? next() : this;
    }
    std::function<State*()> next;
    std::function<void()> onExit;

private:
    std::string name_;
    Log& log_;
};

// An actor that writes its check pass.
class LoggedActor : public Actor {
public:
    explicit LoggedActor(Log& log) : log_(log) {}
    bool update() override {
        log_.push_back("child update");
        return true;
    }

private:
    Log& log_;
};

// Proposes one turn for the camera.
class TurnLeft : public Quor::Entities::CameraInfluence {
public:
    bool influence(const Actor&, Quor::TQuaternion& out) override {
        out = Quor::TQuaternion::fromAxisAngle(90, Vector3f(0, 0, 1));
        return true;
    }
};

std::vector<uint32_t> childIds(const Level& level) {
    std::vector<uint32_t> out;
    for (int32_t i = 0; i < level.getChildCount(); ++i)
        out.push_back(level.getChild(i).getId());
    return out;
}

} // namespace

TEST_F(LevelFixture, ALevelHasItsLightAboveTheTerrainAndItsShadowMaterial) {
    Level& level = load("Levels/Meadow.xml");
    Quor::Entities::Light* light = level.getLight();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->getType(), Quor::Entities::Light::DIRECTIONAL);
    EXPECT_EQ(light->getDiffuse(), Quor::Vector4f(0.6f, 0.6f, 0.6f, 0.6f));
    EXPECT_EQ(light->getAmbient(), Quor::Vector4f(0.4f, 0.4f, 0.4f, 0.4f));
    EXPECT_EQ(light->getParent(), &level);
    EXPECT_EQ(level.getLights(), std::vector<Quor::Entities::Light*>{light});

    Quor::Graphics::FullMaterial* shadow = level.getShadowMaterial();
    EXPECT_EQ(std::vector<float>(shadow->getColor(), shadow->getColor() + 4),
              (std::vector<float>{0.7f, 0.7f, 0.7f, 1.0f}));
    EXPECT_FALSE(shadow->isLit());
    EXPECT_EQ(&shadow->getBlendSource(), &Quor::Graphics::BlendFactor::ZERO);
    EXPECT_EQ(&shadow->getBlendDestination(), &Quor::Graphics::BlendFactor::SOURCE_COLOR);

    EXPECT_TRUE(level.isPlacementChanged());
    EXPECT_TRUE(level.hasNoState());
    EXPECT_TRUE(level.hasNoHorseshoesInMotion());
    EXPECT_EQ(level.getDustColour(), Vector3f(169, 139, 81));
    EXPECT_EQ(level.getPath(), Path("Levels/Meadow.xml"));
}

// The file's camera replaces the rules' own, which ends; the sky is raised by its offset.
TEST_F(LevelFixture, SettingUpHandsTheRulesTheFilesCameraAndSky) {
    const EntityHandle<Quor::Entities::Camera> own = rules.get()->getCamera();
    ASSERT_NE(own.get(), nullptr);
    load("Levels/Highlands.xml");
    EXPECT_EQ(own.get(), nullptr);
    EXPECT_NE(dynamic_cast<Camera*>(rules.get()->getCamera().get()), nullptr);
    auto* sky = dynamic_cast<Quor::Geometry::Skybox*>(rules.get()->getSkyModel());
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->getTransform().getTranslation(), Vector3f(0, 0, 0.1f)); // 5 %

    // Without a "Skybox" element the sky is the level's folder, with no faces.
    write("Levels/NoSky.xml",
          replaced(shippedFile("Levels/Meadow.xml"),
                   "<Skybox basename=\"MeadowSky.bmp\" offsetPercent=\"0\"/>", ""));
    rules = makeRules();
    Level& bare = load("Levels/NoSky.xml");
    sky = dynamic_cast<Quor::Geometry::Skybox*>(rules.get()->getSkyModel());
    ASSERT_NE(sky, nullptr);
    EXPECT_FALSE(sky->getFaceMaterial(0)->getTexture());
    EXPECT_TRUE(sky->getTransform().isIdentity());
    EXPECT_EQ(bare.getName(), "NoSky");
}

TEST_F(LevelFixture, SettingUpAgainReplacesEverythingButTheLight) {
    Level& level = load("Levels/Meadow.xml");
    const uint32_t light = level.getLight()->getId();
    const std::vector<uint32_t> before = childIds(level);
    ASSERT_EQ(before.size(), 1 + 1 + 1 + 22u); // the light, the pit, the camera rig, 22 props

    level.setup(Path("LEVELS/meadow.XML")); // the same file
    EXPECT_EQ(childIds(level), before);

    level.setup(Path("Levels/Highlands.xml"));
    const std::vector<uint32_t> after = childIds(level);
    EXPECT_EQ(level.getLight()->getId(), light);
    for (uint32_t id : before) {
        if (id != light) {
            EXPECT_EQ(Engine::getInstance()->findEntity(id), nullptr);
        }
    }
    EXPECT_EQ(std::count(after.begin(), after.end(), light), 1);
    EXPECT_EQ(level.getName(), "Highlands");
    EXPECT_EQ(level.getHeightField()->getDimensions()[2], 16.0f);

    // A file that fails leaves the level as it was.
    write("Levels/Broken.xml", "<Level>");
    EXPECT_EQ(QuorTest::thrownText([&] { level.setup(Path("Levels/Broken.xml")); }),
              "Malformed XML document");
    EXPECT_EQ(childIds(level), after);
    EXPECT_EQ(level.getName(), "Highlands");
}

TEST_F(LevelFixture, TheNameIsTheFileNameWithoutFoldersAndExtension) {
    write("Levels/Two.Dots.xml", shippedFile("Levels/Meadow.xml"));
    EXPECT_EQ(load("Levels/Two.Dots.xml").getName(), "Two.Dots");
    std::filesystem::create_directory("Levels/a.b");
    write("Levels/a.b/Plain", shippedFile("Levels/Meadow.xml"));
    // The map names are relative to the file's own folder, so link them there.
    for (const char* map : {"MeadowHeight.pgm", "MeadowGround.bmp", "Detail.bmp"})
        std::filesystem::create_symlink(std::filesystem::absolute(std::string("Levels/") + map),
                                        std::string("Levels/a.b/") + map);
    rules = makeRules();
    EXPECT_EQ(load("Levels/a.b/Plain").getName(), "Plain");
}

// The file's models when it lists some (an index past the list names the first), the
// settings' defaults when it lists none, nothing for -1.
TEST_F(LevelFixture, HorseshoeModelsComeFromTheFileOrTheSettings) {
    Level& listed = load("Levels/Highlands.xml");
    Vantor::Config::HorseshoeDescription model;
    EXPECT_FALSE(listed.getHorseshoeDescription(-1, model));
    ASSERT_TRUE(listed.getHorseshoeDescription(1, model));
    EXPECT_EQ(model.filename, "Levels/QZBlue.3ds");
    EXPECT_EQ(model.transform.getTranslation(), Vector3f(0, 0.05f, -0.0125f));
    ASSERT_TRUE(listed.getHorseshoeDescription(5, model));
    EXPECT_EQ(model.filename, "Levels/QZRed.3ds");
    EXPECT_EQ(listed.getHorseshoeModelScale(), 1.0f);

    write("Levels/Big.xml", replaced(shippedFile("Levels/Highlands.xml"), "<Horseshoe scale=\"1\">",
                                     "<Horseshoe scale=\"1.5\">"));
    rules = makeRules();
    EXPECT_EQ(load("Levels/Big.xml").getHorseshoeModelScale(), 1.5f);

    rules = makeRules();
    Level& plain = load("Levels/Meadow.xml");
    EXPECT_TRUE(plain.getHorseshoeModels().empty());
    const auto& defaults = Vantor::Config::SettingsManager::getInstance().getHorseshoeModels();
    ASSERT_FALSE(defaults.empty());
    ASSERT_TRUE(plain.getHorseshoeDescription(0, model));
    EXPECT_EQ(model.filename, defaults[0].filename);
    EXPECT_EQ(plain.getHorseshoeModelScale(),
              Vantor::Config::SettingsManager::getInstance().getHorseshoeModelScale());
}

// The new state is current before the old one exits; the old one is deleted after the new
// one entered; the same state again changes nothing.
TEST_F(LevelFixture, TheRoundStateChangesByTheSwitchingRule) {
    Level& level = load("Levels/Meadow.xml");
    Log log;
    auto* first = new LoggedState("first", log);
    auto* second = new LoggedState("second", log);
    first->onExit = [&] { log.push_back(level.getState() == second ? "second current" : "?"); };
    EXPECT_EQ(level.setState(first), first);
    EXPECT_EQ(level.setState(first), first);
    EXPECT_EQ(level.setState(second), second);
    EXPECT_EQ(level.setState(nullptr), nullptr);
    EXPECT_TRUE(level.hasNoState());
    EXPECT_EQ(log, (Log{"enter first", "exit first", "second current", "enter second",
                        "delete first", "exit second", "delete second"}));
}

TEST_F(LevelFixture, TheCheckPassRunsChildrenThenStateThenCameraAndFailsWithoutAState) {
    Level& level = load("Levels/Meadow.xml");
    Log log;
    level.addChild(EntityHandle<Entity>(new LoggedActor(log)));
    EXPECT_FALSE(level.update()); // no state yet
    EXPECT_FALSE(level.isPlacementChanged());
    EXPECT_EQ(log, Log{"child update"});

    log.clear();
    auto* waiting = new LoggedState("waiting", log);
    auto* playing = new LoggedState("playing", log);
    waiting->next = [&] { return playing; };
    level.setState(waiting);
    rules.get()->getCameraController().addInfluence(new TurnLeft);
    app->advanceTime(1.0f); // the influence has faded in
    Quor::Entities::Camera* camera = rules.get()->getCamera().get();
    ASSERT_NE(camera, nullptr);
    const Quor::TQuaternion before = camera->getTransform().getRotation();
    EXPECT_TRUE(level.update());
    EXPECT_EQ(level.getState(), playing);
    EXPECT_EQ(log, (Log{"enter waiting", "child update", "update waiting", "exit waiting",
                        "enter playing", "delete waiting"}));
    EXPECT_LT(std::fabs(camera->getTransform().getRotation().dot(before)), 0.9999f)
        << "the camera turned toward the influence";

    // A state that ends the round leaves the level without one and fails the pass.
    log.clear();
    playing->next = [] { return nullptr; };
    EXPECT_FALSE(level.update());
    EXPECT_TRUE(level.hasNoState());
    EXPECT_EQ(log, (Log{"child update", "update playing", "exit playing", "delete playing"}));
}

TEST_F(LevelFixture, KillingALevelEndsItsStateWhileItsChildrenStillStand) {
    Level& level = load("Levels/Meadow.xml");
    Log log;
    auto* state = new LoggedState("last", log);
    const EntityHandle<Quor::Entities::Light> light(level.getLight());
    state->onExit = [&] { log.push_back(light.get() ? "light stands" : "light gone"); };
    level.setState(state);
    level.destroy();
    EXPECT_EQ(log, (Log{"enter last", "exit last", "light stands", "delete last"}));
    EXPECT_EQ(light.get(), nullptr);
}

TEST_F(LevelFixture, LevelFilesAreTheXmlFilesOfTheLevelsFolder) {
    std::filesystem::create_directory("Levels/More");
    write("Levels/More/Hidden.xml", "<Level/>");
    write("Levels/Notes.txt", "");
    std::set<Path> files;
    EXPECT_EQ(Level::listLevelFiles(files), 3u);
    EXPECT_EQ(files, (std::set<Path>{Path("Levels/Canyon.xml"), Path("Levels/Highlands.xml"),
                                     Path("Levels/Meadow.xml")}));

    // rand() % 3 picks the entry: with seed 1 the first draws are 41, 18467, 6334.
    Quor::srand(1);
    std::vector<std::string> picks;
    for (int i = 0; i < 3; ++i) {
        Path chosen;
        ASSERT_TRUE(Level::chooseRandomLevelFile(chosen));
        picks.push_back(chosen.getText());
    }
    EXPECT_EQ(picks, (std::vector<std::string>{"Levels/Meadow.xml", "Levels/Meadow.xml",
                                               "Levels/Highlands.xml"}));

    std::filesystem::remove_all("Levels");
    std::filesystem::create_directory("Levels");
    Path untouched("keep");
    EXPECT_FALSE(Level::chooseRandomLevelFile(untouched));
    EXPECT_EQ(untouched.getText(), "keep");
}

// With no level file to choose, the log says so and names what has a level's name but is no
// file, with the reason; before, the player's "Error starting level." had nothing behind it.
TEST_F(LevelFixture, NoLevelFileToChooseSaysWhatStandsInTheirPlace) {
    std::filesystem::remove_all("Levels");
    std::filesystem::create_directory("Levels");
    write("Levels/Notes.txt", "");
    for (const QuorTest::StandInFile& standIn : QuorTest::standInFiles()) {
        if (standIn.what != std::string("named pipe") &&
            standIn.what != std::string("link to the zero device"))
            standIn.make(std::string("Levels/") + standIn.what + ".xml");
    }
    QuorTest::LogCapture log(2);
    Path chosen;
    EXPECT_FALSE(Level::chooseRandomLevelFile(chosen));
    EXPECT_EQ(log.text, "No level file in Levels\r\n"
                        "Levels/dangling link.xml: No such file or directory\r\n"
                        "Levels/folder.xml: Is a directory\r\n"
                        "Levels/loop of links.xml: Too many levels of symbolic links\r\n");
}
