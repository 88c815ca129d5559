// The client arrays of the OpenGL render context: what setVertexData enables, disables and
// points, for the standard layouts and for layouts of its own, read back from OpenGL and
// from the trace of OpenGL calls logged at level 5.
#include "tests/engine/graphics/opengl/GLFixture.h"

#include "engine/graphics/DataType.h"
#include "engine/graphics/FullMaterial.h"
#include "engine/graphics/VertexAttribute.h"
#include "engine/graphics/VertexDefinition.h"
#include "engine/graphics/VertexFormat.h"
#include "tests/support/ThrownText.h"

#include <stdexcept>

namespace QuorTest {
namespace {

using namespace Quor;
using namespace Quor::Graphics;
using Quor::Std::Ref;
using Context = Quor::Graphics::OpenGL::RenderContext_OpenGL;
using QuorTest::thrownText;

// FLOAT is fixed here, so a component takes 4 bytes per count. The attribute is a pointer so that
// a test can pass null for a broken component.
VertexComponent component(const VertexAttribute* attribute, uint8_t count, uint32_t offset,
                          uint8_t set = 0) {
    VertexComponent c;
    c.offset = offset;
    c.attribute = attribute;
    c.dataType = &DataType::FLOAT;
    c.count = count;
    c.usageIndex = set;
    return c;
}

class ClientArraysTest : public GLTest {
protected:
    // Whether a unit's texture-coordinate array is enabled in OpenGL.
    bool texCoordsEnabled(int unit) {
        // OpenGL keeps the enable flag of this array per client texture unit, so the unit has to
        // be selected before asking.
        glClientActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        const bool on = glIsEnabled(GL_TEXTURE_COORD_ARRAY) == GL_TRUE;
        // Puts back the unit the context believes is selected. Otherwise its cache and OpenGL
        // would disagree, and a later pointer call could land on the wrong unit.
        glClientActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + gl->getClientActiveTextureUnit()));
        return on;
    }
    // Positions, then coordinates of the set.
    uint32_t positionsAndCoordinates(uint8_t set) {
        // Positions take bytes 0 to 11 and coordinates bytes 12 to 19, so a vertex is 20 bytes
        // long.
        uint32_t id = 0;
        return gl->createVertexDefinition(
            id, VertexDefinition{component(&VertexAttribute::VERTEX, 3, 0),
                                 component(&VertexAttribute::TEXCOORD, 2, 12, set)});
    }
    uint32_t positionsOnly() {
        uint32_t id = 0;
        return gl->createVertexDefinition(
            id, VertexDefinition{component(&VertexAttribute::VERTEX, 3, 0)});
    }
    // Unit 1's layer takes the coordinate set given.
    void setUnitOneCoordinates(int32_t set) {
        Ref<FullMaterial> m(new FullMaterial);
        m->editLayer(1).setTexCoordSet(set);
        gl->useMaterial(m.get());
        // The context is handed a plain pointer, so the fixture holds a reference that keeps the
        // material alive after this function returns.
        materials.push_back(m);
    }

    // Nothing is drawn from this array in these tests. Only its address matters, as it is compared
    // with the pointers OpenGL reports.
    float data[64] = {};
    std::vector<Ref<FullMaterial>> materials;
};

TEST_F(ClientArraysTest, TheSameLayoutAndDataAgainCostsNothing) {
    gl->setVertexData(VertexFormat::N3F_V3F.getOrdinal(), data, false);
    // The capture starts after the first call, so an empty trace means that the repeated call
    // reached OpenGL with nothing at all.
    LogCapture trace(5);
    gl->setVertexData(VertexFormat::N3F_V3F.getOrdinal(), data, false);
    EXPECT_TRUE(trace.text.empty()) << trace.text;
    // Forced, the pointers go to OpenGL again.
    gl->setVertexData(VertexFormat::N3F_V3F.getOrdinal(), data, true);
    EXPECT_EQ(gl->getCurrentVertexData(), data);
}

