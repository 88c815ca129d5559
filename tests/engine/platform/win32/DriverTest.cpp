// The graphics subsystem and the OpenGL driver on a scripted host: driver registration,
// the counted window class, the adapter's display modes, the window's creation and its
// errors, making current, and the render context's creation and release.
#include "engine/graphics/ErrorBox.h"
#include "engine/graphics/GraphicsSubsystem.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/SystemWindow.h"
#include "engine/io/Logger.h"
#include "engine/io/MultiPrintWriter.h"
#include "engine/io/Writer.h"
#include "engine/platform/win32/AcquisitionObject.h"
#include "engine/platform/win32/Adapter_Win32_OpenGL.h"
#include "engine/platform/win32/GraphicsDriver_Win32_OpenGL.h"
#include "engine/platform/win32/ProcessGlobals.h"
#include "engine/platform/win32/RenderContext_Win32_OpenGL.h"
#include "engine/platform/win32/SystemWindow_Win32_OpenGL.h"
#include "engine/platform/win32/WindowClass.h"
#include "tests/support/FakeHost.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingRenderContext.h"
#include "tests/support/ThrownText.h"

#include <gtest/gtest.h>

namespace QuorTest {
namespace {

using namespace Quor;
using namespace Quor::Platform::Win32;
using namespace Quor::Platform::Win32::Graphics::OpenGL;
using Quor::Std::Ref;
using QuorTest::thrownText;
namespace G = Quor::Graphics;

// A driver whose initialize answers as told.
class NamedDriver : public G::GraphicsDriver {
public:
    NamedDriver(const std::string& name, bool ok) : GraphicsDriver(name), ok_(ok) {}
    // A false answer here makes registerDriver give up the driver, as the "Other" driver in the
    // first test shows.
    bool initialize() override { return ok_; }
    void createSystemWindow(Ref<G::SystemWindow>&, G::Adapter&, const BoundingBox2i&,
                            bool) override {}
    void doCreateRenderContext(Ref<G::RenderContext>& out,
                               const Ref<G::RenderTarget>& target) override {
        out = Ref<G::RenderContext>(new QuorTest::RecordingRenderContext(target));
    }

private:
    bool ok_;
};

// Each test starts with a driver already initialized on a fake host, so the window class already
// has one holder before the test's own steps run.
class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver = Ref<GraphicsDriver_Win32_OpenGL>(new GraphicsDriver_Win32_OpenGL);
        ASSERT_TRUE(driver->initialize());
    }
    // The driver goes while the host is still there to answer its release. A test that has already
    // reset the driver leaves an empty Ref here, and resetting that again does no harm.
    void TearDown() override { driver.reset(); }

    // Goes straight to createSystemWindow, so the window comes without a render context and no
    // engine is needed. The caller must keep the returned Ref, since the host's window goes when
    // it is reset.
    Ref<G::SystemWindow> window(const BoundingBox2i& client, bool fullScreen = false) {
        Ref<G::SystemWindow> w;
        driver->createSystemWindow(w, *driver->getAdapter(0), client, fullScreen);
        return w;
    }

    // Must stay declared before the driver: members are destroyed in reverse order, so the host
    // outlives a driver that is still held when the fixture ends.
    FakeHost host;
    Ref<GraphicsDriver_Win32_OpenGL> driver;
};

