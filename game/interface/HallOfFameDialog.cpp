/*
 * The whole dialog is built in its constructor. This game's results first go into the settings'
 * lists, the lists are then read back as rows of text, the rows become styled lines, and finally
 * the lines are measured and placed. The three text vectors share one index: a list row stands at
 * type index * ROWS_PER_LIST + row, and this game's own results follow after all the lists. Both
 * the highlighting and the line building compute positions from that layout, so rows must be added
 * in exactly this order.
 */
#include "game/interface/HallOfFameDialog.h"

#include "engine/base/Engine.h"
#include "engine/fonts/FontKey.h"
#include "engine/fonts/FontManager.h"
#include "engine/graphics/RenderContext.h"
#include "engine/input/KeyEnumeration.h"
#include "engine/interface/InterfaceSubsystem.h"
#include "engine/interface/StaticText.h"
#include "engine/interface/TextAlignment.h"
#include "game/GameType.h"
#include "game/config/HighScore.h"
#include "game/config/HighScoreList.h"
#include "game/config/SettingsManager.h"
#include "game/config/SoundCue.h"
#include "game/config/SoundCues.h"

#include <algorithm>

namespace Vantor::Interface {

using Config::HighScore;
using Quor::TBoundingBox;
using Quor::Vector2i;

namespace {

// The made-up result that fills each missing entry of a list.
struct Placeholder {
    // Compared by address, so it must point at the same object that GameType::values() lists.
    const GameType* type;
    const char* name;
    int32_t score;
    uint32_t thrown;
};
const Placeholder PLACEHOLDERS[] = {
    {&GameType::OFFICIAL, "Captain Buzzkill", 13, 5},
    {&GameType::CLASSIC, "Dinkalicious", 21, 5},
    {&GameType::LIGHTNING, "Speedy", 10, 5},
};

// Finds the filler for a list by the identity of its type, not by its name.
const Placeholder& placeholderOf(const GameType& type) {
    for (const Placeholder& p : PLACEHOLDERS)
        if (p.type == &type)
            return p;
    // A type without an entry of its own borrows the first one, so the caller gets a usable row in
    // any case.
    return PLACEHOLDERS[0];
}

// The spacings are gaps below a line, stored with that line and used both for the total height and
// for the positions.
constexpr int TITLE_SPACING = 15;
constexpr int HEADING_SPACING = 15;
constexpr int ROW_SPACING = 5;
constexpr int LAST_ROW_SPACING = 15;
constexpr int RULE_SPACING = 5;
constexpr int RESULTS_HEADING_SPACING = 10;
// Added once to the widest line, which is then centred: a widest line of 400 gives a dialog 450
// wide with 25 free on either side.
constexpr int WIDTH_MARGIN = 50;
constexpr int HEIGHT_MARGIN = 30;
constexpr int FIRST_TOP = 15;

} // namespace

HallOfFameDialog::HallOfFameDialog(Quor::Interface::Desktop* desktop)
    : Component(desktop), OkDialog(desktop) {
    createContents(nullptr);
}

// The flag is declared before the two pointers, so it is computed while the parameters still hold
// the results. Were the members reordered, the moves would run first and the flag would be false
// every time. With both results null the flag is false and the dialog gets its OK button after
// all.
HallOfFameDialog::HallOfFameDialog(Quor::Interface::Desktop* desktop,
                                   std::unique_ptr<HighScore> score1,
                                   std::unique_ptr<HighScore> score2, const GameType& gameType)
    : Component(desktop), OkDialog(desktop), hasGameScores_(score1 || score2),
      score1_(std::move(score1)), score2_(std::move(score2)) {
    createContents(&gameType);
}

// Defined here because the header only declares HighScore, and the unique_ptr members need the
// complete type to delete it.
HallOfFameDialog::~HallOfFameDialog() = default;

std::string HallOfFameDialog::scoreText(int32_t score) {
    return "Scored " + std::to_string(score) + " Points";
}

// The longer ending is chosen by the type's name, unlike the placeholders, so renaming that type
// would silently change this text.
std::string HallOfFameDialog::thrownText(uint32_t thrown, const GameType& gameType) {
    return "and Threw " + std::to_string(thrown) +
           (gameType.getName() == "Lightning" ? " Horseshoes over 3 Rounds." : " Horseshoes.");
}

// Grows the three vectors together, which is what keeps one index valid for all of them.
void HallOfFameDialog::addRow(const std::string& name, int32_t score, uint32_t thrown,
                              const GameType& type) {
    names_.push_back(name);
    scoreTexts_.push_back(scoreText(score));
    thrownTexts_.push_back(thrownText(thrown, type));
}

void HallOfFameDialog::createContents(const GameType* gameType) {
    // Depends on the game type, not on the results, so ESCAPE is off in the end-of-game form even
    // when both results are null.
    if (gameType)
        setCancelKey(Quor::Input::KeyEnumeration::UNKNOWN);
    setBackgroundColour(150.0f / 255.0f, 13.0f / 255.0f, 50.0f / 255.0f);

    const std::vector<const GameType*>& types = GameType::values();
    // Borrowed pointers to the results that exist; score1_ and score2_ go on owning them. In the
    // menu form this stays empty.
    std::vector<const HighScore*> results;
    for (const HighScore* s : {score1_.get(), score2_.get()})
        if (s)
            results.push_back(s);

    Config::SettingsManager& settings = Config::SettingsManager::getInstance();
    std::vector<bool> highlighted;
    for (const GameType* type : types) {
        Config::HighScoreList& list = settings.getHighScoreList(*type);
        // The results are entered before the entries are read below, so the rows shown already
        // include them.
        if (type == gameType && !results.empty()) {
            bool entered = false;
            // The add stands on the left of || on purpose: the other way round, a first result
            // that made the list would keep the second from being added at all.
            for (const HighScore* s : results)
                entered = list.add(*s) || entered;
            // One sound for both results together, played once because only one type equals
            // gameType.
            Config::playSoundCue(entered ? Config::SoundCues::YAY : Config::SoundCues::WAH_WAH);
        }
        const std::vector<HighScore>& entries = list.getEntries();
        // The index of this list's first row: 0, 5 and 10 for three types. The resize keeps the
        // flags of earlier lists and starts the new five as false.
        const size_t first = names_.size();
        highlighted.resize(first + ROWS_PER_LIST, false);
        // Always five rows, whatever the list holds. With two entries, rows 0 and 1 are real and
        // rows 2 to 4 are placeholders; entries past the fifth are not shown.
        for (int r = 0; r < ROWS_PER_LIST; ++r) {
            if (size_t(r) < entries.size()) {
                const HighScore& e = entries[r];
                addRow(e.getPlayerName(), e.getScore(), e.getNumThrown(), *type);
            } else {
                const Placeholder& p = placeholderOf(*type);
                addRow(p.name, p.score, p.thrown, *type);
            }
        }
        // Each result marks the last row of the list that equals it.
        for (const HighScore* s : results) {
            // Limits the search to real entries on screen, so a placeholder is never marked and no
            // flag outside this list's five is touched.
            const size_t shown = std::min(entries.size(), size_t(ROWS_PER_LIST));
            // Counts down from the end; testing before the decrement lets the unsigned index stop
            // at 0 without wrapping, also for an empty list.
            for (size_t r = shown; r-- > 0;)
                if (entries[r] == *s) {
                    highlighted[first + r] = true;
                    break;
                }
        }
    }
    // Must come after all the lists, since these rows are looked up from types.size() *
    // ROWS_PER_LIST on. The null gameType of the menu form is not dereferenced, because results is
    // empty then.
    for (const HighScore* s : results)
        addRow(s->getPlayerName(), s->getScore(), s->getNumThrown(), *gameType);

    // The styles: the title and headings in "Garamond", the rows in the interface's default.
    Quor::Fonts::TextStyle title, heading, row;
    // Without a render context or font manager the title and heading keep the font their style
    // began with.
    if (Quor::Graphics::RenderContext* context = getRenderContext())
        if (auto fonts = context->getFontManager()) {
            int32_t id = Quor::Fonts::TextStyle::DEFAULT_FONT;
            fonts->loadFont(id, Quor::Fonts::FontKey("Garamond", 32, true, true, false, 1));
            title.setFont(id);
            // Reset so that the second load does not start from the title's font id.
            id = Quor::Fonts::TextStyle::DEFAULT_FONT;
            fonts->loadFont(id, Quor::Fonts::FontKey("Garamond", 24, true, true, false, 0));
            heading.setFont(id);
        }
    if (Engine* engine = Engine::getInstance())
        if (Quor::Interface::InterfaceSubsystem* interface = engine->getInterfaceSubsystem())
            row.setFont(interface->getDefaultFont());
    // Copied only after the row font is set, so highlighted rows differ from the others in colour
    // alone.
    Quor::Fonts::TextStyle yellow = row;
    yellow.setColor(HIGHLIGHT[0], HIGHLIGHT[1], HIGHLIGHT[2]);

    // Joins the three texts of one row. The size test matters for this game's own rows: with three
    // types the flags cover 0 to 14, while those rows are 15 and 16.
    auto rowLine = [&](size_t r, int spacing) {
        return Line{names_[r] + " " + scoreTexts_[r] + " " + thrownTexts_[r] + " ",
                    r < highlighted.size() && highlighted[r] ? yellow : row, spacing};
    };
    std::vector<Line> lines;
    lines.push_back({"Hall of Fame  ", title, TITLE_SPACING});
    for (size_t t = 0; t < types.size(); ++t) {
        lines.push_back({types[t]->getName() + " Game  ", heading, HEADING_SPACING});
        for (int r = 0; r < ROWS_PER_LIST; ++r) {
            // True only for the fifth row of the last type, which gets the wider gap that sets off
            // what follows.
            const bool lastOfAll = t + 1 == types.size() && r + 1 == ROWS_PER_LIST;
            lines.push_back(
                rowLine(t * ROWS_PER_LIST + r, lastOfAll ? LAST_ROW_SPACING : ROW_SPACING));
        }
    }
    if (!results.empty()) {
        lines.push_back({std::string(63, '_'), row, RULE_SPACING});
        lines.push_back({results.size() == 1 ? "Score From This Game " : "Scores From This Game ",
                         row, RESULTS_HEADING_SPACING});
        for (size_t i = 0; i < results.size(); ++i) {
            Line line = rowLine(types.size() * ROWS_PER_LIST + i, ROW_SPACING);
            line.style = row; // the copy at the bottom is never highlighted
            lines.push_back(line);
        }
    }
    placeLines(lines);
}

// Works in two passes, because centring a line needs the width of the widest one and the button's
// place needs the total height. The boxes measured in the first pass are kept for the second.
void HallOfFameDialog::placeLines(const std::vector<Line>& lines) {
    Quor::Graphics::RenderContext* context = getRenderContext();
    Quor::Fonts::FontManager* fonts = context ? context->getFontManager().get() : nullptr;

    std::vector<TBoundingBox<2, int>> boxes(lines.size());
    int widest = 0;
    int contentHeight = HEIGHT_MARGIN;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (fonts)
            fonts->getTextBounds(lines[i].text, lines[i].style, boxes[i]);
        const TBoundingBox<2, int>& b = boxes[i];
        // A line that could not be measured counts as 0 by 0, but its spacing still adds to the
        // height.
        const int width = b.valid ? b.max[0] - b.min[0] : 0;
        const int height = b.valid ? b.max[1] - b.min[1] : 0;
        widest = std::max(widest, width);
        contentHeight += lines[i].spacing + height;
    }
    const int width = widest + WIDTH_MARGIN;
    int height = contentHeight;
    if (!hasGameScores_) {
        // The height grows along with the button, so its top edge lands 30 above the bottom of the
        // dialog.
        addOkButton(Vector2i((width - 65) / 2, contentHeight - 10));
        height = contentHeight + 20;
    }
    setBounds(TBoundingBox<2, int>(Vector2i(0, 0), Vector2i(width, height)));

    int top = FIRST_TOP;
    for (size_t i = 0; i < lines.size(); ++i) {
        const TBoundingBox<2, int>& b = boxes[i];
        const int lineWidth = b.valid ? b.max[0] - b.min[0] : 0;
        const int lineHeight = b.valid ? b.max[1] - b.min[1] : 0;
        if (i > 0)
            top += lines[i - 1].spacing + lineHeight;
        const int left = (width - lineWidth) / 2;
        auto* text = new Quor::Interface::StaticText(getDesktop(), lines[i].text);
        text->setTextStyle(lines[i].style);
        // A text control starts its text a margin in from its left edge and cuts it at the
        // right edge: the margin goes to the left, so the text stands where it is placed
        // and shows whole.
        text->setBounds(
            TBoundingBox<2, int>(Vector2i(left - Quor::Interface::JustifyText::MARGIN, top),
                                 Vector2i(left + lineWidth, top + lineHeight)));
        addControl(text);
    }
}

} // namespace Vantor::Interface
