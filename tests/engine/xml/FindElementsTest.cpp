// The one-pass element search: the same elements in the same order as the DOM's own
// getElementsByTagName, from any element of a document.
#include "engine/xml/FindElements.h"
#include "engine/xml/XMLParsing.h"
#include "engine/xml/XercesString.h"
#include "tests/engine/xml/XmlTestSupport.h"
#include "tests/support/StringInputStream.h"

#include <xercesc/dom/DOMNodeList.hpp>

#include <string>
#include <vector>

namespace QuorTest {
namespace {

class FindElements : public XmlTest {};

// The "id" attributes of elements, "-" for none.
std::vector<std::string> ids(const std::vector<const xercesc::DOMElement*>& elements) {
    std::vector<std::string> out;
    for (const xercesc::DOMElement* e : elements) {
        std::string id;
        // The DOM returns an empty string for a missing attribute, so an id written as empty would
        // show as "-" too.
        Quor::transcodeToString(e->getAttribute(Quor::XercesString("id")), id);
        out.push_back(id.empty() ? "-" : id);
    }
    return out;
}

TEST_F(FindElements, FindsWhatTheDomListsAtAnyDepthInDocumentOrder) {
    // The nesting is there to trip a search: a Player within a Player, a Sound within a Sound,
    // text and a comment between elements, and an inner element named like the root.
    StringInputStream stream("<Vantor id='root'>"
                             "<Player id='1'><Player id='2'/>text<Score id='s1'/></Player>"
                             "<!-- a comment --><Sounds id='sounds'>"
                             "<Sound id='a'><Clip id='a1'/><Clip id='a2'/></Sound>"
                             "<Group><Sound id='b'><Sound id='c'><Clip id='c1'/></Sound></Sound>"
                             "</Group></Sounds><Player id='3'/><Vantor id='inner'/></Vantor>");
    xercesc::DOMDocument* document = Quor::parseDOMDocument(stream);
    const xercesc::DOMElement* root = document->getDocumentElement();
    // at(0) throws if nothing is found, so a failed search ends the test here and not in a bad
    // read.
    const xercesc::DOMElement* sounds = Quor::findElements(root, "Sounds").at(0);
    struct Case {
        const xercesc::DOMElement* from;
        const char* name;
        std::vector<std::string> expected;
    };
    // Document order puts an element before its descendants: Sound b comes before the c inside it.
    const Case cases[] = {
        {root, "Player", {"1", "2", "3"}},
        {root, "Sound", {"a", "b", "c"}},
        {root, "Clip", {"a1", "a2", "c1"}},
        {sounds, "Clip", {"a1", "a2", "c1"}},
        {root, "Vantor", {"inner"}}, // never the element searched from
        {root, "Missing", {}},
        {root, "player", {}}, // names compare exactly
    };
    for (const Case& c : cases) {
        const auto found = Quor::findElements(c.from, c.name);
        EXPECT_EQ(ids(found), c.expected) << c.name;
        // The DOM's own list is the reference. The loop compares node pointers, so an equal id on
        // another element would not pass. The document owns the list, so it is not freed here.
        xercesc::DOMNodeList* listed = c.from->getElementsByTagName(Quor::XercesString(c.name));
        // The loop indexes both lists by one counter, so the test stops here if their sizes
        // differ.
        ASSERT_EQ(found.size(), listed->getLength()) << c.name;
        for (size_t i = 0; i < found.size(); ++i)
            EXPECT_EQ(found[i], listed->item(i)) << c.name << " " << i;
    }
    EXPECT_TRUE(Quor::findElements(nullptr, "Player").empty());
    // The elements found belong to the document, so it is released after their last use.
    document->release();
}

} // namespace
} // namespace QuorTest