TEST(GraphicsSubsystemTest, DriversAreFoundByNameAndAFailingOneIsDropped) {
    G::GraphicsSubsystem graphics;
    Ref<G::GraphicsDriver> first(new NamedDriver("OpenGL", true));
    Ref<G::GraphicsDriver> second(new NamedDriver("OpenGL", true));
    Ref<G::GraphicsDriver> failing(new NamedDriver("Other", false));
    graphics.registerDriver(first);
    graphics.registerDriver(second);
    graphics.registerDriver(failing);
    // Of two drivers with the same name the later one answers, yet the earlier stays registered,
    // which is why the list below still counts two.
    EXPECT_EQ(graphics.getDriver("OpenGL"), second.get());
    EXPECT_EQ(graphics.getDrivers().size(), 2u);
    EXPECT_EQ(graphics.getDriver("Other"), nullptr);
    // A count of one is the test's own Ref, so the subsystem kept none. The same count shows
    // further down that shutdown let go of the first driver.
    EXPECT_EQ(failing->getRefCount(), 1u) << "dropped";
    graphics.shutdown();
    EXPECT_EQ(graphics.getDriver("OpenGL"), nullptr);
    EXPECT_EQ(first->getRefCount(), 1u);
    EXPECT_EQ(graphics.getName(), "Graphics Subsystem");
}

TEST(WindowClassTest, OnlyTheFirstHolderRegistersAndTheLastUnregisters) {
    FakeHost host;
    // With no holder there is nothing to give back, so the call answers false and the count must
    // not wrap below zero. From here it runs 0, 1, 2, 1, 0, and the last call is refused again.
    EXPECT_FALSE(unregisterWindowClass());
    EXPECT_TRUE(registerWindowClass());
    EXPECT_TRUE(registerWindowClass());
    EXPECT_EQ(getWindowClassUseCount(), 2u);
    EXPECT_TRUE(unregisterWindowClass());
    EXPECT_TRUE(unregisterWindowClass());
    EXPECT_EQ(getWindowClassUseCount(), 0u);
    EXPECT_FALSE(unregisterWindowClass());
}

TEST(AcquisitionObjectTest, ReleasesOnceAndLogsAFailedRelease) {
    struct Case {
        const char* name;
        bool hasAcquire, acquires, hasRelease, releases;
        bool acquired;
        int releaseCalls;
        bool logged;
    };
    // With no acquire function the object counts as acquired, and with no release function its
    // shutdown logs nothing. When acquiring fails, as in "never", the release is not called, for
    // there is nothing to give back.
    const Case cases[] = {
        {"plain", false, false, false, false, true, 0, false},
        {"fine", true, true, true, true, true, 1, false},
        {"failing", true, true, true, false, true, 1, true},
        {"never", true, false, true, true, false, 0, false},
    };
    for (const Case& c : cases) {
        LogCapture log;
        int releaseCalls = 0;
        {
            AcquisitionObject object(
                c.name,
                c.hasAcquire ? AcquisitionObject::Function([&] { return c.acquires; }) : nullptr,
                c.hasRelease ? AcquisitionObject::Function([&] {
                    ++releaseCalls;
                    return c.releases;
                })
                             : nullptr);
            EXPECT_EQ(object.isAcquired(), c.acquired) << c.name;
            // Shut down by hand and then destroyed at the end of the block, the object has two
            // chances to release. The count is read after the block, so a second release from the
            // destructor would show as 2 instead of 1.
            object.shutdown();
        }
        EXPECT_EQ(releaseCalls, c.releaseCalls) << c.name;
        EXPECT_EQ(
            log.hasLine(std::string("Shutdown failed for acquisition object '") + c.name + "'"),
            c.logged)
            << c.name;
    }
}

TEST(ErrorBoxTest, TheBoxShowsAndLogsItsTextAndCanEndTheProgram) {
    FakeMessageBox box;
    LogCapture log;
    EXPECT_EQ(G::showErrorBox("Couldn't destroy main window.", false), 1);
    EXPECT_EQ(box.texts, (std::vector<std::string>{"Couldn't destroy main window."}));
    EXPECT_TRUE(log.hasLine("Couldn't destroy main window."));
    // The exit happens in a child process that the test framework starts, so the test run itself
    // goes on. The empty pattern accepts whatever the child writes to its error output.
    EXPECT_EXIT(G::showErrorBox("fatal", true), ::testing::ExitedWithCode(1), "");
}

