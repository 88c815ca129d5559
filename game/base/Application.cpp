#include "game/base/Application.h"

#include "engine/base/BasicAppWindow.h"
#include "engine/entities/EntityHandle.h"
#include "engine/interface/Desktop.h"
#include "engine/interface/FatalDialog.h"
#include "engine/std/Observer.h"
#include "game/config/Player.h"
#include "game/config/SettingsManager.h"
#include "game/entities/DemoGame.h"
#include "game/entities/GameFactory.h"
#include "game/entities/states/DefaultState.h"
#include "game/entities/states/DirectableState.h"
#include "game/entities/states/TimerState.h"
#include "game/interface/InGameWindows.h"
#include "game/interface/MainMenu.h"
#include "game/interface/NoticeDialog.h"
#include "game/interface/PlayerDialog.h"
#include "gamekit/config/SoundSet.h"
#include "gamekit/interface/SplashDialog.h"

#include <string>
#include <utility>

namespace Vantor::Base {

using Entities::State;
using Quor::Interface::ParentWindow;

namespace {

// The main menu in the application's window, with a notice over it when there is one to
// give; it stays until a command replaces it through the application.
class MenuState : public Entities::DefaultState {
public:
    explicit MenuState(ParentWindow* window, std::string notice = std::string())
        : window_(window), notice_(std::move(notice)) {}
    void enter() override {
        if (!window_)
            return;
        new Interface::MainMenu(false, window_);
        if (!notice_.empty())
            window_->addChild(new Interface::NoticeDialog(window_->getDesktop(), notice_),
                              ParentWindow::FRONT);
    }

private:
    ParentWindow* window_;
    std::string notice_;
};

// A picture shown until its time is up or a press skips it. Its dialog stays on screen while
// the next state enters and goes with this state. The picture is read when the state enters,
// so that the start reads only the first one.
class SplashState : public Entities::TimerState, public Quor::Std::Observer {
public:
    SplashState(ParentWindow* window, const std::string& image, State* next,
                const std::string& caption)
        : TimerState(Application::SPLASH_SECONDS, next), window_(window), image_(image),
          caption_(caption) {}
    ~SplashState() override {
        if (auto* dialog = dialog_) {
            dialog->detach(this);
            dialog->destroy();
        }
    }
    void enter() override {
        dialog_ = new QuorGK::Interface::SplashDialog(window_->getDesktop(), image_, caption_);
        dialog_->attach(this);
        window_->addChild(dialog_, ParentWindow::FRONT);
    }
    // The dialog may end first, with the window tree.
    void notify(Quor::Std::Subject* subject, int event) override {
        if (event == Quor::Std::Subject::EVENT_DELETED &&
            subject == static_cast<Quor::Std::Subject*>(dialog_))
            dialog_ = nullptr;
    }

private:
    ParentWindow* window_;
    std::string image_;
    std::string caption_;
    QuorGK::Interface::SplashDialog* dialog_ = nullptr;
};

// The wait between "Quit" and the end of the program; leaving it asks the application to
// quit.
class QuitState : public Entities::TimerState {
public:
    QuitState(State* next, Application& application, float delay)
        : TimerState(delay, next), application_(application) {}
    void exit() override { application_.requestQuit(); }

private:
    Application& application_;
};

// The player dialog of one default-player slot: a new player named "Player <n>" when the
// slot has no live player, else the slot's player. When the dialog closes, a slot still
// without a live player takes the dialog's player, which joins the settings manager.
class CreateDefaultPlayerState : public Entities::DirectableState, public Quor::Std::Observer {
public:
    CreateDefaultPlayerState(int slot, State* next, Application& application)
        : DirectableState(next), slot_(slot), application_(application) {}

    void enter() override {
        ParentWindow* window = application_.getAppWindow();
        if (!window) {
            slot_ = -1;
            return;
        }
        window->getDesktop()->showCursor(true);
        Config::SettingsManager& settings = Config::SettingsManager::getInstance();
        Interface::PlayerDialog::PlayerHandle player = settings.getDefaultPlayer(uint32_t(slot_));
        if (!player.get()) {
            auto* made = new Entities::Player;
            made->setName(Entities::Player::makeDefaultName());
            player = Interface::PlayerDialog::PlayerHandle(made);
        }
        auto* dialog = new Interface::PlayerDialog(window->getDesktop(), player, slot_);
        dialog->attach(this);
        window->addChild(dialog, ParentWindow::FRONT);
        cursorShown_ = true;
    }
    void notify(Quor::Std::Subject* subject, int event) override {
        auto* dialog = dynamic_cast<Interface::PlayerDialog*>(subject);
        if (event != Quor::Std::Subject::EVENT_DELETED || !dialog || slot_ == -1)
            return;
        Config::SettingsManager& settings = Config::SettingsManager::getInstance();
        if (!settings.getDefaultPlayer(uint32_t(slot_)).get()) {
            const Interface::PlayerDialog::PlayerHandle player = dialog->getPlayer();
            if (Entities::Player* p = player.get()) {
                if (!p->getPersistentID().isValid())
                    settings.addPlayer(player);
                settings.setDefaultPlayerID(uint32_t(slot_), p->getPersistentID());
            }
        }
        slot_ = -1;
    }
    State* update() override { return slot_ == -1 ? releaseNext() : this; }
    void exit() override {
        if (!cursorShown_)
            return;
        if (ParentWindow* window = application_.getAppWindow())
            window->getDesktop()->showCursor(false);
        cursorShown_ = false;
    }

private:
    int slot_;
    Application& application_;
    bool cursorShown_ = false;
};

} // namespace

class Application::StartGameState : public Entities::DefaultState {
public:
    StartGameState(GameFactory* factory, Application& application)
        : factory_(factory), application_(application) {}
    ~StartGameState() override { delete factory_; }
    StartGameState(const StartGameState&) = delete;
    StartGameState& operator=(const StartGameState&) = delete;

