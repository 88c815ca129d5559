// Reading 3DS bytes through the importer in memory: the texture requests it makes, the
// error it gives, and chunks written by hand for files the writer would refuse.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>
#include "engine/geometry/Construct.h"
#include "engine/geometry/ConstructImporter3DS.h"
#include "engine/geometry/TriMesh.h"
#include "engine/io/IOException.h"
#include "engine/std/Ref.h"
#include "tests/support/StringInputStream.h"
#include "tests/support/TestTexture.h"
#include "tools/formats/ByteWriter.h"
#include "tools/formats/Chunk3dsWriter.h"
#include "tools/formats/Model3ds.h"

namespace QuorTest {

using Tools::Formats::Bytes;
using ConstructRef = Quor::Std::Ref<Quor::Geometry::Construct>;

// The texture maps an import asked for, each answered with a new test texture.
struct TextureRequests {
    std::vector<std::string> paths;
    Quor::Geometry::ConstructImporter3DS::TextureSource source() {
        return [this](const Quor::Filesystem::Path& path) {
            paths.push_back(path.getText());
            return QuorTest::makeTestTexture();
        };
    }
};

inline ConstructRef importBytes(const Bytes& bytes, TextureRequests* requests = nullptr,
                                const std::string& name = "Levels/Model.3ds") {
    static TextureRequests ignored;
    Quor::Geometry::ConstructImporter3DS importer((requests ? requests : &ignored)->source());
    QuorTest::StringInputStream stream(std::string(bytes.begin(), bytes.end()));
    return ConstructRef(importer.import(stream, name, Quor::Std::NoParameters()));
}

// What an import of the bytes throws, named: the text or string, "out of range",
// "IOException"; empty when it succeeds.
inline std::string importError(const Bytes& bytes) {
    try {
        importBytes(bytes);
    } catch (const std::string& text) {
        return "string " + text;
    } catch (const char* text) {
        return text;
    } catch (const std::out_of_range&) {
        return "out of range";
    } catch (const IOException&) {
        return "IOException";
    }
    return "";
}

// The bytes of a file in the game's run folder (QUOR_GAME_DIR); none when the folder is not
// set or the file is missing.
inline Bytes gameFile(const std::string& name) {
    const char* dir = std::getenv("QUOR_GAME_DIR");
    if (!dir)
        return {};
    std::ifstream in(std::string(dir) + "/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The meshes hung on the construct's nodes, in order.
inline std::vector<const Quor::Geometry::TriMesh*> meshesOf(const Quor::Geometry::Construct& c) {
    std::vector<const Quor::Geometry::TriMesh*> out;
    for (const auto& nodeModel : c.getNodeModels())
        out.push_back(dynamic_cast<const Quor::Geometry::TriMesh*>(nodeModel.model.get()));
    return out;
}

// A chunk with any length field, for files that lie about their sizes.
inline Bytes rawChunk(uint16_t id, uint32_t length, const Bytes& content) {
    Tools::Formats::ByteWriter w;
    w.u16(id);
    w.u32(length);
    w.raw(content);
    return w.take();
}

// A chunk whose length fits its content.
inline Bytes chunk(uint16_t id, const Bytes& content) {
    return rawChunk(id, uint32_t(content.size() + 6), content);
}

inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline Bytes text(const std::string& s) {
    Bytes b(s.begin(), s.end());
    b.push_back(0);
    return b;
}

inline Bytes u16s(std::initializer_list<uint16_t> values) {
    Tools::Formats::ByteWriter w;
    for (uint16_t v : values)
        w.u16(v);
    return w.take();
}

inline Bytes u32s(std::initializer_list<uint32_t> values) {
    Tools::Formats::ByteWriter w;
    for (uint32_t v : values)
        w.u32(v);
    return w.take();
}

inline Bytes f32s(std::initializer_list<float> values) {
    Tools::Formats::ByteWriter w;
    for (float v : values)
        w.f32(v);
    return w.take();
}

} // namespace QuorTest
