/*
 * Ties the operations object to its window by reference, so the window must outlive it.
 */
#include "ui/main_file_ops.h"

#include "ui/main_window.h"

namespace ui {

MainFileOps::MainFileOps(MAIN& window) : m_window(window) {}

} // namespace ui
