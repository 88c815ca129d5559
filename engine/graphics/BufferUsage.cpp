/*
 * Defines nine usage hints, named as in OpenGL: STREAM, STATIC and DYNAMIC for how often the data
 * changes, each with DRAW, READ and COPY for its use.
 */
#include "engine/graphics/BufferUsage.h"

namespace Quor::Graphics {

const BufferUsage BufferUsage::STREAM_DRAW("STREAM_DRAW");
const BufferUsage BufferUsage::STREAM_READ("STREAM_READ");
const BufferUsage BufferUsage::STREAM_COPY("STREAM_COPY");
// TriMesh makes its index buffer with this, though edited faces are still written to it later.
const BufferUsage BufferUsage::STATIC_DRAW("STATIC_DRAW");
const BufferUsage BufferUsage::STATIC_READ("STATIC_READ");
const BufferUsage BufferUsage::STATIC_COPY("STATIC_COPY");
const BufferUsage BufferUsage::DYNAMIC_DRAW("DYNAMIC_DRAW");
const BufferUsage BufferUsage::DYNAMIC_READ("DYNAMIC_READ");
const BufferUsage BufferUsage::DYNAMIC_COPY("DYNAMIC_COPY");

QUOR_LINKED_ENUMERATION_LOOKUPS(BufferUsage)

} // namespace Quor::Graphics
