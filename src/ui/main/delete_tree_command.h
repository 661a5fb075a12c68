#pragma once
// The tree's "Delete Directory" command: the question, the root refusal, the deletion with its
// progress window and the error message.

#include "host/dos_path.h"

class QWidget;

namespace host {
struct Host;
}

namespace ui {

class DeletingWindow;

// True when dir and everything below it are gone: the tree then moves to dir's parent. False
// when the user said Cancel, dir is a root, or a failure stopped the deletion (its message has
// been shown; what was deleted stays deleted and the tree stays).
bool deleteTree(QWidget* parent, host::Host& host, const host::DosPath& dir, DeletingWindow& progress);

} // namespace ui
