// The settings manager's tests: the kit's services on a temporary run folder, the XML
// library brought up, the log recorded, and a file's document in a canonical form.
#pragma once
#include "engine/filesystem/NativeStorage_Win.h"
#include "engine/io/InputStream.h"
#include "engine/xml/XMLParsing.h"
#include "engine/xml/XercesString.h"
#include "tests/support/KitFixture.h"
#include "tests/support/LogCapture.h"

#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMNamedNodeMap.hpp>
#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace QuorTest {

class SettingsFixture : public KitFixture {
protected:
    SettingsFixture() { xercesc::XMLPlatformUtils::Initialize(); }
    ~SettingsFixture() override { xercesc::XMLPlatformUtils::Terminate(); }

    std::string logText() const { return log_.text; }
    size_t logCount(const std::string& line) const { return size_t(log_.count(line)); }

    // The document of a file as one line: elements with their attributes in name order,
    // and text that isn't blank. Empty when the file doesn't parse.
    static std::string canonical(const std::string& path) {
        Quor::Filesystem::NativeStorage_Win storage;
        try {
            std::unique_ptr<InputStream> in(storage.openInputStream(path, UINT64_MAX));
            xercesc::DOMDocument* document = Quor::parseDOMDocument(*in);
            std::string out = canonical(document->getDocumentElement());
            document->release();
            return out;
        } catch (...) {
            return "";
        }
    }

private:
    static std::string text(const XMLCh* value) {
        std::string out;
        Quor::transcodeToString(value, out);
        return out;
    }
    static std::string canonical(const xercesc::DOMNode* node) {
        if (node->getNodeType() == xercesc::DOMNode::TEXT_NODE) {
            const std::string t = text(node->getNodeValue());
            return t.find_first_not_of(" \t\r\n") == std::string::npos ? "" : "'" + t + "'";
        }
        if (node->getNodeType() != xercesc::DOMNode::ELEMENT_NODE)
            return "";
        std::string out = "<" + text(node->getNodeName());
        std::vector<std::string> attributes;
        const xercesc::DOMNamedNodeMap* map = node->getAttributes();
        for (XMLSize_t i = 0; map && i < map->getLength(); ++i)
            attributes.push_back(text(map->item(i)->getNodeName()) + "=\"" +
                                 text(map->item(i)->getNodeValue()) + "\"");
        std::sort(attributes.begin(), attributes.end());
        for (const std::string& a : attributes)
            out += " " + a;
        out += ">";
        for (const xercesc::DOMNode* child = node->getFirstChild(); child;
             child = child->getNextSibling())
            out += canonical(child);
        return out + "</" + text(node->getNodeName()) + ">";
    }

    LogCapture log_;
};

} // namespace QuorTest
