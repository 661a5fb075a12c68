#pragma once
// The tree's "Delete Directory" command: the question, the root refusal, the deletion with its
// progress window and the error message.

#include "fileops/deleted_files.h"
#include "host/dir_identity.h"
#include "host/dos_path.h"

class QWidget;

namespace host {
struct Host;
}

namespace ui {

class DeletingWindow;

// True when dir and everything below it are gone: the tree then moves to dir's parent. False
// when the user said Cancel, dir is a root, or a failure stopped the deletion (its message has
// been shown; what was deleted stays deleted and the tree stays). listed is the directory the
// tree showed at dir when the command was chosen: one that took its place meanwhile, also while
// the question is up, is refused and nothing is deleted. With toTrash the directory goes to the
// Trash whole, and becomes the one file of lastDelete; one that cannot go there is deleted for
// ever only when the user says so.
bool deleteTree(QWidget* parent, host::Host& host, const host::DosPath& dir, const host::DirIdentity& listed,
                DeletingWindow& progress, fileops::DeletedFiles& lastDelete, bool toTrash);

} // namespace ui
