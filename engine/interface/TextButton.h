// A raised button with a one-line label in its middle: white, or dark grey while disabled.
// The label is measured by its glyphs' own extent and afresh at every draw, so a new label
// shows on the next frame; it is not cut to the bounds.
#pragma once
#include "engine/fonts/TextStyle.h"
#include "engine/interface/RaisedButton.h"

#include <string>

namespace Quor::Interface {

class TextButton : public RaisedButton {
public:
    explicit TextButton(Desktop* desktop);

    void setLabel(const std::string& label) { label_ = label; }
    const std::string& getLabel() const { return label_; }
    // A style that differs is taken: the bounds are set again (the least height follows the
    // font) and the label measured.
    void setTextStyle(const Fonts::TextStyle& style);
    const Fonts::TextStyle& getTextStyle() const { return labelStyle_; }
    // The label's box as last measured, and where its min corner went in the last draw.
    const TBoundingBox<2, int>& getLabelExtent() const { return labelExtent_; }
    const Vector2i& getLabelPosition() const { return labelPosition_; }

    // A valid box lower than one line of the label's font grows downwards to that line.
    void setBounds(const TBoundingBox<2, int>& bounds) override;
    // The bevel, then the label.
    void renderContent() override;

private:
    void measureLabel();

    std::string label_;
    TBoundingBox<2, int> labelExtent_;
    Vector2i labelPosition_{0, 0};
    Fonts::TextStyle labelStyle_;
};

} // namespace Quor::Interface
