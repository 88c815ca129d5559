// The hall of fame: for each game type ("Official", "Classic", "Lightning") the five best
// results that the game's settings manager keeps, one line each, made-up results filling a
// list that holds fewer.
//
// Menu form, HallOfFameDialog(desktop): opened by the main menu's "Hall of Fame" as its
// sub-dialog; it only shows the lists and closes with OK, ENTER or ESCAPE.
//
// End-of-game form, HallOfFameDialog(desktop, score1, score2, gameType): made by the round's
// score check when a match is over (which gives it its id, adds it in front of the
// application window and destroys it when the round moves on). It first enters the match's
// results into the list of its game type, plays "Yay" when at least one made the list and
// "WahWah" when none did, shows the rows they took in yellow, and lists them again under
// "Score From This Game " or "Scores From This Game ". It has no button; ESCAPE does nothing
// and ENTER closes it. The results entered stay in the settings manager either way.
#pragma once
#include "engine/fonts/TextStyle.h"
#include "engine/interface/OkDialog.h"

#include <memory>
#include <string>
#include <vector>

namespace Vantor {
class GameType;
namespace Config {
class HighScore;
}
} // namespace Vantor

namespace Vantor::Interface {

class HallOfFameDialog : public Quor::Interface::OkDialog {
public:
    static constexpr int ROWS_PER_LIST = 5;
    // The line colour of a row that a result of this game took.
    static constexpr float HIGHLIGHT[3] = {1.0f, 0.9f, 0.0f};

    // The menu form.
    explicit HallOfFameDialog(Quor::Interface::Desktop* desktop);
    // The end-of-game form; either result may be null.
    HallOfFameDialog(Quor::Interface::Desktop* desktop, std::unique_ptr<Config::HighScore> score1,
                     std::unique_ptr<Config::HighScore> score2, const GameType& gameType);
    ~HallOfFameDialog() override;

    // Builds everything; gameType is null in the menu form. Both constructors call it last.
    void createContents(const GameType* gameType);

    bool hasGameScores() const { return hasGameScores_; }
    // The column texts: 15 list rows, then one row per result of this game.
    const std::vector<std::string>& getNames() const { return names_; }
    const std::vector<std::string>& getScoreTexts() const { return scoreTexts_; }
    const std::vector<std::string>& getThrownTexts() const { return thrownTexts_; }

    // "and Threw " + count + " Horseshoes over 3 Rounds." for "Lightning", else
    // + " Horseshoes.".
    static std::string thrownText(uint32_t thrown, const GameType& gameType);
    // "Scored " + score + " Points".
    static std::string scoreText(int32_t score);

private:
    struct Line {
        std::string text;
        Quor::Fonts::TextStyle style;
        int spacing; // the gap below the line
    };

    void addRow(const std::string& name, int32_t score, uint32_t thrown, const GameType& type);
    // Measures the lines, sizes the dialog (with the OK button in the menu form) and adds
    // one centred text for each line.
    void placeLines(const std::vector<Line>& lines);

    bool hasGameScores_ = false;
    std::vector<std::string> names_;
    std::vector<std::string> scoreTexts_;
    std::vector<std::string> thrownTexts_;
    std::unique_ptr<Config::HighScore> score1_;
    std::unique_ptr<Config::HighScore> score2_;
};

} // namespace Vantor::Interface
