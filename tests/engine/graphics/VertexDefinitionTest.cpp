/*
 * Checks how a vertex layout is turned into an id and a byte size. The helper builds single
 * components, a definition is made from a list of them, and the tests compare the results with
 * values worked out by hand. The id is a checksum over fixed 16-byte records, so it depends on the
 * content of the layout and not on the object that holds it.
 */
#include <gtest/gtest.h>

#include <vector>
#include "engine/graphics/VertexDefinition.h"
#include "engine/std/Crc32.h"

using namespace Quor::Graphics;

namespace {

// The attribute and type are stored as pointers, so the arguments must outlive the component; the
// tests pass the static constants of their classes.
VertexComponent make(uint32_t offset, const VertexAttribute& attribute, const DataType& type,
                     uint8_t count, uint8_t usage = 0) {
    VertexComponent c;
    c.offset = offset;
    c.attribute = &attribute;
    c.dataType = &type;
    c.count = count;
    c.usageIndex = usage;
    return c;
}

} // namespace

TEST(VertexDefinition, IdIsTheCrcOfTheRecordsWithoutTheEndMarker) {
    // TEXCOORD FLOAT 2 at 0 (set 1), COLOR BYTE 4 at 8, end.
    const VertexComponent list[] = {make(0, VertexAttribute::TEXCOORD, DataType::FLOAT, 2, 1),
                                    make(8, VertexAttribute::COLOR, DataType::BYTE, 4),
                                    VertexComponent::end()};
    const VertexDefinition definition(list);
    // The end marker closes the list but is not counted: three entries give two components.
    ASSERT_EQ(definition.getComponentCount(), 2u);

    // Offset, attribute ordinal, type ordinal (little-endian u32 each), count, usage, 0, 0.
    const std::vector<uint8_t> records = {0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 2, 1, 0, 0,
                                          8, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 0};
    // Two components make 2 x 16 = 32 bytes. Changing the record layout or the ordinals changes
    // the ids.
    EXPECT_EQ(definition.computeId(), computeCrc32(records.data(), records.size()));
    // With no records the id is 0xFFFFFFFF, not the 0 that the common CRC-32 gives for no bytes.
    EXPECT_EQ(VertexDefinition().computeId(), 0xFFFFFFFFu);
}

TEST(VertexDefinition, VertexSizeIsTheFurthestElementEnd) {
    struct Row {
        VertexDefinition definition;
        uint32_t size;
    };
    // A component ends at its offset plus count times the type's size. In the out-of-order row the
    // ends are 12 + 3 x 4 = 24 and 0 + 3 x 4 = 12, so the size is 24.
    const Row rows[] = {
        {{}, 0},
        {{make(0, VertexAttribute::VERTEX, DataType::FLOAT, 3)}, 12},
        {{make(0, VertexAttribute::COLOR, DataType::BYTE, 4),
          make(4, VertexAttribute::VERTEX, DataType::FLOAT, 2)},
         12},
        // Components out of offset order: the furthest end counts, not the last one.
        {{make(12, VertexAttribute::VERTEX, DataType::FLOAT, 3),
          make(0, VertexAttribute::NORMAL, DataType::FLOAT, 3)},
         24},
        // An end marker inside a list stops it.
        {{make(0, VertexAttribute::VERTEX, DataType::FLOAT, 2), VertexComponent::end(),
          make(8, VertexAttribute::COLOR, DataType::FLOAT, 4)},
         8},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.definition.getVertexSize(), row.size);
}

TEST(VertexDefinition, DifferentLayoutsGetDifferentIds) {
    const VertexDefinition a{make(0, VertexAttribute::VERTEX, DataType::FLOAT, 3)};
    const VertexDefinition same{make(0, VertexAttribute::VERTEX, DataType::FLOAT, 3)};
    const VertexDefinition otherCount{make(0, VertexAttribute::VERTEX, DataType::FLOAT, 2)};
    // The last argument is the usage index, here 1 instead of the default 0; nothing else differs
    // from the first layout.
    const VertexDefinition otherUsage{make(0, VertexAttribute::VERTEX, DataType::FLOAT, 3, 1)};
    const VertexDefinition otherAttribute{make(0, VertexAttribute::NORMAL, DataType::FLOAT, 3)};
    EXPECT_EQ(a.computeId(), same.computeId());
    EXPECT_NE(a.computeId(), otherCount.computeId());
    EXPECT_NE(a.computeId(), otherUsage.computeId());
    EXPECT_NE(a.computeId(), otherAttribute.computeId());
}
