/*
 * Writes a whole buffer to disk in two steps, first to a file with ".part" added to the path, then
 * by a rename onto the target. Both public overloads pass their bytes to one helper, which throws
 * when a step fails.
 */
#include "tools/formats/Files.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace Tools::Formats {

namespace {

void writeBytes(const std::string& path, const void* data, std::size_t size) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    std::error_code ec;
    // A bare file name has no parent path, so there is no folder to make.
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec)
            throw std::runtime_error("can't make the folder for " + path + ": " + ec.message());
    }
    const std::string temporary = path + ".part";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f)
        throw std::runtime_error("can't create " + temporary);
    const bool written = std::fwrite(data, 1, size, f) == size;
    // fclose flushes what is still buffered, so a full disk may show up only here. It runs after a
    // short write too, which releases the handle before the remove.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        std::remove(temporary.c_str());
        throw std::runtime_error("can't write " + temporary);
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        std::remove(temporary.c_str());
        throw std::runtime_error("can't rename " + temporary + " to " + path + ": " + ec.message());
    }
}

} // namespace

void writeFile(const std::string& path, const Bytes& bytes) {
    writeBytes(path, bytes.data(), bytes.size());
}

void writeFile(const std::string& path, const std::string& text) {
    writeBytes(path, text.data(), text.size());
}

} // namespace Tools::Formats
