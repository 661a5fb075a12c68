#pragma once
// Whether captions fit their boxes in the font the controls use.

#include <string>
#include <vector>

class QWidget;

// Every caption of the window's labels, buttons, option buttons, frames and panels that does
// not fit its box, with what it needs; empty when all fit.
std::vector<std::string> clippedCaptions(QWidget* window);
