/*
 * Checks how attribute text becomes vectors, rotations, numbers, flags and strings. A value is set
 * into a one-element document, parsed by SAX2, by DOM or by both, and read back through the
 * handler's getters inside a callback. The text tests follow characters from the document's
 * encoding to the engine's UTF-8, and on to the library's 16-bit units and back. The range tests
 * mostly call the number parser directly, with no document around the text.
 */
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

// Both helpers name the attribute v, so a test can ask for any other name to see how a missing
// attribute is treated.
class Attributes : public QuorTest::XmlTest {
protected:
    // Parses <e v="value"/> (or <e/> for a null value) and runs read on its attributes.
    void withSax(const char* value,
                 const std::function<void(RecordingHandler&, const xercesc::Attributes&)>& read) {
        RecordingHandler handler;
        // A SAX attribute list is valid only during the start-element call, so the checks have to
        // run inside the parse and not after it.
        handler.onStart = [&](RecordingHandler& h, const char*, const xercesc::Attributes& a) {
            read(h, a);
        };
        StringInputStream stream(document(value));
        Quor::parseSAX2(stream, handler);
        // One start and one end event show that the callback ran. Without this, a parse that
        // delivered nothing would skip the checks in read and still pass.
        ASSERT_EQ(handler.events.size(), 2u);
    }
    // The same document as a DOM; read gets the root element's attribute map.
    void withDom(const char* value,
                 const std::function<void(const xercesc::DOMNamedNodeMap*)>& read) {
        StringInputStream stream(document(value));
        xercesc::DOMDocument* dom = Quor::parseDOMDocument(stream);
        // The map belongs to the document, so read has to be done with it before the release
        // below; a node pointer kept from the callback would dangle.
        read(dom->getDocumentElement()->getAttributes());
        dom->release();
    }

private:
    // The value goes into the markup unescaped, so it must not hold a double quote, a < or a bare
    // &. Null leaves the attribute out, which is not the same as an empty one.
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
        // The two-number read takes the front of a longer list: (1,2,3) passes both, while (1, 2
        // passes as a pair and fails here for want of a third number.
        bool ok3;
        bool ok2;
    };
    // The parser turns a literal tab or newline in an attribute value into a space, so the getters
    // meet only spaces in the row that has them.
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
    // Streaming a null text into a failure message is allowed: googletest prints it as (null).
    for (const Case& c : cases) {
        withSax(c.text, [&](RecordingHandler& h, const xercesc::Attributes& a) {
            Vector3f v3;
            EXPECT_EQ(h.getVector3Attribute(a, "v", v3), c.ok3) << c.text;
            // Values are compared only after a successful read; what a failed one leaves in the
            // vector is not laid down here.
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
        // The DOM getter must give the same verdict on the same text. A plain handler will do, as
        // the map is passed in and no parse calls back.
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
    // The shape is an angle, then an axis in parentheses, all in square brackets. Text that stops
    // right after the last number still passes, but a missing opening bracket or parenthesis
    // fails.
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
        // The static parser takes the bare text, so null arrives here as a pointer and must be
        // refused just as a missing attribute is.
        Quor::AxisAngle r;
        EXPECT_EQ(BaseSAX2Handler::parseRotation(c.text, r), c.ok) << c.text;
    }
}

TEST_F(Attributes, NumbersAndFlags) {
    struct Case {
        const char* text;
        bool intOk;
        int intValue;
        // The signed read honours base prefixes and the unsigned one is plain decimal: 010 is 8
        // against 10, and 0x10 is 16 against 0, since decimal reading stops at the x. A minus sign
        // wraps in the unsigned read, so -3 becomes 4294967293.
        bool unsignedOk;
        unsigned unsignedValue;
        // Only the exact text "true" gives true. "True", "1" and " true" give false, yet the read
        // itself succeeds because the attribute is there.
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
            // Starts as the opposite of what is expected, so a getter that reported success
            // without storing anything would be caught.
            bool flag = !c.boolValue;
            EXPECT_TRUE(h.getDOMBoolAttribute(a, "v", flag)) << c.text;
            EXPECT_EQ(flag, c.boolValue) << c.text;
        });
    }
    // With the attribute absent even the flag getter returns false, which tells "not given" from
    // "given as false". A null map counts as a map without the attribute.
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
        // A failed read leaves the target alone, so a caller can put a default in it beforehand.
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
    // A conversion through a fixed buffer of fewer than 1000 characters would cut the value and
    // fail here.
    withSax(longValue.c_str(), [&](RecordingHandler& h, const xercesc::Attributes& a) {
        EXPECT_EQ(std::string(h.getAttribute(a, "v")), longValue);
    });
}

