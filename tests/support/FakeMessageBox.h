// A message box that records each text instead of showing it; installed for its lifetime.
#pragma once
#include "engine/platform/host/MessageBox.h"

#include <string>
#include <vector>

namespace QuorTest {

class FakeMessageBox : public Quor::Platform::Host::MessageBox {
public:
    FakeMessageBox() { Quor::Platform::Host::installMessageBox(this); }
    ~FakeMessageBox() override { Quor::Platform::Host::installMessageBox(nullptr); }
    FakeMessageBox(const FakeMessageBox&) = delete;
    FakeMessageBox& operator=(const FakeMessageBox&) = delete;

    int show(const std::string& text) override {
        texts.push_back(text);
        return result;
    }

    std::vector<std::string> texts;
    int result = 1;
};

} // namespace QuorTest
