#include "engine/base/BasicAppWindow.h"
#include "engine/base/BasicApplication.h"
#include "engine/base/DefaultApplication.h"
#include "engine/entities/Entity.h"
#include "engine/interface/Desktop.h"
#include "engine/interface/FatalDialog.h"
#include "engine/io/Logger.h"
#include "engine/io/MultiPrintWriter.h"
#include "engine/io/Writer.h"
#include "engine/std/Ref.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ThrownText.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

using Quor::Base::BasicApplication;
using Quor::Base::DefaultApplication;
using Quor::Entities::Entity;
using Quor::Entities::INVALID_ENTITY_ID;

namespace {

// Entities made with no engine carry no id of their own: the registry under test hands
// them out directly.
std::vector<std::unique_ptr<Entity>> makeEntities(int n) {
    std::vector<std::unique_ptr<Entity>> v;
    for (int i = 0; i < n; ++i)
        v.emplace_back(new Entity);
    return v;
}

} // namespace

TEST(EntityRegistry, HandsOutIdsOfGenerationAndSlot) {
    DefaultApplication app("Test");
    auto e = makeEntities(3);
    EXPECT_EQ(app.registerEntity(e[0].get()), 0x10000u);
    EXPECT_EQ(app.registerEntity(e[1].get()), 0x10001u);
    EXPECT_EQ(app.registerEntity(e[2].get()), 0x10002u);
    EXPECT_EQ(app.registerEntity(nullptr), INVALID_ENTITY_ID);
    EXPECT_EQ(app.getEntityCount(), 3u);
    EXPECT_EQ(app.findEntity(0x10001), e[1].get());
    EXPECT_EQ(app.findEntity(0x20001), nullptr); // right slot, wrong generation
    EXPECT_EQ(app.findEntity(0x10003), nullptr); // outside the table
    EXPECT_EQ(app.findEntity(INVALID_ENTITY_ID), nullptr);
}

TEST(EntityRegistry, AReusedSlotNeverGivesAnIdItGaveBefore) {
    DefaultApplication app("Test");
    auto e = makeEntities(6);
    uint32_t a = app.registerEntity(e[0].get());
    uint32_t b = app.registerEntity(e[1].get());
    uint32_t c = app.registerEntity(e[2].get());
    (void)a;
    ASSERT_TRUE(app.unregisterEntity(b));
    EXPECT_EQ(b, INVALID_ENTITY_ID);
    uint32_t d = app.registerEntity(e[3].get()); // the search wraps: a new generation
    EXPECT_EQ(d, 0x20001u);
    EXPECT_EQ(app.findEntity(0x10001), nullptr);

    uint32_t oldC = c;
    ASSERT_TRUE(app.unregisterEntity(c));
    uint32_t eId = app.registerEntity(e[4].get());
    EXPECT_EQ(eId, 0x20002u);
    EXPECT_EQ(app.findEntity(oldC), nullptr);

    uint32_t oldE = eId;
    ASSERT_TRUE(app.unregisterEntity(eId));
    uint32_t f = app.registerEntity(e[5].get()); // slot 2 again, without a wrap
    EXPECT_NE(f, oldE);
    EXPECT_EQ(f & 0xFFFF, 2u);
    EXPECT_EQ(app.findEntity(oldE), nullptr);
    EXPECT_EQ(app.findEntity(f), e[5].get());
}

// Every slot an id can name in use: each entity is found by its own id, and the next
// registration is refused rather than given an id that names another slot.
TEST(EntityRegistry, AFullTableRefusesRatherThanAliases) {
    DefaultApplication app("Test");
    const auto e = makeEntities(DefaultApplication::MAX_ENTITIES + 1);
    std::vector<uint32_t> ids;
    for (uint32_t i = 0; i < DefaultApplication::MAX_ENTITIES; ++i)
        ids.push_back(app.registerEntity(e[i].get()));
    for (uint32_t i = 0; i < DefaultApplication::MAX_ENTITIES; ++i)
        ASSERT_EQ(app.findEntity(ids[i]), e[i].get()) << "entity " << i;
    Entity* extra = e.back().get();
    EXPECT_EQ(QuorTest::thrownText([&] { app.registerEntity(extra); }), "Too many entities");
    EXPECT_EQ(app.getEntityCount(), DefaultApplication::MAX_ENTITIES);

    // The last slot, freed and taken again until its generations are spent, never hands out
    // the invalid id nor any id twice; then the table is full for good.
    const uint32_t first = ids.back();
    std::set<uint32_t> given;
    uint32_t id = first;
    for (;;) {
        ASSERT_TRUE(given.insert(id).second) << std::hex << id;
        ASSERT_TRUE(app.unregisterEntity(id));
        if (QuorTest::thrownText([&] { id = app.registerEntity(extra); }) != "<nothing thrown>")
            break;
        ASSERT_NE(id, INVALID_ENTITY_ID);
        ASSERT_EQ(app.findEntity(id), extra);
    }
    EXPECT_EQ(given.size(), 0xFFFEu);
    EXPECT_EQ(app.findEntity(first), nullptr);
    EXPECT_EQ(app.findEntity(ids.front()), e[0].get());
}

