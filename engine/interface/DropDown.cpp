#include "engine/interface/DropDown.h"

#include "engine/graphics/BufferAccess.h"
#include "engine/graphics/BufferUsage.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/VertexBuffer.h"
#include "engine/graphics/VertexFormat.h"
#include "engine/interface/InteractionDialog.h"
#include "engine/interface/ListBox.h"
#include "engine/interface/ParentWindow.h"
#include "engine/interface/RaisedButton.h"
#include "engine/interface/StaticText.h"

#include <algorithm>
#include <memory>

namespace Quor::Interface {

namespace {

constexpr uint32_t ARROW_VERTICES = 3;

// The raised button with a white triangle pointing down (dark grey while disabled).
class DDButton : public RaisedButton {
public:
    explicit DDButton(Desktop* desktop) : Component(desktop), RaisedButton(desktop) {
        rebuildArrow();
    }

    void onBoundsChanged() override {
        RaisedButton::onBoundsChanged();
        rebuildArrow();
    }

    void renderContent() override {
        RaisedButton::renderContent();
        Graphics::RenderContext* context = getRenderContext();
        if (!context || !arrow_)
            return;
        const float level = isEnabled() ? 1.0f : 0.25f;
        context->setColorRGB(level, level, level);
        context->setVertexBuffer(arrow_.get());
        context->setIndexBuffer(nullptr);
        drawFill(0, ARROW_VERTICES);
    }

private:
    void rebuildArrow() {
        const TBoundingBox<2, int>& bounds = getBounds();
        const int x0 = bounds.min[0], y0 = bounds.min[1];
        const int w = bounds.valid ? bounds.max[0] - x0 : 0;
        const int h = bounds.valid ? bounds.max[1] - y0 : 0;
        const Vector2i a(x0 + 2 * w / 6, y0 + 2 * h / 6);
        const Vector2i b(a[0] + w / 6, a[1] + h / 3);
        const Vector2i c(a[0] + w / 3, a[1]);
        const float points[2 * ARROW_VERTICES] = {
            static_cast<float>(a[0]), static_cast<float>(a[1]), static_cast<float>(b[0]),
            static_cast<float>(b[1]), static_cast<float>(c[0]), static_cast<float>(c[1])};
        writeVertices(arrow_, points, ARROW_VERTICES);
    }

    std::unique_ptr<Graphics::VertexBuffer> arrow_;
};

} // namespace

DropDown::DropDown(Desktop* desktop)
    : Component(desktop), Control(desktop), CompositeControl(desktop) {
    auto* label = new StaticText(desktop);
    label->setId(LABEL_ID);
    addControl(label);
    auto* button = new DDButton(desktop);
    button->setId(BUTTON_ID);
    button->setClickOnPress(true);
    addControl(button);
}

StaticText* DropDown::getLabel() const { return dynamic_cast<StaticText*>(findControl(LABEL_ID)); }

void DropDown::select(int index) {
    if (index == getSelectedIndex())
        return;
    ListControl::select(index);
    if (StaticText* label = getLabel())
        label->setText(getSelectedItem() ? getSelectedItem()->text : std::string());
    if (ControlContainer* parent = getParentContainer())
        parent->notify(this, EVENT_CHANGED);
}

void DropDown::setItem(int index, const Item& item) {
    ListControl::setItem(index, item);
    if (index == getSelectedIndex())
        if (StaticText* label = getLabel())
            label->setText(item.text);
}

void DropDown::onBoundsChanged() {
    CompositeControl::onBoundsChanged();
    const TBoundingBox<2, int>& bounds = getBounds();
    const int w = bounds.valid ? bounds.max[0] - bounds.min[0] : 0;
    const int h = bounds.valid ? bounds.max[1] - bounds.min[1] : 0;
    if (Control* button = findControl(BUTTON_ID))
        button->setBounds(TBoundingBox<2, int>(Vector2i(std::max(w - h, 0), 0), Vector2i(w, h)));
    if (Control* label = findControl(LABEL_ID))
        label->setBounds(TBoundingBox<2, int>(Vector2i(0, 0), Vector2i(w - h, h)));
}

void DropDown::notify(Std::Subject* subject, int event) {
    auto* component = dynamic_cast<Component*>(subject);
    if (!component)
        return;
    const int id = component->getId();
    if (event == EVENT_CHANGED && (id == LABEL_ID || id == BUTTON_ID) &&
        containsControl(dynamic_cast<Control*>(component))) {
        if (popupList_)
            close();
        else
            open();
        return;
    }
    if (event == EVENT_DELETED && popupList_ && component == popupList_) {
        ListBox* list = popupList_;
        popupList_ = nullptr;
        if (isEnabled())
            select(list->getSelectedIndex());
        return;
    }
    if (event == EVENT_DELETED)
        CompositeControl::notify(subject, event);
}

void DropDown::close() {
    if (Component* popup = popupList_ ? popupList_->getParent() : nullptr)
        popup->destroy();
}

void DropDown::open() {
    Window* window = getWindow();
    ParentWindow* parentWindow = window ? window->getParentWindow() : nullptr;
    if (!parentWindow)
        return;
    auto* popup = new InteractionDialog(getDesktop());
    popup->setCentred(false);
    popup->setCloseOnDeactivate(true);
    popup->setFrameOnTop(false);

    auto* list = new ListBox(getDesktop());
    list->setCloseParentOnSelect(true);
    list->setHighlightHover(true);
    list->setNotifyOnReselect(true);
    list->setId(LIST_ID);
    list->attach(this);
    for (const Item& item : getItems())
        list->addItem(item);
    list->select(getSelectedIndex());

    // Right under the drop-down, in the parent window's coordinates.
    const TBoundingBox<2, int>& bounds = getBounds();
    const int width = bounds.valid ? bounds.max[0] - bounds.min[0] : 0;
    Vector2i corner(bounds.min[0], bounds.max[1]);
    for (const Component* up = getParent(); up && up != parentWindow; up = up->getParent())
        corner += up->getBounds().min;
    popup->setBounds(TBoundingBox<2, int>(corner, corner + Vector2i(width, POPUP_HEIGHT)));
    list->setBounds(TBoundingBox<2, int>(Vector2i(0, 0), Vector2i(width, POPUP_HEIGHT)));

    popupList_ = list;
    parentWindow->addChild(popup, ParentWindow::FRONT);
    popup->addControl(list);
}

void DropDown::onEnabledChanged() {
    CompositeControl::onEnabledChanged();
    if (popupList_)
        close();
}

} // namespace Quor::Interface
