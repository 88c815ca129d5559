/*
 * Builds the dialog once in its constructor, the labels and fields placed from the bounds of a
 * control laid before them, and reads the choice back from the controls later. No pointers to the
 * controls are kept: getChosenRect finds them by id, so the ids must match in both places. When an
 * accepted dialog is deleted, notifyDeleted calls apply, which turns the controls into a rectangle
 * and has SystemWindow save it.
 */
#include "gamekit/interface/GraphicsDialog.h"

#include "engine/base/Engine.h"
#include "engine/graphics/Adapter.h"
#include "engine/graphics/SystemWindow.h"
#include "engine/interface/EditControl.h"
#include "engine/interface/RadioButton.h"
#include "engine/interface/RadioGroup.h"
#include "engine/interface/StaticText.h"
#include "engine/interface/TextButton.h"
#include "engine/io/Logger.h"
#include "engine/std/StringUtils.h"
#include "gamekit/interface/DialogLayout.h"

#include <algorithm>
#include <climits>

namespace QuorGK::Interface {

using namespace Quor;
using namespace Quor::Interface;

namespace {

constexpr int DIALOG_WIDTH = 400;
constexpr int DIALOG_HEIGHT = 260;

} // namespace

// Component is a virtual base, so this class, as the most derived one, has to pass it the desktop
// itself.
GraphicsDialog::GraphicsDialog(Desktop* desktop) : Component(desktop), OkDialog(desktop) {
    const int32_t font = loadDialogFont(*this);
    // Both buttons start with a placeholder position; their bounds follow at the end, worked out
    // from the dialog's size.
    TextButton* ok = addOkButton(Vector2i(0, 0));
    TextButton* cancel = addCancelButton(Vector2i(0, 0));

    Engine* engine = Engine::getInstance();
    const Graphics::SystemWindow* window = engine ? engine->getWindow() : nullptr;
    Std::Ref<RadioGroup> group(new RadioGroup);
    auto* windowed = new RadioButton(desktop, Vector2i(40, 40), group);
    windowed->setId(WINDOWED_ID);
    addControl(windowed);
    auto* fullScreen = new RadioButton(desktop, Vector2i(40, 90), group);
    fullScreen->setId(FULL_SCREEN_ID);
    addControl(fullScreen);
    (window && window->isFullScreen() ? fullScreen : windowed)->setChecked(true);

    auto addText = [&](const std::string& text, const TBoundingBox<2, int>& box, bool verdana) {
        auto* label = new StaticText(desktop, text);
        if (verdana)
            setFont(*label, font);
        label->setBounds(box);
        addControl(label);
        return label;
    };
    auto addField = [&](int id, int size, const TBoundingBox<2, int>& box) {
        auto* field = new EditControl(desktop);
        field->setId(id);
        setFont(*field, font);
        // Without a window the field stays empty, which readSize turns into 0 and getChosenRect
        // into the minimum.
        field->setText(window ? std::to_string(size) : std::string());
        field->setBounds(box);
        addControl(field);
        return field;
    };

    const TBoundingBox<2, int>& w = windowed->getBounds();
    const TBoundingBox<2, int>& f = fullScreen->getBounds();
    StaticText* windowedLabel = addText(
        "Windowed Mode: ", rect(w.max[0] + 6, w.min[1] - 9, w.max[0] + 166, w.min[1] + 21), true);
    addText("Fullscreen Mode (800x600)",
            rect(f.max[0] + 9, f.min[1] - 9, f.max[0] + 309, f.min[1] + 21), true);

    const TBoundingBox<2, int>& l = windowedLabel->getBounds();
    const Vector2i size = window ? window->getSize() : Vector2i(0, 0);
    EditControl* width =
        addField(WIDTH_ID, size[0], rect(l.max[0] + 20, l.min[1], l.max[0] + 70, l.max[1]));
    const TBoundingBox<2, int>& wf = width->getBounds();
    StaticText* times =
        addText("x", rect(wf.max[0] + 2, wf.min[1], wf.max[0] + 17, wf.max[1]), false);
    const TBoundingBox<2, int>& x = times->getBounds();
    addField(HEIGHT_ID, size[1], rect(x.max[0] + 3, x.min[1], x.max[0] + 53, x.max[1]));

    addText("Settings will take effect upon restart.",
            rect(f.min[0] - 20, f.min[1] + 50, f.min[0] - 20 + DIALOG_WIDTH - 40, f.min[1] + 80),
            true);

    // With 400 x 260 this gives right 297 and bottom 240: OK spans 207 to 297 and Cancel 102 to
    // 192, so the pair sits about the middle with 15 pixels between.
    const int right = DIALOG_WIDTH / 2 + 97, bottom = DIALOG_HEIGHT - 20;
    ok->setBounds(rect(right - 90, bottom - 35, right, bottom));
    cancel->setBounds(rect(right - 90 - 105, bottom - 35, right - 105, bottom));
    setFont(*ok, font);
    // Copied after the font went into OK's style, so Cancel gets the font too.
    cancel->setTextStyle(ok->getTextStyle());

    setBounds(rect(0, 0, DIALOG_WIDTH, DIALOG_HEIGHT));
}

// The value is capped after each digit, so a long row of digits can't overflow the long long. "
// 12ab" gives 12, "-5" gives 0.
int GraphicsDialog::readSize(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && Std::isWhitespace(text[i]))
        ++i;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), INT_MAX);
    return static_cast<int>(value);
}

