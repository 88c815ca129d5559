// The game's Meadow scenery put together through the engine's own classes, as a level shows
// it to a player: the engine started with its standard subsystems on an 800 x 600 window,
// the run folder's data (height, ground and detail maps, the sky faces, the horseshoe and
// stake models), a game whose basic level holds the camera and the sky, and inside it a
// scene with the level's light, the camera rig, the stake, both horseshoes standing on the
// ground, a puff of dust and the terrain drawn after them as the game's level draws it.
// The application window shows it as its 3-D background, with a line of text in the
// interface's default font and an OK dialog over it.
//
// The engine's frames run on a scripted clock, each one step long, so every run draws the
// same picture; each frame's picture is the desktop drawn into the back buffer.
//
// Used by the scene test and the frame benchmark; it needs no test framework.
#pragma once
#include "engine/base/BasicAppWindow.h"
#include "engine/base/BasicApplication.h"
#include "engine/base/DefaultEngineSubsystemFactory.h"
#include "engine/base/Engine.h"
#include "engine/effects/Dust.h"
#include "engine/entities/BasicGame.h"
#include "engine/entities/BasicLevel.h"
#include "engine/entities/Camera.h"
#include "engine/entities/ConstructActor.h"
#include "engine/entities/DefaultActorParent.h"
#include "engine/entities/Light.h"
#include "engine/entities/Scene.h"
#include "engine/geometry/ConstructManager.h"
#include "engine/geometry/HeightField.h"
#include "engine/geometry/Skybox.h"
#include "engine/graphics/FullMaterial.h"
#include "engine/graphics/MatrixMode.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/RenderTarget.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TextureManager.h"
#include "engine/image/SoftwareSurface.h"
#include "engine/interface/BackgroundRenderer3D.h"
#include "engine/interface/ClientWindow.h"
#include "engine/interface/Desktop.h"
#include "engine/interface/InterfaceSubsystem.h"
#include "engine/interface/OkDialog.h"
#include "engine/interface/StaticText.h"
#include "engine/io/Logger.h"
#include "engine/platform/host/Clock.h"
#include "tests/engine/scene/Picture.h"
#include "tests/support/FramePicture.h"
#include "tests/support/TempDir.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace QuorTest {

using Quor::TQuaternion;
using Quor::Transform;
using Quor::Vector2f;
using Quor::Vector3f;
using Quor::Std::Ref;
namespace Entities = Quor::Entities;
namespace Geometry = Quor::Geometry;
namespace Graphics = Quor::Graphics;

// Every frame is exactly one step long.
class SteppingClock : public Quor::Platform::Host::Clock {
public:
    explicit SteppingClock(uint32_t stepMs) : step(stepMs) {
        Quor::Platform::Host::installClock(this);
    }
    ~SteppingClock() override { Quor::Platform::Host::installClock(nullptr); }
    SteppingClock(const SteppingClock&) = delete;
    SteppingClock& operator=(const SteppingClock&) = delete;

    uint32_t milliseconds() override { return now; }
    void sleep(uint32_t) override {}
    int64_t calendarSeconds() override { return 1000000; }
    void tick() { now += step; }

    uint32_t now = 1000;
    uint32_t step;
};

// A fresh folder that is the current directory while it lives, with the run folder's
// "Levels" reachable in it and the settings the scene starts with.
class SceneFolder : public QuorTest::TempDir {
public:
    explicit SceneFolder(const std::filesystem::path& gameDir)
        : TempDir(Current), levels_(std::filesystem::absolute(previous() / gameDir / "Levels")) {
        std::filesystem::create_directory_symlink(levels_, root() / "Levels");
        QuorTest::writeFile("Quor.ini", "engine.loglevel = 2\n"
                                        "engine.randseed = 1\n"
                                        "graphics.size.x = 800\n"
                                        "graphics.size.y = 600\n");
    }

private:
    std::filesystem::path levels_;
};

