// Passes every write to each of its targets, in the order they were added. A target
// that throws ends that write: the later targets miss it and the caller gets the
// failure.
#pragma once
#include "engine/io/IMultiWriter.h"
#include "engine/io/Writer.h"

#include <vector>

class MultiWriter : public Writer, public IMultiWriter {
public:
    MultiWriter() = default;
    ~MultiWriter() override;

    void write(const std::string& text) override;
    void writeChars(const char* chars, size_t count) override;
    void writeBytes(const void* data, size_t count) override;
    void writeString(const char* text) override;
    void writeChar(char c) override;

    void addWriter(IWriter* target, bool owned) override;
    bool removeWriter(IWriter* target) override;

private:
    struct Entry {
        IWriter* target;
        bool owned;
    };
    std::vector<Entry> targets_;
};