TEST_F(Attributes, TextIsUTF8WhateverTheFilesEncoding) {
    // Bytes 0xE9 and 0xFF of a Latin-1 document reach the engine as UTF-8.
    withSax("caf\xE9 \xFF", [](RecordingHandler& h, const xercesc::Attributes& a) {
        // In Latin-1 the byte is the code point: E9 is U+00E9, in UTF-8 C3 A9, and FF is U+00FF,
        // in UTF-8 C3 BF.
        EXPECT_STREQ(h.getAttribute(a, "v"), "caf\xC3\xA9 \xC3\xBF");
    });
    // Characters of every length, from a UTF-8 document and from references, come unchanged:
    // kanji, an emoji past U+FFFF, U+202E, U+200B and U+FFFD.
    const std::string text = "\xE6\xBC\xA2\xE5\xAD\x97 \xF0\x9F\x98\x80 \xE2\x80\xAE"
                             "\xE2\x80\x8B\xEF\xBF\xBD";
    // Raw bytes and numeric references must give the same value; 23383 is 0x5B57 in decimal. The
    // documents declare no encoding, so they are read as UTF-8, the XML default.
    for (const std::string& written :
         {text, std::string("&#x6F22;&#23383; &#x1F600; &#x202E;&#x200B;&#xFFFD;")}) {
        RecordingHandler handler;
        std::string value;
        handler.onStart = [&](RecordingHandler& h, const char*, const xercesc::Attributes& a) {
            value = h.getAttribute(a, "v");
        };
        StringInputStream utf8("<e v=\"" + written + "\"/>");
        Quor::parseSAX2(utf8, handler);
        EXPECT_EQ(value, text) << written;
    }

    // And back: engine text to library characters (a pair for the emoji) and again to the
    // same bytes.
    const Quor::XercesString library(text);
    // U+1F600 needs two units: less 0x10000 it is 0xF600, whose upper ten bits, 0x3D, give D83D
    // and whose lower ten, 0x200, give DE00. The closing 0 marks the end for the comparison.
    const XMLCh expected[] = {0x6F22, 0x5B57, u' ',   0xD83D, 0xDE00,
                              u' ',   0x202E, 0x200B, 0xFFFD, 0};
    EXPECT_TRUE(library == expected);
    std::string roundTrip;
    EXPECT_TRUE(Quor::transcodeToString(library, roundTrip));
    EXPECT_EQ(roundTrip, text);

    // A byte that is no UTF-8 stands for its Latin-1 character rather than being lost.
    const Quor::XercesString stray(std::string("\xE9\xFF\x01 z\xC3"));
    // Six bytes give six characters. E9 and C3 could each lead a sequence, but nothing valid
    // follows them, so they fall back to U+00E9 and U+00C3. nextCharacter differs here: it gives
    // U+FFFD for such bytes.
    const XMLCh strayExpected[] = {0xE9, 0xFF, 0x01, u' ', u'z', 0xC3, 0};
    EXPECT_TRUE(stray == strayExpected);
    // The array agrees with the string as far as it goes, so the comparison must also notice that
    // one side ends early.
    const XMLCh shorter[] = {0xE9, 0xFF, 0};
    EXPECT_TRUE(stray != shorter);

    // A lone surrogate stands for no character.
    const XMLCh lone[] = {u'a', 0xD800, u'b', 0};
    // False reports the loss, but the result is still complete: U+FFFD takes the surrogate's place
    // and the b after it is kept. roundTrip held the earlier text, so the target is replaced, not
    // appended to.
    EXPECT_FALSE(Quor::transcodeToString(lone, roundTrip));
    EXPECT_EQ(roundTrip, "a\xEF\xBF\xBD"
                         "b");
}

