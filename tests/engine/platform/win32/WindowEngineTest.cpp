// The engine's window on a scripted host: made at start-up from "Quor.ini", shown with the
// application's name once start-up is done, drawn and swapped at the end of each frame
// while active, fed by the host's messages, and gone whole at shut-down.
#include "engine/base/DefaultEngineSubsystemFactory.h"
#include "engine/graphics/Adapter.h"
#include "engine/graphics/GraphicsSubsystem.h"
#include "engine/graphics/SystemWindow.h"
#include "engine/graphics/TextureManager.h"
#include "engine/input/InputSubsystem.h"
#include "engine/input/KeyEnumeration.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/platform/host/Events.h"
#include "engine/platform/win32/WindowClass.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeAudio.h"
#include "tests/support/FakeHost.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace QuorTest {
namespace {

using Quor::Platform::Host::Message;
using Quor::Platform::Host::SizeKind;

class WindowEngineTest : public EngineTest {
protected:
    // Writes the settings first, because the window is made from them while the engine is created;
    // an empty string writes no file. The assertions end start() itself, not the test that called
    // it.
    void start(const std::string& ini = "") {
        if (!ini.empty())
            writeFile("Quor.ini", ini);
        DefaultEngineSubsystemFactory factory;
        Engine::createInstance(factory);
        engine = Engine::getInstance();
        ASSERT_NE(engine->getWindow(), nullptr);
        id = host.window();
        ASSERT_NE(id, Quor::Platform::Host::NO_WINDOW);
    }
    FakeHost::Window& made() { return host.windowOf(id); }
    void dispatch(const Message& m) { Quor::Platform::Host::dispatchMessage(m); }
    // Index of the first recorded call that begins with the prefix, since calls carry their
    // arguments after the name; -1 if there is none, which sorts before every real index.
    int callIndex(const std::string& prefix) const {
        auto it = std::find_if(host.calls.begin(), host.calls.end(), [&](const std::string& c) {
            return c.compare(0, prefix.size(), prefix) == 0;
        });
        return it == host.calls.end() ? -1 : static_cast<int>(it - host.calls.begin());
    }
    Quor::Input::InputSubsystem& input() { return *Quor::Input::InputSubsystem::ofEngine(); }

