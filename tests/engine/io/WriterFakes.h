// Writers for the io tests: one that records each call, one that always fails, and a
// capture of the process's standard error (the debugger output).
#pragma once
#include "engine/io/IOException.h"
#include "engine/io/IWriter.h"
#include "tests/support/TempDir.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace QuorTest {

// Keeps one entry for each call with the name of the function used, so a test can tell the same
// text sent by writeChar from text sent by writeString. The flag, if given, is set on destruction
// and must outlive the writer.
class RecordingWriter : public IWriter {
public:
    explicit RecordingWriter(bool* deleted = nullptr) : deleted_(deleted) {}
    ~RecordingWriter() override {
        if (deleted_)
            *deleted_ = true;
    }

    struct Call {
        std::string op, text;
        bool operator==(const Call& o) const { return op == o.op && text == o.text; }
        // GoogleTest finds this function by its name and uses it to show the calls when a
        // comparison fails.
        friend void PrintTo(const Call& c, std::ostream* os) {
            *os << c.op << "(\"" << c.text << "\")";
        }
    };

    void write(const std::string& t) override { add("write", t); }
    void writeChars(const char* c, size_t n) override { add("writeChars", std::string(c, n)); }
    void writeBytes(const void* d, size_t n) override {
        add("writeBytes", std::string(static_cast<const char*>(d), n));
    }
    // The text ends at its first NUL and must not be null, since a string is built from it; the
    // counted functions keep inner NULs.
    void writeString(const char* t) override { add("writeString", t); }
    void writeChar(char c) override { add("writeChar", std::string(1, c)); }

    std::string text() const {
        std::string all;
        for (const Call& c : calls)
            all += c.text;
        return all;
    }

    std::vector<Call> calls;

private:
    void add(const char* op, std::string t) { calls.push_back({op, std::move(t)}); }
    bool* deleted_;
};

class FailingWriter : public IWriter {
public:
    void write(const std::string&) override { fail(); }
    void writeChars(const char*, size_t) override { fail(); }
    void writeBytes(const void*, size_t) override { fail(); }
    void writeString(const char*) override { fail(); }
    void writeChar(char) override { fail(); }
    int failures = 0;

private:
    // Counts before it throws, so a test can see that a call arrived even if the caller swallows
    // the exception.
    void fail() {
        ++failures;
        throw IOException();
    }
};

// Sends standard error to a file of a fresh temporary folder while it lives; text() reads
// it back.
class StderrCapture {
public:
    StderrCapture() : folder_(QuorTest::TempDir::Aside), path_(folder_.path("stderr")) {
        // Text still buffered belongs to the old target, so it goes out before descriptor 2 is
        // redirected.
        std::fflush(stderr);
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        saved_ = ::dup(2);
        ::dup2(fd, 2);
        ::close(fd);
    }
    ~StderrCapture() { restore(); }
    // Ends the capture: from the first call on, standard error goes to its old target again.
    std::string text() {
        restore();
        return QuorTest::readFile(path_);
    }

private:
    void restore() {
        // -1 means already restored, so the destructor does nothing after text().
        if (saved_ < 0)
            return;
        // Has to come before descriptor 2 is switched back, or buffered text would miss the file.
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    // Must be declared before path_, which is made from it during construction.
    QuorTest::TempDir folder_;
    std::string path_;
    int saved_ = -1;
};

} // namespace QuorTest
