/*
 * Runs SAX2 and DOM parses with the same entity limits and one way of failing. Bytes flow from the
 * engine stream through a UTF8Check and an input source into the library. Faults come back as
 * exceptions or, for DOM, also through DOMErrors; fail() then picks between the library's fault
 * and the broken byte, logs it and throws. A parser must go through its configure function before
 * it parses.
 */
#include "engine/xml/XMLParsing.h"

#include "engine/io/Logger.h"
#include "engine/xml/UTF8Check.h"
#include "engine/xml/XercesInputStreamSource.h"
#include "engine/xml/XercesString.h"

#include <xercesc/dom/DOMConfiguration.hpp>
#include <xercesc/dom/DOMError.hpp>
#include <xercesc/dom/DOMErrorHandler.hpp>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/dom/DOMLocator.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUniDefs.hpp>

#include <memory>

using namespace xercesc;

namespace Quor {

namespace {

// Thrown as a const char*, so a handler for std::exception doesn't catch it.
constexpr const char* MALFORMED = "Malformed XML document";

// One for the whole program; the parsers only read it.
SecurityManager& securityManager() {
    static SecurityManager manager;
    // A static initialiser sets the limit once, before the first caller gets the manager; the
    // comma expression only supplies a value for the flag.
    static const bool limited = (manager.setEntityExpansionLimit(XML_ENTITY_EXPANSION_LIMIT), true);
    (void)limited;
    return manager;
}

// The parse's first fault, said once, with the document's name when there is one and its
// place when known (line 0 when not).
void logError(const std::string& name, const std::string& message, unsigned long line,
              unsigned long column) {
    theLogger.print(2, "XML error");
    if (!name.empty())
        theLogger.print(2, " in ").print(2, name);
    if (line != 0)
        theLogger.print(2, " at line ").print(2, line).print(2, ", column ").print(2, column);
    theLogger.print(2, ": ").print(2, message).println(2);
}

// Says the library's fault, or the broken UTF-8 when that comes first (the library saw
// the document only up to it), and throws the malformed document.
[[noreturn]] void fail(const std::string& name, const UTF8Check& check, const std::string& message,
                       unsigned long line, unsigned long column) {
    // An error without a place can't be compared with the broken byte, so the byte is reported. At
    // equal places the byte wins too.
    if (check.failed() && (line == 0 || !check.comesFirst(line, column)))
        logError(name, check.describe(), check.line(), check.column());
    else
        logError(name, message, line, column);
    throw MALFORMED;
}

// Keeps the first error of a DOM parse; the parse stops at a fatal one.
class DOMErrors : public DOMErrorHandler {
public:
    bool handleError(const DOMError& error) override {
        // True lets the parse go on, so warnings neither stop it nor count as a failure.
        if (error.getSeverity() == DOMError::DOM_SEVERITY_WARNING)
            return true;
        if (!failed) {
            const DOMLocator* where = error.getLocation();
            // The text is converted into a string of our own, so it can still be logged after the
            // callback and the parse are over.
            message = textOf(error.getMessage());
            line = where ? static_cast<unsigned long>(where->getLineNumber()) : 0;
            column = where ? static_cast<unsigned long>(where->getColumnNumber()) : 0;
        }
        failed = true;
        return false;
    }
    bool failed = false;
    std::string message;
    unsigned long line = 0;
    unsigned long column = 0;
};

// The library's DOM objects are given back through release(), not delete; these two deleters let
// unique_ptr do that on every way out, exceptions included.
struct ParserRelease {
    void operator()(DOMLSParser* parser) const { parser->release(); }
};

struct DocumentRelease {
    void operator()(DOMDocument* document) const { document->release(); }
};

} // namespace

void configureSAX2Reader(SAX2XMLReader& reader, DefaultHandler& handler) {
    reader.setFeature(XMLUni::fgSAX2CoreValidation, false);
    reader.setFeature(XMLUni::fgSAX2CoreNameSpaces, false);
    reader.setFeature(XMLUni::fgXercesLoadExternalDTD, false);
    // Without this the library would fetch external entities itself whenever no resolver supplies
    // them.
    reader.setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
    reader.setProperty(XMLUni::fgXercesSecurityManager, &securityManager());
    reader.setContentHandler(&handler);
    reader.setErrorHandler(&handler);
}

void parseSAX2(InputStream& stream, DefaultHandler& handler, const std::string& name) {
    std::unique_ptr<SAX2XMLReader> reader(XMLReaderFactory::createXMLReader());
    configureSAX2Reader(*reader, handler);
    // source keeps a pointer to checked, so checked is declared first and destroyed after it.
    UTF8Check checked(stream);
    XercesInputStreamSource source(&checked);
    try {
        reader->parse(source);
    } catch (const SAXParseException& e) {
        fail(name, checked, textOf(e.getMessage()), static_cast<unsigned long>(e.getLineNumber()),
             static_cast<unsigned long>(e.getColumnNumber()));
    } catch (const XMLException& e) {
        fail(name, checked, textOf(e.getMessage()), 0, 0);
    }
    if (checked.failed())
        fail(name, checked, std::string(), checked.line(), checked.column());
}

void configureDOMParser(DOMLSParser& parser) {
    DOMConfiguration* config = parser.getDomConfig();
    config->setParameter(XMLUni::fgDOMNamespaces, false);
    config->setParameter(XMLUni::fgXercesSchema, false);
    config->setParameter(XMLUni::fgXercesSchemaFullChecking, false);
    config->setParameter(XMLUni::fgXercesLoadExternalDTD, false);
    config->setParameter(XMLUni::fgXercesDisableDefaultEntityResolution, true);
    config->setParameter(XMLUni::fgXercesSecurityManager, &securityManager());
}

DOMDocument* parseDOMDocument(InputStream& stream, const std::string& name) {
    static const XMLCh LS[] = {chLatin_L, chLatin_S, chNull};
    DOMImplementation* implementation = DOMImplementationRegistry::getDOMImplementation(LS);
    if (!implementation)
        throw "No XML DOM implementation";
    std::unique_ptr<DOMLSParser, ParserRelease> parser(
        implementation->createLSParser(DOMImplementationLS::MODE_SYNCHRONOUS, nullptr));
    configureDOMParser(*parser);
    DOMErrors errors;
    parser->getDomConfig()->setParameter(XMLUni::fgDOMErrorHandler, &errors);
    // The parser is released when this function returns. Adopting the document keeps it from being
    // freed along with its parser.
    parser->getDomConfig()->setParameter(XMLUni::fgXercesUserAdoptsDOMDocument, true);

    UTF8Check checked(stream);
    // The wrapper adopts the new source and deletes it, while checked stays a local that must
    // outlive both.
    Wrapper4InputSource input(new XercesInputStreamSource(&checked), true);
    // Holds the document from here on, so each fail() below also releases a partial one.
    std::unique_ptr<DOMDocument, DocumentRelease> document;
    try {
        document.reset(parser->parse(&input));
    } catch (const XMLException& e) {
        fail(name, checked, textOf(e.getMessage()), 0, 0);
    } catch (const DOMException& e) {
        fail(name, checked, textOf(e.getMessage()), 0, 0);
    }
    // Errors passed to the handler need not surface as exceptions, so a parse that returned
    // normally still has to be checked.
    if (errors.failed)
        fail(name, checked, errors.message, errors.line, errors.column);
    if (checked.failed())
        fail(name, checked, std::string(), checked.line(), checked.column());
    if (!document || !document->getDocumentElement())
        fail(name, checked, "the document has no root element", 0, 0);
    // Ownership passes to the caller only after every check has succeeded.
    return document.release();
}

} // namespace Quor
