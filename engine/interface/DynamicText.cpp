#include "engine/interface/DynamicText.h"

namespace Quor::Interface {

void DynamicText::renderContent() {
    std::string text;
    getText(text);
    setText(text);
    TextControl::renderContent();
}

} // namespace Quor::Interface