class SceneApplication : public Quor::Base::BasicApplication {
public:
    SceneApplication() : BasicApplication("Vantor") {}
    static Quor::Base::Application* make() { return new SceneApplication; }
};

// The playing field: the game's level draws its actors, then the terrain 0.01 below its
// true height so that what lies exactly on the ground stays in front of it.
class FieldScene : public Entities::Scene {
public:
    void setHeightField(Geometry::HeightField* field) { heightField_ = field; }
    Geometry::HeightField* getHeightField() const { return heightField_.get(); }
    // The frame benchmark leaves the terrain out to see the engine's own share of a frame.
    void setTerrainDrawn(bool drawn) { terrainDrawn_ = drawn; }

    void renderContents() override {
        renderChildren();
        if (!heightField_ || !terrainDrawn_)
            return;
        Graphics::RenderContext& context = *Engine::getInstance()->getRenderContext();
        const Transform below(Vector3f(0.0f, 0.0f, -0.01f));
        context.pushTransform(Graphics::MatrixMode::VIEW, below);
        heightField_->render();
        context.popTransform(Graphics::MatrixMode::VIEW, below);
    }

    // Sets every child that follows the terrain down on it, in the field's own space.
    void placeOnTerrain() {
        Quor::Matrix34f intoField;
        heightField_->getTransform().toInverseMatrix(intoField);
        for (int32_t i = 0; i < getChildCount(); ++i)
            if (auto* actor = dynamic_cast<Entities::Actor*>(getChild(i).get()))
                actor->callFollowTerrain(*heightField_, intoField);
    }

private:
    Ref<Geometry::HeightField> heightField_;
    bool terrainDrawn_ = true;
};

class MeadowScene {
public:
    static constexpr int WIDTH = 800;
    static constexpr int HEIGHT = 600;
    static constexpr uint32_t STEP_MS = 20;
    // The application window's 3-D background frames the scene so.
    static constexpr float NEAR = Quor::Interface::BackgroundRenderer3D::NEAR;
    static constexpr float HALF_FOV = Quor::Interface::BackgroundRenderer3D::HALF_FIELD_OF_VIEW;

    static constexpr const char* TEXT = "Zozizo 0    Durirara 0";
    static constexpr Quor::Vector2i DIALOG_SIZE{160, 70};
    static constexpr Quor::Vector2i OK_AT{40, 20};
    static Vector3f dustColor() { return Vector3f(169.0f, 139.0f, 81.0f); }

    // The run folder from QUOR_GAME_DIR.
    static std::filesystem::path gameDir() {
        const char* dir = std::getenv("QUOR_GAME_DIR");
        if (!dir || !*dir)
            throw std::runtime_error("QUOR_GAME_DIR is not set");
        return dir;
    }

    explicit MeadowScene(const std::filesystem::path& runFolder = gameDir())
        : folder_(runFolder), clock_(STEP_MS) {
        Engine::setApplicationMaker(&SceneApplication::make);
        engine_ = Engine::createInstance(factory_);
        theLogger.setLevel(2);
        application_ = dynamic_cast<SceneApplication*>(engine_->getApplication());
        context_ = engine_->getRenderContext();
        if (!application_ || !context_ || !context_->getCurrentTarget())
            throw std::runtime_error("the engine started without its application or window");
        build();
    }
    ~MeadowScene() {
        sky_.reset(); // its buffers go while the render context stands
        Engine::destroyInstance();
        Engine::setApplicationMaker(nullptr);
        theLogger.setLevel(4);
    }
    MeadowScene(const MeadowScene&) = delete;
    MeadowScene& operator=(const MeadowScene&) = delete;

    // One engine frame, then the picture of it in the back buffer.
    void frame() {
        if (!dust_.get())
            raiseDust(); // the game raises one at every landing; keep one in the air
        clock_.tick();
        engine_->update();
        engine_->render();
        engine_->postRender();
        draw();
    }

    // The back buffer as it stands.
    Picture grab() const { return grabFrame(WIDTH, HEIGHT); }

