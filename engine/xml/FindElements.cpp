/*
 * Walks the subtree through child, sibling and parent links, so the only memory that grows is the
 * result, and collects each element whose node name equals the given one. The plain-text overload
 * converts its name once, then uses the same walk.
 */
#include "engine/xml/FindElements.h"

#include "engine/xml/XercesString.h"

#include <xercesc/util/XMLString.hpp>

namespace Quor {

using xercesc::DOMElement;
using xercesc::DOMNode;

std::vector<const DOMElement*> findElements(const DOMElement* from, const XMLCh* name) {
    std::vector<const DOMElement*> found;
    if (!from)
        return found;
    // Depth first, parents before their children: document order, without recursion, so a
    // deeply nested file can't exhaust the stack.
    const DOMNode* node = from->getFirstChild();
    while (node) {
        if (node->getNodeType() == DOMNode::ELEMENT_NODE &&
            xercesc::XMLString::equals(node->getNodeName(), name))
            found.push_back(static_cast<const DOMElement*>(node));
        if (const DOMNode* child = node->getFirstChild()) {
            node = child;
            continue;
        }
        // Climbs out of finished subtrees to the nearest node with a next sibling. Stopping at
        // from keeps the walk out of from's own siblings.
        while (node != from && !node->getNextSibling())
            node = node->getParentNode();
        node = node == from ? nullptr : node->getNextSibling();
    }
    return found;
}

std::vector<const DOMElement*> findElements(const DOMElement* from, const char* name) {
    return findElements(from, XercesString(name).get());
}

} // namespace Quor
