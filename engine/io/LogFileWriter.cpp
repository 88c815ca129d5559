/*
 * Shields the log from a failing stream: writeChars catches the IOException and keeps the reason,
 * later pieces skip the stream, and sayWhy reports through DebugWriter.
 */
#include "engine/io/LogFileWriter.h"

#include "engine/io/DebugWriter.h"
#include "engine/platform/host/Files.h"

LogFileWriter::LogFileWriter(OutputStream* stream, bool owned, const std::string& name)
    : OutputStreamWriter(stream, owned), name_(name) {}

// Reports a failure whose line was not ended by a later piece.
LogFileWriter::~LogFileWriter() { sayWhy(); }

void LogFileWriter::writeChars(const char* chars, size_t count) {
    if (!failed_) {
        try {
            OutputStreamWriter::writeChars(chars, count);
            return;
        } catch (const IOException&) {
            // The failed piece falls through to the check below, so one ending in '\n' is reported
            // in this same call.
            failed_ = true;
            reason_ = Quor::Platform::Host::lastErrorText();
        }
    }
    // The debugger output is written before this file: its line has ended once this piece
    // ends one.
    if (count > 0 && chars[count - 1] == '\n')
        sayWhy();
}

void LogFileWriter::sayWhy() {
    if (!failed_ || said_)
        return;
    said_ = true;
    DebugWriter().write("Couldn't write " + name_ + ": " + reason_ +
                        "; the log goes on without it\r\n");
}
