// The SYSTEM sub-menu: SIZE, SCAN, INFO and QUIT.
#pragma once

// Stores the frame being edited, then runs the item at menuItem (2 SIZE, 3 SCAN, 4 INFO, 5 QUIT).
void SystemMenuCommand();
