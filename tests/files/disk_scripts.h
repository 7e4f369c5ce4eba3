// Clicks of the DISK sub-menu and the file window, for the scenario tests that load and save.
#pragma once

#include "platform/scripted_backend.h"

// The DISK sub-menu, then one of its items.
inline Script& Disk(Script& script, int itemX, int itemY) {
    return script.Click(250, 184).Click(itemX, itemY);
}
constexpr int loadX = 250, loadY = 158, saveX = 285, saveY = 158, mergeX = 250, mergeY = 171;
// OK of the file window.
constexpr int selectorOkX = 100, selectorOkY = 85;
