/*
 * Pins down the enumeration classes of the graphics layer: their names and order, and the
 * properties attached to their values. Each value is a single object reached by reference, so
 * tests compare addresses instead of contents. The templates walk the values() list of a type, and
 * the other tests go through tables of expected properties. A value that is added, moved or
 * renamed shows up here as a changed list, ordinal or stride.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "engine/graphics/AccessMode.h"
#include "engine/graphics/BlendFactor.h"
#include "engine/graphics/BufferAccess.h"
#include "engine/graphics/BufferUsage.h"
#include "engine/graphics/DataType.h"
#include "engine/graphics/DrawMode.h"
#include "engine/graphics/IndexType.h"
#include "engine/graphics/MatrixMode.h"
#include "engine/graphics/PrimitiveClass.h"
#include "engine/graphics/VertexAttribute.h"
#include "engine/graphics/VertexFormat.h"

using namespace Quor::Graphics;

namespace {

// Works for a type whose values() yields pointers to objects with getName(). The names come out in
// registration order, so one comparison covers spelling, order and count.
template <class T>
std::vector<std::string> namesOf() {
    std::vector<std::string> names;
    for (const T* value : T::values())
        names.push_back(value->getName());
    return names;
}

// An ordinal must equal the value's index in values(), so that either can stand for the other.
template <class T>
void expectOrdinalsFollowOrder() {
    const auto& values = T::values();
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(values[i]->getOrdinal(), i);
}

} // namespace

// Inserting a value anywhere but at the end shifts the ordinals after it. NUM_BLEND_FACTORS is
// itself a registered value: it comes twelfth, so its ordinal 11 equals the number of factors
// before it.
TEST(GraphicsEnumerations, ValuesAreRegisteredInTheirOrder) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(namesOf<MatrixMode>(), (Names{"VIEW", "PROJECTION", "TEXTURE"}));
    EXPECT_EQ(namesOf<PrimitiveClass>(), (Names{"POINT", "LINE", "TRIANGLE"}));
    EXPECT_EQ(namesOf<DrawMode>(), (Names{"POINTS", "LINES", "LINE_STRIP", "TRIANGLES",
                                          "TRIANGLE_STRIP", "TRIANGLE_FAN"}));
    EXPECT_EQ(namesOf<BufferAccess>(),
              (Names{"READ_ONLY", "OVERWRITE", "READ_WRITE", "PARTIAL_OVERWRITE"}));
    EXPECT_EQ(namesOf<BufferUsage>(),
              (Names{"STREAM_DRAW", "STREAM_READ", "STREAM_COPY", "STATIC_DRAW", "STATIC_READ",
                     "STATIC_COPY", "DYNAMIC_DRAW", "DYNAMIC_READ", "DYNAMIC_COPY"}));
    EXPECT_EQ(namesOf<BlendFactor>(),
              (Names{"ZERO", "ONE", "DESTINATION_COLOR", "SOURCE_COLOR",
                     "ONE_MINUS_DESTINATION_COLOR", "ONE_MINUS_SOURCE_COLOR", "SOURCE_ALPHA",
                     "ONE_MINUS_SOURCE_ALPHA", "DESTINATION_ALPHA", "ONE_MINUS_DESTINATION_ALPHA",
                     "SOURCE_ALPHA_SATURATE", "NUM_BLEND_FACTORS"}));
    EXPECT_EQ(namesOf<AccessMode>(), (Names{"NONE", "READ_ONLY", "WRITE_ONLY", "READ_WRITE"}));
    EXPECT_EQ(namesOf<VertexAttribute>(), (Names{"VERTEX", "COLOR", "NORMAL", "TEXCOORD"}));
    EXPECT_EQ(namesOf<DataType>(), (Names{"FLOAT", "BYTE"}));
    EXPECT_EQ(namesOf<IndexType>(), (Names{"UINT16", "UINT32"}));

    expectOrdinalsFollowOrder<MatrixMode>();
    expectOrdinalsFollowOrder<DrawMode>();
    expectOrdinalsFollowOrder<VertexFormat>();
    expectOrdinalsFollowOrder<BlendFactor>();
    expectOrdinalsFollowOrder<AccessMode>();
}

// Strides are in bytes and add up from the parts of the name: a float takes 4 bytes and a 4UB
// colour 4 in all. T2F_C4UB_V3F is 8 + 4 + 12 = 24, and T2F_C4F_N3F_V3F is 12 floats, or 48.
// UNKNOWN has stride 0, so a vertex count cannot be had by dividing by it.
TEST(GraphicsEnumerations, VertexFormatsHaveTheirStridesWithUnknownLast) {
    const std::vector<std::pair<const VertexFormat*, uint32_t>> table = {
        {&VertexFormat::V2F, 8},           {&VertexFormat::V3F, 12},
        {&VertexFormat::C4UB_V2F, 12},     {&VertexFormat::C4UB_V3F, 16},
        {&VertexFormat::C3F_V3F, 24},      {&VertexFormat::N3F_V3F, 24},
        {&VertexFormat::C4F_N3F_V3F, 40},  {&VertexFormat::T2F_V3F, 20},
        {&VertexFormat::T2F_C4UB_V3F, 24}, {&VertexFormat::T2F_C3F_V3F, 32},
        {&VertexFormat::T2F_N3F_V3F, 32},  {&VertexFormat::T2F_C4F_N3F_V3F, 48},
        {&VertexFormat::UNKNOWN, 0},
    };
    // The loop visits only the table, so a format missing from it would go unnoticed without this
    // check. It is fatal because the rows are matched by position.
    ASSERT_EQ(VertexFormat::values().size(), table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table[i].first->getName());
        EXPECT_EQ(table[i].first->getOrdinal(), i);
        EXPECT_EQ(table[i].first->getStride(), table[i].second);
    }
}

// Strips and fans belong to the class of the primitives they produce, not to classes of their own.
TEST(GraphicsEnumerations, DrawModesBelongToTheirPrimitiveClass) {
    EXPECT_EQ(&DrawMode::POINTS.getPrimitiveClass(), &PrimitiveClass::POINT);
    EXPECT_EQ(&DrawMode::LINES.getPrimitiveClass(), &PrimitiveClass::LINE);
    EXPECT_EQ(&DrawMode::LINE_STRIP.getPrimitiveClass(), &PrimitiveClass::LINE);
    EXPECT_EQ(&DrawMode::TRIANGLES.getPrimitiveClass(), &PrimitiveClass::TRIANGLE);
    EXPECT_EQ(&DrawMode::TRIANGLE_STRIP.getPrimitiveClass(), &PrimitiveClass::TRIANGLE);
    EXPECT_EQ(&DrawMode::TRIANGLE_FAN.getPrimitiveClass(), &PrimitiveClass::TRIANGLE);
}

// Each link sets or clears one flag and leaves the other alone. From WRITE_ONLY, withRead() gives
// READ_WRITE and withoutWrite() gives NONE; a link that changes nothing gives the mode itself.
TEST(GraphicsEnumerations, AccessFlagsAndLinks) {
    struct Row {
        const AccessMode* mode;
        bool read, write;
        // Compared by address: a link must lead to one of the four shared modes, not to an equal
        // copy.
        const AccessMode *withRead, *withoutRead, *withWrite, *withoutWrite;
    };
    const AccessMode& N = AccessMode::NONE;
    const AccessMode& R = AccessMode::READ_ONLY;
    const AccessMode& W = AccessMode::WRITE_ONLY;
    const AccessMode& RW = AccessMode::READ_WRITE;
    const Row rows[] = {
        {&N, false, false, &R, &N, &W, &N},
        {&R, true, false, &R, &N, &RW, &R},
        {&W, false, true, &RW, &W, &W, &N},
        {&RW, true, true, &RW, &W, &RW, &R},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode->getName());
        EXPECT_EQ(row.mode->canRead(), row.read);
        EXPECT_EQ(row.mode->canWrite(), row.write);
        EXPECT_EQ(&row.mode->withRead(), row.withRead);
        EXPECT_EQ(&row.mode->withoutRead(), row.withoutRead);
        EXPECT_EQ(&row.mode->withWrite(), row.withWrite);
        EXPECT_EQ(&row.mode->withoutWrite(), row.withoutWrite);
        // These two ask the returned mode for its flags, so they hold whatever the table says.
        EXPECT_TRUE(row.mode->withWrite().canWrite());
        EXPECT_FALSE(row.mode->withoutRead().canRead());
    }

    struct BufferRow {
        const BufferAccess* access;
        bool read, write;
    };
    // OVERWRITE and PARTIAL_OVERWRITE have the same flags, so code that must tell them apart has
    // to compare the values themselves.
    const BufferRow bufferRows[] = {{&BufferAccess::READ_ONLY, true, false},
                                    {&BufferAccess::OVERWRITE, false, true},
                                    {&BufferAccess::READ_WRITE, true, true},
                                    {&BufferAccess::PARTIAL_OVERWRITE, false, true}};
    for (const BufferRow& row : bufferRows) {
        SCOPED_TRACE(row.access->getName());
        EXPECT_EQ(row.access->canRead(), row.read);
        EXPECT_EQ(row.access->canWrite(), row.write);
    }
}

// Each type keeps its own set of names, so READ_ONLY finds a different object in each.
TEST(GraphicsEnumerations, SharedNamesStayWithinTheirOwnType) {
    const AccessMode* mode = AccessMode::find("READ_ONLY");
    const BufferAccess* access = BufferAccess::find("READ_ONLY");
    EXPECT_EQ(mode, &AccessMode::READ_ONLY);
    EXPECT_EQ(access, &BufferAccess::READ_ONLY);
    // The casts are needed because pointers to unrelated types cannot be compared directly.
    EXPECT_NE(static_cast<const void*>(mode), static_cast<const void*>(access));
    EXPECT_EQ(&AccessMode::get("READ_WRITE"), &AccessMode::READ_WRITE);
    // OVERWRITE is a BufferAccess name, and find() answers an unknown name with null.
    EXPECT_EQ(AccessMode::find("OVERWRITE"), nullptr);
}

// Sizes are in bytes for one element.
TEST(GraphicsEnumerations, BufferElementTypes) {
    EXPECT_EQ(DataType::FLOAT.getSize(), 4u);
    EXPECT_EQ(DataType::BYTE.getSize(), 1u);
    EXPECT_EQ(IndexType::UINT16.getSize(), 2u);
    EXPECT_EQ(IndexType::UINT32.getSize(), 4u);

    struct Row {
        const VertexAttribute* attribute;
        uint32_t minCount, maxCount;
        const DataType* type;
        uint32_t minUsage, maxUsage;
    };
    // COLOR has a null data type, so callers must test getDataType() before using it. NORMAL has
    // equal bounds, which leave 3 as its only count. TEXCOORD alone has a usage index above 0, up
    // to 7.
    const Row rows[] = {{&VertexAttribute::VERTEX, 2, 4, &DataType::FLOAT, 0, 0},
                        {&VertexAttribute::COLOR, 3, 4, nullptr, 0, 0},
                        {&VertexAttribute::NORMAL, 3, 3, &DataType::FLOAT, 0, 0},
                        {&VertexAttribute::TEXCOORD, 1, 4, &DataType::FLOAT, 0, 7}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.attribute->getName());
        EXPECT_EQ(row.attribute->getMinCount(), row.minCount);
        EXPECT_EQ(row.attribute->getMaxCount(), row.maxCount);
        EXPECT_EQ(row.attribute->getDataType(), row.type);
        EXPECT_EQ(row.attribute->getMinUsageIndex(), row.minUsage);
        EXPECT_EQ(row.attribute->getMaxUsageIndex(), row.maxUsage);
    }
}