    FakeHost host;
    FakeAudio audio;
    Engine* engine = nullptr;
    FakeHost::WindowId id = Quor::Platform::Host::NO_WINDOW;
};

TEST_F(WindowEngineTest, StartUpMakesTheWindowHiddenCentredAndShowsItTitledLast) {
    start();
    EXPECT_EQ(made().spec.width, 800);
    EXPECT_EQ(made().spec.height, 600);
    EXPECT_EQ(made().x, 112) << "centred on 1024 x 768";
    EXPECT_EQ(made().y, 84);
    EXPECT_TRUE(made().shown);
    EXPECT_EQ(made().title, "Test");
    // The context comes before the title and the title before the show call, so the window doesn't
    // appear untitled.
    EXPECT_LT(callIndex("createContext"), callIndex("setTitle"));
    EXPECT_LT(callIndex("setTitle"), callIndex("showWindow " + std::to_string(id) + " 1"));
    EXPECT_NE(engine->getRenderContext(), nullptr);
    EXPECT_NE(engine->getGeometrySubsystem(), nullptr);
    EXPECT_EQ(engine->getGraphicsSubsystem()->getDriver("OpenGL"),
              engine->getWindow()->getAdapter()->getDriver());
    EXPECT_EQ(Quor::Platform::Win32::getWindowClassUseCount(), 1u);
}

TEST_F(WindowEngineTest, AStoredPlaceIsKeptAndAnOversizedWindowIsFittedToTheScreen) {
    // Only the width is cut, from 2000 to 1024; the window then ends at 0 + 1024 and 10 + 700 =
    // 710, inside the screen, so the stored place stands.
    start(
        "graphics.min.x = 0\ngraphics.min.y = 10\ngraphics.size.x = 2000\ngraphics.size.y = 700\n");
    EXPECT_EQ(made().x, 0) << "not centred";
    EXPECT_EQ(made().y, 10);
    EXPECT_EQ(made().width, 1024);
    EXPECT_EQ(made().height, 700);
}

TEST_F(WindowEngineTest, StoredSizesTooLargeForTheScreenAreFittedInAWindowAndFullScreen) {
    struct Case {
        const char* ini;
        int x, y, width, height;
    };
    // The second case sets no height and keeps the default 600. In the last one each axis is left
    // with 2147483647 - 2147483000 = 647. Centring counts with the least width of 660, so x is
    // (1024 - 660) / 2 = 182, not 188, and y is (768 - 647) / 2 = 60 in whole numbers. The host is
    // still asked for 647 x 647.
    const Case cases[] = {
        {"graphics.fullscreen = true\ngraphics.size.x = 40000\ngraphics.size.y = 32768\n", 0, 0,
         1024, 768},
        {"graphics.fullscreen = true\ngraphics.size.x = 2147483647\n", 0, 0, 1024, 600},
        // The far corner is held at the end of the int range, so nothing wraps; a window so
        // far off the screen is centred on it.
        {"graphics.min.x = 2147483000\ngraphics.size.x = 800\ngraphics.min.y = "
         "2147483000\ngraphics.size.y = 900\n",
         182, 60, 647, 647},
    };
    for (const Case& c : cases) {
        start(c.ini);
        EXPECT_EQ(made().x, c.x) << c.ini;
        EXPECT_EQ(made().y, c.y) << c.ini;
        EXPECT_EQ(made().width, c.width) << c.ini;
        EXPECT_EQ(made().height, c.height) << c.ini;
        // Each case needs a start-up of its own, so the engine goes before the next start() makes
        // one.
        Engine::destroyInstance();
        host.windows.clear();
    }
}

// A window is placed by the size the system gives it, never below its least size (660 x
// 500); a stored size of nothing takes that size, and a window that would not lie wholly
// on the screen is centred on it and said.
TEST_F(WindowEngineTest, AWindowIsPlacedWhollyOnTheScreenAtTheSizeTheSystemGivesIt) {
    struct Case {
        const char* ini;
        int x, y, width, height;
        const char* told; // null: nothing said
    };
    // A window of 660 x 500 is centred at (1024 - 660) / 2 = 182 and (768 - 500) / 2 = 134. The
    // least size also decides whether a place fits: at x = 500 a width of 200 would fit, but 500 +
    // 660 = 1160 does not. One axis is enough to fail: at (300, 100) the width ends at 1100,
    // though the height ends at 700. The last case touches the far corner exactly, 224 + 800 =
    // 1024 and 168 + 600 = 768, and is kept.
    const Case cases[] = {
        {"graphics.size.x = 0\ngraphics.size.y = 0\n", 182, 134, 660, 500,
         "The window of 0x0 doesn't suit the screen; it is made 660x500"},
        {"graphics.size.x = -800\ngraphics.size.y = -600\n", 182, 134, 660, 500,
         "The window of -800x-600 doesn't suit the screen; it is made 660x500"},
        // The system holds it at 660 x 500 (this host does not): it is placed so.
        {"graphics.size.x = 1\ngraphics.size.y = 1\n", 182, 134, 1, 1, nullptr},
        {"graphics.min.x = 500\ngraphics.size.x = 200\ngraphics.size.y = 100\n", 182, 134, 200, 100,
         "The window at (500, 0) would not be on the screen; it is centred at (182, 134)"},
        {"graphics.min.x = 100000\ngraphics.min.y = 100000\n", 112, 84, 800, 600,
         "The window at (100000, 100000) would not be on the screen; it is centred at (112, 84)"},
        {"graphics.min.x = -100000\ngraphics.min.y = -100000\n", 112, 84, 800, 600,
         "The window at (-100000, -100000) would not be on the screen; it is centred at (112, "
         "84)"},
        {"graphics.min.x = 300\ngraphics.min.y = 100\n", 112, 84, 800, 600,
         "The window at (300, 100) would not be on the screen; it is centred at (112, 84)"},
        {"graphics.min.x = 224\ngraphics.min.y = 168\n", 224, 168, 800, 600, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        LogCapture log(3);
        start(std::string("engine.loglevel = 3\n") + c.ini);
        EXPECT_EQ(made().x, c.x);
        EXPECT_EQ(made().y, c.y);
        EXPECT_EQ(made().width, c.width);
        EXPECT_EQ(made().height, c.height);
        // Both kinds of message in the table begin with "The window", so a search for that text
        // covers them when nothing should be said.
        if (c.told)
            EXPECT_TRUE(log.hasLine(c.told)) << log.text;
        else
            EXPECT_EQ(log.text.find("The window"), std::string::npos) << log.text;
        Engine::destroyInstance();
        host.windows.clear();
    }
}

TEST_F(WindowEngineTest, AFullScreenWindowAsksForItsModeWhenShown) {
    // Listed before start(), because the window asks for its mode as it is shown at the end of
    // start-up.
    host.modes.push_back({800, 600, 24, 0});
    start("graphics.fullscreen = true\ngraphics.min.x = 40\n");
    EXPECT_TRUE(made().spec.fullScreen);
    // The stored x of 40 doesn't count in full screen.
    EXPECT_EQ(made().x, 0);
    ASSERT_EQ(host.setModeCalls.size(), 1u);
    EXPECT_EQ(host.setModeCalls[0], (Quor::Platform::Host::DisplayMode{800, 600, 24, 0}));
    EXPECT_EQ(engine->getWindow()->getAdapter()->getCurrentMode().width, 800u);
}

TEST_F(WindowEngineTest, FramesSwapWhileTheWindowIsActiveAndMinimisingPauses) {
    start();
    engine->render();
    EXPECT_EQ(made().swaps, 1);

    // Minimising and losing activity each pause the engine, and each is undone by its opposite
    // message, restored or activated.
    dispatch(Message::size(id, SizeKind::Minimized, 0, 0));
    EXPECT_TRUE(engine->isPaused());
    engine->render();
    EXPECT_EQ(made().swaps, 1) << "no frame drawn while minimised";
    dispatch(Message::size(id, SizeKind::Restored, 800, 600));
    EXPECT_FALSE(engine->isPaused());

    dispatch(Message::activate(id, false));
    EXPECT_TRUE(engine->isPaused());
    // No render() has run since the window was restored, so this message alone accounts for the
    // second swap.
    dispatch(Message::paint(id));
    EXPECT_EQ(made().swaps, 2) << "a repaint draws, active or not";
    dispatch(Message::activate(id, true));
    EXPECT_FALSE(engine->isPaused());
}

TEST_F(WindowEngineTest, MovesAndSizesFromTheSystemPlaceTheWindow) {
    start();
    dispatch(Message::move(id, -30, -8));
    EXPECT_EQ(engine->getWindow()->getClientRect().min, (TVectorN<2, int>(-30, -8)));
    // A size that wasn't asked for puts the window at (0, 0) until the next move, so the place is
    // sent again: -30 + 900 = 870 and -8 + 650 = 642.
    dispatch(Message::size(id, SizeKind::Restored, 900, 650));
    dispatch(Message::move(id, -30, -8));
    EXPECT_EQ(engine->getWindow()->getClientRect().max, (TVectorN<2, int>(870, 642)));
    EXPECT_EQ(engine->getWindow()->getSize(), (TVectorN<2, int>(900, 650)));
}

TEST_F(WindowEngineTest, KeysAndButtonsReachTheInputDevices) {
    start();
    const auto& enter = Quor::Input::KeyEnumeration::get("ENTER");
    dispatch(Message::key(id, 0x0D, true));
    dispatch(Message::mouseButton(id, 1, true));
    // A press shows at once, without a frame in between; the releases are checked only after
    // postRender().
    EXPECT_TRUE(input().getKeyboard()->isDown(enter));
    EXPECT_TRUE(input().getMouse()->getButton(1).isDown());
    dispatch(Message::key(id, 0x0D, false));
    dispatch(Message::mouseButton(id, 1, false));
    dispatch(Message::mouseButton(id, 7, true)); // no such button: ignored
    // A press and its release in one frame: the release shows in the next.
    engine->postRender();
    EXPECT_FALSE(input().getMouse()->getButton(1).isDown());
    EXPECT_FALSE(input().getKeyboard()->isDown(enter));
}

TEST_F(WindowEngineTest, TheTextureManagerIsMadeOnceAndReadsThroughTheStorage) {
    start();
    // Written as "Grey.pgm" and asked for as "grey.PGM", so the lookup must ignore case. The
    // second line of its text gives the 2 x 2 size.
    writeFile("Grey.pgm", "P2\n2 2\n255\n0 64\n128 255\n");
    Quor::Graphics::TextureManager* textures = engine->getTextureManager();
    EXPECT_EQ(engine->getTextureManager(), textures);
    Quor::Std::Ref<Quor::Graphics::Texture> grey =
        textures->get(Quor::Filesystem::Path("grey.PGM"), Quor::Graphics::TextureLoadParameters());
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->getLevels().front()->getWidth(), 2u);
    // A file that isn't there gives an empty reference, not an exception.
    EXPECT_FALSE(
        textures->get(Quor::Filesystem::Path("none.bmp"), Quor::Graphics::TextureLoadParameters()));
}

TEST_F(WindowEngineTest, CloseAsksTheEngineToQuitAndTheWindowStays) {
    start();
    dispatch(Message::close(id));
    EXPECT_TRUE(engine->isQuitting());
    EXPECT_EQ(host.windows.size(), 1u);
}

TEST_F(WindowEngineTest, ShutDownReleasesTheWindowWholeAndLeavesQuorIniAlone) {
    start();
    // Read after start-up, so it holds whatever start-up left there. The move then makes the
    // window's place differ from the stored one, and an unchanged file shows that shut-down saves
    // nothing of it.
    const std::string ini = readFile("Quor.ini");
    dispatch(Message::move(id, 5, 5)); // a place the settings don't hold
    Engine::destroyInstance();
    EXPECT_TRUE(host.windows.empty());
    // Exactly one entry: the window is destroyed once, under its own id.
    EXPECT_EQ(host.destroyed, (std::vector<FakeHost::WindowId>{id}));
    EXPECT_TRUE(host.contexts.empty());
    EXPECT_EQ(host.currentContext, Quor::Platform::Host::NO_CONTEXT);
    // The count was 1 while the window lived, so its release must give back the class as well.
    EXPECT_EQ(Quor::Platform::Win32::getWindowClassUseCount(), 0u);
    EXPECT_EQ(readFile("Quor.ini"), ini);
    EXPECT_LT(callIndex("destroyWindow"), callIndex("deleteContext")) << "the window goes first";
}

} // namespace
} // namespace QuorTest
