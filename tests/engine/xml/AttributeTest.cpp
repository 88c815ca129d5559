#include "engine/xml/XMLParsing.h"
#include "tests/engine/xml/XmlTestSupport.h"
#include "tests/support/StringInputStream.h"
#include "tests/support/ThrownText.h"

#include <xercesc/dom/DOMElement.hpp>

#include <cmath>
#include <memory>

using Quor::BaseSAX2Handler;
using Quor::Vector2f;
using Quor::Vector3f;
using QuorTest::RecordingHandler;
using QuorTest::StringInputStream;

namespace {

class Attributes : public QuorTest::XmlTest {
protected:
    // Parses <e v="value"/> (or <e/> for a null value) and runs read on its attributes.
    void withSax(const char* value,
                 const std::function<void(RecordingHandler&, const xercesc::Attributes&)>& read) {
        RecordingHandler handler;
        handler.onStart = [&](RecordingHandler& h, const char*, const xercesc::Attributes& a) {
            read(h, a);
        };
        StringInputStream stream(document(value));
        Quor::parseSAX2(stream, handler);
        ASSERT_EQ(handler.events.size(), 2u);
    }
    // The same document as a DOM; read gets the root element's attribute map.
    void withDom(const char* value,
                 const std::function<void(const xercesc::DOMNamedNodeMap*)>& read) {
        StringInputStream stream(document(value));
        xercesc::DOMDocument* dom = Quor::parseDOMDocument(stream);
        read(dom->getDocumentElement()->getAttributes());
        dom->release();
    }

private:
    static std::string document(const char* value) {
        // Latin-1 lets a test put any byte into a value.
        return std::string("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>") +
               (value ? std::string("<e v=\"") + value + "\"/>" : std::string("<e/>"));
    }
};

} // namespace

TEST_F(Attributes, Vectors) {
    struct Case {
        const char* text;
        bool ok3;
        bool ok2;
    };
    const Case cases[] = {
        {"(1,2,3)", true, true},
        {"( 1 , 2 , 3 )", true, true},
        {"(1.000000, 2.000000, 3.000000)", true, true}, // as the settings writer writes them
        {"(\t1 ,\n2, 3) trailing", true, true},
        {" (1, 2, 3)", false, false}, // the first sign comes first
        {"1, 2, 3", false, false},
        {"(1, 2", false, true}, // nothing after the last number is needed
        {"(1; 2; 3)", false, false},
        {"", false, false},
        {nullptr, false, false},
    };
    for (const Case& c : cases) {
        withSax(c.text, [&](RecordingHandler& h, const xercesc::Attributes& a) {
            Vector3f v3;
            EXPECT_EQ(h.getVector3Attribute(a, "v", v3), c.ok3) << c.text;
            if (c.ok3) {
                EXPECT_EQ(v3.x(), 1.0f);
                EXPECT_EQ(v3.y(), 2.0f);
                EXPECT_EQ(v3.z(), 3.0f);
            }
            Vector2f v2;
            EXPECT_EQ(h.getVector2Attribute(a, "v", v2), c.ok2) << c.text;
            if (c.ok2) {
                EXPECT_EQ(v2.x(), 1.0f);
                EXPECT_EQ(v2.y(), 2.0f);
            }
        });
        withDom(c.text, [&](const xercesc::DOMNamedNodeMap* a) {
            BaseSAX2Handler h;
            Vector3f v3;
            EXPECT_EQ(h.getDOMVector3Attribute(a, "v", v3), c.ok3) << c.text;
        });
    }
}

TEST_F(Attributes, Rotations) {
    struct Case {
        const char* text;
        bool ok;
    };
    const Case cases[] = {
        {"[ 90, ( 0, 0, 1 ) ]", true},    {"[90,(0,0,1)]", true},
        {"[ 90 , ( 0 , 0 , 1 ) ]", true}, {"[90.000000, (0.000000, 0.000000, 1.000000)]", true},
        {"[ 90, ( 0, 0, 1", true},        {"90, (0, 0, 1)", false},
        {"[90, 0, 0, 1]", false},         {nullptr, false},
    };
    for (const Case& c : cases) {
        withSax(c.text, [&](RecordingHandler& h, const xercesc::Attributes& a) {
            Quor::AxisAngle r;
            EXPECT_EQ(h.getRotationAttribute(a, "v", r), c.ok) << c.text;
            if (c.ok) {
                EXPECT_EQ(r.angle, 90.0f);
                EXPECT_EQ(r.axis.x(), 0.0f);
                EXPECT_EQ(r.axis.z(), 1.0f);
            }
        });
        withDom(c.text, [&](const xercesc::DOMNamedNodeMap* a) {
            BaseSAX2Handler h;
            Quor::AxisAngle r;
            EXPECT_EQ(h.getDOMRotationAttribute(a, "v", r), c.ok) << c.text;
        });
        Quor::AxisAngle r;
        EXPECT_EQ(BaseSAX2Handler::parseRotation(c.text, r), c.ok) << c.text;
    }
}

