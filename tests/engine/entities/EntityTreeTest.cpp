/*
 * Exercises the entity tree under a default application: the update passes, changes to the tree
 * while a pass is walking it, lookup by id and handle, and the ways entities end. Probe is a leaf
 * that logs each visit and can run an action from inside it; Group is an inner node that hands the
 * passes and kill() on to its children. A test usually builds a tree with add(), clears the shared
 * log, runs a pass or ends something, and compares the log, where the order of entries matters.
 */
#include "engine/base/DefaultApplication.h"
#include "engine/entities/DefaultEntityParent.h"
#include "engine/entities/Entity.h"
#include "engine/entities/EntityHandle.h"

#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace QuorTest;
using Quor::Entities::DefaultEntityParent;
using Quor::Entities::Entity;
using Quor::Entities::EntityHandle;
using Quor::Entities::INVALID_ENTITY_ID;

namespace {

// A leaf that records each pass it receives and may act from inside it.
class Probe : public Entity {
public:
    explicit Probe(std::string name) : name_(std::move(name)) {}
    ~Probe() override { engineLog().push_back("~" + name_); }
    void preUpdate() override { visit("pre"); }
    bool update() override {
        visit("check");
        return false; // a parent ignores its children's answers
    }
    void postUpdate() override { visit("post"); }
    // Runs on every visit in any of the three passes until it is cleared, which is why the actions
    // below first set it to null.
    std::function<void()> onVisit;

private:
    void visit(const char* pass) {
        engineLog().push_back(std::string(pass) + " " + name_);
        if (onVisit) {
            // Running a copy keeps the captures alive: when the action sets onVisit to null, the
            // stored callable is destroyed while its code is still executing.
            auto action = onVisit; // the action may replace itself
            action();
        }
    }
    std::string name_;
};

// Camera and Light differ in nothing but their type, which gives the handle test two sibling
// classes to tell apart.
class Camera : public Probe {
public:
    Camera() : Probe("camera") {}
};
class Light : public Probe {
public:
    Light() : Probe("light") {}
};

// An inner node of the tree.
class Group : public Entity, public DefaultEntityParent {
public:
    explicit Group(std::string name) : name_(std::move(name)) {}
    ~Group() override { engineLog().push_back("~" + name_); }
    // A group logs itself in this pass alone, so expected logs have "pre g" but no "check g" or
    // "post g".
    void preUpdate() override {
        engineLog().push_back("pre " + name_);
        preUpdateChildren();
    }
    bool update() override { return updateChildren(); }
    void postUpdate() override { postUpdateChildren(); }
    // Both bases have a kill(), so both must be called. The children go first, which puts their
    // destructor entries ahead of the group's.
    void kill() override {
        DefaultEntityParent::kill();
        Entity::kill();
    }

private:
    std::string name_;
};

class EntityTreeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The maker has to be set before createInstance(), which builds the application the next
        // lines look up.
        Engine::setApplicationMaker([]() -> Quor::Base::Application* {
            return new Quor::Base::DefaultApplication("Test");
        });
        Engine::createInstance(factory);
        app =
            dynamic_cast<Quor::Base::DefaultApplication*>(Engine::getInstance()->getApplication());
        ASSERT_NE(app, nullptr);
    }
    template <class T>
    T* add(T* entity, Quor::Entities::EntityParent* parent = nullptr) {
        (parent ? parent : app)->addChild(EntityHandle<Entity>(entity));
        return entity;
    }
    // The children of a parent, each checked to know its own place.
    static Log children(DefaultEntityParent* parent) {
        Log names;
        for (int32_t i = 0; i < parent->getChildCount(); ++i) {
            // A child deleted without leaving its parent still takes up a place in the list, and
            // its handle gives null; it is shown as "?".
            Entity* e = parent->getChild(i).get();
            if (!e) {
                names.push_back("?");
                continue;
            }
            EXPECT_EQ(e->getIndexInParent(), i);
            names.push_back(std::to_string(e->getId() & 0xFFFF));
        }
        return names;
    }
    static std::string slot(Entity* e) { return std::to_string(e->getId() & 0xFFFF); }

    EmptyFactory factory;
    Quor::Base::DefaultApplication* app = nullptr;
};

} // namespace

