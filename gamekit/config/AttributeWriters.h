// Writers of DOM attributes in the text forms that the engine's attribute readers take back.
#pragma once
#include "engine/math/TQuaternion.h"
#include "engine/math/TVectorN.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include <string>

namespace Quor {
class Transform;
}

namespace QuorGK::Config {

// A new element of the document, appended to parent's children.
xercesc::DOMElement* appendElement(xercesc::DOMDocument* document, xercesc::DOMElement* parent,
                                   const char* name);

// "true" or "false".
void writeBoolAttribute(xercesc::DOMElement* element, const char* name, bool value);
// "%u".
void writeUIntAttribute(xercesc::DOMElement* element, const char* name, unsigned value);
// "%d": decimal, with "-" when negative.
void writeIntAttribute(xercesc::DOMElement* element, const char* name, int value);
// "%f".
void writeFloatAttribute(xercesc::DOMElement* element, const char* name, float value);
// "(%f, %f, %f)".
void writeVector3Attribute(xercesc::DOMElement* element, const char* name,
                           const Quor::Vector3f& value);
// "[%f, (%f, %f, %f)]": the rotation as an angle in degrees about an axis.
void writeRotationAttribute(xercesc::DOMElement* element, const char* name,
                            const Quor::TQuaternion& value);
// "position", "rotation" and "scale", each only when the transform has that part.
void writeTransform(xercesc::DOMElement* element, const Quor::Transform& transform);
// The text as it stands, one character for each byte.
void writeStringAttribute(xercesc::DOMElement* element, const char* name, const std::string& value);

} // namespace QuorGK::Config
