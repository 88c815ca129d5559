// Passes every write unchanged to an inner writer.
#pragma once
#include "engine/io/Writer.h"

class FilterWriter : public Writer {
public:
    // owned: the inner writer is deleted with this one.
    FilterWriter(IWriter* inner, bool owned);
    ~FilterWriter() override;

    void write(const std::string& text) override;
    void writeChars(const char* chars, size_t count) override;
    void writeBytes(const void* data, size_t count) override;
    void writeString(const char* text) override;
    void writeChar(char c) override;

protected:
    IWriter* inner() const { return inner_; }

private:
    IWriter* inner_;
    bool owned_;
};