// A disabled entity is passed over in all three passes. The application's update is true although
// each Probe answers false.
TEST_F(EntityTreeTest, ThePassesReachEnabledEntitiesOnly) {
    add(new Probe("a"));
    Probe* b = add(new Probe("b"));
    Group* g = add(new Group("g"));
    add(new Probe("c"), g);
    b->setEnabled(false);
    engineLog().clear();
    app->callPreUpdate();
    EXPECT_TRUE(app->callUpdate());
    app->callPostUpdate();
    EXPECT_EQ(engineLog(),
              (Log{"pre a", "pre g", "pre c", "check a", "check c", "post a", "post c"}));

    // The probe c is still enabled itself; it is not reached because the walk stops at its
    // disabled parent.
    g->setEnabled(false); // hides its whole subtree
    b->setEnabled(true);
    engineLog().clear();
    app->callPreUpdate();
    app->callUpdate();
    EXPECT_EQ(engineLog(), (Log{"pre a", "pre b", "check a", "check b"}));
}

TEST_F(EntityTreeTest, ARemovalAskedForDuringAPassWaitsUntilThePassEnds) {
    Probe* a = add(new Probe("a"));
    Probe* b = add(new Probe("b"));
    Probe* c = add(new Probe("c"));
    int countDuring = -1;
    b->onVisit = [&] {
        b->onVisit = nullptr;
        EXPECT_TRUE(app->removeChild(b));
        // The first removal is only noted, so b is still in the list at this point; the second
        // must be refused and not noted twice.
        EXPECT_FALSE(app->removeChild(b)); // a second removal in the same pass
        // The list keeps its length during the walk, so c keeps its place and is still checked.
        countDuring = app->getChildCount();
    };
    engineLog().clear();
    app->callUpdate();
    EXPECT_EQ(countDuring, 3);
    EXPECT_EQ(engineLog(), (Log{"check a", "check b", "check c"}));
    EXPECT_EQ(children(app), (Log{slot(a), slot(c)})); // the last child took b's place
    EXPECT_EQ(b->getParent(), nullptr);
    // Removal takes the entity out of the tree without deleting it, so the test has to.
    delete b;
}

TEST_F(EntityTreeTest, RemovalsAtOneAndThreeOfFourLeaveTwoChildrenInTheirPlaces) {
    Probe* p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = add(new Probe(std::to_string(i)));
    // Children 1 and 3 are both marked before the walk reaches them. When gaps are filled from the
    // end, child 3 must not be moved into place 1, since it is leaving too; 0 and 2 remain, at
    // places 0 and 1.
    p[0]->onVisit = [&] {
        p[0]->onVisit = nullptr;
        app->removeChild(p[1]);
        app->removeChild(p[3]);
    };
    engineLog().clear();
    app->callPreUpdate();
    EXPECT_EQ(engineLog(), (Log{"pre 0", "pre 2"})); // removed children are passed over
    EXPECT_EQ(children(app), (Log{slot(p[0]), slot(p[2])}));
    delete p[1];
    delete p[3];
}

// The new child is appended behind the walk's current place. A walk that fixed its length
// beforehand would stop after "a".
TEST_F(EntityTreeTest, AChildAddedDuringAPassIsVisitedInThatPass) {
    Probe* a = add(new Probe("a"));
    a->onVisit = [&] {
        a->onVisit = nullptr;
        add(new Probe("late"));
    };
    engineLog().clear();
    app->callPostUpdate();
    EXPECT_EQ(engineLog(), (Log{"post a", "post late"}));
}

TEST_F(EntityTreeTest, RemovingTheOnlyChildOrAnEntityOfAnotherParent) {
    Probe* a = add(new Probe("a"));
    Group* g = add(new Group("g"));
    // The probe belongs to the application, so the group refuses to remove it; null is refused as
    // well.
    EXPECT_FALSE(g->removeChild(a));
    EXPECT_FALSE(g->removeChild(nullptr));
    add(a, g); // moves it: the application no longer lists it
    EXPECT_EQ(children(app), (Log{slot(g)}));
    EXPECT_EQ(children(g), (Log{slot(a)}));
    EXPECT_TRUE(g->removeChild(a));
    EXPECT_EQ(g->getChildCount(), 0);
    EXPECT_EQ(add(a, g)->getIndexInParent(), 0);
    // Adding an existing child returns its current index, so the list gets no second entry.
    EXPECT_EQ(g->addChild(EntityHandle<Entity>(a)), 0); // already a child: unchanged
    EXPECT_EQ(g->addChild(EntityHandle<Entity>()), -1); // names nothing
}

