#include "engine/interface/Desktop.h"
#include "engine/interface/DesktopWindow.h"
#include "engine/interface/FatalDialog.h"
#include "engine/interface/InterfaceSubsystem.h"

#include <gtest/gtest.h>

#include <memory>

using Quor::Interface::Desktop;
using Quor::Interface::FatalDialog;
using Quor::Interface::InterfaceSubsystem;
using Quor::Std::Ref;

TEST(InterfaceSubsystem, ListsEachDesktopWhileItLives) {
    InterfaceSubsystem ui;
    EXPECT_EQ(ui.getName(), "Interface Subsystem");
    EXPECT_EQ(ui.getDefaultFont(), -1);
    Ref<Desktop> a = ui.createDesktop(nullptr, nullptr);
    Ref<Desktop> b = ui.createDesktop(nullptr, nullptr);
    EXPECT_EQ(a->getRefCount(), 1u);
    EXPECT_EQ(ui.getDesktops(), (std::vector<Desktop*>{a.get(), b.get()}));
    a.reset();
    EXPECT_EQ(ui.getDesktops(), (std::vector<Desktop*>{b.get()}));
}

TEST(InterfaceSubsystem, ADesktopMayOutliveItsSubsystem) {
    auto ui = std::make_unique<InterfaceSubsystem>();
    Ref<Desktop> d = ui->createDesktop(nullptr, nullptr);
    ui.reset();
    EXPECT_EQ(d->getInterfaceSubsystem(), nullptr);
}

TEST(Desktop, CountsRequestsToShowTheCursor) {
    Ref<Desktop> d(new Desktop(nullptr, nullptr, nullptr));
    EXPECT_EQ(d->getCursorShowCount(), 1u);
    d->showCursor(false);
    d->showCursor(false); // no request outstanding: nothing
    EXPECT_EQ(d->getCursorShowCount(), 0u);
    d->showCursor(true);
    d->showCursor(true);
    EXPECT_EQ(d->getCursorShowCount(), 2u);
}

TEST(Desktop, ItsWindowCoversTheRenderTargetsSize) {
    Ref<Desktop> d(new Desktop(nullptr, nullptr, nullptr));
    const auto& bounds = d->getDesktopWindow()->getBounds();
    EXPECT_FALSE(bounds.valid);
    d->onResize(800, 600);
    EXPECT_TRUE(bounds.valid);
    EXPECT_EQ(bounds.max[0], 800);
    EXPECT_EQ(bounds.max[1], 600);
    d->onResize(-1, 600);
    EXPECT_FALSE(bounds.valid);
}

TEST(Desktop, EndsItsWindowTreeWithIt) {
    Ref<Desktop> d(new Desktop(nullptr, nullptr, nullptr));
    auto* dialog = new FatalDialog(d.get(), "gone", true);
    d->getDesktopWindow()->addChild(dialog, 0);
    struct Watcher : Quor::Std::Observer {
        void notify(Quor::Std::Subject*, int event) override { deleted |= event == 1; }
        bool deleted = false;
    } watcher;
    dialog->attach(&watcher);
    d.reset();
    EXPECT_TRUE(watcher.deleted);
}
