/*
 * Follows documents from an engine stream through the XML library to a SAX2 handler or a DOM tree,
 * judging a parse by what it throws, logs or records. The SAX2 helper turns a thrown text into a
 * return value, so success and failure can be compared alike. A malformed document throws one
 * fixed text, and the place of the fault is looked for in the log. Other tests cover entities,
 * errors thrown by handlers and the adapters through which the library reads an engine stream
 * piece by piece.
 */
#include "engine/xml/InputStreamWrapperStream.h"
#include "engine/xml/XMLParsing.h"
#include "engine/xml/XercesInputStreamSource.h"
#include "tests/engine/xml/XmlTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StringInputStream.h"
#include "tests/support/TempDir.h"
#include "tests/support/ThrownText.h"

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMText.hpp>

#include <memory>

using QuorTest::readFile;
using QuorTest::RecordingHandler;
using QuorTest::StringInputStream;
using QuorTest::TempDir;
using QuorTest::writeFile;

namespace {

class Parsing : public QuorTest::XmlTest {};

// The outcome of a parse: the thrown text, or "" when it succeeded.
std::string saxParse(const std::string& document, RecordingHandler& handler) {
    StringInputStream stream(document);
    try {
        Quor::parseSAX2(stream, handler);
    } catch (const char* text) {
        // Parse errors and handler errors both arrive as C strings, so one catch serves both. An
        // exception of another type passes through and fails the test.
        return text;
    }
    return "";
}

// Returns the text under the root. When the parse throws, dom has not been assigned, so nothing
// needs releasing and the error goes to the caller.
std::string domText(const std::string& document) {
    StringInputStream stream(document);
    xercesc::DOMDocument* dom = Quor::parseDOMDocument(stream);
    std::string text;
    // The text returned by the DOM lives in the document, so it is copied out before the release.
    Quor::transcodeToString(dom->getDocumentElement()->getTextContent(), text);
    dom->release();
    return text;
}

} // namespace

TEST_F(Parsing, DeliversElementsAndAttributesFromAnEngineStream) {
    RecordingHandler handler;
    std::vector<std::string> names;
    handler.onStart = [&](RecordingHandler& h, const char*, const xercesc::Attributes& attributes) {
        const char* name = h.getAttribute(attributes, "name");
        // The dash keeps a place for an element without a name, so the list stays in step with the
        // start events.
        names.push_back(name ? name : "-");
    };
    const std::string document = "<?xml version=\"1.0\"?>\n"
                                 "<Level name=\"Pit\"><Actor class=\"Stake\" name=\"s1\"/>"
                                 "<Actor name=\"s2\"><Dummy/></Actor></Level>";
    EXPECT_EQ(saxParse(document, handler), "");
    EXPECT_EQ(handler.events,
              (std::vector<std::string>{"<Level", "<Actor", "</Actor", "<Actor", "<Dummy",
                                        "</Dummy", "</Actor", "</Level"}));
    EXPECT_EQ(names, (std::vector<std::string>{"Pit", "s1", "s2", "-"}));
}

TEST_F(Parsing, MalformedDocumentsAreErrors) {
    // The last row is a UTF-16 byte order mark followed by a single byte, which is only half a
    // unit.
    const char* cases[] = {
        "",
        "   ",
        "<?xml version=\"1.0\"?>", // no root element
        "<Level>",                 // truncated
        "<Level><Actor></Level>",  // mismatched
        "<Level/><Level/>",        // two roots
        "garbage",
        "<Level a=\"1\" a=\"2\"/>", // duplicate attribute
        "<Level>&undefined;</Level>",
        "\xFF\xFE<",
    };
    for (const char* document : cases) {
        RecordingHandler handler;
        EXPECT_EQ(saxParse(document, handler), "Malformed XML document") << document;
        // The SAX2 parse has used up its own stream, so the DOM parse gets a fresh one over the
        // same text.
        StringInputStream stream(document);
        EXPECT_EQ(QuorTest::thrownText([&] { Quor::parseDOMDocument(stream); }),
                  "Malformed XML document")
            << document;
    }
}

