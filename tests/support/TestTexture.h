// Textures for tests that only need distinct counted texture objects.
#pragma once
#include "engine/graphics/Texture.h"
#include "engine/std/Ref.h"

namespace Quor::Test {

inline Std::Ref<Graphics::Texture> makeTestTexture() {
    return Std::Ref<Graphics::Texture>(new Graphics::Texture());
}

} // namespace Quor::Test
