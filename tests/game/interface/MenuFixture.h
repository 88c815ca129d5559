// The game's dialogs on a running engine with the scripted devices and an 800 x 600
// recording target, the interface's default font loaded first: the game's settings manager on the
// test's folder, its cues recorded, clicks and key taps through the desktop, and an observer that
// notes which windows ended.
#pragma once
#include "engine/fonts/FontKey.h"
#include "engine/fonts/FontManager.h"
#include "engine/interface/ParentWindow.h"
#include "engine/interface/Window.h"
#include "game/config/SettingsManager.h"

#include "tests/support/InterfaceEngine.h"
#include "tests/support/RecordingSoundSet.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace QuorTest {

using Quor::TBoundingBox;
using Quor::Vector2i;

// The subjects it watches that have ended, each known by the number watch gave it: a new
// window may be handed the address of one that has gone.
struct Endings : Quor::Std::Observer {
    using Watch = int;
    Watch watch(Quor::Std::Subject* subject) {
        subject->attach(this);
        live[subject] = ++last;
        return last;
    }
    void notify(Quor::Std::Subject* subject, int event) override {
        if (event != Quor::Std::Subject::EVENT_DELETED)
            return;
        const auto it = live.find(subject);
        if (it == live.end())
            return;
        ended.insert(it->second);
        live.erase(it);
    }
    bool hasEnded(Watch watched) const { return ended.count(watched) != 0; }

    std::map<const Quor::Std::Subject*, Watch> live; // only subjects that still exist
    std::set<Watch> ended;
    Watch last = 0;
};

class MenuFixture : public InterfaceEngineTest {
protected:
    void SetUp() override {
        InterfaceEngineTest::SetUp();
        // The interface's default font, loaded first, as the application does.
        context->getFontManager()->loadFont(defaultFont, Quor::Fonts::FontKey("Verdana", 12));
        engine->getInterfaceSubsystem()->setDefaultFont(defaultFont);
        cues = std::make_unique<RecordingSoundSet>(
            *Vantor::Config::SettingsManager::getInstance().getSoundSet(),
            std::initializer_list<const char*>{"Quitter", "EveryonesaWinner", "ThanksForAsking",
                                               "Yay", "WahWah"});
    }
    void TearDown() override {
        cues.reset();
        InterfaceEngineTest::TearDown();
    }

    void clickCentreOf(const Quor::Interface::Component& c) {
        const TBoundingBox<2, int> b = c.getAbsoluteBounds();
        click((b.min[0] + b.max[0]) / 2, (b.min[1] + b.max[1]) / 2);
    }
    template <class T>
    T* frontWindow() const {
        const auto& windows = root().getChildWindows();
        return windows.empty() ? nullptr : dynamic_cast<T*>(windows.front());
    }

    std::unique_ptr<RecordingSoundSet> cues;
    Endings endings;
    int32_t defaultFont = -1;
};

} // namespace QuorTest
