/*
 * Checks that an OpenGL error message quotes the calling context and ends with the library's own
 * text.
 */
#include <gtest/gtest.h>

#include "engine/graphics/ErrorText.h"

using namespace Quor::Graphics;

TEST(ErrorText, NamesTheContextAndTheLibrarysText) {
    EXPECT_EQ(
        formatOpenGLError("Entering RenderContext_OpenGL::setVertexData()", "invalid enumerant"),
        "Quor OpenGL error: 'Entering RenderContext_OpenGL::setVertexData()': invalid "
        "enumerant");
}
