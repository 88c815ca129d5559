// The height field as a model: its rebuild into vertex and index buffers (read back from the
// recording render context's client memory), the drawn strips, materials, the dirty flag and
// failed rebuilds.
#include "engine/geometry/HeightField.h"
#include "engine/graphics/BlendFactor.h"
#include "engine/graphics/DrawMode.h"
#include "engine/graphics/FullMaterial.h"
#include "engine/graphics/IndexType.h"
#include "engine/graphics/VertexFormat.h"
#include "engine/platform/host/Clock.h"
#include "tests/engine/geometry/HeightImages.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RecordingRenderContext.h"
#include "tests/support/TestTexture.h"
#include "tests/support/ThrownText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

using namespace QuorTest;
using Quor::Geometry::HeightField;
using Quor::Graphics::BufferAccess;
using Quor::Graphics::FullMaterial;
using Quor::Graphics::IndexType;
using Quor::Graphics::VertexFormat;
using QuorTest::thrownText;

namespace {

// Counts the buffers it makes and fails where a test asks it to.
class BuildingContext : public QuorTest::RecordingRenderContext {
public:
    std::unique_ptr<Quor::Graphics::VertexBuffer>
    createVertexBuffer(uint32_t bytes, const Quor::Graphics::BufferUsage& usage,
                       uint32_t definition) override {
        // Counted before the buffer is made, so an attempt that fails later still counts. The
        // tests read the counter as the number of rebuilds.
        ++vertexBuffers;
        return RecordingRenderContext::createVertexBuffer(bytes, usage, definition);
    }
    std::unique_ptr<Quor::Graphics::IndexBuffer>
    createIndexBuffer(uint32_t bytes, const Quor::Graphics::BufferUsage& usage,
                      const IndexType& type) override {
        if (failIndexBuffer)
            throw "no index buffer";
        return RecordingRenderContext::createIndexBuffer(bytes, usage, type);
    }
    void draw(const Quor::Graphics::DrawMode& mode, uint32_t first, uint32_t count) override {
        if (failDraw)
            throw "draw failed";
        RecordingRenderContext::draw(mode, first, count);
    }
    int vertexBuffers = 0;
    bool failIndexBuffer = false;
    bool failDraw = false;
};

// Each reading advances the time by a step.
class SteppingClock : public Quor::Platform::Host::Clock {
public:
    // Constructing the clock installs it for the whole process, and destroying it installs none
    // again, so a test controls the time just while the object lives.
    explicit SteppingClock(uint32_t step) : step_(step) {
        Quor::Platform::Host::installClock(this);
    }
    ~SteppingClock() override { Quor::Platform::Host::installClock(nullptr); }
    // The first reading is 1000 + step, and two successive readings differ by exactly one step.
    // Code that reads once before and once after its work therefore measures the step itself.
    uint32_t milliseconds() override { return now_ += step_; }
    void sleep(uint32_t) override {}
    int64_t calendarSeconds() override { return 0; }

private:
    uint32_t step_;
    uint32_t now_ = 1000;
};

class HeightFieldModel : public QuorTest::RecordingContextTest<BuildingContext> {
protected:
    static Ref<HeightField> field(const Ref<SoftwareSurface>& image, const Vector3f& dims) {
        return Ref<HeightField>(new HeightField(image.get(), dims));
    }
    // Copies the vertex buffer out while it is locked, so the result stays valid after the unlock.
    // The size is in bytes, hence the division by 4 to count floats. The field must have been
    // built, as the buffer pointer is null before that.
    static std::vector<float> vertexFloats(HeightField& f) {
        auto* buffer = f.getVertexBuffer();
        void* data = buffer->lock(BufferAccess::READ_ONLY);
        std::vector<float> out(static_cast<float*>(data),
                               static_cast<float*>(data) + buffer->getSize() / 4);
        buffer->unlock(data);
        return out;
    }
    // Widens 16-bit indices to 32 bits, so the tests compare one type whichever width the field
    // chose. The index type decides how the locked bytes are read.
    static std::vector<uint32_t> indices(HeightField& f) {
        auto* buffer = f.getIndexBuffer();
        std::vector<uint32_t> out;
        void* data = buffer->lock(BufferAccess::READ_ONLY);
        if (&buffer->getIndexType() == &IndexType::UINT16)
            out.assign(static_cast<uint16_t*>(data),
                       static_cast<uint16_t*>(data) + buffer->getSize() / 2);
        else
            out.assign(static_cast<uint32_t*>(data),
                       static_cast<uint32_t*>(data) + buffer->getSize() / 4);
        buffer->unlock(data);
        return out;
    }
    static Ref<FullMaterial> textured() {
        Ref<FullMaterial> m(new FullMaterial());
        m->editLayer(0).setTexture(QuorTest::makeTestTexture().get());
        return m;
    }
    // The strips the last render drew: first index and count of each.
    std::vector<std::pair<uint32_t, uint32_t>> drawnStrips() const {
        // Recovers the strips from the recorded call texts. sscanf returns 2 only when both
        // numbers were read, so other calls drop out. Nothing here clears the recording, so a test
        // that renders twice may get the strips of both renders.
        std::vector<std::pair<uint32_t, uint32_t>> out;
        for (const std::string& call : context->calls) {
            unsigned first = 0, count = 0;
            if (std::sscanf(call.c_str(), "drawIndices(TRIANGLE_STRIP,%u,%u)", &first, &count) == 2)
                out.emplace_back(first, count);
        }
        return out;
    }
};

} // namespace

