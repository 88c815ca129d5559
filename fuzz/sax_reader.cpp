// Arbitrary bytes through the engine's SAX reading path, every attribute reader applied to
// every attribute: errors are thrown texts, never crashes, hangs or runaway memory.
#include "engine/io/InputStream.h"
#include "engine/io/Logger.h"
#include "engine/xml/BaseSAX2Handler.h"
#include "engine/xml/XMLParsing.h"
#include "engine/xml/XercesString.h"

#include <xercesc/util/PlatformUtils.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Feeds the input to parseSAX2() from memory and tries the attribute getters on what the parser
// reports. BytesInputStream keeps a pointer, not a copy, so the bytes must stay in place until the
// parse is over; the stream lives only inside one LLVMFuzzerTestOneInput() call. read() and
// readBlock() share position_, which only moves forward and never passes size_.
class BytesInputStream : public InputStream {
public:
    BytesInputStream(const uint8_t* data, size_t size) : data_(data), size_(size) { markOpen(); }
    ~BytesInputStream() override { closeQuietly(); }
    // The bytes are unsigned, so 0xFF comes back as 255 and not as a negative number.
    int read() override { return position_ < size_ ? data_[position_++] : END_OF_STREAM; }
    size_t readBlock(void* buffer, size_t count) override {
        // With 10 bytes, position_ 8 and count 4, n is 2 and position_ becomes 10; the next such
        // call gets n 0 and reports the end. A count of 0 returns 0 even there.
        const size_t n = std::min(count, size_ - position_);
        if (n == 0 && count > 0)
            return END_OF_STREAM;
        std::memcpy(buffer, data_ + position_, n);
        position_ += n;
        return n;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

class EveryReader : public Quor::BaseSAX2Handler {
public:
    void onStartElement(const char*, const xercesc::Attributes& attributes) override {
        for (XMLSize_t i = 0; i < attributes.getLength(); ++i) {
            std::string name;
            if (!Quor::transcodeToString(attributes.getQName(i), name))
                continue;
            try {
                const char* n = name.c_str();
                std::string s;
                float f;
                Quor::Vector2f v2;
                Quor::Vector3f v3;
                Quor::AxisAngle r;
                getAttribute(attributes, n);
                getAttributeOrDefault(attributes, n, "");
                getStringAttribute(attributes, n, s);
                getFloatAttribute(attributes, n, f);
                getVector2Attribute(attributes, n, v2);
                getVector3Attribute(attributes, n, v3);
                getRotationAttribute(attributes, n, r);
            } catch (const char*) {
                // A value with no 8-bit form.
            }
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Xerces must be initialised before its first parser is made; once for the process is enough.
    xercesc::XMLPlatformUtils::Initialize();
    theLogger.setLevel(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BytesInputStream stream(data, size);
    EveryReader handler;
    try {
        Quor::parseSAX2(stream, handler);
    } catch (const char*) {
    }
    return 0;
}
