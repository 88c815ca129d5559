/*
 * Hands each write to the inner writer's function of the same name, so that writer sees the same
 * calls. The pointer is used unchecked and must not be null.
 */
#include "engine/io/FilterWriter.h"

FilterWriter::FilterWriter(IWriter* inner, bool owned) : inner_(inner), owned_(owned) {}

FilterWriter::~FilterWriter() {
    if (owned_)
        delete inner_;
}

void FilterWriter::write(const std::string& text) { inner_->write(text); }
void FilterWriter::writeChars(const char* chars, size_t count) { inner_->writeChars(chars, count); }
void FilterWriter::writeBytes(const void* data, size_t count) { inner_->writeBytes(data, count); }
void FilterWriter::writeString(const char* text) { inner_->writeString(text); }
void FilterWriter::writeChar(char c) { inner_->writeChar(c); }
