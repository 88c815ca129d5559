#include "engine/image/ImageImporterPGM.h"

#include "engine/image/ImageLimits.h"
#include "engine/image/PixelFormat.h"
#include "engine/io/BlockTimer.h"
#include "engine/io/SimpleStreamTokenizer.h"

#include <string>

namespace Quor::Image {

namespace {

// The digits of a number as the C library's atoi finds them: after leading white space
// and an optional sign; none gives 0.
struct Digits {
    bool negative = false;
    size_t begin = 0;
    size_t end = 0;
};

Digits findDigits(const std::string& text) {
    Digits digits;
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        digits.negative = text[i++] == '-';
    digits.begin = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    digits.end = i;
    return digits;
}

// The number, held at +-2^40 so that a huge one stays huge without overflowing.
int64_t headerValue(const std::string& text) {
    constexpr int64_t LIMIT = int64_t(1) << 40;
    const Digits digits = findDigits(text);
    int64_t value = 0;
    for (size_t i = digits.begin; i < digits.end && value < LIMIT; ++i)
        value = value * 10 + (text[i] - '0');
    if (value > LIMIT)
        value = LIMIT;
    return digits.negative ? -value : value;
}

// The low 32 bits of the number (two's complement when negative), exact for any length.
uint32_t sampleBits(const std::string& text) {
    const Digits digits = findDigits(text);
    uint32_t value = 0;
    for (size_t i = digits.begin; i < digits.end; ++i)
        value = value * 10u + uint32_t(text[i] - '0');
    return digits.negative ? 0u - value : value;
}

} // namespace

SoftwareSurface* ImageImporterPGM::import(InputStream& stream, const Filesystem::Path&,
                                          const Graphics::TextureLoadParameters&) {
    BlockTimer timer("PGM Import");
    SimpleStreamTokenizer tokens(&stream, false, DEFAULT_DELIMITERS);
    tokens.setCommentChar('#');
    tokens.setMaxTokenLength(MAX_PGM_TOKEN_LENGTH);
    // A word longer than any number makes no grey map: refused as any other malformed one.
    auto nextToken = [&tokens](std::string& token) {
        try {
            return tokens.nextToken(token);
        } catch (const char*) {
            return false;
        }
    };

    std::string token;
    if (!nextToken(token) || token != "P2")
        return nullptr;
    int64_t header[3]; // width, height, maximum value
    for (int64_t& value : header) {
        if (!nextToken(token))
            return nullptr;
        value = headerValue(token);
    }
    const int64_t width = header[0];
    const int64_t height = header[1];
    const int64_t maximum = header[2];
    if (maximum >= 65536)
        return nullptr;
    const bool wide = maximum >= 256;
    const uint32_t bytesPerSample = wide ? 2 : 1;
    if (!isImageSizeAllowed(width, height, bytesPerSample))
        return nullptr;

    Std::Ref<SoftwareSurface> surface(new SoftwareSurface(uint32_t(width), uint32_t(height),
                                                          wide ? FORMAT_GREY16 : FORMAT_GREY8));
    uint8_t* out = surface->getData();
    const size_t samples = size_t(width) * size_t(height);
    for (size_t i = 0; i < samples; ++i) {
        if (!nextToken(token))
            return nullptr;
        const uint32_t value = sampleBits(token);
        *out++ = uint8_t(value);
        if (wide)
            *out++ = uint8_t(value >> 8);
    }
    return handOver(surface);
}

} // namespace Quor::Image