TEST_F(HeightFieldModel, TwoByTwoFieldHasFourVerticesAndOneStripOfFour) {
    // The samples are 0, 1, 2, 3 and the z scale is 0.5, so the heights are 0, 0.5, 1 and 1.5. The
    // field is centred on the origin, which puts x at -1 and 1 and y at -2 and 2.
    auto f = field(floatImage(2, 2, [](uint32_t c, uint32_t r) { return float(c + 2 * r); }),
                   Vector3f(2, 4, 0.5f));
    EXPECT_TRUE(f->isDirty());
    EXPECT_EQ(f->getVertexBuffer(), nullptr);
    f->preRender();
    EXPECT_FALSE(f->isDirty());
    EXPECT_EQ(f->getGrid().getPlanes().size(), 2u);
    EXPECT_EQ(f->getVertexBuffer()->getVertexDefinition(), VertexFormat::N3F_V3F.getOrdinal());
    EXPECT_EQ(&f->getIndexBuffer()->getIndexType(), &IndexType::UINT16);
    // One column of cells gives one strip that goes up row by row, left sample before right. It
    // yields the triangles 0,1,2 and 2,1,3, which share the diagonal from sample 1 to sample 2.
    EXPECT_EQ(indices(*f), (std::vector<uint32_t>{0, 1, 2, 3}));
    const std::vector<float> v = vertexFloats(*f);
    // Six floats a vertex: the normal comes first and the position starts at offset 3.
    ASSERT_EQ(v.size(), 4u * 6);
    const float positions[4][3] = {{-1, -2, 0}, {1, -2, 0.5f}, {-1, 2, 1}, {1, 2, 1.5f}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(v[6 * i + 3 + k], positions[i][k]) << "vertex " << i;
}

TEST_F(HeightFieldModel, DrawnTrianglesAreThePlanesTrianglesCounterClockwise) {
    const uint32_t W = 6, H = 4;
    Ref<SoftwareSurface> image = bumpyImage(W, H, 21);
    const Vector3f dims(5, 2.2f, 1.3f);
    auto f = field(image, dims);
    f->render();
    const auto& grid = f->getGrid();
    const std::vector<float> v = vertexFloats(*f);
    const std::vector<uint32_t> index = indices(*f);
    auto position = [&](uint32_t i) { return Vector3f(v[6 * i + 3], v[6 * i + 4], v[6 * i + 5]); };

    // The corner sets of the planes' triangles, by their sample numbers.
    const ReferenceSurface ref(*image, dims);
    // Sets ignore the order of the corners, so a drawn triangle matches its plane whichever corner
    // the strip starts with.
    std::vector<std::set<uint32_t>> planeCorners;
    for (uint32_t t = 0; t < ref.triangleCount(); ++t) {
        ReferenceSurface::Corner k[3];
        ref.corners(t, k);
        planeCorners.push_back({k[0].r * W + k[0].c, k[1].r * W + k[1].c, k[2].r * W + k[2].c});
    }
    std::vector<int> drawn(ref.triangleCount(), 0);
    const auto strips = drawnStrips();
    ASSERT_FALSE(strips.empty());
    for (const auto& [first, count] : strips) {
        ASSERT_LE(first + count, index.size());
        // Every index from the third on closes a triangle. Writing i + 2 < count instead of i <
        // count - 2 keeps the unsigned arithmetic from wrapping on a strip of fewer than two
        // indices.
        for (uint32_t i = 0; i + 2 < count; ++i) {
            // A strip's odd triangles are wound the other way round.
            uint32_t a = index[first + i], b = index[first + i + 1], c = index[first + i + 2];
            if (i % 2)
                std::swap(a, b);
            // A triangle with a repeated corner covers no area, so it has neither a winding nor a
            // plane to compare.
            if (a == b || b == c || a == c)
                continue;
            const Vector3f A = position(a), B = position(b), C = position(c);
            // The z part of the cross product of AB and AC. It is positive when A, B, C run
            // counter-clockwise seen from above; (0,0), (1,0), (0,1) gives 1.
            const float turn = (B[0] - A[0]) * (C[1] - A[1]) - (B[1] - A[1]) * (C[0] - A[0]);
            EXPECT_GT(turn, 0.0f) << "clockwise triangle " << a << "," << b << "," << c;
            const auto match =
                std::find(planeCorners.begin(), planeCorners.end(), std::set<uint32_t>{a, b, c});
            ASSERT_NE(match, planeCorners.end()) << "drawn triangle " << a << "," << b << "," << c
                                                 << " is cut along the other diagonal";
            // The reference numbers its triangles as the grid numbers its planes, so the position
            // of the match is also the plane's index.
            const size_t t = size_t(match - planeCorners.begin());
            ++drawn[t];
            // Points on a plane satisfy a*x + b*y + c*z = d. Checking all three corners ties the
            // drawn surface to the one that the height queries use.
            const auto& plane = grid.getPlanes()[t];
            for (const Vector3f& p : {A, B, C})
                EXPECT_NEAR(plane.a * p[0] + plane.b * p[1] + plane.c * p[2], plane.d, 1e-5f);
        }
    }
    // A count of 0 would be a hole in the drawn surface, and 2 a triangle drawn twice.
    for (uint32_t t = 0; t < ref.triangleCount(); ++t)
        EXPECT_EQ(drawn[t], 1) << "triangle " << t;
    // The vertices are the grid's samples with their shaded normals.
    for (uint32_t r = 0; r < H; ++r)
        for (uint32_t c = 0; c < W; ++c) {
            const uint32_t i = r * W + c;
            EXPECT_EQ(position(i), grid.samplePoint(c, r));
            EXPECT_EQ(Vector3f(v[6 * i], v[6 * i + 1], v[6 * i + 2]), grid.vertexNormal(c, r));
        }
}

TEST_F(HeightFieldModel, ATexturedMaterialSwitchesTheNextRebuildToTexturedVertices) {
    const uint32_t W = 4, H = 3;
    auto f = field(bumpyImage(W, H, 2), Vector3f(3, 2, 1));
    f->preRender();
    // 24 bytes are the six floats of a normal and a position; the textured layout below adds two
    // texture coordinates and takes 32.
    EXPECT_EQ(f->getVertexBuffer()->getSize(), W * H * 24);

    // The material decides the vertex layout, so setting it has to mark the built field dirty. The
    // buffer itself changes only in the next preRender().
    f->setMaterial(textured().get());
    EXPECT_TRUE(f->isDirty());
    f->preRender();
    EXPECT_EQ(f->getVertexBuffer()->getVertexDefinition(), VertexFormat::T2F_N3F_V3F.getOrdinal());
    ASSERT_EQ(f->getVertexBuffer()->getSize(), W * H * 32);
    const std::vector<float> v = vertexFloats(*f);
    const auto& grid = f->getGrid();
    for (uint32_t r = 0; r < H; ++r)
        for (uint32_t c = 0; c < W; ++c) {
            // Eight floats a vertex: texture coordinates at 0, normal at 2, position at 5.
            const float* p = &v[8 * (r * W + c)];
            EXPECT_FLOAT_EQ(p[0], float(c) / (W - 1));
            EXPECT_FLOAT_EQ(p[1], float(r) / (H - 1));
            EXPECT_EQ(Vector3f(p[2], p[3], p[4]), grid.vertexNormal(c, r));
            EXPECT_EQ(Vector3f(p[5], p[6], p[7]), grid.samplePoint(c, r));
        }
    EXPECT_EQ(v[8 * (W - 1)], 1.0f);         // last column: u exactly 1
    EXPECT_EQ(v[8 * (W * H - 1) + 1], 1.0f); // last row: v exactly 1

    f->setMaterial(nullptr); // back to the default material, untextured
    f->preRender();
    EXPECT_EQ(f->getVertexBuffer()->getSize(), W * H * 24);
}

TEST_F(HeightFieldModel, SixteenBitIndicesWhileTheVerticesAllowThem) {
    struct Case {
        uint32_t w, h;
        const IndexType* type;
    };
    // 255 x 256 samples make 65280 vertices, and 256 x 256 make 65536. The second case expects the
    // wide type although its highest index, 65535, would still fit in 16 bits.
    const Case cases[] = {
        {255, 256, &IndexType::UINT16}, {256, 256, &IndexType::UINT32}, {3, 5, &IndexType::UINT16}};
    for (const Case& k : cases) {
        auto f = field(floatImage(k.w, k.h, [](uint32_t, uint32_t) { return 0.0f; }),
                       Vector3f(10, 10, 1));
        f->preRender();
        EXPECT_EQ(&f->getIndexBuffer()->getIndexType(), k.type) << k.w << " x " << k.h;
        const uint32_t size = k.type == &IndexType::UINT16 ? 2 : 4;
        // Each of the w - 1 columns of cells takes two indices for each of the h rows. For 3 x 5
        // that is 2 * 5 * 2 = 20 indices, or 40 bytes.
        EXPECT_EQ(f->getIndexBuffer()->getSize(), size * (k.w - 1) * k.h * 2);
        const std::vector<uint32_t> index = indices(*f);
        // The last sample must be reachable. An index cut to too few bits would wrap round and
        // lower this maximum.
        EXPECT_EQ(*std::max_element(index.begin(), index.end()), k.w * k.h - 1);
    }
}

TEST_F(HeightFieldModel, SetMaterialKeepsACopyThatRepeatsTheDetailOncePerCell) {
    auto f = field(bumpyImage(9, 5, 1), Vector3f(4, 4, 1));
    Ref<FullMaterial> given = textured();
    given->setColor(0.5f, 0.25f, 1.0f);
    f->setMaterial(given.get());
    const auto* kept = dynamic_cast<const FullMaterial*>(f->getMaterial());
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(kept, given.get());
    // 9 x 5 samples enclose 8 x 4 cells, so the detail layer repeats 8 times in x and 4 times in
    // y.
    EXPECT_EQ(kept->getLayer(1)->getTextureScale()[0], 8.0f);
    EXPECT_EQ(kept->getLayer(1)->getTextureScale()[1], 4.0f);
    EXPECT_EQ(kept->getLayer(0)->getTexture(), given->getLayer(0)->getTexture());
    EXPECT_EQ(kept->getColor()[2], 1.0f);
    EXPECT_EQ(given->getLayer(1)->getTextureScale()[0], 1.0f); // the caller's stays as it was
    // The only reference left is the test's own: the field holds its copy and not the caller's
    // material.
    EXPECT_EQ(given->getRefCount(), 1u);
    EXPECT_TRUE(f->isOpaque());

    Ref<FullMaterial> blended(new FullMaterial());
    // Blending with what lies behind makes the material, and with it the field, no longer opaque.
    blended->setBlendDestination(Quor::Graphics::BlendFactor::ONE_MINUS_SOURCE_ALPHA);
    f->setMaterial(blended.get());
    EXPECT_FALSE(f->isOpaque());
}

TEST_F(HeightFieldModel, TheFirstQueryBuildsAndOnlyInvalidationRebuilds) {
    auto f = field(bumpyImage(5, 5, 3), Vector3f(4, 4, 2));
    // Construction alone makes no buffers; the work waits for the first use.
    EXPECT_EQ(context->vertexBuffers, 0);
    const float h = f->getHeight(Vector2f(0.3f, -0.7f)); // a query before any draw
    EXPECT_EQ(context->vertexBuffers, 1);
    EXPECT_FALSE(f->isDirty());
    EXPECT_EQ(f->getHeight(Vector2f(0.3f, -0.7f)), h);
    f->render();
    Vector3f point;
    EXPECT_TRUE(f->getSurfacePoint(Vector2f(0.3f, -0.7f), point));
    EXPECT_EQ(point, Vector3f(0.3f, -0.7f, h));
    EXPECT_EQ(f->getBounds(), f->getGrid().getBounds());
    // Still one buffer: the second height query, the render, the surface point and the bounds all
    // used the first build.
    EXPECT_EQ(context->vertexBuffers, 1);

    f->invalidate();
    EXPECT_TRUE(f->isDirty());
    std::vector<HeightField::Triangle> t;
    std::vector<HeightField::Plane> p;
    std::vector<HeightField::Edge> e;
    // The field spans -2 to 2 with cells of 1 x 1, so this box covers exactly 2 x 2 cells of two
    // triangles each. Neighbours that merely touch the box's sides don't count, which leaves 8.
    f->getGeometryInBox(Quor::BoundingBox3f(Vector3f(-1, -1, -9), Vector3f(1, 1, 9)), t, p, e);
    EXPECT_EQ(context->vertexBuffers, 2);
    EXPECT_EQ(t.size(), 8u);
}

TEST_F(HeightFieldModel, AFailedRebuildLeavesTheFieldDirtyAndKeepsTheLastGoodGeometry) {
    // An image format without a conversion to grey.
    Ref<SoftwareSurface> rgba(new SoftwareSurface(3, 3, Quor::Image::FORMAT_R8G8B8A8));
    std::fill_n(rgba->getData(), 36, uint8_t(9));
    auto bad = field(rgba, Vector3f(1, 1, 1));
    // The second attempt must fail with the same text. Had the first one cleared the dirty flag,
    // the query would run on geometry that was never built.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(thrownText([&] { bad->getHeight(Vector2f(0, 0)); }),
                  "The height image's pixel format has no conversion to grey");
        EXPECT_TRUE(bad->isDirty());
    }
    EXPECT_EQ(thrownText([&] { bad->getBounds(); }),
              "The height image's pixel format has no conversion to grey");

    // A buffer the render context can't make, after a good build.
    auto f = field(bumpyImage(4, 4, 6), Vector3f(3, 3, 1));
    const float h = f->getHeight(Vector2f(0.2f, 0.4f));
    auto* vertices = f->getVertexBuffer();
    // Marks the field dirty and asks for the larger vertex layout, so the old and the new buffer
    // can be told apart by size.
    f->setMaterial(textured().get());
    context->failIndexBuffer = true;
    // Filled beforehand, so an empty list afterwards shows that the call cleared it and didn't
    // merely leave it alone.
    std::vector<Vector3f> out{Vector3f(1, 1, 1)};
    EXPECT_EQ(thrownText([&] {
                  f->projectSegment(Vector2f(0, 0), Vector2f(1, 1), out, false, true,
                                    Quor::Matrix34f::identity(), true);
              }),
              "no index buffer");
    EXPECT_TRUE(out.empty()); // emptied before the geometry was brought up to date
    EXPECT_TRUE(f->isDirty());
    // The same pointer and the old size: new buffers may replace the old ones only once the whole
    // rebuild has succeeded.
    EXPECT_EQ(f->getVertexBuffer(), vertices);
    EXPECT_EQ(f->getVertexBuffer()->getSize(), 4u * 4 * 24);

    context->failIndexBuffer = false;
    // The retry needs no further invalidate(), because the failed rebuild left the field dirty.
    // The height is unchanged since the material affects only the buffers' layout.
    EXPECT_EQ(f->getHeight(Vector2f(0.2f, 0.4f)), h);
    EXPECT_FALSE(f->isDirty());
    EXPECT_EQ(f->getVertexBuffer()->getSize(), 4u * 4 * 32);
}