TBoundingBox<2, int> GraphicsDialog::getChosenRect(bool& fullScreen) const {
    auto* full = dynamic_cast<RadioButton*>(findControl(FULL_SCREEN_ID));
    fullScreen = full && full->isChecked();
    if (fullScreen)
        return rect(0, 0, 800, 600);
    auto textOf = [this](int id) {
        auto* field = dynamic_cast<EditControl*>(findControl(id));
        return field ? field->getCurrentText() : std::string();
    };
    int width = std::max(readSize(textOf(WIDTH_ID)), MIN_WIDTH);
    int height = std::max(readSize(textOf(HEIGHT_ID)), MIN_HEIGHT);
    // A window larger than the screen would stop the next start: the screen is the limit.
    Engine* engine = Engine::getInstance();
    const Graphics::SystemWindow* window = engine ? engine->getWindow() : nullptr;
    const Graphics::Adapter* adapter = window ? window->getAdapter() : nullptr;
    const Graphics::DisplayMode screen =
        adapter ? adapter->getInitialMode() : Graphics::DisplayMode();
    if (screen.width > 0 && screen.height > 0) {
        // The screen's limit comes after the minimum and so wins over it: on a 640 x 480 screen
        // the result is at most 640 x 480. The inner min keeps an unsigned size above INT_MAX from
        // turning negative in the cast.
        width = std::min(width, static_cast<int>(std::min<uint32_t>(screen.width, INT_MAX)));
        height = std::min(height, static_cast<int>(std::min<uint32_t>(screen.height, INT_MAX)));
    }
    return rect(0, 0, width, height);
}

void GraphicsDialog::notifyDeleted() {
    // The controls are still needed to read the choice, so apply comes before the base class's own
    // handling.
    if (isAccepted())
        apply();
    OkDialog::notifyDeleted();
}

void GraphicsDialog::apply() {
    bool fullScreen = false;
    const TBoundingBox<2, int> chosen = getChosenRect(fullScreen);
    // Saving is switched on for this one call. The catch takes whatever the save throws, so a
    // failed write still gets to the switching off below.
    Graphics::SystemWindow::setSaveSettings(true);
    try {
        Graphics::SystemWindow::saveSettings(chosen, fullScreen);
    } catch (...) {
        // The dialog ends whatever happened to the file.
        theLogger.print(2, "Couldn't save the graphics settings").println(2);
    }
    Graphics::SystemWindow::setSaveSettings(false);
}

} // namespace QuorGK::Interface
