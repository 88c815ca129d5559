// A horseshoe resting on "Meadow" casts its shadow: drawn by the OpenGL render context of the
// application's window (SDL's offscreen driver, software GL) and seen from straight above,
// the terrain under the outline is darkened by the shadow's 0.7 and left as it was beside
// it.
#include "engine/geometry/ConstructManager.h"
#include "engine/graphics/AccessMode.h"
#include "engine/graphics/MatrixMode.h"
#include "engine/graphics/RenderContext.h"
#include "game/entities/level/Stake.h"
#include "game/entities/physics/Horseshoe.h"

#include "tests/game/entities/level/WindowedLevel.h"
#include "tests/support/GLPixels.h"

#include <GL/gl.h>

#include <vector>

namespace {

using Quor::TQuaternion;
using Quor::Vector3f;
using Quor::Entities::EntityHandle;
using Vantor::Entities::Horseshoe;

class ShadowGL : public QuorTest::WindowedLevelTest {
protected:
    static constexpr int SIDE = 600;    // pixels of the square view
    static constexpr float HALF = 0.3f; // metres from the view's centre to its edge

    // Draws the level seen from straight above the centre.
    void drawFrom(const Vector3f& centre) {
        Quor::Graphics::RenderContext& context = *engine->getRenderContext();
        glViewport(0, 0, SIDE, SIDE);
        Quor::Matrix44f projection = Quor::Matrix44f::identity();
        projection.at(0, 0) = 1.0f / HALF;
        projection.at(1, 1) = 1.0f / HALF;
        projection.at(2, 2) = -0.1f;
        context.setMatrix(Quor::Graphics::MatrixMode::PROJECTION, projection);
        Quor::Matrix44f view = Quor::Matrix44f::identity();
        for (int i = 0; i < 3; ++i)
            view.at(i, 3) = -centre[i];
        context.setMatrix(Quor::Graphics::MatrixMode::VIEW, view);
        context.setDepthMode(Quor::Graphics::AccessMode::NONE);
        context.clear();
        level->renderContents();
        glFinish();
    }
    // The colour drawn at a world point of the view centred on centre.
    static QuorTest::Rgb at(const Vector3f& centre, const Vector3f& p) {
        return QuorTest::rgbAt(int((p[0] - centre[0] + HALF) / (2 * HALF) * SIDE),
                               int((p[1] - centre[1] + HALF) / (2 * HALF) * SIDE));
    }

    Vantor::Entities::Level* level = nullptr;
};

} // namespace

TEST_F(ShadowGL, AHorseshoeRestingOnMeadowDarkensTheTerrainUnderItsOutline) {
    level = &load("Levels/Meadow.xml");
    rules->findStakes(level);
    ASSERT_EQ(rules->getStakes().size(), 1u);

    // The red model, dropped beside the pit and left to come to rest.
    Vantor::Config::HorseshoeDescription model;
    ASSERT_TRUE(level->getHorseshoeDescription(0, model));
    auto* h = new Horseshoe(model.transform, level->getHorseshoeModelScale());
    h->setConstruct(
        engine->getConstructManager()->get(Quor::Filesystem::Path(model.filename)).get());
    ASSERT_NE(h->getConstruct(), nullptr);
    level->addChild(EntityHandle<Quor::Entities::Entity>(h));
    Vector3f ground;
    ASSERT_TRUE(level->getHeightField()->getSurfacePoint(Quor::Vector2f(2.0f, 2.0f), ground));
    h->editTransform().editTranslation() = ground + Vector3f(0, 0, 0.3f);
    h->editTransform().editRotation() = TQuaternion::fromAxisAngle(25, Vector3f(0, 0, 1));
    h->setInFlight();
    level->getHorseshoesInMotion().emplace_back(h);
    rules->getHorseshoes().emplace_back(h);
    for (int frame = 0; frame < 600 && !level->hasNoHorseshoesInMotion(); ++frame)
        level->simulate();
    ASSERT_FALSE(h->isInFlight());

    // The model would hide its shadow from above: the ground is looked at without it, once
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

    rules->getHorseshoes().clear();
    drawFrom(centre);
    std::vector<QuorTest::Rgb> plainUnder, plainBeside;
    for (const Vector3f& p : under)
        plainUnder.push_back(at(centre, p));
    for (const Vector3f& p : beside)
        plainBeside.push_back(at(centre, p));

    rules->getHorseshoes().emplace_back(h);
    drawFrom(centre);
    for (size_t i = 0; i < under.size(); ++i) {
        const QuorTest::Rgb plain = plainUnder[i];
        EXPECT_GT(plain[0] + plain[1] + plain[2], 60) << "lit ground";
        EXPECT_TRUE(QuorTest::nearColour(
            at(centre, under[i]),
            {int(0.7 * plain[0] + 0.5), int(0.7 * plain[1] + 0.5), int(0.7 * plain[2] + 0.5)}, 2))
            << "under the outline, point " << i;
    }
    for (size_t i = 0; i < beside.size(); ++i)
        EXPECT_EQ(at(centre, beside[i]), plainBeside[i]) << "beside it, point " << i;
    EXPECT_TRUE(messages.texts.empty()) << "no OpenGL error";
}