    // Where a point of the world lands in the picture: x from the left, y from the top, and
    // whether it lies in front of the eye.
    bool project(const Vector3f& world, Vector2f& pixel) const {
        Transform view;
        camera_.get()->getWorldTransform(view);
        Vector3f p = world;
        view.inverseTransformPoint(p);
        // Turned from z-up to the eye's y-up: the eye looks down its -z, which is world +y.
        const float ex = p[0], ey = p[2], ez = -p[1];
        if (ez > -NEAR)
            return false;
        const float top = std::tan(HALF_FOV);
        const float right = top * float(WIDTH) / float(HEIGHT);
        const float nx = ex / (-ez * right), ny = ey / (-ez * top);
        pixel = Vector2f((nx + 1.0f) * 0.5f * WIDTH, (1.0f - ny) * 0.5f * HEIGHT);
        return true;
    }
    bool project(const Entities::Actor& actor, const Vector3f& local, Vector2f& pixel) const {
        Vector3f p = local;
        actor.localToWorldPoint(p);
        return project(p, pixel);
    }

    Engine& getEngine() const { return *engine_; }
    Graphics::RenderContext& getContext() const { return *context_; }
    FieldScene& getField() const { return *field_.get(); }
    Geometry::Skybox& getSky() const { return *sky_; }
    Entities::ConstructActor& getRedShoe() const { return *redShoe_.get(); }
    Entities::ConstructActor& getBlueShoe() const { return *blueShoe_.get(); }
    Entities::ConstructActor& getStake() const { return *stake_.get(); }
    Entities::Light& getLight() const { return *light_.get(); }
    // The puff in the air; null between its end and the next frame.
    Quor::Effects::Dust* getDust() const { return dust_.get(); }
    // Where the text went in the last frame, in pixels from the top left.
    const Quor::TBoundingBox<2, int>& getTextBox() const { return textBox_; }
    // The OK dialog over the scene and its button, in pixels from the top left.
    Quor::TBoundingBox<2, int> getDialogBox() const { return dialog_->getAbsoluteBounds(); }
    Quor::TBoundingBox<2, int> getOkButtonBox() const {
        return dialog_->findControl(Quor::Interface::OkDialog::OK_ID)->getAbsoluteBounds();
    }
    // Whether each frame keeps its picture as it stood before the text went on it.
    void setKeepUnderText(bool keep) { keepUnderText_ = keep; }
    const Picture& getUnderText() const { return underText_; }

private:
    void build() {
        game_ = new Entities::BasicGame(application_);
        application_->addChild(Entities::EntityHandle<Entities::Entity>(game_.get()));
        application_->setGame(game_.get());
        auto* rules = new Entities::BasicLevel(game_.get());
        level_ = rules;
        game_.get()->addChild(Entities::EntityHandle<Entities::Entity>(rules));
        game_.get()->setLevel(rules);

        field_ = new FieldScene;
        rules->addChild(Entities::EntityHandle<Entities::Entity>(field_.get()));
        field_.get()->setHeightField(makeTerrain().get());

        // The level's light: straight down from 100 above the ground, as the game sets it.
        light_ = new Entities::Light(Entities::Light::DIRECTIONAL);
        light_.get()->setDiffuse(Quor::Vector4f(0.6f, 0.6f, 0.6f, 0.6f));
        light_.get()->setAmbient(Quor::Vector4f(0.4f, 0.4f, 0.4f, 0.4f));
        light_.get()->editTransform().editTranslation() = Vector3f(0.0f, 0.0f, 100.0f);
        add(light_.get());

        // The camera rig of the level file: the outer frame stands on the ground under
        // (0, -8), the inner one holds the eye 3.2 above it, looking along +y at the pit.
        auto* outer = new Entities::DefaultActorParent;
        outer->setChildrenFollowTerrain(false);
        outer->editTransform().editTranslation() = Vector3f(0.0f, -8.0f, 0.0f);
        auto* inner = new Entities::DefaultActorParent;
        inner->editTransform().editTranslation() = Vector3f(0.0f, 0.0f, 3.2f);
        auto* eye = new Entities::Camera;
        add(outer);
        outer->addChild(Entities::EntityHandle<Entities::Entity>(inner));
        inner->addChild(Entities::EntityHandle<Entities::Entity>(eye));
        camera_ = eye;
        rules->setCamera(camera_, true);

        stake_ = new Entities::ConstructActor;
        stake_.get()->setConstruct(construct("Levels/Stake.3ds"));
        stake_.get()->editTransform().editTranslation() = Vector3f(0.0f, 5.0f, 0.0f);
        add(stake_.get());

        // Both horseshoes stand on their toes in front of the thrower, turned a little
        // towards each other.
        redShoe_ = standingShoe("Levels/QZRed.3ds", Vector3f(-0.55f, 0.5f, 0.0f), 25.0f);
        blueShoe_ = standingShoe("Levels/QZBlue.3ds", Vector3f(0.55f, 0.5f, 0.0f), -25.0f);

        field_.get()->placeOnTerrain();
        light_.get()->editTransform().editTranslation()[2] += 100.0f;

        sky_ = Ref<Geometry::Skybox>(new Geometry::Skybox("Levels/MeadowSky.bmp"));
        sky_->setElevation(0.0f);
        rules->setSkyModel(sky_.get());

        raiseDust();

        // The interface over the scene: the text's box starts at (12, 10), 3 pixels into its
        // control, and a small OK dialog sits in the middle of the window.
        Quor::Base::BasicAppWindow* window = application_->getAppWindow();
        if (!window)
            throw std::runtime_error("the application has no window");
        text_ = new Quor::Interface::StaticText(window->getDesktop(), TEXT);
        text_->setBounds(
            Quor::TBoundingBox<2, int>(Quor::Vector2i(9, 10), Quor::Vector2i(400, 10)));
        window->addControl(text_);
        dialog_ = new Quor::Interface::OkDialog(window->getDesktop());
        dialog_->setBounds(Quor::TBoundingBox<2, int>(Quor::Vector2i(0, 0), DIALOG_SIZE));
        dialog_->addOkButton(OK_AT);
        window->addChild(dialog_, Quor::Interface::ParentWindow::FRONT);
    }

