// The writer base: every write becomes writeChars, so a writer needs only that one.
#pragma once
#include "engine/io/IWriter.h"

class Writer : public virtual IWriter {
public:
    Writer() = default;
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void write(const std::string& text) override;
    void writeBytes(const void* data, size_t count) override;
    void writeString(const char* text) override;
    void writeChar(char c) override;
};
