// A running engine on a real (software) OpenGL window of SDL's offscreen driver, 800 x 600,
// with the application window and its keyboard, in a fresh current folder whose "Levels"
// links the run folder's data; a basic game plays rules that the test's levels belong to.
#pragma once
#include "engine/base/BasicAppWindow.h"
#include "engine/base/BasicApplication.h"
#include "engine/base/DefaultEngineSubsystemFactory.h"
#include "engine/base/Engine.h"
#include "engine/entities/EntityHandle.h"
#include "engine/input/DeltaKeyboard.h"
#include "engine/io/Logger.h"
#include "game/entities/level/Level.h"
#include "game/entities/rules/Rules.h"

#include "tests/support/FakeClock.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace QuorTest {

class WindowedLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* dir = std::getenv("QUOR_GAME_DIR");
        ASSERT_NE(dir, nullptr) << "QUOR_GAME_DIR is not set";
        std::filesystem::create_directory("Levels");
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(dir) / "Levels"))
            std::filesystem::create_symlink(entry.path(), std::filesystem::path("Levels") /
                                                              entry.path().filename());
        writeFile("Quor.ini", std::string("engine.loglevel = 2\ngraphics.size.x = 800\n"
                                          "graphics.size.y = 600\nengine.devmode = ") +
                                  (devMode() ? "true" : "false") + "\n");
        Engine::setApplicationMaker([]() -> Quor::Base::Application* {
            return new Quor::Base::BasicApplication("Vantor");
        });
        engine = Engine::createInstance(factory);
        app = dynamic_cast<Quor::Base::BasicApplication*>(engine->getApplication());
        ASSERT_NE(app, nullptr);
        ASSERT_NE(app->getAppWindow(), nullptr);
        if (!makesTestGame())
            return;
        game = new QuorTest::TestGame(app);
        app->addChild(Quor::Entities::EntityHandle<Quor::Entities::Entity>(game));
        app->setGame(game);
        rules = QuorTest::newRules(game);
        game->addChild(Quor::Entities::EntityHandle<Quor::Entities::Entity>(rules));
        game->setLevel(rules);
    }
    void TearDown() override {
        Engine::destroyInstance();
        Engine::setApplicationMaker(nullptr);
        theLogger.setLevel(4);
    }

    virtual bool devMode() const { return false; }
    // Whether SetUp makes the basic game and its rules.
    virtual bool makesTestGame() const { return true; }

    // A level of the file, added to the rules as the game does.
    Vantor::Entities::Level& load(const std::string& file) {
        auto level = Vantor::Entities::createLevel(rules, file);
        rules->addChild(Quor::Entities::EntityHandle<Quor::Entities::Entity>(level));
        return *level.get();
    }

    // The keys that reach the game: the ones nothing in the interface used.
    Quor::Input::DeltaKeyboard& keyboard() const { return app->getAppWindow()->getKeyboard(); }

    std::filesystem::path previous = std::filesystem::current_path();
    TempDir folder;
    FakeMessageBox messages;
    FakeClock clock;
    DefaultEngineSubsystemFactory factory;
    Engine* engine = nullptr;
    Quor::Base::BasicApplication* app = nullptr;
    Vantor::Entities::Game* game = nullptr;
    Vantor::Entities::Rules* rules = nullptr;
};

} // namespace QuorTest
