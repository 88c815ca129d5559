/*
 * Formats typed values as text and stores them as attributes in a Xerces DOM tree. The number,
 * vector and rotation writers build their text in a local buffer and, like the bool writer, pass
 * it to writeStringAttribute, the one place that touches the element's attributes and replaces
 * characters that can't be saved. writeTransform chooses among these writers by the parts that the
 * transform has.
 */
#include "gamekit/config/AttributeWriters.h"

#include "engine/io/Logger.h"
#include "engine/math/Transform.h"
#include "engine/xml/XercesString.h"

#include <cstdio>

namespace QuorGK::Config {

using Quor::XercesString;

// The document owns the new element, so the caller must not delete the returned pointer. The
// parent has to belong to the same document, or Xerces throws. Children stand in the order of the
// calls.
xercesc::DOMElement* appendElement(xercesc::DOMDocument* document, xercesc::DOMElement* parent,
                                   const char* name) {
    xercesc::DOMElement* element = document->createElement(XercesString(name));
    parent->appendChild(element);
    return element;
}

namespace {

// The control characters that the XML library can't write into a file.
bool isUnwritable(unsigned char c) { return c < 0x20 && c != '\t' && c != '\n' && c != '\r'; }

} // namespace

// A text that could not be written would stop the whole file from being saved: such a
// character (only an XML 1.1 file brings one in) is written as '?' instead.
void writeStringAttribute(xercesc::DOMElement* element, const char* name,
                          const std::string& value) {
    std::string text = value;
    bool replaced = false;
    for (char& c : text) {
        // The cast matters where char is signed: the bytes of a UTF-8 letter would be negative
        // there, count as below 0x20 and turn into '?'.
        if (isUnwritable(static_cast<unsigned char>(c))) {
            c = '?';
            replaced = true;
        }
    }
    // Logged once per attribute, however many characters were replaced.
    if (replaced)
        theLogger.print(3, "A control character in '")
            .print(3, name)
            .print(3, "' is written as '?'")
            .println(3);
    // Setting an attribute that the element already has replaces its value.
    element->setAttribute(XercesString(name), XercesString(text));
}

void writeBoolAttribute(xercesc::DOMElement* element, const char* name, bool value) {
    writeStringAttribute(element, name, value ? "true" : "false");
}

void writeUIntAttribute(xercesc::DOMElement* element, const char* name, unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "%u", value);
    writeStringAttribute(element, name, text);
}

void writeIntAttribute(xercesc::DOMElement* element, const char* name, int value) {
    // The longest 32-bit value, -2147483648, takes 12 characters with the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    writeStringAttribute(element, name, text);
}

void writeFloatAttribute(xercesc::DOMElement* element, const char* name, float value) {
    char text[64];
    // Six decimals are kept: 0.5 becomes 0.500000, and a size below 0.0000005 is written as zero.
    std::snprintf(text, sizeof text, "%f", value);
    writeStringAttribute(element, name, text);
}

void writeVector3Attribute(xercesc::DOMElement* element, const char* name,
                           const Quor::Vector3f& value) {
    // A float printed with "%f" takes at most 48 characters.
    char text[3 * 50 + 8];
    std::snprintf(text, sizeof text, "(%f, %f, %f)", value[0], value[1], value[2]);
    writeStringAttribute(element, name, text);
}

void writeRotationAttribute(xercesc::DOMElement* element, const char* name,
                            const Quor::TQuaternion& value) {
    const Quor::AxisAngle rotation = value.toAxisAngle();
    // Four numbers of up to 47 characters, 10 characters of punctuation and the terminator need
    // 199 of the 212.
    char text[4 * 50 + 12];
    std::snprintf(text, sizeof text, "[%f, (%f, %f, %f)]", rotation.angle, rotation.axis[0],
                  rotation.axis[1], rotation.axis[2]);
    writeStringAttribute(element, name, text);
}

// A part that the transform doesn't have writes nothing, and an attribute already on the element
// under that name stays as it is.
void writeTransform(xercesc::DOMElement* element, const Quor::Transform& transform) {
    if (transform.hasTranslation())
        writeVector3Attribute(element, "position", transform.getTranslation());
    if (transform.hasRotation())
        writeRotationAttribute(element, "rotation", transform.getRotation());
    if (transform.hasScale())
        writeFloatAttribute(element, "scale", transform.getScale());
}

} // namespace QuorGK::Config
