#include "engine/xml/XMLParsing.h"

#include "engine/io/Logger.h"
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

constexpr const char* kMalformed = "Malformed XML document";

// One for the whole program; the parsers only read it.
SecurityManager& securityManager() {
    static SecurityManager manager;
    static const bool limited = (manager.setEntityExpansionLimit(XML_ENTITY_EXPANSION_LIMIT), true);
    (void)limited;
    return manager;
}

void logError(const XMLCh* message, XMLFileLoc line, XMLFileLoc column) {
    std::string text;
    transcodeToString(message, text);
    theLogger.print(2, "XML error at line ")
        .print(2, static_cast<unsigned long>(line))
        .print(2, ", column ")
        .print(2, static_cast<unsigned long>(column))
        .print(2, ": ")
        .print(2, text)
        .println(2);
}

// Keeps the first error of a DOM parse; the parse stops at a fatal one.
class DOMErrors : public DOMErrorHandler {
public:
    bool handleError(const DOMError& error) override {
        if (error.getSeverity() == DOMError::DOM_SEVERITY_WARNING)
            return true;
        if (!failed) {
            const DOMLocator* where = error.getLocation();
            logError(error.getMessage(), where ? where->getLineNumber() : 0,
                     where ? where->getColumnNumber() : 0);
        }
        failed = true;
        return false;
    }
    bool failed = false;
};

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
    reader.setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
    reader.setProperty(XMLUni::fgXercesSecurityManager, &securityManager());
    reader.setContentHandler(&handler);
    reader.setErrorHandler(&handler);
}

void parseSAX2(InputStream& stream, DefaultHandler& handler) {
    std::unique_ptr<SAX2XMLReader> reader(XMLReaderFactory::createXMLReader());
    configureSAX2Reader(*reader, handler);
    XercesInputStreamSource source(&stream);
    try {
        reader->parse(source);
    } catch (const SAXParseException& e) {
        logError(e.getMessage(), e.getLineNumber(), e.getColumnNumber());
        throw kMalformed;
    } catch (const XMLException& e) {
        logError(e.getMessage(), e.getSrcLine(), 0);
        throw kMalformed;
    }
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

DOMDocument* parseDOMDocument(InputStream& stream) {
    static const XMLCh kLS[] = {chLatin_L, chLatin_S, chNull};
    DOMImplementation* implementation = DOMImplementationRegistry::getDOMImplementation(kLS);
    if (!implementation)
        throw "No XML DOM implementation";
    std::unique_ptr<DOMLSParser, ParserRelease> parser(
        implementation->createLSParser(DOMImplementationLS::MODE_SYNCHRONOUS, nullptr));
    configureDOMParser(*parser);
    DOMErrors errors;
    parser->getDomConfig()->setParameter(XMLUni::fgDOMErrorHandler, &errors);
    parser->getDomConfig()->setParameter(XMLUni::fgXercesUserAdoptsDOMDocument, true);

    Wrapper4InputSource input(new XercesInputStreamSource(&stream), true);
    std::unique_ptr<DOMDocument, DocumentRelease> document;
    try {
        document.reset(parser->parse(&input));
    } catch (const XMLException& e) {
        logError(e.getMessage(), e.getSrcLine(), 0);
        throw kMalformed;
    } catch (const DOMException& e) {
        logError(e.getMessage(), 0, 0);
        throw kMalformed;
    }
    if (errors.failed || !document || !document->getDocumentElement()) {
        if (!errors.failed)
            theLogger.print(2, "XML error: the document has no root element").println(2);
        throw kMalformed;
    }
    return document.release();
}

} // namespace Quor
