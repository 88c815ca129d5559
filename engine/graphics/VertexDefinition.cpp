/*
 * Collects vertex components into a layout and derives its vertex size and id. Both constructors
 * go through add, which keeps vertexSize_ in step with components_. The id is a checksum and may
 * collide, whereas operator== compares the fields themselves.
 */
#include "engine/graphics/VertexDefinition.h"

#include "engine/std/Crc32.h"

namespace Quor::Graphics {

namespace {

// Lowest byte first on every machine, so the id does not depend on byte order: 0x01020304 is
// written as 04 03 02 01.
void putU32(uint8_t* out, uint32_t value) {
    out[0] = static_cast<uint8_t>(value);
    out[1] = static_cast<uint8_t>(value >> 8);
    out[2] = static_cast<uint8_t>(value >> 16);
    out[3] = static_cast<uint8_t>(value >> 24);
}

} // namespace

void VertexComponent::writeRecord(uint8_t out[RECORD_SIZE]) const {
    putU32(out, offset);
    // All ones stand for a missing attribute or type, which keeps it apart from ordinal 0.
    putU32(out + 4, attribute ? attribute->getOrdinal() : 0xFFFFFFFFu);
    putU32(out + 8, dataType ? dataType->getOrdinal() : 0xFFFFFFFFu);
    out[12] = count;
    out[13] = usageIndex;
    out[14] = 0;
    out[15] = 0;
}

VertexDefinition::VertexDefinition(const VertexComponent* endMarkedList) {
    for (const VertexComponent* c = endMarkedList; c && !c->isEnd(); ++c)
        add(*c);
}

VertexDefinition::VertexDefinition(std::initializer_list<VertexComponent> list) {
    for (const VertexComponent& c : list) {
        if (c.isEnd())
            break;
        add(c);
    }
}

void VertexDefinition::add(const VertexComponent& component) {
    components_.push_back(component);
    const uint32_t typeSize = component.dataType ? component.dataType->getSize() : 0;
    // The size is the furthest end, not a sum, so the order of adding does not matter. Three
    // values of 4 bytes at offset 12 end at 24.
    const uint32_t end = component.offset + typeSize * component.count;
    if (end > vertexSize_)
        vertexSize_ = end;
}

uint32_t VertexDefinition::computeId() const {
    std::vector<uint8_t> bytes(components_.size() * VertexComponent::RECORD_SIZE);
    for (size_t i = 0; i < components_.size(); ++i)
        components_[i].writeRecord(bytes.data() + i * VertexComponent::RECORD_SIZE);
    return computeCrc32(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

// Order counts: the same components listed differently are unequal. Attributes and types are
// compared by address.
bool VertexDefinition::operator==(const VertexDefinition& other) const {
    if (components_.size() != other.components_.size())
        return false;
    for (size_t i = 0; i < components_.size(); ++i) {
        const VertexComponent& a = components_[i];
        const VertexComponent& b = other.components_[i];
        if (a.offset != b.offset || a.attribute != b.attribute || a.dataType != b.dataType ||
            a.count != b.count || a.usageIndex != b.usageIndex)
            return false;
    }
    return true;
}

} // namespace Quor::Graphics
