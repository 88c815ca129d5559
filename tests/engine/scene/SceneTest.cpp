// The whole renderer on the game's own data: the Meadow scenery drawn through the engine on
// a real (software) OpenGL context at 800 x 600, as the application window's 3-D background
// behind a line of text and an OK dialog, saved as <build>/tests/scene/Meadow.png, and
// checked two ways: probes of what a player must see where it must be (sky, terrain, each
// horseshoe in front of the terrain, the dust, the stake, the text, the dialog), and a
// comparison with the reference in tests/engine/scene/reference/ (the picture shrunk to
// blocks of 8 x 8 pixels).
//
// After a deliberate change to the picture, regenerate the reference with
//     QUOR_UPDATE_SCENE_REFERENCE=1 ctest --test-dir build/debug -R '^engine[.]scene[.]'
// and look at the saved picture before committing it.
#include "engine/geometry/AbstractVertexMesh.h"
#include "engine/geometry/Mesh.h"
#include "engine/io/MultiPrintWriter.h"
#include "engine/io/Writer.h"
#include "engine/particles/ParticleSystem.h"
#include "tests/engine/scene/MeadowScene.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace QuorTest;

namespace {

constexpr int FRAMES = 6;
constexpr int BLOCK = 8;
// The reference comparison: the mean of every block's per-channel difference, and the
// share of blocks allowed to differ by more than BLOCK_TOLERANCE in some channel.
constexpr double MEAN_TOLERANCE = 2.0;
constexpr int BLOCK_TOLERANCE = 24;
constexpr double OUTLIER_SHARE = 0.01;

// Every line logged (the scene runs at level 2: errors only).
using LoggedErrors = QuorTest::LogCapture;

std::filesystem::path referenceFile() {
    const char* source = std::getenv("QUOR_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "tests/engine/scene/reference/Meadow.png";
}

class MeadowSceneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        start = new std::filesystem::path(std::filesystem::current_path());
        errors = new LoggedErrors;
        boxes = new QuorTest::FakeMessageBox;
        scene = new MeadowScene;
        scene->setKeepUnderText(true);
        for (int i = 0; i < FRAMES; ++i)
            scene->frame();
        picture = new Picture(scene->grab());
        std::filesystem::create_directories(*start / "scene");
        saved = new std::filesystem::path(*start / "scene" / "Meadow.png");
        // ctest runs each case in a process of its own, in parallel: each writes the same
        // picture aside and renames it into place.
        const std::string aside = saved->string() + "." + std::to_string(::getpid());
        savedOk = Png::write(aside, *picture);
        std::error_code ec;
        std::filesystem::rename(aside, *saved, ec);
        savedOk = savedOk && !ec;
    }
    static void TearDownTestSuite() {
        delete scene;
        scene = nullptr;
        delete boxes;
        delete errors;
        delete picture;
        delete saved;
        delete start;
    }

    // The pixels of the box (clipped to the picture) for which the test holds.
    static int count(int x0, int y0, int x1, int y1,
                     const std::function<bool(const uint8_t*)>& test) {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(picture->height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(picture->width, x1); ++x)
                n += test(picture->at(x, y));
        return n;
    }
    // The brightness below which a fifth of the box's pixels lie: the clear sky, not its
    // clouds.
    static int darkFifth(int x0, int y0, int x1, int y1) {
        std::vector<int> values;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                values.push_back(picture->at(x, y)[0] + picture->at(x, y)[1] +
                                 picture->at(x, y)[2]);
        std::nth_element(values.begin(), values.begin() + long(values.size() / 5), values.end());
        return values[values.size() / 5] / 3;
    }

    static inline std::filesystem::path* start = nullptr;
    static inline LoggedErrors* errors = nullptr;
    static inline QuorTest::FakeMessageBox* boxes = nullptr;
    static inline MeadowScene* scene = nullptr;
    static inline Picture* picture = nullptr;
    static inline std::filesystem::path* saved = nullptr;
    static inline bool savedOk = false;
};

