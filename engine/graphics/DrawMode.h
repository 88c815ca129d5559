// How a run of vertices or indices is assembled into primitives.
#pragma once
#include "engine/graphics/LinkedEnumeration.h"
#include "engine/graphics/PrimitiveClass.h"
#include "engine/std/Enumeration.h"

namespace Quor::Graphics {

class DrawMode : public Std::Enumeration<DrawMode> {
    QUOR_LINKED_ENUMERATION(DrawMode)

    static const DrawMode POINTS;
    static const DrawMode LINES;
    static const DrawMode LINE_STRIP;
    static const DrawMode TRIANGLES;
    static const DrawMode TRIANGLE_STRIP;
    static const DrawMode TRIANGLE_FAN;

    const PrimitiveClass& getPrimitiveClass() const { return *primitiveClass_; }

private:
    // Takes the address without reading the object, so a mode can be constructed before its
    // primitive class.
    DrawMode(const char* name, const PrimitiveClass& primitive)
        : Enumeration(name), primitiveClass_(&primitive) {}

    // Not owned: the primitive class must outlive the mode, as the static ones passed in
    // DrawMode.cpp do.
    const PrimitiveClass* primitiveClass_;
};

} // namespace Quor::Graphics
