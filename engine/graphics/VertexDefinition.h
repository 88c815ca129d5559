// A vertex layout: the elements of one vertex in vertex order. Lists handed in from outside
// may end with a record whose offset is END_OFFSET; the definition keeps only the elements.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>
#include "engine/graphics/DataType.h"
#include "engine/graphics/VertexAttribute.h"

namespace Quor::Graphics {

struct VertexComponent {
    static constexpr uint32_t END_OFFSET = 0xFFFFFFFFu;
    // Bytes one component takes in the hashed form of a definition.
    static constexpr uint32_t RECORD_SIZE = 16;

    uint32_t offset = END_OFFSET; // of the element within the vertex, in bytes
    const VertexAttribute* attribute = nullptr;
    const DataType* dataType = nullptr;
    uint8_t count = 0;      // values in the element
    uint8_t usageIndex = 0; // the texture-coordinate set of a TEXCOORD element, else 0

    static VertexComponent end() { return VertexComponent{}; }
    bool isEnd() const { return offset == END_OFFSET; }

    // The 16-byte record the id is hashed from: offset, attribute ordinal and data type
    // ordinal as little-endian u32, count, usage index and two zero bytes. Ordinals stand
    // for the enumeration values so that an id is the same on every run and machine.
    void writeRecord(uint8_t out[RECORD_SIZE]) const;
};

class VertexDefinition {
public:
    VertexDefinition() = default;
    // Reads components up to (not including) the end marker.
    explicit VertexDefinition(const VertexComponent* endMarkedList);
    // Takes the components given; an end marker among them ends the list.
    VertexDefinition(std::initializer_list<VertexComponent> list);

    const std::vector<VertexComponent>& getComponents() const { return components_; }
    uint32_t getComponentCount() const { return static_cast<uint32_t>(components_.size()); }
    // The largest offset + size of type x count over the components; 0 when empty. It is the
    // stride of every array set up from a buffer of this layout.
    uint32_t getVertexSize() const { return vertexSize_; }
    // The CRC-32 of the component records, end marker excluded.
    uint32_t computeId() const;

    bool operator==(const VertexDefinition& other) const;
    bool operator!=(const VertexDefinition& other) const { return !(*this == other); }

private:
    void add(const VertexComponent& component);

    std::vector<VertexComponent> components_;
    uint32_t vertexSize_ = 0;
};

} // namespace Quor::Graphics