TEST_F(DriverTest, TheDriverHoldsTheWindowClassAndTheDisplaysAdapter) {
    EXPECT_EQ(driver->getName(), "OpenGL");
    EXPECT_EQ(getWindowClassUseCount(), 1u);
    EXPECT_EQ(driver->getClassRegistration()->getName(), "Windows Class Registration (OpenGL)");
    EXPECT_EQ(driver->getAdapter(0)->getInitialMode(), (G::DisplayMode{1024, 768, 24, 0}));
    EXPECT_THROW(driver->getAdapter(1), std::out_of_range);
    // The fixture's driver has to go first: its own hold on the window class would otherwise hide
    // whether the failing driver below gave its hold back.
    driver.reset();
    EXPECT_EQ(getWindowClassUseCount(), 0u);

    host.currentModeFails = true;
    Ref<GraphicsDriver_Win32_OpenGL> blind(new GraphicsDriver_Win32_OpenGL);
    EXPECT_EQ(thrownText([&] { blind->initialize(); }),
              "Couldn't read adapter's current display settings");
    // The failed driver is still held by its Ref at this point, so the zero shows that the failure
    // itself undid the registration, without waiting for the destructor.
    EXPECT_EQ(getWindowClassUseCount(), 0u) << "the registration went with the failure";
}

TEST_F(DriverTest, TheAdapterSwitchesOnlyToAModeTheDisplayTakes) {
    G::Adapter& adapter = *driver->getAdapter(0);
    EXPECT_TRUE(adapter.setDisplayMode({1024, 768, 24, 0}));
    EXPECT_TRUE(host.setModeCalls.empty()) << "the current mode needs no switch";
    // The host doesn't list 800x600 yet, so the switch is refused and the current mode stays at
    // 1024. Once the mode is added below, the same call succeeds.
    EXPECT_FALSE(adapter.setDisplayMode({800, 600, 24, 0}));
    EXPECT_EQ(adapter.getCurrentMode().width, 1024u);
    host.modes.push_back({800, 600, 24, 0});
    EXPECT_TRUE(adapter.setDisplayMode({800, 600, 24, 0}));
    EXPECT_EQ(adapter.getCurrentMode().width, 800u);

    struct Collect : G::DisplayModeVisitor {
        void begin() override { events.push_back("begin"); }
        int visit(const G::DisplayMode& m) override {
            events.push_back(std::to_string(m.width));
            // Zero stops the enumeration: the 800x600 mode added above is never visited, but end()
            // is still called.
            return 0; // the first is enough
        }
        void end() override { events.push_back("end"); }
        std::vector<std::string> events;
    } visitor;
    adapter.enumerateDisplayModes(visitor);
    EXPECT_EQ(visitor.events, (std::vector<std::string>{"begin", "1024", "end"}));
}

TEST_F(DriverTest, AWindowIsMadeHiddenWithItsPixelFormatAndIcon) {
    // The id is a setting of the whole process, read while the window is made. It goes back to 0
    // right after, so that windows of later tests don't carry this icon.
    Quor::Platform::Win32::setIconId(101);
    Ref<G::SystemWindow> w = window(rect(10, 20, 810, 620));
    Quor::Platform::Win32::setIconId(0);
    ASSERT_EQ(host.windows.size(), 1u);
    const FakeHost::Window& made = host.windowOf(host.window());
    EXPECT_FALSE(made.shown);
    EXPECT_EQ(made.spec.title, "Quor Engine Window");
    EXPECT_EQ(made.spec.x, 10);
    // The rectangle holds edges, not a size: from left 10 to right 810 gives a width of 800.
    EXPECT_EQ(made.spec.width, 800);
    EXPECT_FALSE(made.spec.fullScreen);
    EXPECT_EQ(made.spec.minWidth, 660);
    EXPECT_EQ(made.spec.minHeight, 500);
    EXPECT_EQ(made.spec.iconId, 101);
    EXPECT_TRUE(made.pixelFormat.rgba);
    EXPECT_EQ(made.pixelFormat.colorBits, 24u);
    EXPECT_EQ(made.pixelFormat.depthBits, 16u);
    EXPECT_TRUE(made.pixelFormat.doubleBuffered);
    auto* win32 = dynamic_cast<SystemWindow_Win32_OpenGL*>(w.get());
    ASSERT_NE(win32, nullptr);
    EXPECT_EQ(win32->getHandle(), host.window());
    EXPECT_EQ(
        win32->getStyle(),
        Quor::Platform::Win32::Graphics::SystemWindow_Win32::STYLE_CLIP_CHILDREN_AND_SIBLINGS |
            Quor::Platform::Win32::Graphics::SystemWindow_Win32::STYLE_OVERLAPPED_WINDOW);
    // A window object makes its system window once; a second create throws and leaves the first in
    // place.
    EXPECT_EQ(thrownText([&] { win32->create(0, 0); }), "Window already created");

    // Released, the operating-system window goes with it.
    w.reset();
    EXPECT_TRUE(host.windows.empty());
}