TEST_F(HeightFieldModel, RenderPlacesTheFieldAndDrawsOneStripPerColumnOfCells) {
    const uint32_t W = 5, H = 3;
    auto f = field(bumpyImage(W, H, 4), Vector3f(4, 2, 1));
    f->render();
    std::vector<std::string> seen;
    // Keeps the calls that start with one of the prefixes, in their order; rfind with position 0
    // matches only at the start of the text.
    for (const std::string& call : context->calls)
        for (const char* prefix : {"pushTransform", "popTransform", "bind", "draw"})
            if (call.rfind(prefix, 0) == 0)
                seen.push_back(call);
    std::vector<std::string> expected{"pushTransform(VIEW)", "bindVertexBuffer", "bindIndexBuffer"};
    // Strip c starts at index c * 2 * H. With W = 5 and H = 3 that makes four strips of 6 indices,
    // at 0, 6, 12 and 18.
    for (uint32_t c = 0; c + 1 < W; ++c)
        expected.push_back("drawIndices(TRIANGLE_STRIP," + std::to_string(c * 2 * H) + "," +
                           std::to_string(2 * H) + ")");
    expected.push_back("popTransform(VIEW)");
    EXPECT_EQ(seen, expected);
}

TEST_F(HeightFieldModel, EveryDrawIsTimedAlsoWhenItThrows) {
    auto f = field(bumpyImage(3, 3, 4), Vector3f(2, 2, 1));
    // Builds the geometry before the stepping clock is installed, leaving only the drawing to be
    // timed.
    f->preRender();
    SteppingClock clock(7);
    f->renderGeometry();
    EXPECT_EQ(f->getRenderTimes().getAverage(), 7u);
    context->failDraw = true;
    // Takes over as the installed clock while the first one still exists. Both end with the test,
    // and each leaves no clock installed.
    SteppingClock slower(13);
    // The time must be recorded although the exception leaves renderGeometry() early; otherwise
    // the average would stay at 7.
    EXPECT_EQ(thrownText([&] { f->renderGeometry(); }), "draw failed");
    EXPECT_EQ(f->getRenderTimes().getAverage(), 10u); // (7 + 13) / 2
    EXPECT_STREQ(f->getRenderTimes().getName(), "HeightField Render");
}