// A slot reused until its generations are spent is left for good: its old ids never come
// back, and registering goes on in the next slot.
TEST(EntityRegistry, ASpentSlotIsNeverReused) {
    DefaultApplication app("Test");
    auto e = makeEntities(2);
    std::set<uint32_t> given;
    uint32_t id = app.registerEntity(e[0].get());
    while ((id & 0xFFFF) == 0) {
        ASSERT_TRUE(given.insert(id).second) << std::hex << id;
        ASSERT_TRUE(app.unregisterEntity(id));
        id = app.registerEntity(e[0].get());
    }
    EXPECT_EQ(given.size(), 0xFFFFu);
    EXPECT_EQ(id, 0x10001u);
    for (uint32_t old : {0x10000u, 0x20000u, 0xFFFF0000u})
        EXPECT_EQ(app.findEntity(old), nullptr) << std::hex << old;
    EXPECT_EQ(app.findEntity(id), e[0].get());
    EXPECT_EQ(app.getEntityCount(), 1u);
}

TEST(EntityRegistry, UnregisteringAnswersOnlyForARegisteredId) {
    DefaultApplication app("Test");
    auto e = makeEntities(1);
    uint32_t id = app.registerEntity(e[0].get());
    uint32_t copy = id;
    uint32_t never = 0x10005, none = INVALID_ENTITY_ID, stale = 0x20000;
    EXPECT_FALSE(app.unregisterEntity(never));
    EXPECT_FALSE(app.unregisterEntity(none));
    EXPECT_FALSE(app.unregisterEntity(stale));
    EXPECT_EQ(app.getEntityCount(), 1u);
    EXPECT_TRUE(app.unregisterEntity(id));
    EXPECT_EQ(id, INVALID_ENTITY_ID);
    EXPECT_FALSE(app.unregisterEntity(copy)); // twice: the slot is free now
    EXPECT_EQ(app.getEntityCount(), 0u);
}

TEST(BasicApplication, AQuitRequestFailsTheCheckPassEvenWithoutChildren) {
    BasicApplication app("Test");
    EXPECT_TRUE(app.callUpdate());
    app.requestQuit();
    EXPECT_FALSE(app.callUpdate());
    app.setEnabled(false); // a disabled root counts as passed
    EXPECT_TRUE(app.callUpdate());
}

TEST(BasicApplication, AdvancesItsClockAndShutsDownMoreThanOnce) {
    BasicApplication app("Vantor");
    EXPECT_EQ(app.getName(), "Vantor");
    app.advanceTime(0.25f);
    EXPECT_FLOAT_EQ(app.getClock().getTime(), 0.25f);
    EXPECT_FLOAT_EQ(app.getClock().step, 0.25f);
    EXPECT_TRUE(app.shutdown());
    EXPECT_TRUE(app.shutdown());
    EXPECT_EQ(app.getGame(), nullptr);
}

TEST(BasicApplication, AnErrorWithoutAWindowIsLoggedAsFatalAndEndsTheProgram) {
    BasicApplication app("Test");
    {
        QuorTest::LogCapture out(1);
        app.showErrorDialog("Error starting level.");
        EXPECT_EQ(out.text, "Error starting level.\r\n");
    }
    EXPECT_TRUE(app.isQuitRequested());
}

TEST(BasicApplication, ClosingTheFatalDialogEndsTheProgram) {
    Quor::Std::Ref<Quor::Interface::Desktop> desktop(
        new Quor::Interface::Desktop(nullptr, nullptr, nullptr));
    BasicApplication app("Test");
    Quor::Base::BasicAppWindow window(desktop.get());

    auto* other = new Quor::Interface::FatalDialog(desktop.get(), "x");
    other->setId(665);
    window.addChild(other, 0);
    other->attach(&app);
    other->destroy();
    EXPECT_FALSE(app.isQuitRequested());
    EXPECT_TRUE(window.getChildWindows().empty());

    auto* fatal = new Quor::Interface::FatalDialog(desktop.get(), "Error starting level.");
    EXPECT_EQ(fatal->getId(), 666);
    window.addChild(fatal, 0);
    fatal->attach(&app);
    fatal->destroy();
    EXPECT_TRUE(app.isQuitRequested());
    EXPECT_TRUE(window.getChildWindows().empty());
}