bool skyColoured(const uint8_t* p) { return p[2] >= p[0] && p[2] >= p[1] && p[2] > 150; }
bool grassColoured(const uint8_t* p) { return p[1] > p[0] && p[1] > p[2]; }
bool reddish(const uint8_t* p) { return p[0] > 50 && p[0] > 2 * p[1] && p[0] > 2 * p[2]; }
bool bluish(const uint8_t* p) { return p[2] > 50 && p[2] > 2 * p[0] && 2 * p[2] > 3 * p[1]; }
// Dust over grass, and wood: warm colours, red above green above blue.
bool warm(const uint8_t* p) { return p[0] > p[1] + 8 && p[1] > p[2] + 8; }

} // namespace

TEST_F(MeadowSceneTest, DrawsTheWholeSceneWithoutAnError) {
    ASSERT_TRUE(savedOk) << "can't write " << *saved;
    EXPECT_EQ(errors->text, "");
    EXPECT_TRUE(boxes->texts.empty()) << boxes->texts.front();
    ASSERT_NE(scene->getDust(), nullptr);
    EXPECT_GT(scene->getDust()->getParticleSystem()->getParticleCount(), 0u);
}

// Lighting needs a normal at every vertex: the models' faces are small (a horseshoe is
// 0.3 m across), and none of them may be lost to a size threshold.
TEST_F(MeadowSceneTest, GivesEveryVertexOfTheModelsAUnitNormal) {
    const Quor::Entities::ConstructActor* models[] = {&scene->getRedShoe(), &scene->getBlueShoe(),
                                                      &scene->getStake()};
    for (const auto* actor : models)
        for (const auto& nodeModel : actor->getConstruct()->getNodeModels()) {
            auto* mesh =
                dynamic_cast<const Quor::Geometry::AbstractVertexMesh*>(nodeModel.model.get());
            ASSERT_NE(mesh, nullptr);
            ASSERT_TRUE(mesh->hasNormals());
            int bad = 0;
            for (const auto& v : mesh->getVertices())
                bad +=
                    !(std::fabs(std::sqrt(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz) - 1.0f) < 1e-4f);
            EXPECT_EQ(bad, 0) << "of " << mesh->getVertices().size() << " vertices";
        }
}

// Sky above the horizon, darker towards the zenith (a face upside down shows its ground or
// its light horizon at the top), and terrain below it.
TEST_F(MeadowSceneTest, ShowsSkyAboveTheHorizonAndTerrainBelowIt) {
    Vector2f horizon;
    ASSERT_TRUE(scene->project(
        Vector3f(0.0f, 1000.0f,
                 3.2f + scene->getField().getHeightField()->getHeight(Vector2f(0, -8))),
        horizon));
    EXPECT_NEAR(horizon[1], MeadowScene::HEIGHT / 2, 2.0f);

    const int skyBottom = int(horizon[1]) - 70; // above the distant hills
    const int skyArea = 600 * (skyBottom - 40);
    EXPECT_GE(count(100, 40, 700, skyBottom, skyColoured), skyArea * 97 / 100);
    EXPECT_LT(darkFifth(100, 40, 700, 80), darkFifth(100, skyBottom - 40, 700, skyBottom) - 10);

    const int groundTop = int(horizon[1]) + 20;
    const int groundArea = 800 * (MeadowScene::HEIGHT - groundTop);
    EXPECT_GE(count(0, groundTop, 800, MeadowScene::HEIGHT, grassColoured), groundArea * 97 / 100);
}

