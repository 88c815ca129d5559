// The engine's own settings, kept in "Quor.ini": one "key = value" entry a line, "#"
// starting a comment. Loaded with the defaults first, so that a missing or damaged entry
// still gives a usable value; written back whole, in key order, by the saving setters.
#pragma once
#include "engine/std/ErrorCode.h"

#include <map>
#include <string>

namespace Quor::Filesystem {
class StorageDevice;
}

namespace Quor::Base {

class Settings {
public:
    Settings(Filesystem::StorageDevice& device, const std::string& fileName);
    virtual ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // Applies the defaults, then reads the file through the device. A missing file is
    // written with the current values; one that exists but can't be read is left alone.
    // The device becomes where the saving setters write, until setStorage says otherwise.
    void load(Filesystem::StorageDevice& device, const std::string& fileName);
    // Replaces the file of the stored name with every entry. A failure is logged and leaves
    // the old file whole; the result says whether the file was written. A file that exists
    // but couldn't be opened when loaded is never replaced.
    bool save(Filesystem::StorageDevice& device);

    // Null when the key is missing.
    const std::string* findValue(const std::string& key) const;
    // "true" or "false" exactly; throws Std::BAD_VALUE otherwise or when the key is missing.
    bool getBool(const std::string& key) const;
    // False, with value unchanged, when the key is missing or holds no boolean.
    bool tryGetBool(const std::string& key, bool& value) const;
    // A C "%i" integer (decimal, "0x" hexadecimal or leading-0 octal; trailing text ignored)
    // that fits 32 bits; throws Std::BAD_VALUE otherwise or when the key is missing.
    int getInt(const std::string& key) const;
    bool tryGetInt(const std::string& key, int& value) const;

    void setInt(const std::string& key, int value);
    // These store the value and rewrite the file through the storage.
    void setIntAndSave(const std::string& key, int value);
    void setBoolAndSave(const std::string& key, bool value);

    // Where the saving setters write: the engine points this at its storage subsystem.
    void setStorage(Filesystem::StorageDevice* device) { storage_ = device; }
    const std::string& getFileName() const { return fileName_; }
    const std::map<std::string, std::string>& getEntries() const { return entries_; }

private:
    void applyDefaults(bool warn);
    void readFrom(Filesystem::StorageDevice& device);
    void saveToStorage();

    std::string fileName_;
    std::map<std::string, std::string> entries_;
    Filesystem::StorageDevice* storage_ = nullptr;
    // The file exists but couldn't be opened: it is never replaced.
    bool readRefused_ = false;
};

} // namespace Quor::Base
