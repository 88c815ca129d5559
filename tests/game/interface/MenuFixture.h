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

#include <memory>
#include <set>

namespace QuorTest {

using Quor::TBoundingBox;
using Quor::Vector2i;

// The subjects it watches that have ended.
struct Endings : Quor::Std::Observer {
    // A new subject may stand where an ended one stood: from now on it is the live one.
    void watch(Quor::Std::Subject* subject) {
        ended.erase(subject);
        subject->attach(this);
    }
    void notify(Quor::Std::Subject* subject, int event) override {
        if (event == Quor::Std::Subject::EVENT_DELETED)
            ended.insert(subject);
    }
    bool hasEnded(const Quor::Std::Subject* subject) const { return ended.count(subject) != 0; }
    std::set<const Quor::Std::Subject*> ended;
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