TEST_F(ClientArraysTest, AStandardLayoutSetsUpUnitZeroByItselfAndTheCachesFollow) {
    gl->setVertexData(VertexFormat::C4F_N3F_V3F.getOrdinal(), data, false);
    EXPECT_EQ(glIsEnabled(GL_COLOR_ARRAY), GL_TRUE);
    EXPECT_TRUE(gl->getColorArray().isSet());
    LogCapture trace(5);
    gl->setVertexData(VertexFormat::T2F_V3F.getOrdinal(), data + 8, false);
    // The arrays change without a separate enable or disable call, as glInterleavedArrays allows.
    // The context's caches have to be brought in line by hand, which is why both they and OpenGL
    // are read below.
    EXPECT_EQ(trace.count("glEnableClientState"), 0);
    EXPECT_EQ(trace.count("glDisableClientState"), 0);
    EXPECT_FALSE(gl->getColorArray().isSet());
    EXPECT_FALSE(gl->getNormalArray().isSet());
    EXPECT_TRUE(gl->getVertexArray().isSet());
    EXPECT_EQ(glIsEnabled(GL_COLOR_ARRAY), GL_FALSE);
    EXPECT_EQ(glIsEnabled(GL_NORMAL_ARRAY), GL_FALSE);
    EXPECT_TRUE(texCoordsEnabled(0));
    void* pointer = nullptr;
    glGetPointerv(GL_VERTEX_ARRAY_POINTER, &pointer);
    // T2F_V3F puts 2 floats of coordinates first, so positions start 8 bytes into the vertex,
    // counted from data + 8 and not from data.
    EXPECT_EQ(pointer, static_cast<void*>(reinterpret_cast<char*>(data + 8) + 8));
}

TEST_F(ClientArraysTest, ALayoutOfItsOwnFeedsTheUnitThatAsksForItsCoordinates) {
    setUnitOneCoordinates(Layer::SAME_AS_UNIT);
    // The layout is created before the capture starts, so the counts below cover setVertexData
    // alone.
    const uint32_t withSetOne = positionsAndCoordinates(1);
    LogCapture trace(5);
    gl->setVertexData(withSetOne, data, false);
    EXPECT_EQ(trace.count("glEnableClientState(" + std::to_string(GL_VERTEX_ARRAY) + ")"), 1);
    EXPECT_EQ(trace.count("glEnableClientState(" + std::to_string(GL_TEXTURE_COORD_ARRAY) + ")"),
              1);
    EXPECT_EQ(trace.count("glClientActiveTextureARB(" + std::to_string(GL_TEXTURE1) + ")"), 1);
    EXPECT_TRUE(texCoordsEnabled(1));
    EXPECT_FALSE(texCoordsEnabled(0));
    // The pointer and stride queries answer for the selected client unit, and texCoordsEnabled has
    // just moved the selection back.
    glClientActiveTexture(GL_TEXTURE1);
    void* pointer = nullptr;
    glGetPointerv(GL_TEXTURE_COORD_ARRAY_POINTER, &pointer);
    EXPECT_EQ(pointer, static_cast<void*>(reinterpret_cast<char*>(data) + 12));
    // The stride is the whole vertex: 3 x 4 bytes of positions plus 2 x 4 bytes of coordinates.
    EXPECT_EQ(integer(GL_TEXTURE_COORD_ARRAY_STRIDE), 20);

    // The next layout has no coordinates: set 1 is cleared and unit 1's array goes off.
    gl->setVertexData(positionsOnly(), data, false);
    EXPECT_FALSE(gl->getTexCoordSet(1).isSet());
    EXPECT_FALSE(texCoordsEnabled(1));
    EXPECT_EQ(glIsEnabled(GL_VERTEX_ARRAY), GL_TRUE);
    // The box collects the texts of reported OpenGL errors, so an empty list means that none was
    // reported.
    EXPECT_TRUE(box.texts.empty());
}

