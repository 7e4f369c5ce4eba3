// The UNDO sub-menu: one undo copy of the working copy, exchanged with it or thrown away.
#pragma once

// Exchanges the working copy with the undo copy, so a second LAST brings the change back.
void UndoLast();
// Shows the stored frame again, dropping every change since it was last stored.
void UndoAll();
