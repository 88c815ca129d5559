// A titled message box: the title in "Verdana" 24 over the lines in "Verdana" 18, each
// paragraph broken into lines of at most 490 pixels at white space, every line centred,
// 30 pixels of margin all round and 15 between lines; the dialog is as large as its text.
// The content is built anew on each change, or once when automatic updating is switched on.
#pragma once
#include "engine/interface/Dialog.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quor::Fonts {
class FontManager;
}

namespace QuorGK::Interface {

class InfoDialog : public Quor::Interface::Dialog {
public:
    static constexpr int FIRST_ID = 787;
    static constexpr int WIDTH = 550;
    static constexpr int MARGIN = 30;
    static constexpr int LINE_GAP = 15;
    static constexpr int TOP = 50;

    InfoDialog(Quor::Interface::Desktop* desktop, bool autoUpdate);
    ~InfoDialog() override;

    void setLines(const std::vector<std::string>& lines);
    // An equal title changes nothing.
    void setTitle(const std::string& title);
    // Switched on over a changed content, the content is built.
    void setAutoUpdate(bool autoUpdate);
    // The previous text controls go, the new ones are laid out.
    void rebuild();

    bool isAutoUpdate() const { return autoUpdate_; }
    bool isDirty() const { return dirty_; }
    const std::string& getTitle() const { return title_; }
    const std::vector<std::string>& getLines() const { return lines_; }
    // The ids of the text controls of the last build, the title's first.
    const std::vector<int>& getControlIds() const { return controlIds_; }

    // How many leading characters of the text go on a line of the width: up to the last
    // white space that lets the line fit (the white space before it left out), or, when
    // there is none, the whole first word, which then overflows.
    static size_t computeLineBreak(const std::string& text, const Quor::Fonts::FontManager& fonts,
                                   int32_t font, int width);

private:
    void removeControls();
    void layoutText();

    bool autoUpdate_;
    bool dirty_ = false;
    int width_ = WIDTH;
    std::string title_;
    std::vector<std::string> lines_;
    std::vector<int> controlIds_;
};

} // namespace QuorGK::Interface