TEST_F(Attributes, NumbersAreReadAgainstTheirRangeNeverWrapped) {
    using Read = BaseSAX2Handler::NumberRead;
    // The largest 32-bit unsigned value. Limits and results are 64-bit, so signed and unsigned
    // ranges fit one type.
    constexpr int64_t MAX_U = 4294967295;
    struct Case {
        const char* text;
        int64_t minimum, maximum;
        // When true, a leading 0x or 0 selects hexadecimal or octal. When false, 0x10 ends at the
        // x and reads as 0.
        bool anyBase;
        // EXACT means the number as written, ADJUSTED one brought to a limit or stripped of its
        // fraction (2.5 gives 2), and UNREADABLE that no finite number was found. Words after the
        // number do not count against it: " 7 games" is EXACT.
        Read read;
        int64_t value;
    };
    const Case cases[] = {
        {"42", 0, MAX_U, false, Read::EXACT, 42},
        {" 7 games", 0, MAX_U, false, Read::EXACT, 7},
        {"4294967295", 0, MAX_U, false, Read::EXACT, MAX_U},
        {"99999999999", 0, MAX_U, false, Read::ADJUSTED, MAX_U}, // "%u" gave 1215752191
        {"-1", 0, MAX_U, false, Read::ADJUSTED, 0},              // "%u" gave 4294967295
        {"1e9", 0, MAX_U, false, Read::EXACT, 1000000000},       // "%u" gave 1
        {"1e30", 0, MAX_U, false, Read::ADJUSTED, MAX_U},
        {"2.5", 0, MAX_U, false, Read::ADJUSTED, 2},
        {"99999999999999999999999", 0, MAX_U, false, Read::ADJUSTED, MAX_U},
        {"-99999999999999999999999", -2147483648, 2147483647, true, Read::ADJUSTED, -2147483648},
        {"010", -2147483648, 2147483647, true, Read::EXACT, 8},
        {"0x10", -2147483648, 2147483647, true, Read::EXACT, 16},
        {"-5", -2147483648, 2147483647, true, Read::EXACT, -5},
        {"3000000000", -2147483648, 2147483647, true, Read::ADJUSTED, 2147483647},
        {"0x10", 0, MAX_U, false, Read::EXACT, 0}, // as "%u" reads it
        {"inf", 0, MAX_U, false, Read::UNREADABLE, 0},
        {"nan", 0, MAX_U, false, Read::UNREADABLE, 0},
        {"many", 0, MAX_U, false, Read::UNREADABLE, 0},
        {"", 0, MAX_U, false, Read::UNREADABLE, 0},
    };
    for (const Case& c : cases) {
        int64_t value = 0;
        EXPECT_EQ(BaseSAX2Handler::parseNumber(c.text, c.minimum, c.maximum, c.anyBase, value),
                  c.read)
            << c.text;
        // The 0 in the UNREADABLE rows is a filler, so the value is compared only when a number
        // was read.
        if (c.read == Read::EXACT || c.read == Read::ADJUSTED) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    int64_t value = 0;
    // Null stands for a missing attribute and gives ABSENT, kept apart from empty text, which is
    // UNREADABLE.
    EXPECT_EQ(BaseSAX2Handler::parseNumber(nullptr, 0, 1, false, value), Read::ABSENT);
    withDom("12", [](const xercesc::DOMNamedNodeMap* a) {
        BaseSAX2Handler h;
        int64_t n = 0;
        // 12 against a maximum of 10 is stored as 10, and ADJUSTED lets the caller know that the
        // document said something else.
        EXPECT_EQ(h.getDOMNumberAttribute(a, "v", 0, 10, false, n), Read::ADJUSTED);
        EXPECT_EQ(n, 10);
        EXPECT_EQ(h.getDOMNumberAttribute(a, "w", 0, 10, false, n), Read::ABSENT);
    });
}
