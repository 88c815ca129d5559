/*
 * Turns Xerces element events and attributes into narrow strings and typed values. Start and end
 * events have their qualified name converted and are passed to onStartElement and onEndElement,
 * which do nothing here. The typed getters fetch an attribute's text, from SAX attributes or a DOM
 * attribute map, and then parse it, reporting absent or unreadable text through their result. Most
 * lookups share two member buffers, one for the name and one for the value, so a returned text
 * lasts only until the next lookup. A conversion that is found to fail throws a string literal.
 */
#include "engine/xml/BaseSAX2Handler.h"

#include "engine/xml/XercesString.h"

#include <xercesc/dom/DOMNode.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Quor {

namespace {

// The length the buffers start with; longer texts still work, at the cost of a reallocation.
constexpr size_t BUFFER_LENGTH = 255;

// A null map counts as a map without the attribute, so callers needn't check for one.
const XMLCh* domValue(const xercesc::DOMNamedNodeMap* attributes, const XMLCh* name) {
    if (!attributes)
        return nullptr;
    const xercesc::DOMNode* node = attributes->getNamedItem(name);
    return node ? node->getNodeValue() : nullptr;
}

// The forms allow blanks before the commas as well as after them, so that every spacing
// of the signs reads.
bool scanVector3(const char* text, Vector3f& value) {
    float x, y, z;
    // A blank in the format matches any run of white space, including none, so "(1,2,3)" and "( 1
    // , 2 , 3 )" both read. The numbers go to locals first, which leaves value as it was when
    // fewer than three are found.
    if (!text || std::sscanf(text, "( %f , %f , %f )", &x, &y, &z) != 3)
        return false;
    value = Vector3f(x, y, z);
    return true;
}

bool scanFloat(const char* text, float& value) {
    return text && std::sscanf(text, "%f", &value) == 1;
}

} // namespace

BaseSAX2Handler::BaseSAX2Handler() {
    value_.reserve(BUFFER_LENGTH);
    name_.reserve(BUFFER_LENGTH);
}

BaseSAX2Handler::~BaseSAX2Handler() = default;

void BaseSAX2Handler::onStartElement(const char*, const xercesc::Attributes&) {}

void BaseSAX2Handler::onEndElement(const char*) {}

void BaseSAX2Handler::startElement(const XMLCh*, const XMLCh*, const XMLCh* qualifiedName,
                                   const xercesc::Attributes& attributes) {
    // The name has a string of its own because the handler called below may look up attributes,
    // which overwrites value_. The pointer handed over is valid only during that call.
    std::string name;
    if (!transcodeToString(qualifiedName, name))
        throw "XML Internal Error";
    onStartElement(name.c_str(), attributes);
}

void BaseSAX2Handler::endElement(const XMLCh*, const XMLCh*, const XMLCh* qualifiedName) {
    std::string name;
    if (!transcodeToString(qualifiedName, name))
        throw "XML Internal Error";
    onEndElement(name.c_str());
}

// The result points into name_ and is replaced by the next call, so it is meant for immediate use
// in a lookup. A null name throws.
const XMLCh* BaseSAX2Handler::toName(const char* name) {
    name_.clear();
    if (!name)
        throw "Error";
    appendXMLString(name, std::strlen(name), name_);
    return name_.c_str();
}

// Null stands for an absent attribute and is passed through. Otherwise the result points into
// value_: copy it before asking for another attribute, as getStringAttribute does.
const char* BaseSAX2Handler::toValue(const XMLCh* value) {
    if (!value)
        return nullptr;
    if (!transcodeToString(value, value_))
        throw "Error";
    return value_.c_str();
}

const char* BaseSAX2Handler::getAttribute(const xercesc::Attributes& attributes, const char* name) {
    return toValue(attributes.getValue(toName(name)));
}

const char* BaseSAX2Handler::getDOMAttribute(const xercesc::DOMNamedNodeMap* attributes,
                                             const char* name) {
    return toValue(domValue(attributes, toName(name)));
}

