/*
 * Checks a cache of reference-counted resources keyed by name, ignoring case, and by load
 * parameters. On a miss the manager asks its loader for a source object, turns it into a resource,
 * stores that and disposes of the source; ImageManager skips the conversion and stores the loaded
 * object itself. FakeLoader counts load attempts and the destructors write to a shared log, so the
 * tests can tell what was loaded, reused or freed, and in which order. A manager owns the loader
 * and deleter given to it and frees both when it is destroyed.
 */
#include "engine/std/TManager.h"
#include "engine/std/TDefaultManager.h"
#include "engine/std/TReferencedObjectDeleter.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using Quor::Filesystem::Path;
using Quor::Std::NoParameters;
using Quor::Std::Ref;
using Quor::Std::ReferencedObjectImpl;
using Quor::Std::TDefaultManager;
using Quor::Std::TManager;
using Quor::Std::TReferencedObjectDeleter;

namespace {

using Log = std::vector<std::string>;

class Image : public virtual ReferencedObjectImpl {
public:
    Image(std::string n, int d, Log* l) : name(std::move(n)), detail(d), log(l) {}
    ~Image() override { log->push_back("free image " + name); }
    std::string name;
    int detail;
    Log* log;
};

// A resource made from an image; it keeps no hold on the image.
class Picture : public virtual ReferencedObjectImpl {
public:
    explicit Picture(const Image& image) : name(image.name), detail(image.detail), log(image.log) {}
    ~Picture() override { log->push_back("free picture " + name); }
    std::string name;
    int detail;
    Log* log;
};

struct Options {
    int detail = 0;
    // Makes Options usable in an ordered key: two values count as the same when neither is less,
    // that is, when their detail is equal.
    bool operator<(const Options& o) const { return detail < o.detail; }
};

// Loads the files it has, by their exact spelling, and counts every attempt.
class FakeLoader {
public:
    FakeLoader(std::set<std::string> files, Log* log) : files_(std::move(files)), log_(log) {}
    ~FakeLoader() { log_->push_back("free loader"); }
    Image* load(const Path& name, const Options& options) {
        // Counted before the file check, so failed attempts show up in the total as well.
        ++loads;
        if (!files_.count(name.getText()))
            return nullptr;
        // The new image starts with one reference, which passes to the caller.
        return new Image(name.getText(), options.detail, log_);
    }
    Image* load(const Path& name) { return load(name, Options()); }
    void addFile(const std::string& name) { files_.insert(name); }
    int loads = 0;

private:
    std::set<std::string> files_;
    Log* log_;
};

class LoggingDeleter : public TReferencedObjectDeleter<Image> {
public:
    explicit LoggingDeleter(Log* log) : log_(log) {}
    ~LoggingDeleter() override { log_->push_back("free deleter"); }

private:
    Log* log_;
};

class PictureManager : public TManager<Picture, Image, Options, FakeLoader, LoggingDeleter> {
public:
    using TManager::TManager;
    // Copies what it needs from the image, which the manager disposes of afterwards. The failure
    // flag is cleared before the throw, so one failure is followed by normal conversions.
    Ref<Picture> makeResource(Image* image, const Options&) override {
        if (failNext) {
            failNext = false;
            throw "cannot convert";
        }
        return Ref<Picture>(new Picture(*image));
    }
    bool failNext = false;
};

using ImageManager = TDefaultManager<Image, NoParameters, FakeLoader, LoggingDeleter>;

struct Managers : ::testing::Test {
    // Declared first and so destroyed last: the loaders, deleters and images still write to it
    // while the managers are torn down.
    Log log;
    FakeLoader* loader = new FakeLoader({"Levels/QZRed.3ds", "Levels/Stone.bmp"}, &log);
    FakeLoader* pictureLoader = new FakeLoader({"Levels/Stone.bmp"}, &log);
    ImageManager images{loader, new LoggingDeleter(&log)};
    PictureManager pictures{pictureLoader, new LoggingDeleter(&log)};
};

} // namespace

