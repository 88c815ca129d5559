// The plain OpenGL replay of one engine frame, for benchmarks that set the engine's frame
// against the least the same picture takes. Every glDrawArrays and glDrawElements the
// engine issues while recording is caught here (these definitions stand before the
// library's and pass each call on to it), with the client arrays it reads and the GL state
// it draws under, and so are the flush and the buffer swap that end the window's frame;
// replaying the record is a clear, then per draw the state that changed since the draw
// before (all of it for the first), the array pointers and the call, with the flush and the
// swap where the engine made them.
//
// compare(scene, frames, title) records one frame of the scene (anything with frame() and
// grab()), replays it once to compare the pictures, then times the two frame by frame,
// alternating: each until its last call returns (the processor's part, the submission) and
// until glFinish returns (the whole frame), and prints median, 99th percentile, mean, frames
// per second and the ratios.
//
// Included by exactly one source file of a benchmark program: it defines the GL entry
// points it catches.
#pragma once
#include "tests/engine/scene/Picture.h"

#include <GL/gl.h>
#include <dlfcn.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// ---- The record of one engine frame.

struct ArrayState {
    bool enabled = false;
    GLint size = 0;
    GLenum type = GL_FLOAT;
    GLsizei stride = 0;
    size_t offset = 0; // into the draw's vertex block
};

struct LightState {
    bool enabled = false;
    GLfloat ambient[4], diffuse[4], specular[4], position[4];
    GLfloat constant, linear, quadratic, cutoff, exponent;
};