const char* BaseSAX2Handler::getAttributeOrDefault(const xercesc::Attributes& attributes,
                                                   const char* name, const char* defaultValue) {
    const char* value = getAttribute(attributes, name);
    // Only an absent attribute gets the default; one that is present but empty gives "". The
    // default is returned as the caller's own pointer, not through value_.
    return value ? value : defaultValue;
}

bool BaseSAX2Handler::getStringAttribute(const xercesc::Attributes& attributes, const char* name,
                                         std::string& value) {
    const char* text = getAttribute(attributes, name);
    if (!text)
        return false;
    value = text;
    return true;
}

bool BaseSAX2Handler::getDOMStringAttribute(const xercesc::DOMNamedNodeMap* attributes,
                                            const char* name, std::string& value) {
    if (!name)
        throw "Error";
    // Works with its own name and text instead of the shared buffers, so a pointer obtained
    // earlier from getDOMAttribute stays valid. The caller's value is replaced only after the
    // conversion has succeeded.
    const XMLCh* text = domValue(attributes, XercesString(name));
    if (!text)
        return false;
    std::string converted;
    if (!transcodeToString(text, converted))
        throw "Error";
    value = converted;
    return true;
}

bool BaseSAX2Handler::getDOMBoolAttribute(const xercesc::DOMNamedNodeMap* attributes,
                                          const char* name, bool& value) {
    const char* text = getDOMAttribute(attributes, name);
    if (!text)
        return false;
    // The result says whether the attribute is there, not whether it made sense: any text other
    // than exactly "true", such as "TRUE" or "1", sets false and still returns true.
    value = std::strcmp(text, "true") == 0;
    return true;
}

bool BaseSAX2Handler::getDOMIntAttribute(const xercesc::DOMNamedNodeMap* attributes,
                                         const char* name, int& value) {
    const char* text = getDOMAttribute(attributes, name);
    // %i takes the base from the prefix: "0x10" reads as 16 and "010" as 8. The unsigned getters
    // below read decimal, where "010" is 10.
    return text && std::sscanf(text, "%i", &value) == 1;
}

bool BaseSAX2Handler::getDOMUnsignedAttribute(const xercesc::DOMNamedNodeMap* attributes,
                                              const char* name, unsigned& value) {
    const char* text = getDOMAttribute(attributes, name);
    return text && std::sscanf(text, "%u", &value) == 1;
}

bool BaseSAX2Handler::getDOMUnsignedLongAttribute(const xercesc::DOMNamedNodeMap* attributes,
                                                  const char* name, unsigned long& value) {
    const char* text = getDOMAttribute(attributes, name);
    return text && std::sscanf(text, "%lu", &value) == 1;
}

// Reads the text both as an integer and as a real, then decides which one counts. The value is
// limited to minimum to maximum, and the result tells whether that or a cut fraction changed it:
// with a maximum of 255, "300" gives 255 and ADJUSTED. ABSENT and UNREADABLE leave value
// untouched.
BaseSAX2Handler::NumberRead BaseSAX2Handler::parseNumber(const char* text, int64_t minimum,
                                                         int64_t maximum, bool anyBase,
                                                         int64_t& value) {
    if (!text)
        return NumberRead::ABSENT;
    char* integerEnd = nullptr;
    // strtoll sets errno on overflow but never clears it, so an old ERANGE would be mistaken for a
    // new one. The outcome is saved before strtod, which may set errno too.
    errno = 0;
    const long long integer = std::strtoll(text, &integerEnd, anyBase ? 0 : 10);
    const bool overflow = errno == ERANGE;
    char* realEnd = nullptr;
    const double real = std::strtod(text, &realEnd);
    // No integer digits at the start, as in a word or an empty text.
    if (integerEnd == text)
        return NumberRead::UNREADABLE;
    // The real counts only if it read further than the integer did, and past a point or exponent.
    // "3e2" is therefore 300, while in "5em" both stop after the 5 and the integer is kept.
    if (realEnd > integerEnd && (*integerEnd == '.' || *integerEnd == 'e' || *integerEnd == 'E')) {
        // A fraction or an exponent: the number is the real one, cut towards zero.
        if (std::isnan(real))
            return NumberRead::UNREADABLE;
        const double whole = std::trunc(real);
        // The limits are compared as doubles before the cast, since casting a double outside the
        // range of int64_t is undefined; "1e30" gives the maximum.
        value = whole <= double(minimum)   ? minimum
                : whole >= double(maximum) ? maximum
                                           : static_cast<int64_t>(whole);
        // "2.0" is EXACT; "2.7" gives 2 and ADJUSTED.
        return double(value) == real ? NumberRead::EXACT : NumberRead::ADJUSTED;
    }
    if (overflow) {
        // On overflow strtoll returns the extreme value of the matching sign, so the sign picks
        // the limit. Without this branch, a maximum equal to that extreme would pass as EXACT
        // below.
        value = integer < 0 ? minimum : maximum;
        return NumberRead::ADJUSTED;
    }
    value = std::max<int64_t>(minimum, std::min<int64_t>(maximum, integer));
    return value == integer ? NumberRead::EXACT : NumberRead::ADJUSTED;
}

