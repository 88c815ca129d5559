// A horseshoe resting on "Meadow" casts its shadow: drawn by the OpenGL render context (SDL's
// offscreen driver, software GL) and seen from straight above, the terrain under the
// outline is darkened by the shadow's 0.7 and left as it was beside it.
#include "engine/entities/BasicGame.h"
#include "engine/geometry/ConstructManager.h"
#include "engine/graphics/MatrixMode.h"
#include "game/entities/Horseshoe.h"
#include "game/entities/Level.h"
#include "game/entities/Rules.h"
#include "game/entities/Stake.h"
#include "tests/engine/geometry/EngineGLFixture.h"

#include <array>
#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using Quor::TQuaternion;
using Quor::Vector3f;
using Quor::Entities::EntityHandle;
using Vantor::Entities::Horseshoe;
using Vantor::Entities::Level;
using Vantor::Entities::Rules;

class ShadowGL : public QuorTest::EngineGLTest {
protected:
    static constexpr float HALF = 0.3f; // metres from the view's centre to its edge

    void SetUp() override {
        EngineGLTest::SetUp();
        const char* dir = std::getenv("QUOR_GAME_DIR");
        ASSERT_NE(dir, nullptr);
        fs::create_directory("Levels");
        for (const auto& entry : fs::directory_iterator(fs::path(dir) / "Levels"))
            fs::create_symlink(fs::absolute(entry.path()),
                               fs::path("Levels") / entry.path().filename());
        auto* app = QuorTest::RecordingApplication::current();
        ASSERT_NE(app, nullptr);
        game = new Quor::Entities::BasicGame(app);
        app->addChild(EntityHandle<Quor::Entities::Entity>(game.get()));
        app->setGame(game.get());
        rules = new Rules(game.get());
        game.get()->addChild(EntityHandle<Quor::Entities::Entity>(rules.get()));
        game.get()->setLevel(rules.get());
        level = Vantor::Entities::createLevel(rules, "Levels/Meadow.xml");
        rules.get()->addChild(EntityHandle<Quor::Entities::Entity>(level));
    }

    // Draws the level from straight above the point, the view HALF metres to each side.
    void drawFrom(const Vector3f& centre) {
        setMatrix(Quor::Graphics::MatrixMode::PROJECTION, ortho(HALF));
        Quor::Matrix44f view = Quor::Matrix44f::identity();
        view.at(0, 3) = -centre[0];
        view.at(1, 3) = -centre[1];
        view.at(2, 3) = -centre[2] - 1.0f;
        setMatrix(Quor::Graphics::MatrixMode::VIEW, view);
        context->clear();
        level.get()->renderContents();
    }

    // The window pixel under a world point of the view centred on centre.
    static std::array<int, 3> at(const Vector3f& centre, const Vector3f& p) {
        return pixel(int((p[0] - centre[0] + HALF) / (2 * HALF) * SIZE),
                     int((p[1] - centre[1] + HALF) / (2 * HALF) * SIZE));
    }

    EntityHandle<Quor::Entities::BasicGame> game;
    EntityHandle<Rules> rules;
    EntityHandle<Level> level;
};

} // namespace

TEST_F(ShadowGL, AHorseshoeRestingOnMeadowDarkensTheTerrainUnderItsOutline) {
    Level& meadow = *level.get();
    for (int32_t i = 0; i < meadow.getChildCount(); ++i)
        if (auto* pit = dynamic_cast<Quor::Entities::ActorParent*>(meadow.getChild(i).get()))
            for (int32_t j = 0; j < pit->getChildCount(); ++j)
                if (auto* stake = EntityHandle<Vantor::Entities::Stake>(pit->getChild(j)).get())
                    rules.get()->getStakes().emplace_back(stake);
    ASSERT_EQ(rules.get()->getStakes().size(), 1u);

    // The red model, dropped flat beside the pit, and left to come to rest.
    Vantor::Config::HorseshoeDescription model;
    ASSERT_TRUE(meadow.getHorseshoeDescription(0, model));
    auto* h = new Horseshoe(model.transform, meadow.getHorseshoeModelScale());
    h->setConstruct(
        engine->getConstructManager()->get(Quor::Filesystem::Path(model.filename)).get());
    ASSERT_NE(h->getConstruct(), nullptr);
    meadow.addChild(EntityHandle<Quor::Entities::Entity>(h));
    Vector3f ground;
    ASSERT_TRUE(meadow.getHeightField()->getSurfacePoint(Quor::Vector2f(2.0f, 2.0f), ground));
    h->editTransform().editTranslation() = ground + Vector3f(0, 0, 0.3f);
    h->editTransform().editRotation() = TQuaternion::fromAxisAngle(25, Vector3f(0, 0, 1));
    h->setInFlight();
    meadow.getHorseshoesInMotion().emplace_back(h);
    rules.get()->getHorseshoes().emplace_back(h);
    for (int frame = 0; frame < 600 && !meadow.hasNoHorseshoesInMotion(); ++frame)
        meadow.simulate();
    ASSERT_FALSE(h->isInFlight());

    // The model would hide its shadow from above: look at the ground without it, once
    // without the horseshoe among the round's and once with it.
    h->setVisible(false);
    const Vector3f centre = h->getTransform().getTranslation();
    std::vector<Vector3f> under, beside;
    const std::vector<Vector3f>& hull = h->getHullCorners();
    for (size_t k = 0; k + 1 < hull.size(); ++k)
        for (float f : {0.25f, 0.5f, 0.75f}) {
            Vector3f p = hull[k] + (hull[k + 1] - hull[k]) * f;
            h->localToWorldPoint(p);
            under.push_back(p);
        }
    for (const Vector3f& body : {Vector3f(0, 0.05f, 0), Vector3f(-0.25f, 0.05f, 0),
                                 Vector3f(0.25f, 0.05f, 0), Vector3f(0, -0.2f, 0)}) {
        Vector3f p = body;
        h->localToWorldPoint(p);
        beside.push_back(p);
    }

    rules.get()->getHorseshoes().clear();
    drawFrom(centre);
    std::vector<std::array<int, 3>> plainUnder, plainBeside;
    for (const Vector3f& p : under)
        plainUnder.push_back(at(centre, p));
    for (const Vector3f& p : beside)
        plainBeside.push_back(at(centre, p));

    rules.get()->getHorseshoes().emplace_back(h);
    drawFrom(centre);
    for (size_t i = 0; i < under.size(); ++i) {
        const std::array<int, 3> shaded = at(centre, under[i]);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(shaded[c], 0.7 * plainUnder[i][c], 2.0) << "under, point " << i;
        EXPECT_GT(plainUnder[i][0] + plainUnder[i][1] + plainUnder[i][2], 60) << "lit ground";
    }
    for (size_t i = 0; i < beside.size(); ++i)
        EXPECT_EQ(at(centre, beside[i]), plainBeside[i]) << "beside, point " << i;
    EXPECT_TRUE(box.texts.empty()) << "no OpenGL error";
}
