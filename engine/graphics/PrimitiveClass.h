// What a draw mode draws: points, lines or triangles (points and lines get their own state).
#pragma once
#include "engine/graphics/LinkedEnumeration.h"
#include "engine/std/Enumeration.h"

namespace Quor::Graphics {

class PrimitiveClass : public Std::Enumeration<PrimitiveClass> {
    QUOR_LINKED_ENUMERATION(PrimitiveClass)

    static const PrimitiveClass POINT;
    static const PrimitiveClass LINE;
    static const PrimitiveClass TRIANGLE;

private:
    explicit PrimitiveClass(const char* name) : Enumeration(name) {}
};

} // namespace Quor::Graphics