BaseSAX2Handler::NumberRead
BaseSAX2Handler::getDOMNumberAttribute(const xercesc::DOMNamedNodeMap* attributes, const char* name,
                                       int64_t minimum, int64_t maximum, bool anyBase,
                                       int64_t& value) {
    // A null map or a missing attribute arrives as null text and comes back as ABSENT.
    return parseNumber(getDOMAttribute(attributes, name), minimum, maximum, anyBase, value);
}

bool BaseSAX2Handler::getFloatAttribute(const xercesc::Attributes& attributes, const char* name,
                                        float& value) {
    return scanFloat(getAttribute(attributes, name), value);
}

bool BaseSAX2Handler::getDOMFloatAttribute(const xercesc::DOMNamedNodeMap* attributes,
                                           const char* name, float& value) {
    return scanFloat(getDOMAttribute(attributes, name), value);
}

bool BaseSAX2Handler::getVector2Attribute(const xercesc::Attributes& attributes, const char* name,
                                          Vector2f& value) {
    const char* text = getAttribute(attributes, name);
    float x, y;
    // Same spacing rules as for three numbers: "(1,2)" and "( 1 , 2 )" both read, and value
    // changes only when both numbers are found.
    if (!text || std::sscanf(text, "( %f , %f )", &x, &y) != 2)
        return false;
    value = Vector2f(x, y);
    return true;
}

bool BaseSAX2Handler::getVector3Attribute(const xercesc::Attributes& attributes, const char* name,
                                          Vector3f& value) {
    return scanVector3(getAttribute(attributes, name), value);
}

bool BaseSAX2Handler::getDOMVector3Attribute(const xercesc::DOMNamedNodeMap* attributes,
                                             const char* name, Vector3f& value) {
    return scanVector3(getDOMAttribute(attributes, name), value);
}

bool BaseSAX2Handler::getRotationAttribute(const xercesc::Attributes& attributes, const char* name,
                                           AxisAngle& value) {
    return parseRotation(getAttribute(attributes, name), value);
}

bool BaseSAX2Handler::getDOMRotationAttribute(const xercesc::DOMNamedNodeMap* attributes,
                                              const char* name, AxisAngle& value) {
    return parseRotation(getDOMAttribute(attributes, name), value);
}

bool BaseSAX2Handler::parseRotation(const char* text, AxisAngle& value) {
    float angle, x, y, z;
    // The angle comes first, then the axis, as in "[90, (0, 1, 0)]". All four numbers must be
    // found before value is changed; the angle is passed on as written, with no conversion of
    // units here.
    if (!text || std::sscanf(text, "[ %f , ( %f , %f , %f ) ]", &angle, &x, &y, &z) != 4)
        return false;
    value = AxisAngle(angle, Vector3f(x, y, z));
    return true;
}

} // namespace Quor
