// A running engine for the level tests: a recording render context and a fresh current folder whose
// "Levels" holds the run folder's data files (by link) and whatever level files a test writes
// there. A basic game plays rules that the test's levels belong to.
#pragma once
#include "engine/base/Engine.h"
#include "engine/entities/EntityHandle.h"
#include "game/entities/level/Level.h"
#include "game/entities/rules/Rules.h"

#include "tests/engine/entities/ActorTestFixture.h"
#include "tests/support/ShippedLevels.h"
#include "tests/support/TestGame.h"
#include "tests/support/ThrownText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace QuorTest {

namespace fs = std::filesystem;
using Quor::Entities::EntityHandle;

// The run folder's file, read whole.
inline std::string shippedFile(const std::string& name) {
    const char* dir = std::getenv("QUOR_GAME_DIR");
    std::ifstream in(fs::path(dir ? dir : "") / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text with its first "from" replaced by "to"; the test fails when there is none.
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no \"" << from << "\" in the level text";
        return text;
    }
    return text.replace(at, from.size(), to);
}

// The Meadow file's camera line, as the shipped file has it.
inline const std::string MEADOW_CAMERA =
    "<Actor class=\"Camera\" position=\"(0, -8, 3.2)\" angle=\"0\"/>";

// The shipped Meadow file without what a level can't start without.
inline std::string withoutHeightField(const std::string& meadow) {
    const size_t from = meadow.find("<HeightField");
    const size_t to = meadow.find("</HeightField>");
    if (from == std::string::npos || to == std::string::npos)
        return replaced(meadow, "<HeightField", ""); // fails the test
    return replaced(meadow, meadow.substr(from, to + 14 - from), "");
}
inline std::string withoutCamera(const std::string& meadow) {
    return replaced(meadow, MEADOW_CAMERA, "");
}
inline std::string withoutStake(const std::string& meadow) {
    return replaced(meadow,
                    "<Actor class=\"Stake\">\n      <Actor class=\"Construct\" "
                    "file=\"Levels/Stake.3ds\"/>\n    </Actor>",
                    "");
}

class LevelFixture : public QuorTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::ofstream("Quor.ini") << "engine.loglevel = 1\nengine.randseed = 1\n";
        QuorTest::linkShippedLevels();
        engine = Engine::createInstance(engineFactory());
        app = QuorTest::RecordingApplication::current();
        ASSERT_NE(app, nullptr);
        context = static_cast<QuorTest::PlacementRecorder*>(engine->getRenderContext());
        ASSERT_TRUE(context->initialize());
        game = new QuorTest::TestGame(app);
        app->addChild(EntityHandle<Quor::Entities::Entity>(game.get()));
        app->setGame(game.get());
        rules = makeRules();
    }

    // The factory the engine is made with.
    virtual QuorTest::RecordingFactory& engineFactory() { return factory; }

    // Rules of the game, made its level.
    EntityHandle<Vantor::Entities::Rules> makeRules() {
        auto* made = QuorTest::newRules(game.get());
        game.get()->addChild(EntityHandle<Quor::Entities::Entity>(made));
        game.get()->setLevel(made);
        return made;
    }

    // A level of the file, added to the rules as the game does.
    Vantor::Entities::Level& load(const std::string& file) {
        EntityHandle<Vantor::Entities::Level> level = Vantor::Entities::createLevel(rules, file);
        rules.get()->addChild(EntityHandle<Quor::Entities::Entity>(level));
        return *level.get();
    }

    // What starting a level of the file throws; "<nothing thrown>" when it starts.
    std::string startError(const std::string& file) {
        return QuorTest::thrownText([&] { load(file); });
    }

    // Writes a level file below the current folder.
    static void write(const std::string& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }

    QuorTest::ActorFactory factory;
    Engine* engine = nullptr;
    QuorTest::RecordingApplication* app = nullptr;
    QuorTest::PlacementRecorder* context = nullptr;
    EntityHandle<Vantor::Entities::Game> game;
    EntityHandle<Vantor::Entities::Rules> rules;
};

} // namespace QuorTest
