// The base of the engine's XML readers: element events arrive as plain C strings, and
// attributes are read in the exact text forms that the system's files use. A C string that
// a reader returns lives in the handler's buffer until the next read through it.
#pragma once
#include "engine/math/AxisAngle.h"
#include "engine/math/TVectorN.h"

#include <xercesc/dom/DOMNamedNodeMap.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>

#include <cstdint>
#include <string>

namespace Quor {

class BaseSAX2Handler : public xercesc::DefaultHandler {
public:
    BaseSAX2Handler();
    ~BaseSAX2Handler() override;

    virtual void onStartElement(const char* name, const xercesc::Attributes& attributes);
    virtual void onEndElement(const char* name);

    // Throw "XML Internal Error" for a name that holds a lone surrogate.
    void startElement(const XMLCh* uri, const XMLCh* localName, const XMLCh* qualifiedName,
                      const xercesc::Attributes& attributes) override;
    void endElement(const XMLCh* uri, const XMLCh* localName, const XMLCh* qualifiedName) override;

    // Texts come as UTF-8. Every reader below throws "Error" for a value that holds a lone
    // surrogate. A missing attribute is never an error: it gives null or false.

    // The value, or null when absent.
    const char* getAttribute(const xercesc::Attributes& attributes, const char* name);
    const char* getDOMAttribute(const xercesc::DOMNamedNodeMap* attributes, const char* name);
    const char* getAttributeOrDefault(const xercesc::Attributes& attributes, const char* name,
                                      const char* defaultValue);
    bool getStringAttribute(const xercesc::Attributes& attributes, const char* name,
                            std::string& value);
    static bool getDOMStringAttribute(const xercesc::DOMNamedNodeMap* attributes, const char* name,
                                      std::string& value);
    // True when present; the flag is true exactly for the text "true".
    bool getDOMBoolAttribute(const xercesc::DOMNamedNodeMap* attributes, const char* name,
                             bool& value);
    // "%i": decimal, "0x" hexadecimal or leading-0 octal.
    bool getDOMIntAttribute(const xercesc::DOMNamedNodeMap* attributes, const char* name,
                            int& value);
    bool getDOMUnsignedAttribute(const xercesc::DOMNamedNodeMap* attributes, const char* name,
                                 unsigned& value);
    bool getDOMUnsignedLongAttribute(const xercesc::DOMNamedNodeMap* attributes, const char* name,
                                     unsigned long& value);
    // A whole number within [minimum, maximum], read as "%u" (or with anyBase "%i") reads
    // it, but never wrapped: a minus sign or too many digits stay what they say, and a
    // decimal fraction or exponent after the digits counts ("1e9" is a thousand million).
    // Text after the number is ignored. ADJUSTED: the text's number is not a whole number
    // of the range, and value is the nearest one that is.
    enum class NumberRead { ABSENT, UNREADABLE, EXACT, ADJUSTED };
    NumberRead getDOMNumberAttribute(const xercesc::DOMNamedNodeMap* attributes, const char* name,
                                     int64_t minimum, int64_t maximum, bool anyBase,
                                     int64_t& value);
    // The same for a text.
    static NumberRead parseNumber(const char* text, int64_t minimum, int64_t maximum, bool anyBase,
                                  int64_t& value);
    bool getFloatAttribute(const xercesc::Attributes& attributes, const char* name, float& value);
    bool getDOMFloatAttribute(const xercesc::DOMNamedNodeMap* attributes, const char* name,
                              float& value);
    // "( x, y )" and "( x, y, z )"; blanks optional around every sign, but the signs must
    // be there up to the last number; text after it is ignored.
    bool getVector2Attribute(const xercesc::Attributes& attributes, const char* name,
                             Vector2f& value);
    bool getVector3Attribute(const xercesc::Attributes& attributes, const char* name,
                             Vector3f& value);
    bool getDOMVector3Attribute(const xercesc::DOMNamedNodeMap* attributes, const char* name,
                                Vector3f& value);
    // "[ angle, ( x, y, z ) ]", the angle in degrees.
    bool getRotationAttribute(const xercesc::Attributes& attributes, const char* name,
                              AxisAngle& value);
    bool getDOMRotationAttribute(const xercesc::DOMNamedNodeMap* attributes, const char* name,
                                 AxisAngle& value);
    // False for a null text or when fewer than four numbers are read.
    static bool parseRotation(const char* text, AxisAngle& value);

private:
    const XMLCh* toName(const char* name);
    const char* toValue(const XMLCh* value);

    std::string value_;
    std::basic_string<XMLCh> name_;
};

} // namespace Quor
