/*
 * Loads the kit's settings from an XML file and writes them back as a newly built document.
 * Loading resets to the defaults, tries the folder lock, parses the file and hands its root to the
 * virtual readElement; failures there end in one catch, which copies the bad file aside and puts
 * the members back in order. Saving fills a document through the virtual writeElements, serialises
 * it in memory and only then touches the storage. The sound set exists only after resetDefaults,
 * which load calls first. Reading or setting the play flag also sets the global mute.
 */
#include "gamekit/config/SettingsManager.h"

#include "engine/filesystem/FileInfo.h"
#include "engine/filesystem/StorageDevice.h"
#include "engine/io/InputStream.h"
#include "engine/io/Logger.h"
#include "engine/io/OutputStream.h"
#include "engine/std/ErrorText.h"
#include "engine/xml/BaseSAX2Handler.h"
#include "engine/xml/FindElements.h"
#include "engine/xml/XMLParsing.h"
#include "engine/xml/XercesString.h"
#include "gamekit/config/AttributeWriters.h"
#include "gamekit/config/EngineServices.h"
#include "gamekit/config/SoundClip.h"
#include "gamekit/config/SoundSet.h"

#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/dom/DOMLSOutput.hpp>
#include <xercesc/dom/DOMLSSerializer.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/util/XMLUni.hpp>
#include <xercesc/util/XMLUniDefs.hpp>

#include <exception>
#include <vector>

