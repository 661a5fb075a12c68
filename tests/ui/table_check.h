#pragma once
// Compares an open window with its layout table, as test expectations.

#include "window_tables.h"

class QWidget;

// Title, client size, background, every listed control's box, parent, caption, colours and
// alignment, and each shadow beneath its control.
void expectMatchesTable(QWidget* window, const window_tables::WindowTable& table);