TEST_F(EntityTreeTest, AKilledEntityIsFoundByNoHandle) {
    Camera* camera = add(new Camera);
    EntityHandle<Camera> handle(camera);
    EntityHandle<Entity> plain(camera);
    EXPECT_EQ(handle.get(), camera);
    // The id is valid, but a Camera is not a Light, so a typed handle gives null instead of a
    // wrong cast.
    EXPECT_EQ(EntityHandle<Light>(camera).get(), nullptr); // another class
    EXPECT_EQ(EntityHandle<Camera>().get(), nullptr);
    uint32_t id = camera->getId();

    // kill() takes the entity out of the tree and the registry and clears its id, but does not
    // free it; the test still deletes it below.
    camera->kill();
    EXPECT_EQ(camera->getId(), INVALID_ENTITY_ID);
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_EQ(app->findEntity(id), nullptr);
    EXPECT_EQ(app->getChildCount(), 0);
    delete camera;

    // A new entity in the freed slot is not found through the old id either.
    Probe* next = add(new Probe("next"));
    // The low 16 bits name the slot and are reused; the rest of the id must differ, or old handles
    // would find the newcomer.
    EXPECT_EQ(next->getId() & 0xFFFF, id & 0xFFFF);
    EXPECT_NE(next->getId(), id);
    EXPECT_EQ(plain.get(), nullptr);
    // The stale handle shares its slot number with the new probe, which must survive the call.
    plain.destroy(); // only resets
    EXPECT_EQ(plain.getId(), INVALID_ENTITY_ID);
    EXPECT_EQ(app->getChildCount(), 1);
}

// Children end in list order and before their parent: x, then y and inner, then g. Both counts
// reach 0, so the application does not count itself among the entities.
TEST_F(EntityTreeTest, AParentDiesWithItsChildren) {
    Group* g = add(new Group("g"));
    add(new Probe("x"), g);
    Group* inner = add(new Group("inner"), g);
    add(new Probe("y"), inner);
    engineLog().clear();
    EntityHandle<Group>(g).destroy();
    EXPECT_EQ(engineLog(), (Log{"~x", "~y", "~inner", "~g"}));
    EXPECT_EQ(app->getChildCount(), 0);
    EXPECT_EQ(app->getEntityCount(), 0u);
}

// While g walks its children, the moved probe is still in g's list although h already owns it.
// kill() has to tell such a leftover entry from a real child, or it would delete an entity that h
// still lists.
TEST_F(EntityTreeTest, AParentKilledInItsOwnPassSparesAChildThatMovedAway) {
    Group* g = add(new Group("g"));
    Probe* moved = add(new Probe("moved"), g);
    add(new Probe("x"), g);
    Group* h = add(new Group("h"));
    moved->onVisit = [&] {
        moved->onVisit = nullptr;
        add(moved, h); // its removal from g is still pending
        g->kill();
    };
    engineLog().clear();
    // The pass is started on g itself, so g is the parent whose removals are pending.
    g->callPreUpdate();
    // The probe x is deleted before the walk gets to it, so it has no "pre" entry. Neither
    // "~moved" nor "~g" appears, as g was killed but not deleted.
    EXPECT_EQ(engineLog(), (Log{"pre g", "pre moved", "~x"}));
    EXPECT_EQ(children(h), (Log{slot(moved)}));
    EXPECT_EQ(children(app), (Log{slot(h)}));
    delete g;
}

TEST_F(EntityTreeTest, ShutdownDestroysEveryRegisteredEntity) {
    add(new Probe("child"));
    // The constructor alone registers an entity, so shutdown finds this one through the registry
    // and not through the tree.
    new Probe("loose"); // registered, in no tree
    engineLog().clear();
    app->shutdown();
    EXPECT_EQ(app->getEntityCount(), 0u);
    EXPECT_EQ(app->getChildCount(), 0);
    EXPECT_EQ(engineLog(), (Log{"~child", "~loose"}));
    // A second shutdown meets an empty tree and registry and must have nothing left to destroy.
    app->shutdown();
}

TEST_F(EntityTreeTest, AnEntityDeletedOutrightLeavesTheRegistry) {
    Probe* a = add(new Probe("a"));
    uint32_t id = a->getId();
    delete a;
    EXPECT_EQ(app->findEntity(id), nullptr);
    // Drops the "~a" entry of the delete above, so the empty log below speaks for the pass alone.
    engineLog().clear();
    app->callPreUpdate(); // its stale slot in the child list is passed over
    EXPECT_EQ(engineLog(), Log{});
}
