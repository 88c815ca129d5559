/*
 * Keeps the engine's settings as text in one sorted map and turns an entry into a number or a
 * boolean only when it is asked for. Loading fills the map with defaults, lays the file's entries
 * over them, then runs the defaults again to replace required values that don't parse. Reading
 * skips a malformed line with a warning instead of failing, and a file that doesn't exist is
 * written from the map. The saving setters change the map first and then rewrite the whole file
 * through the stored device.
 */
#include "engine/base/Settings.h"

#include "engine/filesystem/StorageDevice.h"
#include "engine/io/IOException.h"
#include "engine/io/LineIteratorInputStream.h"
#include "engine/io/Logger.h"
#include "engine/io/OutputStreamWriter.h"
#include "engine/io/PrintWriter.h"
#include "engine/io/SimpleStreamTokenizer.h"
#include "engine/std/ErrorCode.h"
#include "engine/std/ErrorText.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

namespace Quor::Base {

namespace {

struct IntDefault {
    const char* key;
    int value;
};

// In the order they are applied; "graphics.fullscreen" comes between the sizes and the
// frame rate.
constexpr IntDefault GRAPHICS_DEFAULTS[] = {{"graphics.min.x", 0},
                                            {"graphics.min.y", 0},
                                            {"graphics.size.x", 800},
                                            {"graphics.size.y", 600}};
constexpr IntDefault MAX_FPS_DEFAULT = {"engine.maxfps", 170};
constexpr const char* FULLSCREEN_KEY = "graphics.fullscreen";

// The file holds a few short lines: these bounds are thousands of times what it needs, and
// keep a wrong file (a log, an image) from costing more than a moment.
constexpr uint64_t MAX_FILE_SIZE = uint64_t(1) << 20;
constexpr size_t MAX_LINE_LENGTH = 4096;
constexpr char BYTE_ORDER_MARK[] = "\xEF\xBB\xBF";

// The C "%i" conversion, but a number that doesn't fit 32 bits doesn't parse.
bool parseInt(const std::string& text, int& out) {
    // Base 0 lets the prefix choose the base: "0x10" gives 16, "010" gives 8, and "12abc" gives 12
    // because parsing stops at the first character that is no digit.
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so a leftover ERANGE would reject a good
    // number.
    errno = 0;
    const long long value = std::strtoll(begin, &end, 0);
    // end == begin means that no number was found, as in an empty text. 3000000000 fits long long
    // but exceeds INT_MAX, so it fails here instead of being changed by the cast. Each failure
    // leaves out untouched.
    if (end == begin || errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return false;
    out = static_cast<int>(value);
    return true;
}

// The match is exact and case-sensitive: "True" or "1" fails and leaves out unchanged.
bool parseBool(const std::string& text, bool& out) {
    if (text == "true")
        out = true;
    else if (text == "false")
        out = false;
    else
        return false;
    return true;
}

void warnUnreadable(const std::string& file, const std::string& key, const std::string& value) {
    theLogger.print(3, file)
        .print(3, ": the value \"")
        .print(3, value)
        .print(3, "\" of ")
        .print(3, key)
        .print(3, " can't be read")
        .println(3);
}

} // namespace

Settings::Settings(Filesystem::StorageDevice& device, const std::string& fileName) {
    load(device, fileName);
}

Settings::~Settings() = default;

// Fills in only what is missing or doesn't parse, so a usable value already in the map survives
// both passes of a load. The change is made in memory; the file keeps its text until something
// saves.
void Settings::applyDefaults(bool warn) {
    auto intDefault = [&](const IntDefault& d) {
        int ignored;
        auto it = entries_.find(d.key);
        if (it != entries_.end() && parseInt(it->second, ignored))
            return;
        // The warning has to come before setInt, which overwrites the text that it quotes. A key
        // that is merely missing gets its default silently.
        if (warn && it != entries_.end()) {
            warnUnreadable(fileName_, d.key, it->second);
            theLogger.print(3, "Using ")
                .print(3, d.key)
                .print(3, " = ")
                .print(3, d.value)
                .println(3);
        }
        setInt(d.key, d.value);
    };
    for (const IntDefault& d : GRAPHICS_DEFAULTS)
        intDefault(d);
    bool ignored;
    auto it = entries_.find(FULLSCREEN_KEY);
    if (it == entries_.end() || !parseBool(it->second, ignored)) {
        if (warn && it != entries_.end()) {
            warnUnreadable(fileName_, FULLSCREEN_KEY, it->second);
            theLogger.print(3, "Using ").print(3, FULLSCREEN_KEY).print(3, " = false").println(3);
        }
        entries_[FULLSCREEN_KEY] = "false";
    }
    intDefault(MAX_FPS_DEFAULT);
}

void Settings::load(Filesystem::StorageDevice& device, const std::string& fileName) {
    applyDefaults(false);
    // Set before reading, because readFrom, save and the warnings all take the name from this
    // field.
    fileName_ = fileName;
    storage_ = &device;
    readFrom(device);
    // A value of the wrong form would end start-up in the window's throwing getters: its
    // default stands instead.
    applyDefaults(true);
}

void Settings::readFrom(Filesystem::StorageDevice& device) {
    std::unique_ptr<InputStream> stream;
    try {
        stream.reset(device.openInputStream(Filesystem::Path(fileName_), MAX_FILE_SIZE));
    } catch (...) {
        // The open failed for an unknown reason, so the file's existence decides: a missing file
        // is created from the defaults, an existing one is left alone.
        Filesystem::FileInfo info;
        device.getFileInfo(Filesystem::Path(fileName_), info);
        if (info.exists()) {
            // Someone's settings that can't be read now are still theirs: never overwritten.
            readRefused_ = true;
            theLogger.print(2, "Couldn't read ")
                .print(2, fileName_)
                .print(2, ": ")
                .print(2, Quor::Std::describeError(std::current_exception()))
                .print(2, "; using the defaults")
                .println(2);
            return;
        }
        save(device);
        return;
    }

    // The raw pointer is kept beside the tokenizer because the loop below uses both: the tokenizer
    // yields the words of the current line, and nextLine moves on to the following one.
    LineIteratorInputStream* lines = new LineIteratorInputStream(stream.release(), true);
    SimpleStreamTokenizer words(lines, true, DEFAULT_DELIMITERS);
    words.setMaxTokenLength(MAX_LINE_LENGTH);
    try {
        int lineNumber = 0;
        // A continue in this do-while still evaluates nextLine, so each skipped line moves the
        // reading forward.
        do {
            ++lineNumber;
            std::string word[3];
            int count = 0;
            // The words and a blank between each two: the line holds at least that many bytes.
            size_t length = 0;
            std::string next;
            try {
                while (length <= MAX_LINE_LENGTH && words.nextToken(next)) {
                    // An editor's UTF-8 byte-order mark is no part of the first key.
                    if (lineNumber == 1 && count == 0 && length == 0 &&
                        next.compare(0, 3, BYTE_ORDER_MARK) == 0) {
                        next.erase(0, 3);
                        // A mark standing alone before a blank leaves an empty word. Dropping it
                        // keeps the key in word[0]; count and length are still 0.
                        if (next.empty())
                            continue;
                    }
                    // For "engine.maxfps = 170" the length grows 13, 15, 19. Words after the third
                    // are measured but not stored, so "a = b c" sets a to "b".
                    length += (length ? 1 : 0) + next.size();
                    if (count < 3)
                        word[count++] = next;
                }
            } catch (const char*) {
                // Pushes the length past the limit, so that an overlong word and an overlong line
                // share the one skip below.
                length = MAX_LINE_LENGTH + 1; // a word longer than any line may be
            }
            if (length > MAX_LINE_LENGTH) {
                theLogger.print(3, fileName_)
                    .print(3, ": line ")
                    .print(3, lineNumber)
                    .print(3, " is longer than ")
                    .print(3, static_cast<unsigned long>(MAX_LINE_LENGTH))
                    .print(3, " bytes; skipped")
                    .println(3);
                continue;
            }
            // Tested after the length, so even a comment line that is too long is reported.
            if (count == 0 || word[0][0] == '#')
                continue;
            if (count == 3 && word[1] == "=") {
                // Any key is accepted, known or not, and a repeated key takes its last value.
                entries_[word[0]] = word[2];
                continue;
            }
            theLogger.print(3, fileName_)
                .print(3, ": line ")
                .print(3, lineNumber)
                .print(3, " is not \"key = value\"; skipped")
                .println(3);
        } while (lines->nextLine());
    } catch (const IOException&) {
        // Entries stored before the failure stay, and the second pass of defaults in load covers
        // the required ones that didn't arrive.
        theLogger.print(2, "Couldn't read all of ")
            .print(2, fileName_)
            .print(2, ": ")
            .print(2, Quor::Std::describeError(std::current_exception()))
            .println(2);
    }
}

bool Settings::save(Filesystem::StorageDevice& device) {
    if (readRefused_) {
        theLogger.print(2, "Not saving ")
            .print(2, fileName_)
            .print(2, ": the file that couldn't be read is kept as it is")
            .println(2);
        return false;
    }
    try {
        // An exception thrown in this callback is meant to reach the catch below, which logs it
        // and returns false.
        device.saveFile(Filesystem::Path(fileName_), [this](OutputStream& out) {
            PrintWriter writer(new OutputStreamWriter(&out, false), true);
            // Only entries are written, so comment lines and skipped lines of the old file don't
            // survive a save.
            for (const auto& [key, value] : entries_) {
                writer.print(key);
                writer.print(" = ");
                writer.print(value);
                writer.println();
            }
            // The print writer keeps failures to itself; one here must not replace the file.
            if (writer.checkError())
                throw IOException();
        });
        return true;
    } catch (...) {
        theLogger.print(2, "Couldn't save ")
            .print(2, fileName_)
            .print(2, ": ")
            .print(2, Quor::Std::describeError(std::current_exception()))
            .println(2);
        return false;
    }
}

// The pointer leads into the map: adding other keys leaves it valid, but setting the same key
// changes the text behind it.
const std::string* Settings::findValue(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

bool Settings::getBool(const std::string& key) const {
    bool value;
    if (!tryGetBool(key, value))
        throw Std::BAD_VALUE;
    return value;
}

// A missing key fails silently, a malformed value with a warning, so callers can probe for
// optional keys.
bool Settings::tryGetBool(const std::string& key, bool& value) const {
    const std::string* text = findValue(key);
    if (!text)
        return false;
    if (!parseBool(*text, value)) {
        warnUnreadable(fileName_, key, *text);
        return false;
    }
    return true;
}

int Settings::getInt(const std::string& key) const {
    int value;
    if (!tryGetInt(key, value))
        throw Std::BAD_VALUE;
    return value;
}

bool Settings::tryGetInt(const std::string& key, int& value) const {
    const std::string* text = findValue(key);
    if (!text)
        return false;
    if (!parseInt(*text, value)) {
        warnUnreadable(fileName_, key, *text);
        return false;
    }
    return true;
}

void Settings::setInt(const std::string& key, int value) { entries_[key] = std::to_string(value); }

void Settings::setIntAndSave(const std::string& key, int value) {
    // The new value stays in memory even when the save that follows fails.
    setInt(key, value);
    saveToStorage();
}

void Settings::setBoolAndSave(const std::string& key, bool value) {
    entries_[key] = value ? "true" : "false";
    saveToStorage();
}

void Settings::saveToStorage() {
    if (!storage_) {
        theLogger.print(2, "Couldn't save ")
            .print(2, fileName_)
            .print(2, ": no storage")
            .println(2);
        return;
    }
    save(*storage_);
}

} // namespace Quor::Base
