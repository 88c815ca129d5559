// The one way the engine sets up the XML library's parsers. Whatever the file says, no
// external entity or external DTD is ever fetched or read, entity expansion is bounded, and
// a malformed document is an error rather than a partial one.
#pragma once
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMLSParser.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>

#include <string>

class InputStream;

namespace Quor {

// The most entity references one document may expand: the system's own files use none.
constexpr unsigned long XML_ENTITY_EXPANSION_LIMIT = 1000;

// Makes the handler the reader's content and error handler (its fatal errors throw),
// switches validation and namespaces off and applies the entity limits above.
void configureSAX2Reader(xercesc::SAX2XMLReader& reader, xercesc::DefaultHandler& handler);

// Parses the stream with a reader set up as above. A document that isn't well formed (an
// empty one included, and one whose UTF-8 is broken) is logged at level 2 with its place,
// and the document's name when given, and thrown as the text "Malformed XML document";
// what the handler throws passes on unchanged.
void parseSAX2(InputStream& stream, xercesc::DefaultHandler& handler,
               const std::string& name = std::string());

// Applies the entity limits to a DOM parser and switches namespaces and schema processing
// off.
void configureDOMParser(xercesc::DOMLSParser& parser);

// Reads a whole document from the stream into a DOM that the caller owns (release it). A
// document that isn't well formed, or has no root element, is logged and thrown as
// parseSAX2 does: never a partial document or a null.
xercesc::DOMDocument* parseDOMDocument(InputStream& stream,
                                       const std::string& name = std::string());

} // namespace Quor