bool sameLight(const LightState& a, const LightState& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct DrawState {
    GLfloat modelview[16], projection[16], texture[2][16];
    bool lighting, colorMaterial, blend, depthTest, depthMask, cull, pointSprite, pointSmooth,
        offset;
    GLint blendSrc, blendDst, depthFunc;
    bool texturing[2];
    GLint boundTexture[2];
    GLfloat color[4], pointSize, offsetFactor, offsetUnits;
    LightState lights[8];
};

struct SDL_Window;

// A draw, or one of the two calls that end the window's part of a frame: the flush and the
// swap of its buffers.
enum class Call { ARRAYS, ELEMENTS, FLUSH, SWAP };

struct Draw {
    Call call;
    SDL_Window* window; // the swapped one
    GLenum mode;
    GLint first;
    GLsizei count;
    GLenum indexType;
    std::vector<uint8_t> indices;
    std::shared_ptr<std::vector<uint8_t>> vertices;
    ArrayState vertex, normal, color, texcoord[2];
    DrawState state;
};

bool recording = false;
bool drawsOnly = false; // the baseline leaves out the flush and the swap
std::vector<Draw> record;
// The copied vertex data by the address it was read from.
std::vector<std::pair<const uint8_t*, std::shared_ptr<std::vector<uint8_t>>>> blocks;
GLfloat clearColor[4];

size_t typeSize(GLenum type) {
    switch (type) {
    case GL_UNSIGNED_BYTE:
    case GL_BYTE:
        return 1;
    case GL_UNSIGNED_SHORT:
    case GL_SHORT:
        return 2;
    case GL_DOUBLE:
        return 8;
    default:
        return 4;
    }
}

bool isOn(GLenum cap) { return glIsEnabled(cap) == GL_TRUE; }

ArrayState arrayState(GLenum cap, GLenum sizeQuery, GLenum typeQuery, GLenum strideQuery,
                      GLenum pointerQuery, GLint fixedSize, const uint8_t*& pointer) {
    ArrayState a;
    a.enabled = isOn(cap);
    pointer = nullptr;
    if (!a.enabled)
        return a;
    GLint type = 0, stride = 0;
    a.size = fixedSize;
    if (sizeQuery)
        glGetIntegerv(sizeQuery, &a.size);
    glGetIntegerv(typeQuery, &type);
    glGetIntegerv(strideQuery, &stride);
    a.type = GLenum(type);
    a.stride = stride ? stride : GLsizei(size_t(a.size) * typeSize(a.type));
    void* p = nullptr;
    glGetPointerv(pointerQuery, &p);
    pointer = static_cast<const uint8_t*>(p);
    return a;
}

void captureState(DrawState& s) {
    glGetFloatv(GL_MODELVIEW_MATRIX, s.modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, s.projection);
    GLint activeUnit = GL_TEXTURE0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
    for (int u = 0; u < 2; ++u) {
        glActiveTexture(GLenum(GL_TEXTURE0 + u));
        glGetFloatv(GL_TEXTURE_MATRIX, s.texture[u]);
        s.texturing[u] = isOn(GL_TEXTURE_2D);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.boundTexture[u]);
    }
    glActiveTexture(GLenum(activeUnit));
    s.lighting = isOn(GL_LIGHTING);
    s.colorMaterial = isOn(GL_COLOR_MATERIAL);
    s.blend = isOn(GL_BLEND);
    glGetIntegerv(GL_BLEND_SRC, &s.blendSrc);
    glGetIntegerv(GL_BLEND_DST, &s.blendDst);
    s.depthTest = isOn(GL_DEPTH_TEST);
    glGetIntegerv(GL_DEPTH_FUNC, &s.depthFunc);
    GLboolean mask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    s.depthMask = mask == GL_TRUE;
    s.cull = isOn(GL_CULL_FACE);
    s.pointSprite = isOn(GL_POINT_SPRITE);
    s.pointSmooth = isOn(GL_POINT_SMOOTH);
    glGetFloatv(GL_POINT_SIZE, &s.pointSize);
    s.offset = isOn(GL_POLYGON_OFFSET_FILL);
    glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &s.offsetFactor);
    glGetFloatv(GL_POLYGON_OFFSET_UNITS, &s.offsetUnits);
    glGetFloatv(GL_CURRENT_COLOR, s.color);
    for (int i = 0; i < 8; ++i) {
        LightState& l = s.lights[i];
        l = LightState{};
        const GLenum id = GLenum(GL_LIGHT0 + i);
        l.enabled = isOn(id);
        if (!l.enabled)
            continue;
        glGetLightfv(id, GL_AMBIENT, l.ambient);
        glGetLightfv(id, GL_DIFFUSE, l.diffuse);
        glGetLightfv(id, GL_SPECULAR, l.specular);
        glGetLightfv(id, GL_POSITION, l.position); // eye coordinates
        glGetLightfv(id, GL_CONSTANT_ATTENUATION, &l.constant);
        glGetLightfv(id, GL_LINEAR_ATTENUATION, &l.linear);
        glGetLightfv(id, GL_QUADRATIC_ATTENUATION, &l.quadratic);
        glGetLightfv(id, GL_SPOT_CUTOFF, &l.cutoff);
        glGetLightfv(id, GL_SPOT_EXPONENT, &l.exponent);
    }
}