namespace QuorGK::Config {

const char* const SETTINGS_FILE_NAME = "Settings.xml";
const char* const BAD_SETTINGS_FILE_NAME = "Settings.xml.bad";
const char* const SettingsManager::OWNED_ELSEWHERE_TEXT =
    "Another copy of the game is using the settings of this folder: this copy plays, but "
    "saves none of its settings (players, high scores, sound).";

using namespace xercesc;
using Quor::XercesString;

namespace {

// The shipped file is a few kilobytes, and each player, high score and sound adds a few
// hundred bytes: thousands of times that is still read in a moment.
constexpr uint64_t MAX_FILE_SIZE = uint64_t(16) << 20;

// Xerces takes null-terminated XMLCh strings, so these are spelled out from its character
// constants.
const XMLCh LS[] = {chLatin_L, chLatin_S, chNull};
const XMLCh CR_LF[] = {chCR, chLF, chNull};
const XMLCh UTF8[] = {chLatin_U, chLatin_T, chLatin_F, chDash, chDigit_8, chNull};

// The names of the sound set's elements, made once and kept.
const XercesString& soundName() {
    static const XercesString name("Sound");
    return name;
}
const XercesString& clipName() {
    static const XercesString name("Clip");
    return name;
}

// Xerces DOM objects are freed through release(), not delete; this lets a unique_ptr own the
// document, the serializer and the output alike.
struct Releaser {
    template <typename T>
    void operator()(T* object) const {
        if (object)
            object->release();
    }
};

} // namespace

// soundSet_ stays null here; the first resetDefaults makes it.
SettingsManager::SettingsManager(const std::string& rootName) : rootName_(rootName) {}

// Defined here, where SoundSet is a complete type, as the unique_ptr needs to delete it.
SettingsManager::~SettingsManager() = default;

void SettingsManager::resetDefaults() {
    nextObjectID_ = 0;
    // The flag follows the global mute, so a mute set before the load survives when there is no
    // file. The new set below replaces the old one, and pointers from getSoundSet to the old one
    // dangle.
    playSounds_ = !getSoundMute();
    soundSet_ = std::make_unique<SoundSet>();
}

// Needs soundSet_ to exist and to be fresh, because clips are added to what it holds. A throw part
// way leaves kitPartRead_ false, which tells load to discard what was read so far.
void SettingsManager::readElement(const DOMElement* root) {
    Quor::BaseSAX2Handler reader;

    const auto ids = Quor::findElements(root, "NextObjectID");
    if (ids.size() > 1)
        throw "Too many NextObjectID tags";
    nextObjectID_ = 0;
    if (ids.size() == 1) {
        int64_t value = 0;
        const char* text = reader.getDOMAttribute(ids[0]->getAttributes(), "value");
        // A value of 42 makes 42 the next id handed out. One beyond 0xFFFFFFFF refuses the whole
        // file, while text that gives no number leaves the counter at 0.
        switch (Quor::BaseSAX2Handler::parseNumber(text, 0, 0xFFFFFFFF, false, value)) {
        case Quor::BaseSAX2Handler::NumberRead::EXACT:
            nextObjectID_ = static_cast<uint32_t>(value);
            break;
        case Quor::BaseSAX2Handler::NumberRead::ADJUSTED:
            // A wrapped counter would hand out ids that are in use.
            throw std::string("The id '") + text + "' in element NextObjectID is out of range";
        default:
            break;
        }
    }

    const auto play = Quor::findElements(root, "PlaySounds");
    if (play.size() > 1)
        throw "Too many <PlaySounds> tags";
    // A missing element or an unreadable value means that sounds play, whatever the mute was
    // before.
    playSounds_ = true;
    if (play.size() == 1) {
        bool value = true;
        if (reader.getDOMBoolAttribute(play[0]->getAttributes(), "value", value))
            playSounds_ = value;
    }
    setSoundMute(!playSounds_);

    const XercesString soundsName("Sounds");
    const DOMElement* sounds = nullptr;
    // Only direct children of the root count, so a Sounds element nested deeper is not taken for
    // the kit's own.
    for (const DOMNode* child = root->getFirstChild(); child; child = child->getNextSibling()) {
        if (child->getNodeType() != DOMNode::ELEMENT_NODE || soundsName != child->getNodeName())
            continue;
        if (sounds)
            throw std::string("Too many <") + "Sounds" + "> tags.";
        sounds = static_cast<const DOMElement*>(child);
    }
    // A file without the element is still a valid file: the set ends up empty, and load does not
    // add the default sounds.
    if (!sounds) {
        soundSet_->clear();
        kitPartRead_ = true;
        return;
    }
    bool enabled = true;
    if (reader.getDOMBoolAttribute(sounds->getAttributes(), "enabled", enabled))
        soundSet_->setEnabled(enabled);
    // A malformed entry is logged and skipped, and the rest is still read. A Sound without a
    // usable Clip makes no cue, since cues come into being through addClip; the next save
    // therefore leaves it out.
    for (const DOMElement* sound : Quor::findElements(sounds, soundName())) {
        std::string cue;
        if (!Quor::BaseSAX2Handler::getDOMStringAttribute(sound->getAttributes(), "name", cue)) {
            theLogger.print(3, "Malformed <Sound> tag").println(3);
            continue;
        }
        for (const DOMElement* clip : Quor::findElements(sound, clipName())) {
            std::string file;
            if (!Quor::BaseSAX2Handler::getDOMStringAttribute(clip->getAttributes(), "filename",
                                                              file)) {
                theLogger.print(3, "Malformed <Clip> tag").println(3);
                continue;
            }
            soundSet_->addClip(cue, file);
        }
    }
    // Set last, so that true means every kit element was read; a later throw can then come only
    // from a derived manager's own reading.
    kitPartRead_ = true;
}

void SettingsManager::writeElements(DOMDocument* document) {
    DOMElement* root = document->getDocumentElement();
    writeUIntAttribute(appendElement(document, root, "NextObjectID"), "value", nextObjectID_);
    writeBoolAttribute(appendElement(document, root, "PlaySounds"), "value", playSounds_);
    DOMElement* sounds = appendElement(document, root, "Sounds");
    // Without a sound set the element is written as disabled and stays empty.
    writeBoolAttribute(sounds, "enabled", soundSet_ && soundSet_->isEnabled());
    if (!soundSet_)
        return;
    // Cues come out in the map's byte order and clips in the order they were added, so reading the
    // file back gives the same lists.
    for (const auto& [cue, clips] : soundSet_->getCues()) {
        DOMElement* sound = document->createElement(soundName());
        sounds->appendChild(sound);
        writeStringAttribute(sound, "name", cue);
        for (const auto& clip : clips) {
            DOMElement* element = document->createElement(clipName());
            sound->appendChild(element);
            writeStringAttribute(element, "filename", clip->getPath().getText());
        }
    }
}

bool SettingsManager::load() {
    // Taken before anything is read, because readElement overwrites the global mute and a refused
    // file must not leave its value behind.
    const bool muteBefore = getSoundMute();
    resetDefaults();
    kitPartRead_ = false;
    Quor::Filesystem::StorageDevice* storage = theEngineServices().storage;
    if (!storage) {
        addDefaultSounds();
        return true;
    }
    // Tried before the file is read, so that the failure path below already knows whether this
    // process may write in the folder.
    takeOwnership();
    Quor::Filesystem::FileInfo info;
    storage->getFileInfo(SETTINGS_FILE_NAME, info);
    if (!info.exists()) {
        addDefaultSounds();
        return true;
    }
    try {
        // The inner block closes the stream once parsing ends, by success or by a throw, so
        // keepBadFile opens the file afresh.
        std::unique_ptr<DOMDocument, Releaser> document;
        {
            std::unique_ptr<InputStream> in(storage->openInputStream(info.path, MAX_FILE_SIZE));
            document.reset(Quor::parseDOMDocument(*in, SETTINGS_FILE_NAME));
        }
        const DOMElement* root = document->getDocumentElement();
        if (XercesString(rootName_) != root->getTagName())
            throw "Root tag name is wrong";
        readElement(root);
        return true;
    } catch (...) {
        theLogger.print(2, "Couldn't load ")
            .print(2, SETTINGS_FILE_NAME)
            .print(2, ": ")
            .print(2, Quor::Std::describeError(std::current_exception()))
            .println(2);
    }
    // True when the failure came after the kit's own elements, which a derived readElement reads
    // first.
    const bool keptKitPart = kitPartRead_;
    // A copy that doesn't own the settings writes nothing, not even the bad file's copy.
    if (!ownedElsewhere_)
        keepBadFile(info.path, keptKitPart);
    if (keptKitPart) {
        // Only the derived manager's elements were refused: the sounds and the id counter
        // stay as read, so that the next save writes them again.
        const uint32_t nextID = nextObjectID_;
        const bool play = playSounds_;
        // Moved out first, because resetDefaults replaces the set and would destroy the clips just
        // read. The call is still needed: being virtual, it also clears what the derived manager
        // had half read.
        std::unique_ptr<SoundSet> sounds = std::move(soundSet_);
        resetDefaults();
        nextObjectID_ = nextID;
        soundSet_ = std::move(sounds);
        setPlaySounds(play);
    } else {
        // What was read before the failure goes; so does the mute it may have set.
        setSoundMute(muteBefore);
        // Must follow the restored mute, from which it derives playSounds_. If the mute was off
        // and the file turned sounds off before failing on a second Sounds element, the mute is
        // off again and playSounds_ becomes true.
        resetDefaults();
        addDefaultSounds();
    }
    return false;
}

void SettingsManager::addDefaultSounds() {
    for (const SoundClipName& clip : defaultSounds_)
        soundSet_->addClip(clip.cue, clip.file);
}

// The first load takes the folder's settings for this process; without a lock to take (a
// folder that can't be locked) the game goes on as before.
void SettingsManager::takeOwnership() {
    if (ownershipTaken_)
        return;
    // Set before the attempt, so later loads neither try the lock again nor repeat the messages,
    // however the first attempt ended.
    ownershipTaken_ = true;
    bool inUse = false;
    std::string reason;
    if (lock_.take(SETTINGS_FILE_NAME, inUse, reason))
        return;
    if (inUse) {
        ownedElsewhere_ = true;
        theLogger.print(2, OWNED_ELSEWHERE_TEXT).println(2);
    } else {
        theLogger.print(3, "The folder of ")
            .print(3, SETTINGS_FILE_NAME)
            .print(3, " can't be locked (")
            .print(3, reason)
            .print(3, "): another copy of the game could save over it")
            .println(3);
    }
}

void SettingsManager::keepBadFile(const std::string& path, bool keptKitPart) {
    Quor::Filesystem::StorageDevice* storage = theEngineServices().storage;
    try {
        // The file is copied byte by byte without parsing, and its stream is closed before the
        // copy is written. An empty file gives an empty copy.
        std::vector<unsigned char> bytes;
        {
            std::unique_ptr<InputStream> in(storage->openInputStream(path, MAX_FILE_SIZE));
            unsigned char block[4096];
            for (;;) {
                const size_t got = countBytesRead(in->readBlock(block, sizeof block), sizeof block);
                if (got == 0)
                    break;
                bytes.insert(bytes.end(), block, block + got);
            }
        }
        storage->saveFile(BAD_SETTINGS_FILE_NAME, [&](OutputStream& out) {
            if (!bytes.empty())
                out.writeBlock(bytes.data(), bytes.size());
        });
        theLogger.print(2, "The settings are kept as ")
            .print(2, BAD_SETTINGS_FILE_NAME)
            .print(2, keptKitPart ? "; the sound settings stay as read, the rest takes its defaults"
                                  : "; the defaults are used")
            .println(2);
    } catch (...) {
        // Nothing sets this back, so every later save of this manager is refused and the player's
        // only copy stays untouched.
        saveRefused_ = true;
        theLogger.print(2, "Couldn't keep the settings as ")
            .print(2, BAD_SETTINGS_FILE_NAME)
            .print(2, ": ")
            .print(2, Quor::Std::describeError(std::current_exception()))
            .print(2, "; ")
            .print(2, SETTINGS_FILE_NAME)
            .print(2, " will not be overwritten")
            .println(2);
    }
}

// Both flags last as long as the manager, so a refusal is permanent, and the message names the
// other copy first when both are set. Missing storage also returns false, but without a message.
bool SettingsManager::save() {
    if (ownedElsewhere_ || saveRefused_) {
        theLogger.print(2, "Not saving ")
            .print(2, SETTINGS_FILE_NAME)
            .print(2, ownedElsewhere_ ? ": another copy of the game is using it"
                                      : ": the file that failed to load is kept as it is")
            .println(2);
        return false;
    }
    Quor::Filesystem::StorageDevice* storage = theEngineServices().storage;
    if (!storage)
        return false;
    try {
        DOMImplementation* implementation = DOMImplementationRegistry::getDOMImplementation(LS);
        if (!implementation)
            throw "No XML DOM implementation";
        // The new document already has its root element, to which writeElements appends. The name
        // must match the one that load checks, or the saved file would be refused.
        std::unique_ptr<DOMDocument, Releaser> document(
            implementation->createDocument(nullptr, XercesString(rootName_), nullptr));
        writeElements(document.get());

        std::unique_ptr<DOMLSSerializer, Releaser> writer(implementation->createLSSerializer());
        writer->setNewLine(CR_LF);
        DOMConfiguration* config = writer->getDomConfig();
        // Asked first, because setting a parameter the serializer doesn't support throws and would
        // abandon the save over mere formatting.
        if (config->canSetParameter(XMLUni::fgDOMWRTFormatPrettyPrint, true))
            config->setParameter(XMLUni::fgDOMWRTFormatPrettyPrint, true);
        if (config->canSetParameter(XMLUni::fgDOMWRTBOM, true))
            config->setParameter(XMLUni::fgDOMWRTBOM, true);
        // The XML is completed in memory first, so a serialisation error is caught before the
        // storage is asked to write anything.
        MemBufFormatTarget target;
        std::unique_ptr<DOMLSOutput, Releaser> output(implementation->createLSOutput());
        output->setByteStream(&target);
        output->setEncoding(UTF8);
        // The whole document, so that the declaration and the byte-order mark come first.
        if (!writer->write(document.get(), output.get()))
            throw "The settings can't be written as XML";

        Quor::Filesystem::FileInfo info;
        storage->getFileInfo(SETTINGS_FILE_NAME, info);
        // An existing file is written at the path the storage reported, a new one under the plain
        // name.
        const std::string path = info.exists() ? info.path : SETTINGS_FILE_NAME;
        storage->saveFile(path, [&](OutputStream& out) {
            out.writeBlock(target.getRawBuffer(), target.getLen());
        });
        return true;
    } catch (...) {
        theLogger.print(2, "Couldn't save ")
            .print(2, SETTINGS_FILE_NAME)
            .print(2, ": ")
            .print(2, Quor::Std::describeError(std::current_exception()))
            .print(2, "; the old file is kept")
            .println(2);
        return false;
    }
}

uint32_t SettingsManager::nextObjectID() {
    // At 0xFFFFFFFE that id is handed out and the counter reaches 0xFFFFFFFF, where it stays;
    // counting on would wrap to 0 and repeat ids.
    if (nextObjectID_ == 0xFFFFFFFF)
        return nextObjectID_;
    return nextObjectID_++;
}

// With the counter at 10, an id of 41 raises it to 42 and an id of 5 changes nothing. 0xFFFFFFFF
// is ignored, since adding one would wrap to 0.
void SettingsManager::raiseNextObjectID(uint32_t idInUse) {
    if (nextObjectID_ != 0xFFFFFFFF && idInUse != 0xFFFFFFFF && idInUse >= nextObjectID_)
        nextObjectID_ = idInUse + 1;
}

void SettingsManager::setPlaySounds(bool play) {
    playSounds_ = play;
    setSoundMute(!play);
}

} // namespace QuorGK::Config
