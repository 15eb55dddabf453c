#pragma once

// The real guide editor window answering through scripted prompts, as the window
// tests drive it; each test adds the views of the window it checks.
#include "ovelin/app/MainWindow.h"
#include "ovelin/app/Ovelin.h"
#include "ovelin/guide/Guide.h"

#include "tests/support/ScriptedPrompts.h"

#include <memory>

namespace PanelTest {

struct WindowFixture {
    MainWindow window;
    ScriptedPrompts *prompts = new ScriptedPrompts;

    WindowFixture() { window.setPrompts(std::unique_ptr<Prompts>(prompts)); }

    Ovelin *panel() const { return window.panel(); }
    Guide *guide(int i) const { return window.panel()->guides().at(i); }
};

} // namespace PanelTest