TEST_F(Managers, LoadsOncePerNameWhateverItsCase) {
    const Ref<Image>& first = images.get("Levels/QZRed.3ds");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getRefCount(), 1u); // the manager's own reference
    Ref<Image> kept = images.get("Levels/QZRed.3ds");
    // The loader knows only the exact spelling, so this request can succeed only from the store.
    // The count of 2 below is the manager's reference plus kept.
    EXPECT_EQ(images.get("levels/qzred.3DS"), kept);
    EXPECT_EQ(loader->loads, 1);
    EXPECT_EQ(kept->getRefCount(), 2u);
    EXPECT_TRUE(log.empty()); // the loaded object is the resource: nothing disposed
}

TEST_F(Managers, AFailedLoadGivesEmptyEachTimeAndIsRetried) {
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(images.get("Levels/Missing.bmp"));
    EXPECT_EQ(loader->loads, 2);
    loader->addFile("Levels/Missing.bmp");
    EXPECT_TRUE(images.get("Levels/Missing.bmp"));
    EXPECT_TRUE(images.get("LEVELS/MISSING.BMP"));
    // Two failed attempts plus one successful load make 3. The upper-case request adds none,
    // because the stored resource answers it.
    EXPECT_EQ(loader->loads, 3);
}

TEST_F(Managers, ParametersKeySeparateResourcesAndTheSourceIsDisposed) {
    // Same name but different options, hence two loads and two pictures. The later request with
    // detail 1 and another spelling finds the second picture without a third load.
    Ref<Picture> plain = pictures.get("Levels/Stone.bmp", Options{0});
    Ref<Picture> detailed = pictures.get("Levels/Stone.bmp", Options{1});
    ASSERT_TRUE(plain && detailed);
    EXPECT_NE(plain, detailed);
    EXPECT_EQ(detailed->detail, 1);
    EXPECT_EQ(pictures.get("levels/stone.BMP", Options{1}), detailed);
    EXPECT_EQ(pictureLoader->loads, 2);
    // Each image went once its picture was made.
    EXPECT_EQ(log, (Log{"free image Levels/Stone.bmp", "free image Levels/Stone.bmp"}));
}

TEST_F(Managers, AddReplacesTheStoredResource) {
    Ref<Image> old = images.get("Levels/QZRed.3ds");
    Image* made = new Image("made", 0, &log);
    // The name differs only in case from the stored one, so this replaces that entry. The manager
    // drops its reference to the old image, which lives on through old.
    const Ref<Image>& stored = images.add("LEVELS/qzred.3ds", made);
    EXPECT_EQ(stored.get(), made);
    EXPECT_EQ(made->getRefCount(), 1u); // the caller's reference passed to the manager
    EXPECT_EQ(images.get("Levels/QZRed.3ds").get(), made);
    EXPECT_EQ(old->getRefCount(), 1u); // only the caller's copy holds the replaced one
    EXPECT_EQ(loader->loads, 1);

    Image* source = new Image("memory", 3, &log);
    // With this manager, add converts the given object just as a load would: the picture is stored
    // and the source is freed.
    Ref<Picture> fromMemory = pictures.add("generated", Options{3}, source);
    EXPECT_EQ(fromMemory->name, "memory");
    EXPECT_EQ(log.back(), "free image memory");
}

TEST_F(Managers, AFailedConversionReleasesTheSourceAndPassesTheErrorOn) {
    pictures.failNext = true;
    // The image was loaded before the conversion threw, so it has to be freed on the way out; the
    // log shows that it was, exactly once.
    EXPECT_THROW(pictures.get("Levels/Stone.bmp"), const char*);
    EXPECT_EQ(log, (Log{"free image Levels/Stone.bmp"}));
    EXPECT_TRUE(pictures.get("Levels/Stone.bmp")); // nothing was stored: loads again
    EXPECT_EQ(pictureLoader->loads, 2);
}

TEST(Manager, DestructionDropsDeleterThenLoaderThenResources) {
    // Must outlive survivor, whose image writes its last entry when the test ends.
    Log log;
    Ref<Image> survivor;
    {
        ImageManager images(new FakeLoader({"a.bmp", "b.bmp"}, &log), new LoggingDeleter(&log));
        survivor = images.get("a.bmp");
        images.get("b.bmp");
    }
    // Image a.bmp is missing from the log because survivor still holds it. Its count falls from 2
    // to 1 as the manager lets go, while b.bmp, held by the manager alone, is freed.
    EXPECT_EQ(log, (Log{"free deleter", "free loader", "free image b.bmp"}));
    EXPECT_EQ(survivor->getRefCount(), 1u);
}
