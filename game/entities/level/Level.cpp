/*
 * Builds the scene of one level file and runs it frame by frame. The constructor makes the shadow
 * material and the light, then setup loads the file, checks it, takes over its actors and has them
 * placed on the height field. In update the children go first, then the round state, the camera
 * controller and the simulation; once no round state is left it returns false and the later steps
 * are skipped. Static functions list the level files and pick one at random, logging what stands
 * in the way when there is none.
 */
#include "game/entities/level/Level.h"

#include "engine/base/BasicAppWindow.h"
#include "engine/base/BasicApplication.h"
#include "engine/base/Engine.h"
#include "engine/entities/Game.h"
#include "engine/filesystem/ListOptions.h"
#include "engine/filesystem/StorageSubsystem.h"
#include "engine/geometry/Skybox.h"
#include "engine/graphics/BlendFactor.h"
#include "engine/graphics/MatrixMode.h"
#include "engine/graphics/RenderContext.h"
#include "engine/input/DeltaKeyboard.h"
#include "engine/input/KeyEnumeration.h"
#include "engine/input/Keyboard.h"
#include "engine/io/InputStream.h"
#include "engine/io/Logger.h"
#include "engine/math/Random.h"
#include "engine/std/ErrorText.h"
#include "game/config/SettingsManager.h"
#include "game/entities/level/Camera.h"
#include "game/entities/level/LevelDescription.h"
#include "game/entities/level/LevelOwner.h"
#include "game/entities/level/Stake.h"
#include "game/entities/states/State.h"

#include <iterator>
#include <memory>