// Each thing stands where the world puts it: the probes follow the actors' own placements.
// The horseshoes show only because the scene writes depth: the terrain is drawn after them.
TEST_F(MeadowSceneTest, ShowsBothHorseshoesTheStakeAndTheDustWhereTheyStand) {
    struct Probe {
        const char* name;
        const Quor::Entities::Actor* actor;
        Vector3f local;
        int half;
        bool (*colour)(const uint8_t*);
        int least;
    };
    Quor::TBoundingBox<3, float> shoe, stake;
    scene->getRedShoe().getBounds(shoe);
    scene->getStake().getBounds(stake);
    const Vector3f shoeCentre = (shoe.min + shoe.max) * 0.5f;
    const Vector3f stakeMiddle((stake.min[0] + stake.max[0]) * 0.5f,
                               (stake.min[1] + stake.max[1]) * 0.5f, stake.max[2] * 0.6f);
    const Probe probes[] = {
        {"red horseshoe", &scene->getRedShoe(), shoeCentre, 14, reddish, 40},
        {"blue horseshoe", &scene->getBlueShoe(), shoeCentre, 14, bluish, 40},
        {"stake", &scene->getStake(), stakeMiddle, 8, warm, 20},
        {"dust", scene->getDust(), Vector3f(0.0f, 0.0f, 0.05f), 20, warm, 40},
    };
    for (const Probe& p : probes) {
        ASSERT_NE(p.actor, nullptr) << p.name;
        Vector2f at;
        ASSERT_TRUE(scene->project(*p.actor, p.local, at)) << p.name;
        const int x = int(at[0]), y = int(at[1]);
        EXPECT_GE(count(x - p.half, y - p.half, x + p.half, y + p.half, p.colour), p.least)
            << p.name << " around (" << x << ", " << y << ")";
    }
    // Red is nowhere near the blue one, blue nowhere near the red one.
    Vector2f red, blue;
    scene->project(scene->getRedShoe(), shoeCentre, red);
    scene->project(scene->getBlueShoe(), shoeCentre, blue);
    EXPECT_EQ(
        count(int(blue[0]) - 14, int(blue[1]) - 14, int(blue[0]) + 14, int(blue[1]) + 14, reddish),
        0);
    EXPECT_EQ(count(int(red[0]) - 14, int(red[1]) - 14, int(red[0]) + 14, int(red[1]) + 14, bluish),
              0);
}

// The level's light shines straight down, so the upright painted faces show only its
// ambient share of their paint (no light, or normals lost, show the paint itself).
TEST_F(MeadowSceneTest, LightsTheUprightHorseshoesWithTheAmbientShareOfTheLevelsLight) {
    struct Shoe {
        const char* name;
        const Quor::Entities::ConstructActor* actor;
        bool (*colour)(const uint8_t*);
    } shoes[] = {{"red", &scene->getRedShoe(), reddish}, {"blue", &scene->getBlueShoe(), bluish}};
    const float ambient = scene->getLight().getAmbient()[0];
    for (const Shoe& shoe : shoes) {
        // The paint is the one untextured material of the model.
        const float* paint = nullptr;
        for (const auto& nodeModel : shoe.actor->getConstruct()->getNodeModels())
            if (auto* mesh = dynamic_cast<const Quor::Geometry::Mesh*>(nodeModel.model.get()))
                for (const auto& part : mesh->getParts())
                    if (part.material && !part.material->hasTexture())
                        paint = part.material->getColor();
        ASSERT_NE(paint, nullptr) << shoe.name;
        Quor::TBoundingBox<3, float> bounds;
        shoe.actor->getBounds(bounds);
        Vector2f at;
        ASSERT_TRUE(scene->project(*shoe.actor, (bounds.min + bounds.max) * 0.5f, at)) << shoe.name;
        int matching = 0, painted = 0;
        for (int y = int(at[1]) - 14; y < int(at[1]) + 14; ++y)
            for (int x = int(at[0]) - 14; x < int(at[0]) + 14; ++x) {
                const uint8_t* p = picture->at(x, y);
                if (!shoe.colour(p))
                    continue;
                ++painted;
                bool near = true;
                for (int c = 0; c < 3; ++c)
                    near = near && std::abs(p[c] - ambient * paint[c] * 255.0f) <= 4.0f;
                matching += near;
            }
        EXPECT_GE(painted, 40) << shoe.name;
        EXPECT_GE(matching, painted * 9 / 10) << shoe.name;
    }
}

// The line of text in the interface's font at the top left: the text changes the picture
// inside the box it was drawn in, and nowhere else.
TEST_F(MeadowSceneTest, ShowsTheLineOfTextWhereItWasDrawn) {
    const Quor::TBoundingBox<2, int>& box = scene->getTextBox();
    ASSERT_TRUE(box.valid);
    EXPECT_EQ(box.min[0], 12);
    EXPECT_GE(box.min[1], 10);
    EXPECT_LT(box.max[1], 40);
    EXPECT_GT(box.max[0] - box.min[0], 100);
    const Picture& before = scene->getUnderText();
    int inside = 0, outside = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 400; ++x) {
            const uint8_t* now = picture->at(x, y);
            const uint8_t* was = before.at(x, y);
            const bool lighter = now[0] + now[1] + now[2] > was[0] + was[1] + was[2] + 60;
            const bool changed = now[0] != was[0] || now[1] != was[1] || now[2] != was[2];
            const bool inBox =
                x >= box.min[0] && x < box.max[0] && y >= box.min[1] && y < box.max[1];
            inside += inBox && lighter;
            outside += !inBox && changed;
        }
    EXPECT_GE(inside, 150);
    EXPECT_EQ(outside, 0);
}