TEST_F(ClientArraysTest, ALayerWithoutCoordinatesTurnsItsUnitsArrayOff) {
    const uint32_t withSetOne = positionsAndCoordinates(1);
    setUnitOneCoordinates(Layer::SAME_AS_UNIT);
    gl->setVertexData(withSetOne, data, false);
    ASSERT_TRUE(texCoordsEnabled(1));
    // Changing the material is enough: the array goes off without another setVertexData, so
    // useMaterial has to update the arrays of the layout in use.
    setUnitOneCoordinates(Layer::NO_COORDINATES);
    EXPECT_FALSE(texCoordsEnabled(1));
    // A unit may read another unit's set: unit 1 reading set 1 through an explicit number.
    setUnitOneCoordinates(1);
    EXPECT_TRUE(texCoordsEnabled(1));
}

TEST_F(ClientArraysTest, ACallersMistakeLeavesLaterCallsWorking) {
    // A component without an attribute can be registered in a definition. The mistake comes to
    // light only when the layout is set, so that is where the exception is expected.
    VertexComponent nothing = component(nullptr, 3, 0);
    uint32_t bad = 0;
    gl->createVertexDefinition(
        bad, VertexDefinition{component(&VertexAttribute::VERTEX, 3, 0), nothing});
    EXPECT_EQ(thrownText([&] { gl->setVertexData(bad, data, false); }),
              "Bad VertexComponent usage type");
    // An id that was not registered here ends in another kind of exception, std::logic_error.
    EXPECT_THROW(gl->setVertexData(0x12345678u, data, false), std::logic_error);
    // Both failures must leave the bulk pass closed. If one stayed open, the next beginBulk would
    // throw "Can't restart bulk enabling mode" and later layouts could not be set.
    EXPECT_FALSE(gl->getCoordSetList().isBulk());
    EXPECT_NO_THROW(gl->setVertexData(positionsOnly(), data, false));
    EXPECT_EQ(glIsEnabled(GL_VERTEX_ARRAY), GL_TRUE);
}

// The list's own rules, on plain elements.
TEST(EnabledListTest, BulkPassesFindWhatThePreviousPassUsedAndThisOneDoesNot) {
    struct Element {
        int applied = 0;
    };
    // One functor serves for use and for release, so the counter grows on either; a test tells
    // them apart by the order of the calls.
    struct Count : Context::TFunctor<Element> {
        void operator()(Element& e) override { ++e.applied; }
    };
    Element elements[4];
    Context::EnabledList<Element> list;
    // The list hands out pointers into this array, so the array is declared first and outlives the
    // list.
    list.reset(elements, 4);
    Count count;
    list.beginBulk();
    list.use(elements[0], count);
    list.use(elements[2], count);
    // In the middle of a pass the enabled elements are not settled yet, so asking for them throws
    // until endBulk has run.
    EXPECT_THROW(list.getEnabled(), const char*);
    list.endBulk(count);
    EXPECT_EQ(list.getEnabled().size(), 2u);

    // The second pass names element 2 only. Element 0 was counted once by use in the first pass
    // and is counted again by this endBulk, which makes 2.
    list.beginBulk();
    list.use(elements[2], count);
    list.endBulk(count); // element 0 was used before and not now: it goes back, counted
    EXPECT_EQ(elements[0].applied, 2);
    EXPECT_EQ(list.listOf(elements[0]), Context::EnabledList<Element>::PENDING);
    EXPECT_EQ(list.getEnabled(), (std::vector<Element*>{&elements[2]}));

    list.release(elements[1], count); // pending already: nothing
    EXPECT_EQ(elements[1].applied, 0);
    // Outside a bulk pass a release takes effect at once, with no endBulk needed.
    list.release(elements[2], count);
    EXPECT_TRUE(list.getEnabled().empty());

    // The failed endBulk changes nothing, so the beginBulk after it still succeeds and only the
    // second one in a row throws.
    EXPECT_EQ(thrownText([&] { list.endBulk(count); }),
              "Can't end bulk enabling mode.  It hasn't been started.");
    list.beginBulk();
    EXPECT_EQ(thrownText([&] { list.beginBulk(); }), "Can't restart bulk enabling mode");
}

} // namespace
} // namespace QuorTest
