/*
 * Defines the vertex attributes and the ranges they describe; TEXCOORD alone has usage indices
 * above 0, from 0 to 7.
 */
#include "engine/graphics/VertexAttribute.h"

namespace Quor::Graphics {

const VertexAttribute VertexAttribute::VERTEX("VERTEX", 2, 4, &DataType::FLOAT, 0, 0);
const VertexAttribute VertexAttribute::COLOR("COLOR", 3, 4, nullptr, 0, 0);
const VertexAttribute VertexAttribute::NORMAL("NORMAL", 3, 3, &DataType::FLOAT, 0, 0);
const VertexAttribute VertexAttribute::TEXCOORD("TEXCOORD", 1, 4, &DataType::FLOAT, 0, 7);

QUOR_LINKED_ENUMERATION_LOOKUPS(VertexAttribute)

} // namespace Quor::Graphics
