// The writer of the log file: an OutputStreamWriter that a failed write (a full disk) can't
// break. The first failure is said once on the debugger output, after the line it cut short
// has ended there; from then on the file is left alone and the log goes on without it.
#pragma once
#include "engine/io/OutputStreamWriter.h"

#include <string>

class LogFileWriter : public OutputStreamWriter {
public:
    // name: the file's name, for the message.
    LogFileWriter(OutputStream* stream, bool owned, const std::string& name);
    ~LogFileWriter() override;

    void writeChars(const char* chars, size_t count) override;

    bool hasFailed() const { return failed_; }

private:
    void sayWhy();

    std::string name_, reason_;
    bool failed_ = false;
    bool said_ = false;
};
