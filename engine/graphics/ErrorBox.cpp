/*
 * Reports an error to the log first and the message box second, so the text is logged before
 * std::exit can end the process.
 */
#include "engine/graphics/ErrorBox.h"

#include "engine/io/Logger.h"
#include "engine/platform/host/MessageBox.h"

#include <cstdlib>

namespace Quor::Graphics {

int showErrorBox(const std::string& text, bool exitAfter) {
    theLogger.print(2, text).println(2);
    const int result = Platform::Host::theMessageBox().show(text);
    if (exitAfter)
        std::exit(1);
    return result;
}

} // namespace Quor::Graphics