namespace Vantor::Entities {

using Quor::Vector3f;
using Quor::Entities::Actor;
using Quor::Entities::EntityHandle;
using Quor::Input::KeyEnumeration;

namespace {

// Whether the actor or anything below it is a stake.
bool holdsStake(const Actor* actor) {
    // The recursion below passes null for a child that is gone or is no actor, so null simply
    // counts as holding no stake.
    if (!actor)
        return false;
    if (dynamic_cast<const Stake*>(actor))
        return true;
    if (auto* parent = dynamic_cast<const Quor::Entities::ActorParent*>(actor))
        for (int32_t i = 0; i < parent->getChildCount(); ++i)
            if (holdsStake(EntityHandle<Actor>(parent->getChild(i)).get()))
                return true;
    return false;
}

// The keys the game reads: those that nothing in the interface used, which the application
// window keeps; none without that window.
Quor::Input::Keyboard* gameKeyboard() {
    auto* application =
        dynamic_cast<Quor::Base::BasicApplication*>(Engine::getInstance()->getApplication());
    Quor::Base::BasicAppWindow* window = application ? application->getAppWindow() : nullptr;
    return window ? &window->getKeyboard() : nullptr;
}

// Says why no level can be chosen: what in "Levels" has a level's name but is no file (a
// folder, a dangling link, a loop of links), each with the reason it can't be read.
void reportNoLevelFile() {
    theLogger.print(2, "No level file in Levels").println(2);
    Quor::Filesystem::StorageSubsystem* storage = Engine::getInstance()->getStorageSubsystem();
    if (!storage)
        return;
    // The reverse of the listing in listLevelFiles: files are left out and folders matched, under
    // the same name pattern, and broken entries are asked for as well.
    Quor::Filesystem::ListOptions options("*.xml", Quor::Filesystem::ListOptions::LEAVE_OUT,
                                          Quor::Filesystem::ListOptions::MATCH, false, false);
    options.includeBroken = true;
    std::set<Quor::Filesystem::Path> entries;
    storage->list(Quor::Filesystem::Path("Levels"), entries, options);
    for (const Quor::Filesystem::Path& entry : entries) {
        // Each entry has its own try, so one failure doesn't keep the rest from being reported. A
        // stream that does open is deleted at once and logs nothing.
        try {
            // Opened only for the storage's reason why it can't be.
            delete storage->openInputStream(entry, MAX_LEVEL_FILE_SIZE);
        } catch (...) {
            theLogger.print(2, entry.getText())
                .print(2, ": ")
                .print(2, Quor::Std::describeError(std::current_exception()))
                .println(2);
        }
    }
}

} // namespace

Level::Level(EntityHandle<Rules> rules, const Quor::Filesystem::Path& levelFile)
    : shadowMaterial_(new Quor::Graphics::FullMaterial), rules_(rules),
      cameraRestRotation_(Quor::AxisAngle(-15.0f, Vector3f(1.0f, 0.0f, 0.0f))) {
    // The shadow multiplies what lies under it by 0.7.
    shadowMaterial_->setColor(0.7f, 0.7f, 0.7f);
    // Unlit, so that the factor stays 0.7 whatever the light does. The source counts for zero and
    // the destination is scaled by the source colour: ground of brightness 0.5 becomes 0.35.
    shadowMaterial_->setLit(false);
    shadowMaterial_->setBlendSource(Quor::Graphics::BlendFactor::ZERO);
    shadowMaterial_->setBlendDestination(Quor::Graphics::BlendFactor::SOURCE_COLOR);

    auto* light = new Quor::Entities::Light;
    light->setType(Quor::Entities::Light::DIRECTIONAL);
    light->editTransform().setTranslation(Vector3f(0.0f, 0.0f, LIGHT_HEIGHT));
    light->setDiffuse(Quor::Vector4f(0.6f, 0.6f, 0.6f, 0.6f));
    light->setAmbient(Quor::Vector4f(0.4f, 0.4f, 0.4f, 0.4f));
    addChild(EntityHandle<Quor::Entities::Entity>(light));
    // The handle is kept because setup spares this one child when it clears the others; it must be
    // set before setup runs.
    light_ = light;

    try {
        setup(levelFile);
    } catch (...) {
        // Registered children would outlive the level that never came to be.
        DefaultActorParent::kill();
        // A constructor that throws never gets its own destructor run, hence the clean-up by hand.
        // The exception goes on to whoever wanted the level.
        throw;
    }
}

Level::~Level() { delete state_; }

void Level::setup(const Quor::Filesystem::Path& levelFile) {
    // Setting up the file that is already loaded changes nothing.
    if (levelFile == path_)
        return;
    std::unique_ptr<LevelDescription> description;
    Camera* camera = nullptr;
    // Everything that can be found wrong with the description is checked in this block, before any
    // member changes, so a rejected file leaves the level as it was.
    try {
        description = loadLevelFile(levelFile);
        if (!description)
            throw "The level file has no HeightField";
        camera = EntityHandle<Camera>(description->camera).get();
        if (!camera)
            throw "The level file has no Camera actor";
        bool stake = false;
        // A stake may sit at any depth below a listed actor, so whole subtrees are searched.
        for (const auto& actor : description->actors)
            stake = stake || holdsStake(actor.get());
        if (!stake)
            throw "The level file has no Stake actor";
    } catch (...) {
        // The loaded actors are not yet children of the level, so nothing else would destroy them.
        // Without a description there is nothing to destroy.
        if (description)
            description->destroyActors();
        theLogger.print(2, "Can't set up the level ")
            .print(2, levelFile.getText())
            .print(2, ": ")
            .print(2, Quor::Std::describeError(std::current_exception()))
            .println(2);
        throw;
    }

    horseshoeModelScale_ = description->getHorseshoeModelScale();
    horseshoeModels_ = description->horseshoeModels;
    heightField_ = description->heightField;
    path_ = levelFile;
    dustColour_ = description->dustColour;

    LevelOwner* rules = getOwner();
    // The new camera is handed to the rules before the old children go, so the rules are not left
    // with a camera that is about to be destroyed.
    if (rules)
        rules->setCamera(EntityHandle<Quor::Entities::Camera>(camera), true);

    // Every child but the light goes; a removal moves another child into the freed place.
    for (int32_t i = 0; i < getChildCount();) {
        EntityHandle<Quor::Entities::Entity> child = getChild(i);
        if (child == light_) {
            // The index moves on only past the light or an empty handle. After a removal it stays,
            // because the freed place holds a child not yet looked at; an empty handle must be
            // passed or the loop would never end.
            ++i;
            continue;
        }
        if (child.get())
            child.destroy();
        else
            ++i;
    }
    for (const auto& actor : description->actors)
        addChild(EntityHandle<Quor::Entities::Entity>(actor));

    // The sky's base name is taken relative to the level file's folder: "Dusk" for a file in
    // "Levels" means "Levels/Dusk".
    Quor::Std::Ref<Quor::Geometry::Skybox> sky(new Quor::Geometry::Skybox(
        Quor::Filesystem::Path(levelFile.getParent(), description->skyBaseName).getText()));
    sky->setElevation(description->skyOffsetPercent);
    if (rules)
        rules->setSkyModel(sky.get());

    // Comes last because it needs both the new height field and the new children.
    placeOnTerrain();
}

bool Level::update() {
    DefaultActorParent::update();
    // Cleared only after the children's pass, so a placement made late in one frame is still
    // marked while they update in the next.
    placementChanged_ = false;
    if (!state_)
        return false;
    // The state's answer is installed at once, and null ends the round cycle. The game finds the
    // level without a state and replaces it.
    State* next = setState(state_->update());
    if (!next)
        return false;
    LevelOwner* rules = getOwner();
    // The controller is applied after the state has run, so what the state changed in this frame
    // already turns the camera.
    if (rules)
        if (Quor::Entities::Camera* camera = rules->getCamera().get())
            rules->getCameraController().applyTo(*camera);
    simulate();
    if (Engine::getInstance()->isDevMode())
        applyDeveloperKeys();
    return true;
}

void Level::kill() {
    // The state is taken out first, while the level's children still exist.
    setState(nullptr);
    DefaultActorParent::kill();
}

State* Level::setState(State* next) {
    // A trace for whoever follows a match from its log (at the level of information only).
    if (next != state_)
        theLogger.print(4, "Round state: ").print(4, next ? next->getName() : "none").println(4);
    return State::install(state_, next);
}

void Level::placeOnTerrain() {
    if (!heightField_)
        return;
    Quor::Matrix34f intoField;
    // The inverse transform takes points of the scene into the height field's own coordinates. It
    // is the same for every actor, so it is worked out once before the loop.
    heightField_->getTransform().toInverseMatrix(intoField);
    for (int32_t i = 0; i < getChildCount(); ++i)
        if (Actor* actor = EntityHandle<Actor>(getChild(i)).get())
            actor->callFollowTerrain(*heightField_, intoField);
    placementChanged_ = true;
    if (Quor::Entities::Light* light = light_.get())
        light->editTransform().editTranslation()[2] += LIGHT_HEIGHT;
}

void Level::renderContents() {
    renderChildren();
    if (heightField_) {
        Quor::Graphics::RenderContext& context = *Engine::getInstance()->getRenderContext();
        // The terrain is drawn TERRAIN_DROP lower than the height field on which the actors were
        // placed. The push and the pop take the same transform, so the view is restored for what
        // follows.
        const Quor::Transform below(Vector3f(0.0f, 0.0f, -TERRAIN_DROP));
        context.pushTransform(Quor::Graphics::MatrixMode::VIEW, below);
        heightField_->render();
        context.popTransform(Quor::Graphics::MatrixMode::VIEW, below);
    }
    // Shadows darken what is already in the picture, so they have to follow the terrain.
    renderShadows();
}

void Level::applyDeveloperKeys() {
    Quor::Input::Keyboard* keyboard = gameKeyboard();
    if (!keyboard)
        return;
    // The step applies once per frame while a key is held: 50 frames of L move the rig by 1 unit
    // along x, or by 10 with SHIFT. Opposite keys cancel out.
    const float step = keyboard->isDown(KeyEnumeration::SHIFT) ? 0.2f : 0.02f;
    Vector3f move;
    if (keyboard->isDown(KeyEnumeration::I))
        move[1] += step;
    if (keyboard->isDown(KeyEnumeration::K))
        move[1] -= step;
    if (keyboard->isDown(KeyEnumeration::L))
        move[0] += step;
    if (keyboard->isDown(KeyEnumeration::J))
        move[0] -= step;
    if (keyboard->isDown(KeyEnumeration::U))
        move[2] -= step;
    if (keyboard->isDown(KeyEnumeration::O))
        move[2] += step;

    LevelOwner* rules = getOwner();
    if (rules && (move[0] != 0.0f || move[1] != 0.0f || move[2] != 0.0f)) {
        auto* camera = dynamic_cast<Camera*>(rules->getCamera().get());
        // The rig is the camera's ancestor three levels up. Moving it carries along all that hangs
        // below, and with no such ancestor the keys do nothing.
        if (Quor::Entities::ActorParent* rig = camera ? camera->getGreatGrandparent() : nullptr) {
            Vector3f& at = rig->editTransform().editTranslation();
            for (int i = 0; i < 3; ++i)
                at[i] += move[i];
            // The rig now stands over other ground, so the actors are fitted to the terrain again.
            placeOnTerrain();
        }
    }
    if (keyboard->wasPressed(KeyEnumeration::S) && rules && rules->getGame()) {
        Quor::Base::GameClock& clock = rules->getGame()->getClock();
        // Toggles between normal speed and a tenth of it; any scale other than 1 goes back to 1.
        // wasPressed makes one keystroke count once, however long it is held.
        clock.setTimeScale(clock.getTimeScale() == 1.0f ? 0.1f : 1.0f);
    }
}

// Null when the rules are gone or are no LevelOwner, so callers check the result before using it.
LevelOwner* Level::getOwner() const { return EntityHandle<LevelOwner>(rules_).get(); }

std::string Level::getName() const {
    // A level file "Levels/Meadow.xml" gives the name "Meadow".
    return Quor::Filesystem::removeExtension(Quor::Filesystem::getFileName(path_.getText()));
}

bool Level::getHorseshoeDescription(int32_t index, Config::HorseshoeDescription& out) const {
    // Index -1 stands for no model at all and is the one negative index that is refused; the
    // others fall back to the first entry.
    if (index == -1)
        return false;
    // The level's own models replace those of the settings as a whole; the two lists are never
    // mixed.
    const std::vector<Config::HorseshoeDescription>& list =
        !horseshoeModels_.empty() ? horseshoeModels_
                                  : Config::SettingsManager::getInstance().getHorseshoeModels();
    if (list.empty())
        return false;
    // With 3 models, index 2 gives the last one, while 5 or -4 gives the first. The sign is tested
    // before the cast, which would turn a negative index into a huge one.
    const size_t at = index < 0 || size_t(index) >= list.size() ? 0 : size_t(index);
    out = list[at];
    return true;
}

uint32_t Level::listLevelFiles(std::set<Quor::Filesystem::Path>& out) {
    Quor::Filesystem::StorageSubsystem* storage = Engine::getInstance()->getStorageSubsystem();
    if (storage)
        storage->list(Quor::Filesystem::Path("Levels"), out,
                      Quor::Filesystem::ListOptions("*.xml", Quor::Filesystem::ListOptions::MATCH,
                                                    Quor::Filesystem::ListOptions::LEAVE_OUT, false,
                                                    false));
    // Counts the whole set, so start with an empty one when the number of level files matters.
    // Without a storage subsystem the set stays as it was passed in.
    return uint32_t(out.size());
}

bool Level::chooseRandomLevelFile(Quor::Filesystem::Path& out) {
    std::set<Quor::Filesystem::Path> files;
    const uint32_t count = listLevelFiles(files);
    // Returning here also keeps the remainder below from dividing by zero; out is left untouched.
    if (count == 0) {
        reportNoLevelFile();
        return false;
    }
    auto it = files.begin();
    // A set has no access by index, so the iterator is walked forward: a random 17 with 5 files
    // gives 2, the third file in path order.
    std::advance(it, uint32_t(Quor::rand()) % count);
    out = *it;
    return true;
}

EntityHandle<Level> createLevel(EntityHandle<Rules> rules,
                                const Quor::Filesystem::Path& levelFile) {
    // A file that can't be set up makes the constructor throw, and the exception passes through
    // here to the caller; no empty handle is returned for it.
    return EntityHandle<Level>(new Level(rules, levelFile));
}

} // namespace Vantor::Entities
