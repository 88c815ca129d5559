/*
 * Loads small 3DS files through DefaultConstructLoader, first directly and then behind a
 * ConstructManager. Each file holds one object with a name of its own, which reappears as the name
 * of node 0 and so tells which file was read.
 */
#include <gtest/gtest.h>

#include "engine/filesystem/NativeStorage_Win.h"
#include "engine/geometry/ConstructManager.h"
#include "engine/geometry/DefaultConstructLoader.h"
#include "tests/engine/geometry/ImportFixture.h"
#include "tests/support/TempDir.h"

using namespace QuorTest;
using Quor::Geometry::Construct;
using Quor::Geometry::ConstructManager;
using Quor::Geometry::DefaultConstructLoader;

namespace {

std::string modelWith(const std::string& objectName) {
    Tools::Formats::Scene3ds scene;
    scene.objects.push_back({objectName, {}});
    const Bytes b = Tools::Formats::encode3ds(scene);
    return std::string(b.begin(), b.end());
}

class ConstructLoading : public ::testing::Test {
protected:
    // Members are built in order and destroyed in reverse, so the folder exists before the storage
    // and outlasts it.
    QuorTest::TempDir folder;
    Quor::Filesystem::NativeStorage_Win storage;
};

} // namespace

TEST_F(ConstructLoading, PicksThe3dsImporterByAnyCaseOfItsExtensionOrAppendsIt) {
    QuorTest::writeFile("Models/Upper.3DS", modelWith("upper"));
    QuorTest::writeFile("Models/Plain.3ds", modelWith("plain"));
    QuorTest::writeFile("Models/Other.obj", modelWith("other"));
    QuorTest::writeFile("Models/Broken.3ds", "MM");
    DefaultConstructLoader loader(&storage);
    // Other.obj holds valid 3DS data and still gives no construct, since the extension decides,
    // not the content. "Models/Plain" is found as Plain.3ds, while "Models/Other" fails because
    // there is no Other.3ds.
    const struct Case {
        const char* name;
        const char* node; // null: no construct
    } cases[] = {{"Models/Upper.3DS", "upper"},  {"Models/Plain", "plain"},
                 {"Models/Other.obj", nullptr},  {"Models/Missing.3ds", nullptr},
                 {"Models/Broken.3ds", nullptr}, {"Models/Other", nullptr}};
    for (const Case& c : cases) {
        ConstructRef construct(loader.load(c.name));
        if (!c.node) {
            EXPECT_FALSE(construct) << c.name;
            continue;
        }
        ASSERT_TRUE(construct) << c.name;
        // The reference taken over from the loader is the only one; a higher count would keep the
        // construct alive for good.
        EXPECT_EQ(construct->getRefCount(), 1u);
        EXPECT_EQ(construct->getNode(0).name, c.node) << c.name;
    }
}

TEST_F(ConstructLoading, TheManagerReadsEachFileOnceWhateverTheCaseOfItsName) {
    QuorTest::writeFile("Levels/QZRed.3ds", modelWith("red"));
    ConstructManager manager(new DefaultConstructLoader(&storage));
    const Quor::Std::Ref<Construct> first = manager.get("Levels/QZRed.3ds");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getRefCount(), 2u) << "the manager's and ours";
    // With the file gone, the next call can only succeed from what the manager holds, and the
    // lower-case name must lead to the same object.
    std::filesystem::remove("Levels/QZRed.3ds");
    EXPECT_EQ(manager.get("levels/qzred.3ds").get(), first.get());

    EXPECT_FALSE(manager.get("Levels/QZBlue.3ds"));
    QuorTest::writeFile("Levels/QZBlue.3ds", modelWith("blue"));
    ASSERT_TRUE(manager.get("Levels/QZBlue.3ds")) << "a failed load is tried again";
    EXPECT_EQ(manager.get("Levels/QZBlue.3ds")->getNode(0).name, "blue");
}
