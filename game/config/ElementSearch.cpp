/*
 * Walks a DOM subtree depth first over its child, sibling and parent links, collecting matching
 * elements on the way down.
 */
#include "game/config/ElementSearch.h"

#include <xercesc/util/XMLString.hpp>

namespace Vantor::Config {

using xercesc::DOMNode;

std::vector<const xercesc::DOMElement*> findElements(const DOMNode* from, const XMLCh* name) {
    std::vector<const xercesc::DOMElement*> found;
    const DOMNode* node = from->getFirstChild();
    while (node) {
        if (node->getNodeType() == DOMNode::ELEMENT_NODE &&
            xercesc::XMLString::equals(node->getNodeName(), name))
            found.push_back(static_cast<const xercesc::DOMElement*>(node));
        // A match is descended into as well, so an element nested in another of the same name
        // follows it.
        if (const DOMNode* child = node->getFirstChild()) {
            node = child;
            continue;
        }
        // Up to the nearest ancestor below from that has a next sibling.
        while (node != from && !node->getNextSibling())
            node = node->getParentNode();
        // Being back at from ends the walk before its own siblings are reached.
        node = node == from ? nullptr : node->getNextSibling();
    }
    return found;
}

} // namespace Vantor::Config
