// What the XML suites share: the library brought up per test, and a handler that records
// what a parse delivered.
#pragma once
#include "engine/xml/BaseSAX2Handler.h"
#include "engine/xml/XercesString.h"

#include <gtest/gtest.h>
#include <xercesc/util/PlatformUtils.hpp>

#include <functional>
#include <string>
#include <vector>

namespace QuorTest {

class XmlTest : public ::testing::Test {
protected:
    void SetUp() override { xercesc::XMLPlatformUtils::Initialize(); }
    void TearDown() override { xercesc::XMLPlatformUtils::Terminate(); }
};

// Records "<name" and "</name" events and the text between elements; onStart, when set,
// runs for every start element.
class RecordingHandler : public Quor::BaseSAX2Handler {
public:
    void onStartElement(const char* name, const xercesc::Attributes& attributes) override {
        events.push_back(std::string("<") + name);
        if (onStart)
            onStart(*this, name, attributes);
    }
    void onEndElement(const char* name) override { events.push_back(std::string("</") + name); }
    void characters(const XMLCh* chars, const XMLSize_t length) override {
        std::string piece;
        Quor::transcodeToString(std::basic_string<XMLCh>(chars, length).c_str(), piece);
        text += piece;
    }

    std::vector<std::string> events;
    std::string text;
    std::function<void(RecordingHandler&, const char*, const xercesc::Attributes&)> onStart;
};

} // namespace QuorTest