// The client arrays of a draw reaching vertices [0, vertexCount), copied into one block.
void captureArrays(Draw& d, size_t vertexCount) {
    const uint8_t *vp, *np, *cp, *tp[2];
    d.vertex = arrayState(GL_VERTEX_ARRAY, GL_VERTEX_ARRAY_SIZE, GL_VERTEX_ARRAY_TYPE,
                          GL_VERTEX_ARRAY_STRIDE, GL_VERTEX_ARRAY_POINTER, 0, vp);
    d.normal = arrayState(GL_NORMAL_ARRAY, 0, GL_NORMAL_ARRAY_TYPE, GL_NORMAL_ARRAY_STRIDE,
                          GL_NORMAL_ARRAY_POINTER, 3, np);
    d.color = arrayState(GL_COLOR_ARRAY, GL_COLOR_ARRAY_SIZE, GL_COLOR_ARRAY_TYPE,
                         GL_COLOR_ARRAY_STRIDE, GL_COLOR_ARRAY_POINTER, 0, cp);
    GLint clientUnit = GL_TEXTURE0;
    glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &clientUnit);
    for (int u = 0; u < 2; ++u) {
        glClientActiveTexture(GLenum(GL_TEXTURE0 + u));
        d.texcoord[u] = arrayState(GL_TEXTURE_COORD_ARRAY, GL_TEXTURE_COORD_ARRAY_SIZE,
                                   GL_TEXTURE_COORD_ARRAY_TYPE, GL_TEXTURE_COORD_ARRAY_STRIDE,
                                   GL_TEXTURE_COORD_ARRAY_POINTER, 0, tp[u]);
    }
    glClientActiveTexture(GLenum(clientUnit));

    ArrayState* arrays[] = {&d.vertex, &d.normal, &d.color, &d.texcoord[0], &d.texcoord[1]};
    const uint8_t* pointers[] = {vp, np, cp, tp[0], tp[1]};
    const uint8_t* lo = nullptr;
    const uint8_t* hi = nullptr;
    for (int i = 0; i < 5; ++i) {
        if (!arrays[i]->enabled || !pointers[i] || vertexCount == 0)
            continue;
        const uint8_t* end = pointers[i] + (vertexCount - 1) * size_t(arrays[i]->stride) +
                             size_t(arrays[i]->size) * typeSize(arrays[i]->type);
        lo = lo ? std::min(lo, pointers[i]) : pointers[i];
        hi = hi ? std::max(hi, end) : end;
    }
    // Draws from one buffer share a block: a block of the same start whose bytes agree
    // grows to the longest reach; a buffer rewritten between draws gets a block per content.
    const size_t bytes = size_t(hi - lo);
    std::shared_ptr<std::vector<uint8_t>> block;
    for (auto& [start, known] : blocks) {
        if (start != lo)
            continue;
        const size_t common = std::min(bytes, known->size());
        if (std::memcmp(known->data(), lo, common) != 0)
            continue;
        if (known->size() < bytes)
            known->insert(known->end(), lo + known->size(), hi);
        block = known;
        break;
    }
    if (!block) {
        block = std::make_shared<std::vector<uint8_t>>(lo, hi);
        blocks.emplace_back(lo, block);
    }
    d.vertices = block;
    for (int i = 0; i < 5; ++i)
        if (arrays[i]->enabled && pointers[i])
            arrays[i]->offset = size_t(pointers[i] - lo);
}

template <class T>
T realEntry(const char* name) {
    void* entry = dlsym(RTLD_NEXT, name);
    if (!entry) {
        std::fprintf(stderr, "no %s in the GL library\n", name);
        std::exit(1);
    }
    return reinterpret_cast<T>(entry);
}

using DrawArraysFn = void (*)(GLenum, GLint, GLsizei);
using DrawElementsFn = void (*)(GLenum, GLsizei, GLenum, const void*);
using FlushFn = void (*)();
using SwapFn = void (*)(SDL_Window*);
DrawArraysFn realDrawArrays = nullptr;
DrawElementsFn realDrawElements = nullptr;
FlushFn realFlush = nullptr;
SwapFn realSwap = nullptr;

void recordCall(Call call, SDL_Window* window) {
    Draw d{};
    d.call = call;
    d.window = window;
    record.push_back(std::move(d));
}

} // namespace

// The window's end of frame comes here first too: the baseline flushes and swaps where the
// engine did.
extern "C" void glFlush() {
    if (!realFlush)
        realFlush = realEntry<FlushFn>("glFlush");
    if (recording)
        recordCall(Call::FLUSH, nullptr);
    realFlush();
}

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    if (!realSwap)
        realSwap = realEntry<SwapFn>("SDL_GL_SwapWindow");
    if (recording)
        recordCall(Call::SWAP, window);
    realSwap(window);
}

// The engine's two draw calls come here first.
extern "C" void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    if (!realDrawArrays)
        realDrawArrays = realEntry<DrawArraysFn>("glDrawArrays");
    if (recording) {
        Draw d{};
        d.call = Call::ARRAYS;
        d.mode = mode;
        d.first = first;
        d.count = count;
        captureState(d.state);
        captureArrays(d, size_t(first) + size_t(count));
        record.push_back(std::move(d));
    }
    realDrawArrays(mode, first, count);
}