    void add(Entities::Actor* actor) {
        field_.get()->addChild(Entities::EntityHandle<Entities::Entity>(actor));
    }

    static Geometry::Construct* construct(const char* file) {
        const Ref<Geometry::Construct>& made =
            Engine::getInstance()->getConstructManager()->get(file);
        if (!made)
            throw std::runtime_error(std::string("can't load ") + file);
        return made.get();
    }

    // The terrain as the level file describes it: 80 x 80 m, 7 m of height, the ground
    // colour on the first texture unit and the detail map, repeating once per cell, on the
    // second.
    Ref<Geometry::HeightField> makeTerrain() {
        Graphics::TextureManager& textures = *engine_->getTextureManager();
        const Ref<Graphics::Texture>& heights = textures.get("Levels/MeadowHeight.pgm");
        if (!heights || heights->getLevels().empty())
            throw std::runtime_error("can't load the height map");
        Ref<Geometry::HeightField> made(
            new Geometry::HeightField(heights->getLevels()[0].get(), Vector3f(80.0f, 80.0f, 7.0f)));
        Graphics::TextureLoadParameters detailOptions;
        detailOptions.setDetail(true);
        const Ref<Graphics::Texture>& detail = textures.get("Levels/Detail.bmp", detailOptions);
        const Ref<Graphics::Texture>& ground = textures.get("Levels/MeadowGround.bmp");
        if (!detail || !ground)
            throw std::runtime_error("can't load the ground maps");
        Ref<Graphics::FullMaterial> material(new Graphics::FullMaterial);
        material->editLayer(0).setTexture(ground);
        material->editLayer(1).setTexture(detail);
        material->editLayer(1).setTexCoordSet(0);
        made->setMaterial(material.get());
        return made;
    }

