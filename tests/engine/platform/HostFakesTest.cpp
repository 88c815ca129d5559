// The scripted host that engine tests use, and the message box's unattended form.
#include "engine/platform/host/Events.h"
#include "engine/platform/host/MessageBox.h"
#include "tests/support/FakeDebugOutput.h"
#include "tests/support/FakeHost.h"
#include "tests/support/FakeMessageBox.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Quor::Platform::Host;

namespace {

class Recorder : public MessageHandler {
public:
    bool onMessage(const Message& m) override {
        seen.push_back(m.type);
        return true;
    }
    std::vector<MessageType> seen;
};

} // namespace

TEST(HostFakes, TheFakeHostStandsInForEveryHalfUntilItGoes) {
    // Declared outside the inner block so that it outlives the fake host, whose window is given a
    // pointer to it.
    Recorder handler;
    {
        QuorTest::FakeHost host;
        // The casts matter: one object with several base classes can have a different address for
        // each, so every half is compared as its own type.
        EXPECT_EQ(&theEvents(), static_cast<Events*>(&host));
        EXPECT_EQ(&theVideo(), static_cast<Video*>(&host));
        EXPECT_EQ(&theInput(), static_cast<Input*>(&host));

        WindowSpec spec;
        spec.title = "Quor";
        spec.width = 800;
        spec.height = 600;
        WindowId w = theVideo().createWindow(spec, &handler);
        ASSERT_NE(w, NO_WINDOW);
        EXPECT_EQ(host.window(), w);
        // Create arrives during createWindow itself, before anything is taken from the queue.
        EXPECT_EQ(handler.seen, std::vector<MessageType>({MessageType::Create}));

        host.post(Message::close(w));
        Message m;
        // Peeking takes the message out but doesn't deliver it; that is left to dispatchMessage.
        // The queue is then empty, and waitMessage returns 0 instead of blocking.
        ASSERT_TRUE(theEvents().peekMessage(m));
        EXPECT_TRUE(dispatchMessage(m));
        EXPECT_FALSE(theEvents().peekMessage(m));
        EXPECT_EQ(theEvents().waitMessage(m), 0);
        EXPECT_EQ(handler.seen.back(), MessageType::Close);

        host.setKey(0x41, true);
        uint8_t keys[256];
        ASSERT_TRUE(theInput().keyboardState(keys));
        // A key that is down sets the high bit of its byte, so code must not test for 1.
        EXPECT_EQ(keys[0x41], 0x80);
        EXPECT_EQ(theInput().mouseSpeed(), 10);
    }
    // With the fake gone, theVideo() must lead to some other object again.
    EXPECT_EQ(dynamic_cast<QuorTest::FakeHost*>(&theVideo()), nullptr);
}

TEST(HostFakes, UnattendedMessageBoxesWriteTheirTextWithTheCaption) {
    {
        QuorTest::FakeMessageBox box;
        EXPECT_EQ(theMessageBox().show("Couldn't destroy main window."), 1);
        EXPECT_EQ(box.texts, std::vector<std::string>({"Couldn't destroy main window."}));
    }
    // The fake box is gone, so show now runs the real one. The variable makes it write to the
    // debug output, with the caption in front, and return 1 as if answered.
    QuorTest::FakeDebugOutput output;
    ASSERT_EQ(setenv("QUOR_NO_MESSAGE_BOX", "1", 1), 0);
    // The result is kept so that the variable is unset before anything is checked and can't affect
    // later tests.
    int result = theMessageBox().show("Quor OpenGL error");
    unsetenv("QUOR_NO_MESSAGE_BOX");
    EXPECT_EQ(result, 1);
    EXPECT_EQ(output.all, "Morvane: Quor OpenGL error\n");
}