extern "C" void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    if (!realDrawElements)
        realDrawElements = realEntry<DrawElementsFn>("glDrawElements");
    if (recording) {
        Draw d{};
        d.call = Call::ELEMENTS;
        d.mode = mode;
        d.count = count;
        d.indexType = type;
        const auto* bytes = static_cast<const uint8_t*>(indices);
        d.indices.assign(bytes, bytes + size_t(count) * typeSize(type));
        size_t top = 0;
        for (GLsizei i = 0; i < count; ++i) {
            size_t index = type == GL_UNSIGNED_BYTE ? bytes[i]
                           : type == GL_UNSIGNED_SHORT
                               ? reinterpret_cast<const uint16_t*>(bytes)[i]
                               : reinterpret_cast<const uint32_t*>(bytes)[i];
            top = std::max(top, index + 1);
        }
        captureState(d.state);
        captureArrays(d, top);
        record.push_back(std::move(d));
    }
    realDrawElements(mode, count, type, indices);
}

namespace {

// ---- The plain replay.

void setCap(GLenum cap, bool on) { on ? glEnable(cap) : glDisable(cap); }

void setArray(GLenum cap, const ArrayState& a, const uint8_t* base, int kind) {
    if (!a.enabled) {
        glDisableClientState(cap);
        return;
    }
    glEnableClientState(cap);
    const void* p = base + a.offset;
    switch (kind) {
    case 0:
        glVertexPointer(a.size, a.type, a.stride, p);
        break;
    case 1:
        glNormalPointer(a.type, a.stride, p);
        break;
    case 2:
        glColorPointer(a.size, a.type, a.stride, p);
        break;
    default:
        glTexCoordPointer(a.size, a.type, a.stride, p);
        break;
    }
}

// The engine's render context caches the GL state it set and trusts nothing else to change
// it: the baseline's frames run inside a save and restore of all of it, outside the timing.
class SavedState {
public:
    SavedState() {
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
        glGetIntegerv(GL_MATRIX_MODE, &mode_);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &unit_);
        for (GLenum m : {GL_MODELVIEW, GL_PROJECTION}) {
            glMatrixMode(m);
            glPushMatrix();
        }
        for (int u = 0; u < 2; ++u) {
            glActiveTexture(GLenum(GL_TEXTURE0 + u));
            glMatrixMode(GL_TEXTURE);
            glPushMatrix();
        }
    }
    ~SavedState() {
        for (int u = 0; u < 2; ++u) {
            glActiveTexture(GLenum(GL_TEXTURE0 + u));
            glMatrixMode(GL_TEXTURE);
            glPopMatrix();
        }
        for (GLenum m : {GL_MODELVIEW, GL_PROJECTION}) {
            glMatrixMode(m);
            glPopMatrix();
        }
        glActiveTexture(GLenum(unit_));
        glMatrixMode(GLenum(mode_));
        glPopClientAttrib();
        glPopAttrib();
    }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

private:
    GLint mode_ = GL_MODELVIEW, unit_ = GL_TEXTURE0;
};

