/*
 * Writes typed values as attributes of a DOM element, then checks both their exact text and what
 * the SAX handler's DOM getters make of that text. The fixture builds a fresh document for each
 * test and hands out its root element as the target of the writes. One test goes from value to
 * text and back to value; the other sends a table of transforms through the same element, row
 * after row. Texts are compared in full except for a rotation, whose numbers have passed through a
 * quaternion.
 */
#include "gamekit/config/AttributeWriters.h"
#include "engine/math/Transform.h"
#include "engine/xml/BaseSAX2Handler.h"
#include "engine/xml/XercesString.h"

#include <gtest/gtest.h>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <string>

using namespace QuorGK::Config;
using Quor::XercesString;

namespace {

class AttributeWriters : public ::testing::Test {
protected:
    void SetUp() override {
        // Xerces has to be initialised before any other use of it, and that includes the registry
        // lookup and the transcoding of the names below.
        xercesc::XMLPlatformUtils::Initialize();
        auto* implementation =
            xercesc::DOMImplementationRegistry::getDOMImplementation(XercesString("LS"));
        document_ = implementation->createDocument(nullptr, XercesString("Vantor"), nullptr);
        element_ = document_->getDocumentElement();
    }
    void TearDown() override {
        // The document owns its nodes, so element_ goes with it. It is released before Terminate
        // because its memory belongs to the library.
        document_->release();
        xercesc::XMLPlatformUtils::Terminate();
    }
    // The attribute's text; "absent" when it isn't there.
    std::string text(const char* name) {
        std::string value;
        return Quor::BaseSAX2Handler::getDOMStringAttribute(element_->getAttributes(), name, value)
                   ? value
                   : "absent";
    }

    xercesc::DOMDocument* document_ = nullptr;
    xercesc::DOMElement* element_ = nullptr;
    Quor::BaseSAX2Handler reader_;
};

TEST_F(AttributeWriters, WriteTheTextFormsThatTheReadersTakeBack) {
    writeBoolAttribute(element_, "on", true);
    writeBoolAttribute(element_, "off", false);
    // The largest 32-bit value: a writer that went through a signed int would give "-1" here.
    writeUIntAttribute(element_, "id", 4294967295u);
    writeFloatAttribute(element_, "f", -1.5f);
    writeVector3Attribute(element_, "v", Quor::Vector3f(1.0f, -2.5f, 3.25f));
    writeRotationAttribute(
        element_, "r",
        Quor::TQuaternion::fromAxisAngle(Quor::AxisAngle(90.0f, Quor::Vector3f(0, 0, 1))));
    EXPECT_EQ(text("on"), "true");
    EXPECT_EQ(text("off"), "false");
    EXPECT_EQ(text("id"), "4294967295");
    EXPECT_EQ(text("f"), "-1.500000");
    EXPECT_EQ(text("v"), "(1.000000, -2.500000, 3.250000)");
    // The 11 characters are the bracket, the nine of "90.000000" and the comma. The axis behind
    // them is left to the tolerant check at the end.
    EXPECT_EQ(text("r").substr(0, 11), "[90.000000,");

    const xercesc::DOMNamedNodeMap* attributes = element_->getAttributes();
    bool flag = false;
    unsigned id = 0;
    float f = 0;
    Quor::Vector3f v;
    Quor::AxisAngle r;
    EXPECT_TRUE(reader_.getDOMBoolAttribute(attributes, "on", flag) && flag);
    EXPECT_TRUE(reader_.getDOMUnsignedAttribute(attributes, "id", id));
    EXPECT_EQ(id, 4294967295u);
    EXPECT_TRUE(reader_.getDOMFloatAttribute(attributes, "f", f));
    EXPECT_EQ(f, -1.5f);
    ASSERT_TRUE(reader_.getDOMVector3Attribute(attributes, "v", v));
    EXPECT_EQ(v[1], -2.5f);
    ASSERT_TRUE(reader_.getDOMRotationAttribute(attributes, "r", r));
    EXPECT_NEAR(r.angle, 90.0f, 1e-3f);
    EXPECT_NEAR(r.axis[2], 1.0f, 1e-5f);
}

TEST_F(AttributeWriters, ATransformWritesOnlyThePartsItHas) {
    // The three texts are what each attribute should hold, with "absent" for a part that must not
    // be written. The rotation "[*" is a marker of this table and stands for any text that begins
    // with a bracket.
    struct Case {
        const char* what;
        Quor::Transform transform;
        const char* position;
        const char* rotation;
        const char* scale;
    };
    Quor::Transform moved(Quor::Vector3f(1, 2, 3));
    Quor::Transform scaled;
    scaled.setScale(2.0f);
    Quor::Transform turned;
    turned.setRotation(
        Quor::TQuaternion::fromAxisAngle(Quor::AxisAngle(180.0f, Quor::Vector3f(1, 0, 0))));
    const Case cases[] = {
        {"identity", Quor::Transform(), "absent", "absent", "absent"},
        {"moved", moved, "(1.000000, 2.000000, 3.000000)", "absent", "absent"},
        {"scaled", scaled, "absent", "absent", "2.000000"},
        {"turned", turned, "absent", "[*", "absent"},
    };
    for (const Case& c : cases) {
        // All rows write to one element, so without this the position of "moved" would still be
        // there when "scaled" expects none.
        for (const char* name : {"position", "rotation", "scale"})
            element_->removeAttribute(XercesString(name));
        writeTransform(element_, c.transform);
        EXPECT_EQ(text("position"), c.position) << c.what;
        // A rotation's angle goes through trigonometry: only its form is exact.
        if (std::string(c.rotation) == "[*")
            EXPECT_EQ(text("rotation").substr(0, 1), "[") << c.what;
        else
            EXPECT_EQ(text("rotation"), c.rotation) << c.what;
        EXPECT_EQ(text("scale"), c.scale) << c.what;
    }
}

} // namespace
