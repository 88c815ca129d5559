// The PNG files the scene test keeps its pictures in: what the writer stores reads back
// pixel for pixel, and a damaged reference is refused with its reason, never compared.
#include "tests/engine/scene/Picture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace QuorTest;

namespace {

// Wide enough that the pixels take more than one stored block.
Picture pattern() {
    Picture p(200, 120);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            p.at(x, y)[0] = uint8_t(x);
            p.at(x, y)[1] = uint8_t(y * 2);
            p.at(x, y)[2] = uint8_t(x ^ y);
        }
    return p;
}

} // namespace

TEST(ScenePicture, WhatIsWrittenReadsBackPixelForPixel) {
    const Picture p = pattern();
    Picture back;
    ASSERT_EQ(Png::decode(Png::encode(p), back), "");
    EXPECT_EQ(back.width, p.width);
    EXPECT_EQ(back.height, p.height);
    EXPECT_EQ(back.rgb, p.rgb);
}

TEST(ScenePicture, DamagedFilesAreRefusedWithTheirReason) {
    const std::vector<uint8_t> good = Png::encode(pattern());
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* reason;
    } cases[] = {
        {"not a PNG", [](std::vector<uint8_t>& f) { f[1] = 'Q'; }, "not a PNG file"},
        {"a pixel changed", [](std::vector<uint8_t>& f) { f[200] ^= 1; },
         "chunk checksum mismatch"},
        {"cut short", [](std::vector<uint8_t>& f) { f.resize(f.size() / 2); },
         "chunk longer than the file"},
        {"no end", [](std::vector<uint8_t>& f) { f.resize(f.size() - 12); }, "truncated chunk"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> file = good;
        c.damage(file);
        Picture out;
        EXPECT_EQ(Png::decode(file, out), c.reason) << c.name;
    }
}

TEST(ScenePicture, BlocksAreTheMeansOfTheirPixels) {
    Picture p(3, 2);
    const uint8_t values[] = {10, 20, 30, 40, 250, 90};
    for (int i = 0; i < 6; ++i)
        p.at(i % 3, i / 3)[0] = values[i];
    const Picture blocks = p.shrunk(2);
    ASSERT_EQ(blocks.width, 2);
    ASSERT_EQ(blocks.height, 1);
    EXPECT_EQ(blocks.at(0, 0)[0], 80); // (10 + 20 + 40 + 250) / 4
    EXPECT_EQ(blocks.at(1, 0)[0], 60); // the edge block holds 30 and 90
}