// The dialog goes over the scene, centred: its translucent black darkens what lies behind
// it, its frame is white, its OK button grey with a white label.
TEST_F(MeadowSceneTest, ShowsTheOkDialogOverTheScene) {
    const Quor::TBoundingBox<2, int> dialog = scene->getDialogBox();
    const Quor::TBoundingBox<2, int> ok = scene->getOkButtonBox();
    EXPECT_EQ(dialog.min, Quor::Vector2i(320, 265));
    EXPECT_EQ(dialog.max, Quor::Vector2i(480, 335));
    auto white = [](const uint8_t* p) { return p[0] > 240 && p[1] > 240 && p[2] > 240; };
    const int midX = (dialog.min[0] + dialog.max[0]) / 2,
              midY = (dialog.min[1] + dialog.max[1]) / 2;
    EXPECT_TRUE(white(picture->at(dialog.min[0], midY)));
    EXPECT_TRUE(white(picture->at(dialog.max[0] - 1, midY)));
    EXPECT_TRUE(white(picture->at(midX, dialog.min[1])));
    EXPECT_TRUE(white(picture->at(midX, dialog.max[1] - 1)));
    int bright = 0;
    for (int y = dialog.min[1] + 1; y < dialog.max[1] - 1; ++y)
        for (int x = dialog.min[0] + 1; x < dialog.max[0] - 1; ++x) {
            const bool onButton =
                x >= ok.min[0] && x < ok.max[0] && y >= ok.min[1] && y < ok.max[1];
            const uint8_t* p = picture->at(x, y);
            bright += !onButton && (p[0] > 105 || p[1] > 105 || p[2] > 105);
        }
    EXPECT_EQ(bright, 0); // at most 40% of any scene colour
    const uint8_t* face = picture->at(ok.min[0] + 4, ok.min[1] + 4);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(face[c], 128, 2);
    auto label = [](const uint8_t* p) { return p[0] > 190 && p[1] > 190 && p[2] > 190; };
    EXPECT_GE(count(ok.min[0] + 1, ok.min[1] + 1, ok.max[0] - 1, ok.max[1] - 1, label), 20);
}

TEST_F(MeadowSceneTest, MatchesTheReferencePicture) {
    const Picture blocks = picture->shrunk(BLOCK);
    if (std::getenv("QUOR_UPDATE_SCENE_REFERENCE")) {
        std::filesystem::create_directories(referenceFile().parent_path());
        const std::string aside = referenceFile().string() + "." + std::to_string(::getpid());
        ASSERT_TRUE(Png::write(aside, blocks));
        std::filesystem::rename(aside, referenceFile());
        std::cout << "wrote " << referenceFile() << " from " << *saved << "\n";
        return;
    }
    Picture reference;
    const std::string problem = Png::read(referenceFile().string(), reference);
    ASSERT_EQ(problem, "");
    ASSERT_EQ(reference.width, blocks.width);
    ASSERT_EQ(reference.height, blocks.height);
    double sum = 0;
    int outliers = 0;
    int worst = 0, worstX = 0, worstY = 0;
    for (int y = 0; y < blocks.height; ++y)
        for (int x = 0; x < blocks.width; ++x) {
            int largest = 0;
            for (int c = 0; c < 3; ++c) {
                const int d = std::abs(int(blocks.at(x, y)[c]) - int(reference.at(x, y)[c]));
                sum += d;
                largest = std::max(largest, d);
            }
            outliers += largest > BLOCK_TOLERANCE;
            if (largest > worst)
                worst = largest, worstX = x, worstY = y;
        }
    const int cells = blocks.width * blocks.height;
    EXPECT_LE(sum / (cells * 3.0), MEAN_TOLERANCE) << "see " << *saved;
    EXPECT_LE(outliers, int(cells * OUTLIER_SHARE))
        << "worst block at pixels (" << worstX * BLOCK << ", " << worstY * BLOCK << ") off by "
        << worst << "; see " << *saved;
}
