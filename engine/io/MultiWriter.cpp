/*
 * Fans a write out by calling the same method on each target, so a target's own override of that
 * form runs.
 */
#include "engine/io/MultiWriter.h"

MultiWriter::~MultiWriter() {
    for (const Entry& e : targets_)
        if (e.owned)
            delete e.target;
}

void MultiWriter::write(const std::string& text) {
    for (const Entry& e : targets_)
        e.target->write(text);
}

void MultiWriter::writeChars(const char* chars, size_t count) {
    for (const Entry& e : targets_)
        e.target->writeChars(chars, count);
}

void MultiWriter::writeBytes(const void* data, size_t count) {
    for (const Entry& e : targets_)
        e.target->writeBytes(data, count);
}

void MultiWriter::writeString(const char* text) {
    for (const Entry& e : targets_)
        e.target->writeString(text);
}

void MultiWriter::writeChar(char c) {
    for (const Entry& e : targets_)
        e.target->writeChar(c);
}

// Duplicates are not filtered: a writer added twice gets the text twice. An owned one must be
// added once, since the destructor deletes by entry.
void MultiWriter::addWriter(IWriter* target, bool owned) { targets_.push_back({target, owned}); }

bool MultiWriter::removeWriter(IWriter* target) {
    for (auto it = targets_.begin(); it != targets_.end(); ++it) {
        if (it->target == target) {
            // Removes the first match without deleting it, even if it was owned, so it is then the
            // caller's to delete.
            targets_.erase(it);
            return true;
        }
    }
    return false;
}