    void enter() override {
        Entities::Game* game = factory_->create(&application_);
        if (!application_.startGame(game))
            return;
        for (uint32_t i = 0; i < game->getNumPlayers(); ++i)
            if (Entities::Player* player = game->getPlayer(i).get())
                player->setGamesPlayed(player->getGamesPlayed() + 1);
    }

private:
    GameFactory* factory_;
    Application& application_;
};

// The games it runs open the front end's in-game menu and hall of fame.
Application::Application() : BasicApplication(NAME) { Interface::installInGameWindows(); }

Application::~Application() { delete state_; }

bool Application::initialize() {
    if (!BasicApplication::initialize())
        return false;
    ParentWindow* window = getAppWindow();
    if (!window)
        return false;
    window->getDesktop()->showCursor(false);
    // A player who changes something in a copy that won't save it must be told at once.
    const bool ownedElsewhere = Config::SettingsManager::getInstance().isOwnedElsewhere();
    State* menu = new MenuState(
        window, ownedElsewhere ? QuorGK::Config::SettingsManager::OWNED_ELSEWHERE_TEXT : "");
    State* mainSplash = new SplashState(window, MAIN_SPLASH, menu, version_);
    State* makerSplash = new SplashState(window, MAKER_SPLASH, mainSplash, std::string());
    // The maker's splash is the first picture, as soon as the window has one; the
    // demonstration game behind it starts in the next frame's check pass.
    setState(makerSplash);
    demoPending_ = true;
    return true;
}

bool Application::shutdown() {
    Config::SettingsManager::shutdown();
    return BasicApplication::shutdown();
}

void Application::saveBeforeAbruptEnd() { Config::SettingsManager::saveNow(); }

bool Application::update() {
    if (!BasicApplication::update())
        return false;
    if (demoPending_ && firstCheckPassDone_) {
        startGame(new Entities::DemoGame(this, 2));
    } else if (!soundsLoaded_ && firstCheckPassDone_) {
        // The sounds are read in a frame of their own behind the splash, after the scene, so
        // neither the first picture nor a cue's first play waits for them.
        soundsLoaded_ = true;
        if (QuorGK::Config::SoundSet* sounds = Config::SettingsManager::getInstance().getSoundSet())
            sounds->loadAll();
    }
    firstCheckPassDone_ = true;
    if (state_) {
        State* next = state_->update();
        if (next != state_)
            setState(next);
    }
    return true;
}

void Application::setState(State* state) {
    State::install(state_, state);
    keepErrorInFront();
}

void Application::keepErrorInFront() {
    ParentWindow* window = getAppWindow();
    if (!window)
        return;
    if (Quor::Interface::Window* fatal = window->findWindow(Quor::Interface::FatalDialog::ID))
        window->bringToFront(fatal, false);
}

bool Application::startGame(Entities::Game* game) {
    demoPending_ = false; // whatever game comes first takes its place
    addChild(Quor::Entities::EntityHandle<Quor::Entities::Entity>(game));
    if (!game->start()) {
        game->destroy();
        showErrorDialog(START_ERROR);
        return false;
    }
    if (game->isDemo())
        game->setEnabled(false);
    if (Quor::Entities::Game* previous = setGame(game))
        previous->destroy();
    return true;
}

bool Application::startFrontEnd(State* state) {
    setState(state);
    if (startGame(new Entities::DemoGame(this, 2)))
        return true;
    // The front end ends the match even without a scene behind it: nothing of the match may
    // stay on screen over the menu.
    if (Quor::Entities::Game* previous = setGame(nullptr))
        previous->destroy();
    return false;
}

bool Application::showMainMenu() { return startFrontEnd(new MenuState(getAppWindow())); }

void Application::quit(float delay) {
    setState(new QuitState(new Entities::DefaultState, *this, delay));
}

void Application::startNewGame(GameFactory* factory) {
    const uint32_t players = factory->getNumPlayers();
    State* first = new StartGameState(factory, *this);
    Config::SettingsManager& settings = Config::SettingsManager::getInstance();
    for (uint32_t slot = players; slot-- > 0;) {
        const Entities::Player* player = settings.getDefaultPlayer(slot).get();
        if (!player || player->getAskForSettings())
            first = new CreateDefaultPlayerState(int(slot), first, *this);
    }
    setState(first);
}

} // namespace Vantor::Base
