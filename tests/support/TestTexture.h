// Textures for tests that only need distinct counted texture objects.
#pragma once
#include "engine/graphics/Texture.h"
#include "engine/std/Ref.h"

namespace QuorTest {

inline Quor::Std::Ref<Quor::Graphics::Texture> makeTestTexture() {
    return Quor::Std::Ref<Quor::Graphics::Texture>(new Quor::Graphics::Texture());
}

} // namespace QuorTest
