// The extension entry points of the OpenGL library, shared by the process: loaded by the
// platform's context for the extensions the driver reports, null for the others. Callers
// test the extension (or the pointer) before a call.
#pragma once
#include <GL/gl.h>
#include <GL/glext.h>

namespace Quor::Graphics::OpenGL {

struct GLEntryPoints {
    // GL_ARB_multitexture
    PFNGLACTIVETEXTUREARBPROC activeTextureARB = nullptr;
    PFNGLCLIENTACTIVETEXTUREARBPROC clientActiveTextureARB = nullptr;
    PFNGLMULTITEXCOORD2FARBPROC multiTexCoord2fARB = nullptr;
    // GL_ARB_point_parameters
    PFNGLPOINTPARAMETERFARBPROC pointParameterfARB = nullptr;
    PFNGLPOINTPARAMETERFVARBPROC pointParameterfvARB = nullptr;
    // GL_NV_point_sprite
    PFNGLPOINTPARAMETERINVPROC pointParameteriNV = nullptr;
    PFNGLPOINTPARAMETERIVNVPROC pointParameterivNV = nullptr;
    // GL_ARB_vertex_buffer_object: never loaded, since buffer objects are never used.
    PFNGLBINDBUFFERARBPROC bindBufferARB = nullptr;
};

GLEntryPoints& theGLEntryPoints();

} // namespace Quor::Graphics::OpenGL