TEST_F(DriverTest, WindowsTheSystemCantGiveAreRefused) {
    struct Case {
        const char* what;
        BoundingBox2i client;
        bool fullScreen;
        uint32_t bitsPerPixel;
        bool failCreate;
        const char* error; // none: made
    };
    // The fake screen is 1024x768. A width of 1100 is too big for a window but passes in full
    // screen, where even 1100x900 is accepted. At 8 bits per pixel the refusal carries the same
    // text as a host that can't create the window.
    const Case cases[] = {
        {"wider than the screen", rect(0, 0, 1100, 600), false, 24, false,
         "Window dimensions are too big for the screen"},
        {"full screen is not compared", rect(0, 0, 1100, 900), true, 24, false, nullptr},
        {"16 bits per pixel", rect(0, 0, 800, 600), false, 16, false, nullptr},
        {"colour index", rect(0, 0, 800, 600), false, 8, false,
         "Win32 function ::CreateWindowEx() failed"},
        {"no window", rect(0, 0, 800, 600), false, 24, true,
         "Win32 function ::CreateWindowEx() failed"},
    };
    for (const Case& c : cases) {
        // A new host for each case keeps one case's settings and windows from reaching the next.
        // It is declared before the driver made on it, so it also outlives that driver.
        FakeHost local;
        local.current.bitsPerPixel = c.bitsPerPixel;
        local.failCreateWindow = c.failCreate;
        Ref<GraphicsDriver_Win32_OpenGL> d(new GraphicsDriver_Win32_OpenGL);
        ASSERT_TRUE(d->initialize());
        try {
            Ref<G::SystemWindow> w;
            d->createSystemWindow(w, *d->getAdapter(0), c.client, c.fullScreen);
            // Reaching this line means nothing was thrown, so a case that names an error fails
            // here.
            EXPECT_EQ(c.error, nullptr) << c.what;
            ASSERT_EQ(local.windows.size(), 1u) << c.what;
            EXPECT_EQ(local.windowOf(local.window()).pixelFormat.colorBits, c.bitsPerPixel)
                << c.what;
            EXPECT_EQ(local.windowOf(local.window()).spec.fullScreen, c.fullScreen) << c.what;
        } catch (const char* text) {
            // The driver throws its errors as plain string literals, hence the catch by const
            // char*. The window's Ref lives inside the try block and is gone by now, so the check
            // for no windows also covers one left half made.
            ASSERT_NE(c.error, nullptr) << c.what << ": " << text;
            EXPECT_STREQ(text, c.error) << c.what;
            EXPECT_TRUE(local.windows.empty()) << c.what;
        }
    }
}

