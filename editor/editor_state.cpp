/*
 * Defines the one editor record, starting from its members' default values.
 */
#include "editor/editor_state.h"

EditorState editor;
