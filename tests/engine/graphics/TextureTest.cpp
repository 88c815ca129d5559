// Textures without a graphics library: the order of their load options, the manager's
// sharing by file name and options, the upload states and the ownership of hardware
// surfaces, and the level arithmetic of uploads.
#include "engine/graphics/Texture.h"
#include "engine/graphics/HardwareSurface.h"
#include "engine/graphics/TextureManager.h"
#include "engine/graphics/opengl/HardwareSurface_OpenGL.h"
#include "engine/image/PixelFormat.h"
#include "engine/image/SoftwareSurface.h"
#include "engine/std/ErrorCode.h"
#include "tests/support/RecordingRenderContext.h"
#include "tests/support/ThrownText.h"

#include <gtest/gtest.h>

namespace QuorTest {
namespace {

using namespace Quor;
using namespace Quor::Graphics;
using Quor::Std::Ref;

// A negative format leaves the format option unset, which differs from setting one: the ordering
// cases below rely on unset sorting before 2.
TextureLoadParameters options(bool detail, int format = -1) {
    TextureLoadParameters p;
    p.setDetail(detail);
    if (format >= 0)
        p.setFormat(format);
    return p;
}

TEST(TextureLoadParametersTest, DetailOrdersFirstThenTheImageOptions) {
    struct Case {
        TextureLoadParameters a, b;
        bool less;
    };
    // The detail flag decides first, so no detail with format 3 still sorts before detail with no
    // format. Equal options must give false in both directions, because an ordered container
    // treats such keys as the same.
    const Case cases[] = {
        {options(false), options(true), true},        {options(false, 3), options(true), true},
        {options(true), options(false, 3), false},    {options(false), options(false, 2), true},
        {options(false, 2), options(false, 3), true}, {options(false, 3), options(false, 3), false},
        {options(false), options(false), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a < c.b, c.less)
            << c.a.isDetail() << c.a.getFormat() << " / " << c.b.isDetail() << c.b.getFormat();
    EXPECT_TRUE(TextureLoadParameters().getMipmaps());
}

// Makes a 4 x 4 image for every name; fails for names that start with "missing".
class CountingLoader : public ImageLoader {
public:
    CountingLoader() : ImageLoader(nullptr) {}
    Image::SoftwareSurface* load(const Filesystem::Path& name,
                                 const TextureLoadParameters&) override {
        ++loads;
        if (name.getText().rfind("missing", 0) == 0)
            return nullptr;
        // The caller receives the new image. lastMade is a plain pointer that holds no reference,
        // so it doesn't keep the image alive.
        lastMade = new Image::SoftwareSurface(4, 4, Image::FORMAT_R8G8B8);
        return lastMade;
    }
    int loads = 0;
    Image::SoftwareSurface* lastMade = nullptr;
};

TEST(TextureManagerTest, ATextureIsSharedByFileNameWhateverItsCaseAndByOptions) {
    auto* loader = new CountingLoader;
    TextureManager manager(loader);
    Ref<Texture> a = manager.get(Filesystem::Path("Levels/Grass.bmp"), TextureLoadParameters());
    // The names differ in case alone, so the stored texture is returned and the loader isn't asked
    // a second time.
    Ref<Texture> b = manager.get(Filesystem::Path("levels/GRASS.BMP"), TextureLoadParameters());
    ASSERT_TRUE(a);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(loader->loads, 1);
    EXPECT_EQ(a->getKeepPolicy(), Texture::DROP_LEVELS);
    EXPECT_TRUE(a->getMipmaps());
    EXPECT_EQ(a->getLevels().front()->getRefCount(), 1u) << "the texture holds the image alone";

    // The options are part of the key: the same file with the detail flag set gives a separate
    // texture.
    Ref<Texture> detail = manager.get(Filesystem::Path("Levels/Grass.bmp"), options(true));
    EXPECT_NE(detail.get(), a.get());
    EXPECT_TRUE(detail->isDetail());
    EXPECT_EQ(detail->getUploadState(), Texture::NOT_UPLOADED);
}

TEST(TextureManagerTest, AFailedLoadIsNotRememberedAndAddReplacesTheStoredTexture) {
    auto* loader = new CountingLoader;
    TextureManager manager(loader);
    EXPECT_FALSE(manager.get(Filesystem::Path("missing.bmp"), TextureLoadParameters()));
    // The loader is asked again for the same missing name, so a file that turns up later can still
    // be loaded.
    EXPECT_FALSE(manager.get(Filesystem::Path("missing.bmp"), TextureLoadParameters()));
    EXPECT_EQ(loader->loads, 2);

    Ref<Texture> loaded = manager.get(Filesystem::Path("a.tga"), TextureLoadParameters());
    Ref<Image::SoftwareSurface> own(new Image::SoftwareSurface(8, 8, Image::FORMAT_R8G8B8));
    own->addRef(); // the manager takes one reference over
    Ref<Texture> added = manager.add(Filesystem::Path("A.TGA"), TextureLoadParameters(), own.get());
    // The replaced texture is still held by loaded, so its address can't be reused and the
    // comparison means something.
    EXPECT_NE(added.get(), loaded.get());
    EXPECT_EQ(manager.get(Filesystem::Path("a.tga"), TextureLoadParameters()).get(), added.get());
    EXPECT_EQ(added->getLevels().front().get(), own.get());
    // The local handle and addRef made 2, and the manager took over one of them for the texture. A
    // reference added on top would make 3.
    EXPECT_EQ(own->getRefCount(), 2u) << "ours and the texture's";
    // Two failed loads and a.tga make 3. Neither add nor the get after it reaches the loader.
    EXPECT_EQ(loader->loads, 3);
}

// Records what the texture asks of it.
class FakeSurface : public HardwareSurface {
public:
    explicit FakeSurface(uint32_t levels = 3) : HardwareSurface(context()), levels_(levels) {}
    // Never drawn with: one context serves every surface.
    static RenderContext& context() {
        // The context is made on first use and never deleted, so it outlives the surfaces that
        // refer to it.
        static QuorTest::RecordingRenderContext* shared = new QuorTest::RecordingRenderContext();
        return *shared;
    }
    // No levels are reported before an upload, as nothing would be on the hardware yet. This lets
    // a test tell the surface's count from the image's.
    uint32_t getLevelCount() const override { return uploads ? levels_ : 0; }
    void setLevels(const Levels&) override { ++chains; }
    void setSurface(Image::SoftwareSurface* surface, bool) override {
        // Error codes are thrown as plain values, so the tests read them with thrownCode and not
        // thrownText.
        if (!surface)
            throw Quor::Std::BAD_VALUE;
        ++uploads;
    }
    void updateLevel(uint32_t, Image::SoftwareSurface*) override {}
    void applyParameters() override {}
    int uploads = 0;
    int chains = 0;

private:
    uint32_t levels_;
};

Ref<Image::SoftwareSurface> image() {
    return Ref<Image::SoftwareSurface>(new Image::SoftwareSurface(4, 4, Image::FORMAT_R8G8B8));
}

TEST(TextureTest, AManagedTextureDropsItsImageAfterTheUploadAndAGlyphKeepsIt) {
    struct Case {
        int policy;
        int state;
        size_t levelsAfter;
    };
    for (const Case& c : {Case{Texture::DROP_LEVELS, Texture::UPLOADED_DROPPED, 0},
                          Case{Texture::KEEP_LEVELS, Texture::UPLOADED_KEPT, 1}}) {
        Ref<Texture> t(new Texture(c.policy, image()));
        Ref<FakeSurface> surface(new FakeSurface(3));
        t->setHardwareSurface(surface);
        EXPECT_EQ(surface->getOwner(), t.get());
        // The request is the same for both policies, but the policy decides the resulting state: a
        // texture that keeps its levels ends as UPLOADED_KEPT. The second call finds the work done
        // and uploads nothing.
        t->update(Texture::UPLOADED_DROPPED);
        t->update(Texture::UPLOADED_DROPPED);
        EXPECT_EQ(surface->uploads, 1) << c.policy;
        EXPECT_EQ(t->getUploadState(), c.state) << c.policy;
        EXPECT_EQ(t->getLevels().size(), c.levelsAfter) << c.policy;
        // The count comes from the surface, which reports 3, whether the texture still has its one
        // image or none.
        EXPECT_EQ(t->getLevelCount(), 3u) << "the uploaded levels count";
    }
}

TEST(TextureTest, UploadStatesRefuseWhatCantHappen) {
    Ref<Texture> t(new Texture(Texture::KEEP_LEVELS, image()));
    // An upload needs somewhere to go, so without a hardware surface update throws instead of
    // doing nothing.
    EXPECT_EQ(thrownCode([&] { t->update(Texture::UPLOADED_DROPPED); }), Quor::Std::BAD_VALUE)
        << "no hardware surface";
    Ref<FakeSurface> surface(new FakeSurface);
    t->setHardwareSurface(surface);
    t->update(Texture::UPLOADED_DROPPED);
    // A new detail flag uploads again; the same one doesn't.
    t->setDetail(false);
    EXPECT_EQ(t->getUploadState(), Texture::UPLOADED_KEPT);
    // The changed flag makes the uploaded content out of date. The images were kept, so the next
    // update can upload them again, for 2 uploads in total.
    t->setDetail(true);
    EXPECT_EQ(t->getUploadState(), Texture::NOT_UPLOADED);
    t->update(Texture::UPLOADED_DROPPED);
    EXPECT_EQ(surface->uploads, 2);

    Ref<Texture> dropped(new Texture(Texture::DROP_LEVELS, image()));
    Ref<FakeSurface> other(new FakeSurface);
    dropped->setHardwareSurface(other);
    dropped->update(Texture::UPLOADED_DROPPED);
    // The images are gone after the first upload, so the texture can't reach a state that promises
    // they are still there.
    EXPECT_EQ(thrownCode([&] { dropped->update(Texture::UPLOADED_KEPT); }), Quor::Std::BAD_VALUE);
}

TEST(TextureTest, AHardwareSurfaceBelongsToOneTextureAtATime) {
    Ref<Texture> a(new Texture(Texture::DROP_LEVELS, image()));
    Ref<Texture> b(new Texture(Texture::DROP_LEVELS, image()));
    Ref<FakeSurface> surface(new FakeSurface);
    a->setHardwareSurface(surface);
    a->setHardwareSurface(surface); // the same again: nothing
    // The test and the texture hold one reference each. Setting the same surface twice must not
    // add a third.
    EXPECT_EQ(surface->getRefCount(), 2u);
    EXPECT_EQ(thrownCode([&] { b->setHardwareSurface(surface); }), Quor::Std::BAD_VALUE);
    // The refused call leaves b without a surface, so the failure has no partial effect.
    EXPECT_EQ(b->getHardwareSurface().get(), nullptr);
    // An empty reference detaches the surface and clears its owner, which is what allows b to take
    // it further down.
    a->setHardwareSurface(Ref<HardwareSurface>());
    EXPECT_EQ(surface->getOwner(), nullptr);
    // Clearing an owner that is already clear is an error, unlike the call with a null surface,
    // which is ignored.
    EXPECT_EQ(thrownCode([&] { HardwareSurface::setOwner(surface.get(), nullptr); }),
              Quor::Std::BAD_VALUE);
    HardwareSurface::setOwner(nullptr, a.get()); // no surface: nothing
    b->setHardwareSurface(surface);
    EXPECT_EQ(surface->getOwner(), b.get());
    // The surface outlives b through the test's reference, so its pointer back to the owner must
    // be cleared or it would dangle.
    b.reset();
    EXPECT_EQ(surface->getOwner(), nullptr) << "a texture lets go of its surface when it goes";
}

TEST(TextureTest, UploadArithmetic) {
    using Quor::Graphics::OpenGL::HardwareSurface_OpenGL;
    struct Levels {
        uint32_t w, h, levels;
    };
    // The longer side is halved down to 1: 256 takes 8 steps and has 9 levels, and 1 by 8 goes 8,
    // 4, 2, 1 for 4 levels. An empty size still counts as one level.
    for (const Levels& c :
         {Levels{256, 64, 9}, Levels{64, 64, 7}, Levels{1, 1, 1}, Levels{0, 0, 1}, Levels{1, 8, 4}})
        EXPECT_EQ(HardwareSurface_OpenGL::mipmapLevelCount(c.w, c.h), c.levels)
            << c.w << "x" << c.h;
    EXPECT_TRUE(HardwareSurface_OpenGL::isPowerOfTwo(64));
    EXPECT_FALSE(HardwareSurface_OpenGL::isPowerOfTwo(100));
    struct Fade {
        uint8_t in;
        float factor;
        uint8_t out;
    };
    // The value moves towards 255 as the factor falls, and fractions are cut off: 128 at 2/3 is
    // 85.33 + 85 = 170.33, giving 170, and at 1/3 it is 42.67 + 170 = 212.67, giving 212. The rows
    // for 0 expect 84 and 169, one below the exact 85 and 170, so rearranging the arithmetic can
    // change them.
    for (const Fade& f :
         {Fade{0, 2.0f / 3.0f, 84}, Fade{128, 2.0f / 3.0f, 170}, Fade{255, 2.0f / 3.0f, 255},
          Fade{0, 1.0f / 3.0f, 169}, Fade{128, 1.0f / 3.0f, 212}})
        EXPECT_EQ(HardwareSurface_OpenGL::fadeToWhite(f.in, f.factor), f.out)
            << int(f.in) << " " << f.factor;
}

} // namespace
} // namespace QuorTest