    // A holder set down on the ground carries the model turned upright about its x axis
    // and lifted until its lowest point touches the ground.
    Entities::EntityHandle<Entities::ConstructActor>
    standingShoe(const char* file, const Vector3f& at, float yawDegrees) {
        auto* holder = new Entities::DefaultActorParent;
        holder->setChildrenFollowTerrain(false);
        holder->editTransform().editTranslation() = at;
        holder->editTransform().editRotation() =
            TQuaternion::fromAxisAngle(yawDegrees, Vector3f(0.0f, 0.0f, 1.0f));
        auto* shoe = new Entities::ConstructActor;
        shoe->setConstruct(construct(file));
        Quor::TBoundingBox<3, float> box;
        shoe->getBounds(box);
        Transform upright;
        upright.setRotation(TQuaternion::fromAxisAngle(90.0f, Vector3f(1.0f, 0.0f, 0.0f)));
        float lowest = 1e9f;
        for (int corner = 0; corner < 8; ++corner) {
            Vector3f p((corner & 1) ? box.max[0] : box.min[0],
                       (corner & 2) ? box.max[1] : box.min[1],
                       (corner & 4) ? box.max[2] : box.min[2]);
            upright.transformPoint(p);
            lowest = std::min(lowest, p[2]);
        }
        upright.setTranslation(Vector3f(0.0f, 0.0f, -lowest));
        shoe->setTransform(upright);
        add(holder);
        holder->addChild(Entities::EntityHandle<Entities::Entity>(shoe));
        return shoe;
    }

    // A puff where a horseshoe came down, between the two and a little behind them.
    void raiseDust() {
        auto* puff = new Quor::Effects::Dust(dustColor());
        puff->editTransform().editTranslation() = Vector3f(0.0f, 1.2f, 0.0f);
        add(puff);
        Quor::Matrix34f intoField;
        field_.get()->getHeightField()->getTransform().toInverseMatrix(intoField);
        puff->callFollowTerrain(*field_.get()->getHeightField(), intoField);
        dust_ = puff;
    }

    void draw() {
        const Quor::Vector2i size = context_->getCurrentTarget()->getSize();
        glViewport(0, 0, size[0], size[1]);
        Quor::Interface::Desktop& desktop = *application_->getAppWindow()->getDesktop();
        if (keepUnderText_) {
            text_->hide();
            desktop.render();
            underText_ = grab();
            text_->show();
        }
        desktop.render();
        const Quor::TBoundingBox<2, int>& extent = text_->getTextExtent();
        textBox_.min = text_->getBounds().min + text_->getTextPosition();
        textBox_.max = textBox_.min + (extent.max - extent.min);
        textBox_.valid = extent.valid;
    }

    SceneFolder folder_;
    SteppingClock clock_;
    DefaultEngineSubsystemFactory factory_;
    Engine* engine_ = nullptr;
    SceneApplication* application_ = nullptr;
    Graphics::RenderContext* context_ = nullptr;
    Entities::EntityHandle<Entities::BasicGame> game_;
    Entities::EntityHandle<Entities::BasicLevel> level_;
    Entities::EntityHandle<FieldScene> field_;
    Entities::EntityHandle<Entities::Camera> camera_;
    Entities::EntityHandle<Entities::Light> light_;
    Entities::EntityHandle<Entities::ConstructActor> stake_;
    Entities::EntityHandle<Entities::ConstructActor> redShoe_;
    Entities::EntityHandle<Entities::ConstructActor> blueShoe_;
    Entities::EntityHandle<Quor::Effects::Dust> dust_;
    Ref<Geometry::Skybox> sky_;
    Quor::Interface::StaticText* text_ = nullptr; // the application window's
    Quor::Interface::OkDialog* dialog_ = nullptr; // the application window's
    Quor::TBoundingBox<2, int> textBox_;
    bool keepUnderText_ = false;
    Picture underText_;
};

} // namespace QuorTest