// Broken UTF-8 is reported where it stands (the library on its own says line 1, column 39
// for any of these), with the document's name; whatever comes first is the fault said.
TEST_F(Parsing, BrokenUTF8IsRefusedAndSaidWhereItStands) {
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    std::string many;
    for (int i = 0; i < 400; ++i)
        many += "<Player name=\"abcdefghij\"/>\n";
    struct Case {
        const char* what;
        // A std::string because the UTF-16 row holds zero bytes; its length of 10 is given
        // outright, as the literal would otherwise end at the first zero.
        std::string document;
        // Looked for as part of the log, so a row may give only the beginning, as the one with the
        // earlier fault does by leaving out the column.
        const char* said; // "" when the document is read
    };
    // Columns count characters, not bytes. In the first row the space, name, = and quote fill
    // columns 1 to 7 and the three-byte kanji column 8, so FF stands at 9. CR LF counts as one
    // line break, and a byte order mark takes no column.
    const Case cases[] = {
        {"in an attribute", declaration + "<Vantor>\n<Player\r\n name=\"\xE6\xBC\xA2\xFF\"/>",
         "at line 4, column 9: invalid UTF-8 byte 0xFF"},
        {"in text far down", declaration + "<Vantor>\n" + many + "<a>x\xC3\xA9\xC3(</a></Vantor>",
         "at line 403, column 6: invalid UTF-8 byte 0xC3"},
        {"past the root", declaration + "<Vantor/>\n\xA9",
         "at line 3, column 1: invalid UTF-8 byte 0xA9"},
        {"cut short at the end", declaration + "<Vantor/>\xE6\xBC",
         "at line 2, column 10: a UTF-8 sequence cut short by the end of the file"},
        {"a surrogate", "\xEF\xBB\xBF<a>\xED\xA0\x80</a>",
         "at line 1, column 4: invalid UTF-8 byte 0xED"},
        {"after an earlier fault", declaration + "<Vantor>\n<a b=c/>\n\xFF</Vantor>",
         "at line 3, column"},
        {"Latin-1 that says so",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a v=\"\xFF\xE9\"/>", ""},
        {"UTF-16", std::string("\xFF\xFE<\0a\0/\0>\0", 10), ""},
        {"good UTF-8", declaration + "<a v=\"\xF0\x9F\x98\x80\"/>", ""},
    };
    for (const Case& c : cases) {
        for (bool dom : {false, true}) {
            // A new log for each pass, so the count below covers one parse by one parser.
            QuorTest::LogCapture log;
            StringInputStream stream(c.document);
            const std::string thrown = QuorTest::thrownText([&] {
                if (dom)
                    Quor::parseDOMDocument(stream, "Settings.xml")->release();
                else {
                    RecordingHandler handler;
                    Quor::parseSAX2(stream, handler, "Settings.xml");
                }
            });
            if (*c.said == 0) {
                EXPECT_EQ(thrown, "<nothing thrown>") << c.what << log.text;
                continue;
            }
            EXPECT_EQ(thrown, "Malformed XML document") << c.what;
            EXPECT_NE(log.text.find(std::string("XML error in Settings.xml ") + c.said),
                      std::string::npos)
                << c.what << (dom ? " (DOM): " : " (SAX2): ") << log.text;
            // One fault gives one message: the library's own report of the same broken bytes must
            // not appear beside it.
            EXPECT_EQ(log.count("XML error"), 1) << c.what << log.text;
        }
    }
}

TEST_F(Parsing, HandlerErrorsPassThrough) {
    RecordingHandler handler;
    // The throw leaves the handler, crosses the library and comes out of parseSAX2 with its own
    // text, not replaced by the one for malformed documents.
    handler.onStart = [](RecordingHandler&, const char* name, const xercesc::Attributes&) {
        if (std::string(name) == "Bad")
            throw "Unrecognized Actor class";
    };
    EXPECT_EQ(saxParse("<Level><Bad/></Level>", handler), "Unrecognized Actor class");
    // A name beyond Latin-1 reaches the handler as UTF-8.
    RecordingHandler other;
    std::string seen;
    other.onStart = [&](RecordingHandler&, const char* name, const xercesc::Attributes&) {
        seen += name;
    };
    // C4 80 is U+0100, the first character past Latin-1.
    EXPECT_EQ(saxParse("<Level><\xC4\x80/></Level>", other), "");
    EXPECT_EQ(seen, "Level\xC4\x80");
}

