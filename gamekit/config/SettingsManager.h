// The game kit's settings, kept in "Settings.xml": the next free object id, whether sounds
// play, and the sound set with its clips. A derived manager (the game's) adds elements of
// its own through resetDefaults, readElement and writeElements, calling these first.
//
// A file that can't be loaded is never lost: it is kept as "Settings.xml.bad" and the game
// goes on with the defaults, never silent: when only the derived manager's elements are
// refused the kit's part stays as read, and otherwise the default sounds stand. Saving
// replaces the file in one step, so a failed save leaves the old file whole. One process
// at a time owns the file: a second copy of the game in the same folder plays on without
// saving, so that it never drops what the first saved.
#pragma once
#include "engine/filesystem/FolderLock.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace QuorGK::Config {

class SoundSet;

// "Settings.xml".
extern const char* const SETTINGS_FILE_NAME;
// "Settings.xml.bad": where a file that couldn't be loaded is kept.
extern const char* const BAD_SETTINGS_FILE_NAME;

// One clip file of a cue.
struct SoundClipName {
    std::string cue;
    std::string file;
};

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
    // "Settings.xml.bad", the reason logged at level 2, and the defaults stand, with the
    // kit's part as read when the failure came after it. The default sounds stand when no
    // file is read. The first load also takes the file for this process (see
    // isOwnedElsewhere).
    bool load();
    // Writes "Settings.xml" in one step; false (logged at level 2, the old file whole) when
    // it can't be written, or when another copy of the game owns it.
    bool save();

    // The sounds that stand when no file is read (there is none, or it is refused whole),
    // which the next save writes: the derived manager gives its shipped cues.
    void setDefaultSounds(std::vector<SoundClipName> sounds) { defaultSounds_ = std::move(sounds); }
    // True when another copy of the game in the same folder owned "Settings.xml" at load:
    // this one then never writes it.
    bool isOwnedElsewhere() const { return ownedElsewhere_; }
    // What the player is told then.
    static const char* const OWNED_ELSEWHERE_TEXT;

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
    void takeOwnership();
    void keepBadFile(const std::string& path, bool keptKitPart);
    void addDefaultSounds();

    std::string rootName_;
    uint32_t nextObjectID_ = 0xFFFFFFFF;
    bool playSounds_ = true;
    std::unique_ptr<SoundSet> soundSet_;
    std::vector<SoundClipName> defaultSounds_;
    // Set when a file that failed to load couldn't be kept either: it is then never
    // overwritten.
    bool saveRefused_ = false;
    // Whether the kit's elements were read whole by the load under way.
    bool kitPartRead_ = false;
    bool ownershipTaken_ = false;
    bool ownedElsewhere_ = false;
    Quor::Filesystem::FolderLock lock_;
};

} // namespace QuorGK::Config
