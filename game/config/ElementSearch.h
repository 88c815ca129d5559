// Finding the elements of one name below an element, at any depth, in document order: the
// way the game's part of "Settings.xml" is read.
#pragma once
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>

#include <vector>

namespace Vantor::Config {

// Every element named name below from (not from itself), in document order. The walk keeps
// no stack of its own, so any depth of nesting reads.
std::vector<const xercesc::DOMElement*> findElements(const xercesc::DOMNode* from,
                                                     const XMLCh* name);

} // namespace Vantor::Config
