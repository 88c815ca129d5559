/*
 * Streams a level file from storage through a SAX handler that fills a fresh description, which
 * reaches the caller only if parsing succeeded and gave it a height field.
 */
#include "game/entities/level/LevelDescription.h"

#include "engine/base/Engine.h"
#include "engine/filesystem/StorageSubsystem.h"
#include "engine/io/InputStream.h"
#include "engine/xml/XMLParsing.h"
#include "game/config/SettingsManager.h"
#include "game/entities/level/XMLParseHandler.h"

namespace Vantor::Entities {

float LevelDescription::getHorseshoeModelScale() const {
    // The flag decides, not the value: a file that sets 1.0 still overrides the settings.
    return hasHorseshoeModelScale ? horseshoeModelScale
                                  : Config::SettingsManager::getInstance().getHorseshoeModelScale();
}

void LevelDescription::destroyActors() {
    for (auto& actor : actors)
        actor.destroy();
    actors.clear();
    camera = {};
}

std::unique_ptr<LevelDescription> loadLevelFile(const Quor::Filesystem::Path& file) {
    auto description = std::make_unique<LevelDescription>();
    Quor::Filesystem::StorageSubsystem* storage = Engine::getInstance()->getStorageSubsystem();
    if (!storage)
        throw "No storage to read the level file from";
    std::unique_ptr<InputStream> stream(storage->openInputStream(file, MAX_LEVEL_FILE_SIZE));
    try {
        XMLParseHandler handler(file, *description);
        Quor::parseSAX2(*stream, handler, file.getText());
    } catch (...) {
        // Unwinding frees the description but not its actors, so they must be destroyed here
        // first.
        description->destroyActors();
        throw;
    }
    // Only the height field is checked here; a description without a camera still goes to the
    // caller.
    if (!description->heightField) {
        description->destroyActors();
        return nullptr;
    }
    return description;
}

} // namespace Vantor::Entities
