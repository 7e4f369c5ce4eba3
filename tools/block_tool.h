// The block tool: GET picks a rectangle of the frame up, PUT pastes it, also into another frame.
// Its button shows what the next press does.
#pragma once

// GET or PUT by getMode, then the other mode; returns once the button is up.
void BlockTool();
// The GET drag: a rectangle band in the grid; its cells go into blockBuffer and blockRect.
void GetBlock();
// Pastes the held block with its top left corner at the cell under the pointer, into the
// preview, cut at the frame's right and bottom edges.
void PutBlock();
