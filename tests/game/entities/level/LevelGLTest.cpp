// "Meadow" loaded from its file and drawn through the application window on a real
// (software) OpenGL context at 800 x 600: the pit's paint shows around the stake and two
// scoring rings lie on the terrain around it. The frame is saved as
// <build>/tests/levels/Meadow.png.
#include "engine/entities/Actor.h"
#include "game/entities/level/Pit.h"
#include "game/entities/level/ScoringRing.h"
#include "game/entities/level/Stake.h"

#include "tests/game/entities/level/WindowedLevel.h"
#include "tests/support/Background3D.h"
#include "tests/support/FramePicture.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Quor::Vector3f;
using Quor::Entities::Actor;
using Quor::Entities::EntityHandle;
using Vantor::Entities::Level;
using Vantor::Entities::ScoringRing;
using Vantor::Entities::Stake;

namespace {

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;

// Keeps the matrices the level is drawn with, so that points of the world can be found in
// the picture whatever view the window sets up.
class MatrixProbe : public Actor {
public:
    MatrixProbe() { setFollowsTerrain(false); } // in the level's own frame
    void renderContents() override {
        glGetDoublev(GL_MODELVIEW_MATRIX, modelView.data());
        glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
        glGetIntegerv(GL_VIEWPORT, viewport.data());
        seen = true;
    }
    // Where the world point lands: x from the left, y from the top.
    bool project(const Vector3f& p, int& x, int& y) const {
        double wx, wy, wz;
        if (!seen ||
            !gluProject(p[0], p[1], p[2], modelView.data(), projection.data(), viewport.data(), &wx,
                        &wy, &wz) ||
            wz <= 0.0 || wz >= 1.0)
            return false;
        x = int(std::lround(wx));
        y = HEIGHT - 1 - int(std::lround(wy));
        return x >= 1 && y >= 1 && x < WIDTH - 1 && y < HEIGHT - 1;
    }
    std::array<double, 16> modelView{}, projection{};
    std::array<int, 4> viewport{};
    bool seen = false;
};

class LevelDrawn : public QuorTest::WindowedLevelTest {
protected:
    void SetUp() override {
        WindowedLevelTest::SetUp();
        level = &load("Levels/Meadow.xml");

        // Two rings around the stake, as the rules lay them.
        probe = new MatrixProbe;
        level->addChild(EntityHandle<Quor::Entities::Entity>(probe));
        stake = findStake(*level);
        ASSERT_NE(stake, nullptr);
        const float radius[2] = {0.8f, 1.6f};
        const Vector3f colour[2] = {Vector3f(1, 1, 0), Vector3f(1, 0, 0)};
        for (int i = 0; i < 2; ++i) {
            auto* ring = new ScoringRing;
            ring->setRadius(radius[i]);
            ring->setColor(colour[i][0], colour[i][1], colour[i][2]);
            stake->addChild(EntityHandle<Quor::Entities::Entity>(ring));
            rings[i] = ring;
        }
        level->placeOnTerrain();

        for (int frame = 0; frame < 3; ++frame) {
            clock.now += 20;
            engine->update();
            engine->render();
            engine->postRender();
        }
        // The window's own frame shows the scene once it frames the 3-D background itself;
        // until then it is drawn here as the window frames it, and read before any swap.
        QuorTest::drawBackground3D(*app);
        picture = QuorTest::grabFrame(WIDTH, HEIGHT);
        save();
    }
    static Stake* findStake(const Quor::Entities::ActorParent& parent) {
        for (int32_t i = 0; i < parent.getChildCount(); ++i) {
            Actor* child = EntityHandle<Actor>(parent.getChild(i)).get();
            if (auto* found = dynamic_cast<Stake*>(child))
                return found;
            if (auto* holder = dynamic_cast<Quor::Entities::ActorParent*>(child))
                if (Stake* found = findStake(*holder))
                    return found;
        }
        return nullptr;
    }

    void save() const { QuorTest::keepPicture(picture, previous / "levels", "Meadow.png"); }

    // The picture's colour at the world point.
    bool colourAt(const Vector3f& p, std::array<int, 3>& out) const {
        int x, y;
        if (!probe->project(p, x, y))
            return false;
        const uint8_t* c = picture.at(x, y);
        out = {c[0], c[1], c[2]};
        return true;
    }
    // Whether a pixel of the colour lies within one pixel of where the point lands.
    bool colourNear(const Vector3f& p, const std::array<int, 3>& wanted) const {
        int x, y;
        if (!probe->project(p, x, y))
            return false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const uint8_t* c = picture.at(x + dx, y + dy);
                if (std::abs(c[0] - wanted[0]) < 40 && std::abs(c[1] - wanted[1]) < 40 &&
                    std::abs(c[2] - wanted[2]) < 40)
                    return true;
            }
        return false;
    }
    // A point of the pit's own frame, on the ground.
    Vector3f onGround(const Actor& frame, float x, float y) const {
        Vector3f p(x, y, 0);
        frame.localToWorldPoint(p);
        p[2] = level->getHeightField()->getHeight(Quor::Vector2f(p[0], p[1]));
        return p;
    }

    Level* level = nullptr;
    MatrixProbe* probe = nullptr;
    Stake* stake = nullptr;
    ScoringRing* rings[2] = {};
    QuorTest::Picture picture;
};

} // namespace

TEST_F(LevelDrawn, ThePitsPaintShowsAroundTheStake) {
    ASSERT_TRUE(probe->seen) << "the level was not drawn";
    auto* pit = dynamic_cast<Vantor::Pit*>(stake->getParent());
    ASSERT_NE(pit, nullptr);
    // Inside the 2 x 6 pit the ground is tinted toward its orange; just outside it is grass.
    int tinted = 0, grass = 0, samples = 0;
    for (float y : {-2.5f, -1.2f, 1.2f, 2.5f}) {
        std::array<int, 3> in, out;
        ASSERT_TRUE(colourAt(onGround(*pit, 0.5f, y), in));
        ASSERT_TRUE(colourAt(onGround(*pit, 1.6f, y), out));
        ++samples;
        tinted += in[0] - in[1] > 0 && in[1] - in[2] > 30;
        grass += out[1] > out[0];
    }
    EXPECT_EQ(tinted, samples);
    EXPECT_EQ(grass, samples);
}

TEST_F(LevelDrawn, TheRingsLieOnTheTerrainAroundTheStake) {
    ASSERT_TRUE(probe->seen) << "the level was not drawn";
    const std::array<int, 3> colours[2] = {{255, 255, 0}, {255, 0, 0}};
    for (int i = 0; i < 2; ++i) {
        const auto& vertices = rings[i]->getMesh().getVertices();
        ASSERT_GT(vertices.size(), 24u);
        int shown = 0, seen = 0;
        for (const auto& v : vertices) {
            Vector3f p(v.x, v.y, v.z);
            rings[i]->localToWorldPoint(p);
            int x, y;
            if (!probe->project(p, x, y))
                continue;
            ++seen;
            shown += colourNear(p, colours[i]);
        }
        EXPECT_GT(seen, 20) << "ring " << i;
        EXPECT_GE(shown * 10, seen * 8) << "ring " << i << ": " << shown << " of " << seen;
    }
}
