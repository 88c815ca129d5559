// The matrix stacks a render context keeps: model-view ("VIEW"), projection and texture.
#pragma once
#include "engine/graphics/LinkedEnumeration.h"
#include "engine/std/Enumeration.h"

namespace Quor::Graphics {

class MatrixMode : public Std::Enumeration<MatrixMode> {
    QUOR_LINKED_ENUMERATION(MatrixMode)

    static const MatrixMode VIEW;
    static const MatrixMode PROJECTION;
    static const MatrixMode TEXTURE;

private:
    explicit MatrixMode(const char* name) : Enumeration(name) {}
};

} // namespace Quor::Graphics