TEST_F(DriverTest, TheContextIsMadeOnTheWindowAndMadeCurrentOnce) {
    Ref<G::SystemWindow> w = window(rect(0, 0, 800, 600));
    Ref<G::RenderContext> context;
    driver->createRenderContext(context, w);
    // The window has to know its context before the context is initialized, and every test here
    // that initializes one keeps this order.
    w->setRenderContext(context.get());
    EXPECT_EQ(driver->getRenderContexts().size(), 1u);
    ASSERT_TRUE(context->initialize());
    EXPECT_EQ(host.contexts.size(), 1u);
    EXPECT_EQ(host.currentWindow, host.window());
    // Initializing has already made the context current. The count is kept to show that asking
    // again, through the window or through the context, doesn't reach the host a second time.
    const int calls = host.makeCurrentCalls;
    w->makeCurrent();
    context->setRenderTarget(w.get());
    EXPECT_EQ(host.makeCurrentCalls, calls);

    // Released: nothing current, the OpenGL context deleted, the driver's list empty.
    w.reset();
    context.reset();
    EXPECT_TRUE(host.contexts.empty());
    EXPECT_EQ(host.currentContext, Quor::Platform::Host::NO_CONTEXT);
    EXPECT_TRUE(driver->getRenderContexts().empty());
}

// Released while its context lives, the driver neither throws nor leaves the context with
// a freed driver: it goes with the context.
TEST_F(DriverTest, ADriverReleasedBeforeItsContextGoesWithTheContext) {
    LogCapture log;
    Ref<G::SystemWindow> w = window(rect(0, 0, 800, 600));
    Ref<G::RenderContext> context;
    driver->createRenderContext(context, w);
    w->setRenderContext(context.get());
    ASSERT_TRUE(context->initialize());
    driver.reset();
    EXPECT_TRUE(log.hasLine("The RenderContexts have not been released"));
    EXPECT_EQ(getWindowClassUseCount(), 1u) << "the window's class stays registered";
    // Both calls run after the test has let go of the driver, and would reach freed memory if the
    // context didn't keep it alive.
    w->makeCurrent();
    context->setRenderTarget(w.get());

    w.reset();
    context.reset();
    EXPECT_TRUE(host.contexts.empty());
    EXPECT_EQ(host.currentContext, Quor::Platform::Host::NO_CONTEXT);
    // The class count reaches zero only now, which shows that the driver went with its last
    // context and gave back its registration.
    EXPECT_EQ(getWindowClassUseCount(), 0u);
}

TEST_F(DriverTest, AContextTheHostCantMakeIsLoggedAndRefused) {
    LogCapture log;
    host.failCreateContext = true;
    Ref<G::SystemWindow> w = window(rect(0, 0, 800, 600));
    Ref<G::RenderContext> context;
    driver->createRenderContext(context, w);
    w->setRenderContext(context.get());
    // The host's failure shows here and not in createRenderContext, which only sets up the object:
    // initialize answers false and throws nothing.
    EXPECT_FALSE(context->initialize());
    EXPECT_TRUE(log.hasLine("wglCreateContext() failed."));
    // Only an OpenGL window can carry the context.
    Ref<QuorTest::RecordingRenderContext> other(new QuorTest::RecordingRenderContext());
    Ref<G::RenderContext> refused;
    // The target comes from a recording context and has no system window behind it, so the driver
    // throws before any context is made.
    EXPECT_EQ(thrownText([&] { driver->createRenderContext(refused, other->makeTarget(8, 8)); }),
              "Invalid window argument");
    w.reset();
    context.reset();
}

TEST_F(DriverTest, WithoutAnEngineTheFirstWindowHasNoDesktopAndCreateWindowGivesNone) {
    Ref<G::SystemWindow> w;
    // Unlike createSystemWindow, this call also sees to the context and the desktop. Without an
    // engine it throws nothing and leaves the Ref empty, so a caller has to test the Ref.
    driver->createWindow(w, *driver->getAdapter(0), rect(0, 0, 800, 600), false);
    EXPECT_FALSE(w);
    EXPECT_TRUE(host.windows.empty()) << "what was made for it went again";
    EXPECT_TRUE(host.contexts.empty());
    EXPECT_TRUE(driver->getRenderContexts().empty());
}

} // namespace
} // namespace QuorTest