class Baseline {
public:
    void frame() {
        first_ = true; // the engine's frames change everything in between
        glDepthMask(GL_TRUE);
        current_.depthMask = true;
        glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (const Draw& d : record) {
            if (d.call == Call::FLUSH || d.call == Call::SWAP) {
                if (drawsOnly)
                    continue;
                if (d.call == Call::FLUSH)
                    realFlush();
                else
                    realSwap(d.window);
                continue;
            }
            apply(d.state);
            const uint8_t* base = d.vertices->data();
            setArray(GL_VERTEX_ARRAY, d.vertex, base, 0);
            setArray(GL_NORMAL_ARRAY, d.normal, base, 1);
            setArray(GL_COLOR_ARRAY, d.color, base, 2);
            for (int u = 0; u < 2; ++u) {
                glClientActiveTexture(GLenum(GL_TEXTURE0 + u));
                setArray(GL_TEXTURE_COORD_ARRAY, d.texcoord[u], base, 3);
            }
            if (d.call == Call::ELEMENTS)
                realDrawElements(d.mode, d.count, d.indexType, d.indices.data());
            else
                realDrawArrays(d.mode, d.first, d.count);
        }
    }

private:
    void apply(const DrawState& s) {
        if (first_ || std::memcmp(s.projection, current_.projection, sizeof s.projection) != 0) {
            glMatrixMode(GL_PROJECTION);
            glLoadMatrixf(s.projection);
        }
        for (int i = 0; i < 8; ++i)
            if (first_ || !sameLight(s.lights[i], current_.lights[i])) {
                const LightState& l = s.lights[i];
                const GLenum id = GLenum(GL_LIGHT0 + i);
                if (!l.enabled) {
                    glDisable(id);
                    continue;
                }
                glMatrixMode(GL_MODELVIEW);
                glLoadIdentity(); // the positions were read in eye coordinates
                glLightfv(id, GL_AMBIENT, l.ambient);
                glLightfv(id, GL_DIFFUSE, l.diffuse);
                glLightfv(id, GL_SPECULAR, l.specular);
                glLightfv(id, GL_POSITION, l.position);
                glLightf(id, GL_CONSTANT_ATTENUATION, l.constant);
                glLightf(id, GL_LINEAR_ATTENUATION, l.linear);
                glLightf(id, GL_QUADRATIC_ATTENUATION, l.quadratic);
                glLightf(id, GL_SPOT_CUTOFF, l.cutoff);
                glLightf(id, GL_SPOT_EXPONENT, l.exponent);
                glEnable(id);
                std::memset(current_.modelview, 0, sizeof current_.modelview); // no longer known
            }
        if (first_ || std::memcmp(s.modelview, current_.modelview, sizeof s.modelview) != 0) {
            glMatrixMode(GL_MODELVIEW);
            glLoadMatrixf(s.modelview);
        }
        for (int u = 0; u < 2; ++u) {
            if (first_ || s.texturing[u] != current_.texturing[u] ||
                s.boundTexture[u] != current_.boundTexture[u] ||
                std::memcmp(s.texture[u], current_.texture[u], sizeof s.texture[u]) != 0) {
                glActiveTexture(GLenum(GL_TEXTURE0 + u));
                setCap(GL_TEXTURE_2D, s.texturing[u]);
                glBindTexture(GL_TEXTURE_2D, GLuint(s.boundTexture[u]));
                glMatrixMode(GL_TEXTURE);
                glLoadMatrixf(s.texture[u]);
            }
        }
        if (first_ || s.lighting != current_.lighting)
            setCap(GL_LIGHTING, s.lighting);
        if (first_ || s.colorMaterial != current_.colorMaterial) {
            glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
            setCap(GL_COLOR_MATERIAL, s.colorMaterial);
        }
        if (first_ || s.blend != current_.blend)
            setCap(GL_BLEND, s.blend);
        if (first_ || s.blendSrc != current_.blendSrc || s.blendDst != current_.blendDst)
            glBlendFunc(GLenum(s.blendSrc), GLenum(s.blendDst));
        if (first_ || s.depthTest != current_.depthTest)
            setCap(GL_DEPTH_TEST, s.depthTest);
        if (first_ || s.depthFunc != current_.depthFunc)
            glDepthFunc(GLenum(s.depthFunc));
        if (first_ || s.depthMask != current_.depthMask)
            glDepthMask(s.depthMask ? GL_TRUE : GL_FALSE);
        if (first_ || s.cull != current_.cull)
            setCap(GL_CULL_FACE, s.cull);
        if (first_ || s.pointSprite != current_.pointSprite) {
            glActiveTexture(GL_TEXTURE0);
            glTexEnvi(GL_POINT_SPRITE, GL_COORD_REPLACE, s.pointSprite ? GL_TRUE : GL_FALSE);
            setCap(GL_POINT_SPRITE, s.pointSprite);
        }
        if (first_ || s.pointSmooth != current_.pointSmooth)
            setCap(GL_POINT_SMOOTH, s.pointSmooth);
        if (first_ || s.pointSize != current_.pointSize)
            glPointSize(s.pointSize);
        if (first_ || s.offset != current_.offset || s.offsetFactor != current_.offsetFactor ||
            s.offsetUnits != current_.offsetUnits) {
            setCap(GL_POLYGON_OFFSET_FILL, s.offset);
            glPolygonOffset(s.offsetFactor, s.offsetUnits);
        }
        if (first_ || std::memcmp(s.color, current_.color, sizeof s.color) != 0)
            glColor4fv(s.color);
        current_ = s;
        first_ = false;
    }

