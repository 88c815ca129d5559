// The elements of one name below an element, at any depth, in document order: what the DOM's
// getElementsByTagName lists, found in a single walk of the subtree. A Xerces node list walks
// the whole subtree again for every getLength() and for every item() before the last one it
// gave, so a loop over one is quadratic in the document; this never is.
#pragma once
#include <xercesc/dom/DOMElement.hpp>

#include <vector>

namespace Quor {

// Every element named name (exactly, no wildcard) below from, not from itself.
std::vector<const xercesc::DOMElement*> findElements(const xercesc::DOMElement* from,
                                                     const XMLCh* name);
std::vector<const xercesc::DOMElement*> findElements(const xercesc::DOMElement* from,
                                                     const char* name);

} // namespace Quor