TEST_F(Parsing, ExternalEntitiesAreNeverRead) {
    TempDir tmp;
    // The files exist and hold the word searched for, so a parser that followed a reference would
    // show it in the text.
    writeFile("secret.txt", "SECRET");
    writeFile("evil.dtd", "<!ENTITY y \"SECRET\">");
    const std::string folder = "file://" + tmp.root().string() + "/";
    // The routes are a general entity by full and by bare name, an external DTD, and a parameter
    // entity that would bring in the declaration of y.
    const std::string documents[] = {
        "<!DOCTYPE a [<!ENTITY x SYSTEM \"" + folder + "secret.txt\">]><a>[&x;]</a>",
        "<!DOCTYPE a [<!ENTITY x SYSTEM \"secret.txt\">]><a>[&x;]</a>",
        "<!DOCTYPE a SYSTEM \"" + folder + "evil.dtd\"><a>[&y;]</a>",
        "<!DOCTYPE a [<!ENTITY % p SYSTEM \"" + folder + "evil.dtd\"> %p;]><a>[&y;]</a>",
    };
    for (const std::string& document : documents) {
        RecordingHandler handler;
        saxParse(document, handler); // an error or an empty entity; never the file
        EXPECT_EQ(handler.text.find("SECRET"), std::string::npos) << document;
        // A refusal is as good as an empty entity here, so the throw is swallowed; only a text
        // containing the word fails.
        try {
            EXPECT_EQ(domText(document).find("SECRET"), std::string::npos) << document;
        } catch (const char*) {
        }
    }
    // Internal entities still work.
    RecordingHandler handler;
    EXPECT_EQ(saxParse("<!DOCTYPE a [<!ENTITY x \"inner\">]><a>&x;</a>", handler), "");
    EXPECT_EQ(handler.text, "inner");
}

TEST_F(Parsing, EntityExpansionIsLimited) {
    // Ten levels of ten references each: 10^10 characters if nothing stopped it.
    std::string document = "<!DOCTYPE a [<!ENTITY e0 \"xxxxxxxxxx\">";
    // Each level is ten references to the one below: e0 is 10 characters, e1 is 100 and e2 is
    // 1000.
    for (int i = 1; i <= 9; ++i) {
        document += "<!ENTITY e" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k)
            document += "&e" + std::to_string(i - 1) + ";";
        document += "\">";
    }
    document += "]><a>&e9;</a>";
    RecordingHandler handler;
    EXPECT_EQ(saxParse(document, handler), "Malformed XML document");
    // Some text may reach the handler before the limit strikes, so the bound is on the amount: a
    // thousandth of the full expansion.
    EXPECT_LT(handler.text.size(), 10000000u);
    StringInputStream stream(document);
    EXPECT_EQ(QuorTest::thrownText([&] { Quor::parseDOMDocument(stream); }),
              "Malformed XML document");
}

TEST_F(Parsing, DomDocumentsComeWhole) {
    StringInputStream stream("<Vantor><NextObjectID value=\"7\"/></Vantor>");
    // The document is freed by release, which the deleter calls even when the ASSERT below leaves
    // the test early.
    std::unique_ptr<xercesc::DOMDocument, void (*)(xercesc::DOMDocument*)> dom(
        Quor::parseDOMDocument(stream), [](xercesc::DOMDocument* d) { d->release(); });
    ASSERT_NE(dom->getDocumentElement(), nullptr);
    EXPECT_TRUE(Quor::XercesString("Vantor") == dom->getDocumentElement()->getTagName());
    EXPECT_EQ(dom->getDocumentElement()->getChildElementCount(), 1u);
}

TEST_F(Parsing, WrappersReadOnFromOneStream) {
    StringInputStream stream("abcdefgh");
    Quor::XercesInputStreamSource source(&stream);
    // The caller owns each adapter, but both draw on the one engine stream, so second goes on at
    // d, where first stopped.
    std::unique_ptr<xercesc::BinInputStream> first(source.makeStream());
    std::unique_ptr<xercesc::BinInputStream> second(source.makeStream());
    XMLByte buffer[8];
    EXPECT_EQ(first->readBytes(buffer, 3), 3u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 3), "abc");
    EXPECT_EQ(second->readBytes(buffer, 2), 2u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 2), "de");
    // curPos counts only the bytes read through that adapter: 3 and 2, while the shared stream
    // stands at 5.
    EXPECT_EQ(first->curPos(), 3u);
    EXPECT_EQ(second->curPos(), 2u);
    // Only f, g and h remain, so 3 of the 8 bytes come back. A short read is not yet the end; the
    // 0 after it is.
    EXPECT_EQ(second->readBytes(buffer, 8), 3u);
    EXPECT_EQ(second->readBytes(buffer, 8), 0u); // the stream's end marker is the library's end
    EXPECT_EQ(second->curPos(), 5u);
    // The 3 bytes read through first and the 5 through second make up the whole text.
    EXPECT_EQ(stream.position(), 8u);
    EXPECT_TRUE(stream.isOpen()); // never closed by the adapters
}
