#pragma once

#include "engine/workspace.h"
#include "gui/services/analysis_opener.h"
#include "gui/services/prompter.h"
#include "gui/services/settings_store.h"
#include "gui/services/shell.h"

namespace duzuvad::gui {

// What every window works with: the program-wide state and the services it shows things through.
struct AppContext {
    Workspace& ws;
    SettingsStore& settings;
    Prompter& prompter;
    Shell& shell;
    // Set by the main window once it exists; null where no analysis can be shown.
    AnalysisOpener* analysis = nullptr;
};

}  // namespace duzuvad::gui
