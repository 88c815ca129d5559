// The game kit's settings, kept in "Settings.xml": the next free object id, whether sounds
// play, and the sound set with its clips. A derived manager (the game's) adds elements of
// its own through resetDefaults, readElement and writeElements, calling these first.
//
// A file that can't be loaded is never lost: it is kept as "Settings.xml.bad" and the game
// goes on with the defaults. Saving replaces the file in one step, so a failed save leaves
// the old file whole.
#pragma once
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace QuorGK::Config {

class SoundSet;

// "Settings.xml".
extern const char* const SETTINGS_FILE_NAME;
// "Settings.xml.bad": where a file that couldn't be loaded is kept.
extern const char* const BAD_SETTINGS_FILE_NAME;

class SettingsManager {
public:
    // nextObjectID starts at 0xFFFFFFFF, so no id is handed out before load.
    explicit SettingsManager(const std::string& rootName);
    virtual ~SettingsManager();
    SettingsManager(const SettingsManager&) = delete;
    SettingsManager& operator=(const SettingsManager&) = delete;

    // nextObjectID 0, sounds playing unless the global mute is on, a new empty and enabled
    // sound set.
    virtual void resetDefaults();
    // Reads the kit's elements under the root. Throws "Too many NextObjectID tags",
    // "Too many <PlaySounds> tags" (texts) and "Too many <Sounds> tags." (a std::string).
    virtual void readElement(const xercesc::DOMElement* root);
    // Appends the kit's elements to the document element.
    virtual void writeElements(xercesc::DOMDocument* document);

    // Resets to the defaults and reads "Settings.xml" when it exists. True when the file was
    // read or there is none; false when it couldn't be loaded: it is then kept as
    // "Settings.xml.bad", the reason logged at level 2, and the defaults stand.
    bool load();
    // Writes "Settings.xml" in one step; false (logged at level 2, the old file whole) when
    // it can't be written.
    bool save();

    // The next persistent id, counted up; 0xFFFFFFFF is handed out without change.
    uint32_t nextObjectID();
    // Keeps the next id above an id already in use (one read from the file).
    void raiseNextObjectID(uint32_t idInUse);
    uint32_t peekNextObjectID() const { return nextObjectID_; }

    bool getPlaySounds() const { return playSounds_; }
    // Also sets the global mute to the opposite.
    void setPlaySounds(bool play);
    SoundSet* getSoundSet() const { return soundSet_.get(); }
    const std::string& getRootName() const { return rootName_; }

private:
    void keepBadFile(const std::string& path);

    std::string rootName_;
    uint32_t nextObjectID_ = 0xFFFFFFFF;
    bool playSounds_ = true;
    std::unique_ptr<SoundSet> soundSet_;
    // Set when a file that failed to load couldn't be kept either: it is then never
    // overwritten.
    bool saveRefused_ = false;
};

} // namespace QuorGK::Config