    DrawState current_{};
    bool first_ = true;
};

// ---- Timing and the report.

using Clock = std::chrono::steady_clock;

// The processor's part of a frame (until every call is made) and the whole of it (until
// OpenGL has finished drawing it), in milliseconds.
struct FrameTime {
    double submit, whole;
};

template <class Frame>
FrameTime timeOf(Frame&& frame) {
    const auto start = Clock::now();
    frame();
    const auto submitted = Clock::now();
    glFinish();
    const auto finished = Clock::now();
    return {std::chrono::duration<double, std::milli>(submitted - start).count(),
            std::chrono::duration<double, std::milli>(finished - start).count()};
}

struct Summary {
    double median, p99, mean;
};

Summary summarise(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    Summary s{};
    s.median = times[times.size() / 2];
    s.p99 = times[std::min(times.size() - 1, size_t(std::ceil(0.99 * double(times.size()))) - 1)];
    for (double t : times)
        s.mean += t;
    s.mean /= double(times.size());
    return s;
}

double meanDifference(const QuorTest::Picture& a, const QuorTest::Picture& b) {
    double sum = 0;
    for (size_t i = 0; i < a.rgb.size(); ++i)
        sum += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
    return sum / double(a.rgb.size());
}

long peakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

namespace {

void printRow(const char* name, const Summary& s) {
    std::printf("  %-18s %10.3f %10.3f %10.3f %8.1f\n", name, s.median, s.p99, s.mean,
                1000.0 / s.median);
}

// Records one engine frame, replays it once to compare the pictures, then times the two
// frame by frame, alternating.
template <class Scene>
void compare(Scene& scene, int frames, const char* title) {
    for (int i = 0; i < 20; ++i)
        scene.frame();
    record.clear();
    blocks.clear();
    recording = true;
    scene.frame();
    recording = false;
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
    const QuorTest::Picture engineFrame = scene.grab();
    Baseline baseline;
    double difference = 0;
    {
        SavedState saved;
        baseline.frame();
        difference = meanDifference(engineFrame, scene.grab());
    }

    std::vector<double> engineSubmit, engineWhole, baselineSubmit, baselineWhole;
    for (int i = 0; i < frames; ++i) {
        const FrameTime e = timeOf([&] { scene.frame(); });
        engineSubmit.push_back(e.submit);
        engineWhole.push_back(e.whole);
        SavedState saved;
        const FrameTime b = timeOf([&] { baseline.frame(); });
        baselineSubmit.push_back(b.submit);
        baselineWhole.push_back(b.whole);
    }
    size_t recordedBytes = 0;
    for (const auto& block : blocks)
        recordedBytes += block.second->size();

    std::printf("%s\n", title);
    const size_t draws = size_t(std::count_if(record.begin(), record.end(), [](const Draw& d) {
        return d.call == Call::ARRAYS || d.call == Call::ELEMENTS;
    }));
    std::printf("  recorded per frame: %zu draws (%zu vertex blocks, %.1f MiB), %zu flushes and "
                "swaps%s\n",
                draws, blocks.size(), double(recordedBytes) / 1048576.0, record.size() - draws,
                drawsOnly ? " (the baseline leaves them out)" : "");
    std::printf("  baseline picture vs engine picture: mean difference %.3f of 255 per "
                "channel\n",
                difference);
    std::printf("  %-18s %10s %10s %10s %8s\n", "", "median ms", "p99 ms", "mean ms", "fps");
    const Summary ew = summarise(engineWhole), bw = summarise(baselineWhole);
    const Summary es = summarise(engineSubmit), bs = summarise(baselineSubmit);
    printRow("engine frame", ew);
    printRow("baseline frame", bw);
    printRow("engine submit", es);
    printRow("baseline submit", bs);
    std::printf("  ratio engine / baseline, whole frame: median %.3f, p99 %.3f\n",
                ew.median / bw.median, ew.p99 / bw.p99);
    std::printf("  ratio engine / baseline, submission:  median %.3f, p99 %.3f\n",
                es.median / bs.median, es.p99 / bs.p99);
}

} // namespace
