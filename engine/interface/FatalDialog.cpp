#include "engine/interface/FatalDialog.h"

#include "engine/interface/StaticText.h"

namespace Quor::Interface {

FatalDialog::FatalDialog(Desktop* desktop, const std::string& message)
    : Component(desktop), OkDialog(desktop) {
    setId(ID);
    setBackgroundColour(0.2f, 0.2f, 0.2f);
    setBounds(TBoundingBox<2, int>(Vector2i(0, 0), Vector2i(350, 175)));
    auto* text = new StaticText(desktop, message);
    text->setBounds(TBoundingBox<2, int>(Vector2i(10, 10), Vector2i(210, 30)));
    addControl(text);
    addOkButtonAtCorner();
}

} // namespace Quor::Interface