TEST_F(Attributes, NumbersAndFlags) {
    struct Case {
        const char* text;
        bool intOk;
        int intValue;
        bool unsignedOk;
        unsigned unsignedValue;
        bool boolValue;
    };
    const Case cases[] = {
        {"0x10", true, 16, true, 0, false},
        {"010", true, 8, true, 10, false},
        {"12abc", true, 12, true, 12, false},
        {"-3", true, -3, true, static_cast<unsigned>(-3), false},
        {"abc", false, 0, false, 0, false},
        {"true", false, 0, false, 0, true},
        {"True", false, 0, false, 0, false},
        {"1", true, 1, true, 1, false},
        {" true", false, 0, false, 0, false},
    };
    for (const Case& c : cases) {
        withDom(c.text, [&](const xercesc::DOMNamedNodeMap* a) {
            BaseSAX2Handler h;
            int i = 0;
            EXPECT_EQ(h.getDOMIntAttribute(a, "v", i), c.intOk) << c.text;
            if (c.intOk) {
                EXPECT_EQ(i, c.intValue) << c.text;
            }
            unsigned u = 0;
            EXPECT_EQ(h.getDOMUnsignedAttribute(a, "v", u), c.unsignedOk) << c.text;
            if (c.unsignedOk) {
                EXPECT_EQ(u, c.unsignedValue) << c.text;
            }
            unsigned long ul = 0;
            EXPECT_EQ(h.getDOMUnsignedLongAttribute(a, "v", ul), c.unsignedOk) << c.text;
            bool flag = !c.boolValue;
            EXPECT_TRUE(h.getDOMBoolAttribute(a, "v", flag)) << c.text;
            EXPECT_EQ(flag, c.boolValue) << c.text;
        });
    }
    withDom(nullptr, [](const xercesc::DOMNamedNodeMap* a) {
        BaseSAX2Handler h;
        bool flag = true;
        int i = 5;
        float f = 5;
        EXPECT_FALSE(h.getDOMBoolAttribute(a, "v", flag));
        EXPECT_TRUE(flag); // nothing stored
        EXPECT_FALSE(h.getDOMIntAttribute(a, "v", i));
        EXPECT_FALSE(h.getDOMFloatAttribute(a, "v", f));
        EXPECT_EQ(h.getDOMAttribute(a, "v"), nullptr);
        EXPECT_EQ(h.getDOMAttribute(nullptr, "v"), nullptr);
    });
    withSax("2.5", [](RecordingHandler& h, const xercesc::Attributes& a) {
        float f = 0;
        EXPECT_TRUE(h.getFloatAttribute(a, "v", f));
        EXPECT_EQ(f, 2.5f);
        EXPECT_FALSE(h.getFloatAttribute(a, "missing", f));
    });
}

TEST_F(Attributes, Texts) {
    withSax("value", [](RecordingHandler& h, const xercesc::Attributes& a) {
        EXPECT_STREQ(h.getAttribute(a, "v"), "value");
        EXPECT_EQ(h.getAttribute(a, "w"), nullptr);
        EXPECT_STREQ(h.getAttributeOrDefault(a, "w", "fallback"), "fallback");
        EXPECT_STREQ(h.getAttributeOrDefault(a, "v", "fallback"), "value");
        std::string s = "kept";
        EXPECT_FALSE(h.getStringAttribute(a, "w", s));
        EXPECT_EQ(s, "kept");
        EXPECT_TRUE(h.getStringAttribute(a, "v", s));
        EXPECT_EQ(s, "value");
    });
    withDom("value", [](const xercesc::DOMNamedNodeMap* a) {
        std::string s;
        EXPECT_TRUE(BaseSAX2Handler::getDOMStringAttribute(a, "v", s));
        EXPECT_EQ(s, "value");
        EXPECT_FALSE(BaseSAX2Handler::getDOMStringAttribute(a, "w", s));
    });
    // Values of any length come whole.
    const std::string longValue(1000, 'x');
    withSax(longValue.c_str(), [&](RecordingHandler& h, const xercesc::Attributes& a) {
        EXPECT_EQ(std::string(h.getAttribute(a, "v")), longValue);
    });
}

TEST_F(Attributes, TextIsLatin1) {
    // Bytes 0xE9 and 0xFF from a Latin-1 document, and U+00E9 written in UTF-8, reach the
    // engine as the single bytes of the same codes.
    withSax("caf\xE9 \xFF", [](RecordingHandler& h, const xercesc::Attributes& a) {
        EXPECT_STREQ(h.getAttribute(a, "v"), "caf\xE9 \xFF");
    });
    RecordingHandler handler;
    std::string value;
    handler.onStart = [&](RecordingHandler& h, const char*, const xercesc::Attributes& a) {
        value = h.getAttribute(a, "v");
    };
    StringInputStream utf8("<e v=\"caf\xC3\xA9 \xC3\xBF\"/>");
    Quor::parseSAX2(utf8, handler);
    EXPECT_EQ(value, "caf\xE9 \xFF");

    // And back: engine bytes to library characters and again to the same bytes.
    const std::string bytes = "\xE9\xFF\x01 z";
    const Quor::XercesString library(bytes);
    const XMLCh expected[] = {0xE9, 0xFF, 0x01, u' ', u'z', 0};
    EXPECT_TRUE(library == expected);
    const XMLCh shorter[] = {0xE9, 0xFF, 0};
    EXPECT_TRUE(library != shorter);
    std::string roundTrip;
    EXPECT_TRUE(Quor::transcodeToString(library, roundTrip));
    EXPECT_EQ(roundTrip, bytes);

    // A character beyond the 8-bit range has no engine form.
    const XMLCh smiley[] = {u'a', 0x263A, 0};
    EXPECT_FALSE(Quor::transcodeToString(smiley, roundTrip));
    EXPECT_EQ(roundTrip, "a?");
    withSax("&#x263A;", [](RecordingHandler& h, const xercesc::Attributes& a) {
        EXPECT_EQ(QuorTest::thrownText([&] { h.getAttribute(a, "v"); }), "Error");
    });
}
