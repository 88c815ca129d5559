// Arbitrary bytes through the engine's SAX reading path, every attribute reader applied to
// every attribute: errors are thrown texts, never crashes, hangs or runaway memory.
#include "engine/io/InputStream.h"
#include "engine/io/Logger.h"
#include "engine/xml/BaseSAX2Handler.h"
#include "engine/xml/XMLParsing.h"
#include "engine/xml/XercesString.h"
#include "tests/support/StringInputStream.h"

#include <xercesc/util/PlatformUtils.hpp>

#include <cstdint>
#include <string>

namespace {

// Drives the attribute getters of BaseSAX2Handler with names and values that the input itself
// brings. parseSAX2() reports the elements to onStartElement(), which passes each attribute's own
// name back to the getters, so they are asked for a name the element carries. The values read are
// dropped; what counts is that a getter returns or throws a text.
class EveryReader : public Quor::BaseSAX2Handler {
public:
    void onStartElement(const char*, const xercesc::Attributes& attributes) override {
        for (XMLSize_t i = 0; i < attributes.getLength(); ++i) {
            std::string name;
            // A name with a lone surrogate comes back with U+FFFD in its place and would no longer
            // match its attribute.
            if (!Quor::transcodeToString(attributes.getQName(i), name))
                continue;
            // The try sits inside the loop: a text thrown by one getter skips those left for this
            // attribute, but the next attribute still gets its turn.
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
    xercesc::XMLPlatformUtils::Initialize();
    theLogger.setLevel(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QuorTest::StringInputStream stream(data, size);
    EveryReader handler;
    try {
        Quor::parseSAX2(stream, handler);
    } catch (const char*) {
    }
    return 0;
}
