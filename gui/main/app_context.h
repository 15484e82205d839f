#pragma once

#include "engine/workspace.h"
#include "gui/main/prompter.h"
#include "gui/main/settings_store.h"
#include "gui/main/shell.h"

namespace duzuvad::gui {

// What every window works with: the program-wide state and the services it shows things through.
struct AppContext {
    Workspace& ws;
    SettingsStore& settings;
    Prompter& prompter;
    Shell& shell;
};

}  // namespace duzuvad::gui