TEST_F(HeightFieldModel, RefusesWhatMakesNoGridAtConstruction) {
    auto make = [](SoftwareSurface* image, const Vector3f& dims) {
        return thrownText([&] { Ref<HeightField> f(new HeightField(image, dims)); });
    };
    Ref<SoftwareSurface> line = floatImage(1, 4, [](uint32_t, uint32_t) { return 0.0f; });
    Ref<SoftwareSurface> square = floatImage(2, 2, [](uint32_t, uint32_t) { return 0.0f; });
    EXPECT_EQ(make(nullptr, Vector3f(1, 1, 1)), "A height field needs a height image");
    EXPECT_EQ(make(line.get(), Vector3f(1, 1, 1)), "A height field needs at least 2 x 2 samples");
    EXPECT_EQ(make(square.get(), Vector3f(0, 1, 1)),
              "A height field needs a positive extent in x and y");
    // The refused constructions must not keep a reference to the image they were given.
    EXPECT_EQ(line->getRefCount(), 1u);
    EXPECT_EQ(square->getRefCount(), 1u);
    {
        Ref<HeightField> f(new HeightField(square.get(), Vector3f(1, 1, 1)));
        // A field that was built holds one reference to its image and gives it back when it ends.
        EXPECT_EQ(square->getRefCount(), 2u);
        EXPECT_EQ(f->getDimensions(), Vector3f(1, 1, 1));
    }
    EXPECT_EQ(square->getRefCount(), 1u);
}
