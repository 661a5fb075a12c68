"""Delete Files and Delete Directory move what they delete to the sandbox's Trash, laid out as the
freedesktop Trash specification says; Undelete puts the last delete's files back, and Ctrl+Z undoes
a move, a rename and a delete."""

import os
import re
import urllib.parse

from steps import (RENAME_NEW_NAME, TREE_MENU, answer_message, check, choose_from_popup, choose_location, row_marked,
                   select_rows, selection_command, start_main, wait_file, wait_rows, wait_until)

INFO = re.compile(r"\[Trash Info\]\nPath=(?P<path>[^\n]+)\nDeletionDate=\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\n")


def _trash(s, rel=""):
    return os.path.join(s.home, ".local", "share", "Trash", rel)


def _check_trashed(s, name, original):
    """files/NAME is there and info/NAME.trashinfo names the original host path, percent-encoded."""
    check(os.path.lexists(_trash(s, f"files/{name}")), f"{name} in the Trash's files/")
    with open(_trash(s, f"info/{name}.trashinfo"), "rb") as f:
        info = f.read().decode("ascii")
    match = INFO.fullmatch(info)
    check(match is not None, f"{name}.trashinfo in the Trash specification's format: {info!r}")
    check(urllib.parse.unquote(match["path"]) == os.path.realpath(original),
          f"{name}.trashinfo names {original}: {match['path']}")
    check(match["path"] == urllib.parse.quote(os.path.realpath(original), safe="/-_.!~*'()"),
          f"{name}.trashinfo's path percent-encoded: {match['path']}")


def _wait_undelete_enabled(s, main, enabled):
    """The Undelete button's caption is drawn black when enabled, gray when not."""
    box = main.control_box("Undelete_btn")
    inner = (box[0] + 8, box[1] + 6, box[2] - 16, box[3] - 12)
    wait_until(lambda: ((0, 0, 0) in s.colours_in(inner)) == enabled,
               f"the Undelete button to be {'enabled' if enabled else 'disabled'}")


def case_delete_files_to_trash_and_undelete(s):
    s.write_file("C", "work/a b.txt", "a")
    s.write_file("C", "work/b.txt", "b")
    s.write_file("C", "work/c.txt", "c")
    main = start_main(s, startup="c:\\work", rows=3, cwd_rel="work")
    _wait_undelete_enabled(s, main, False)
    select_rows(s, main, [0, 1])
    selection_command(s, main, "Delete Files")
    wait_file(s, "C", "work/b.txt", gone=True)
    check(not s.exists("C", "work/a b.txt"), "a b.txt deleted")
    check(s.find_window("ZARN6") is None, "no question for files that go to the Trash")
    _check_trashed(s, "a b.txt", s.path("C", "work/a b.txt"))
    _check_trashed(s, "b.txt", s.path("C", "work/b.txt"))
    check(s.read_file("C", "work/c.txt") == b"c", "c.txt left alone")
    _wait_undelete_enabled(s, main, True)
    s.save_shot("after-delete.png")

    main.click("Undelete_btn")
    wait_file(s, "C", "work/a b.txt", b"a")
    wait_file(s, "C", "work/b.txt", b"b")
    check(not os.path.lexists(_trash(s, "files/b.txt")), "b.txt left the Trash")
    check(not os.path.lexists(_trash(s, "info/b.txt.trashinfo")), "b.txt's info file went with it")
    _wait_undelete_enabled(s, main, False)


def case_delete_directory_to_trash_and_undelete(s):
    s.write_file("C", "doomed/one.txt", "1")
    s.write_file("C", "doomed/sub/.hidden", "h")
    main = start_main(s, startup="c:\\doomed", rows=1, cwd_rel="doomed")
    main.click("Dir1", button=3, dx=40, dy=60)
    choose_from_popup(s, TREE_MENU, "Delete Directory")
    answer_message(s, key="Return")  # "Are you sure you want to delete this directory?"
    wait_until(lambda: not s.exists("C", "doomed"), "c:\\doomed to go")
    _check_trashed(s, "doomed", s.path("C", "doomed"))
    check(os.path.exists(_trash(s, "files/doomed/sub/.hidden")), "the whole tree in the Trash")
    with open(_trash(s, "directorysizes")) as f:
        sizes = f.read()
    check(re.fullmatch(r"\d+ \d+ doomed\n", sizes) is not None, f"directorysizes: {sizes!r}")
    _wait_undelete_enabled(s, main, True)

    main.click("Undelete_btn")
    wait_file(s, "C", "doomed/one.txt", b"1")
    check(s.read_file("C", "doomed/sub/.hidden") == b"h", "the hidden file back too")

    # The line goes once the tree is back, which is what the case saw first.
    def sizes_left():
        with open(_trash(s, "directorysizes")) as f:
            return f.read() == ""
    wait_until(sizes_left, "its directorysizes line to go")


def _undo(s, main, rows):
    """Ctrl+Z, once the operation has ended as the user sees it (its rows listed again, the
    selection cleared: keys pressed while it runs reach no command), with the pointer on the main
    window's free-space panel (keys go to the window under the pointer; the panel does nothing on
    a click)."""
    wait_rows(s, main, rows)
    wait_until(lambda: not any(row_marked(s, main, r) for r in range(rows)), "the selection to be cleared")
    x, y, w, h = main.control_box("Panel3D3")
    s.move(x + w // 2, y + h // 2)
    s.key("z", ("Control_L",))


def case_ctrl_z_undoes_a_move(s):
    s.write_file("C", "work/a.txt", "a")
    s.write_file("C", "work/b.txt", "b")
    s.drive("D")
    main = start_main(s, startup="c:\\work", rows=2, cwd_rel="work")
    select_rows(s, main, [0, 1])
    selection_command(s, main, "Move")
    choose_location(s, drive_index=1)
    wait_file(s, "D", "b.txt", b"b")
    wait_file(s, "C", "work/a.txt", gone=True)
    _undo(s, main, 1)  # "No Files"
    wait_file(s, "C", "work/a.txt", b"a")
    wait_file(s, "C", "work/b.txt", b"b")
    check(os.listdir(s.path("D")) == [], f"d:\\ empty again: {os.listdir(s.path('D'))}")
    wait_rows(s, main, 2)


def case_ctrl_z_undoes_a_rename(s):
    s.write_file("C", "work/a.txt", "a")
    main = start_main(s, startup="c:\\work", rows=1, cwd_rel="work")
    select_rows(s, main, [0])
    selection_command(s, main, "Rename File")
    dialog = s.wait_keyboard(s.wait_window("Rename File"))
    dialog.click(RENAME_NEW_NAME)
    s.key("a", ("Control_L",))
    s.type_text("new.txt")
    s.key("Return")
    s.wait_window_gone("Rename File")
    wait_file(s, "C", "work/new.txt", b"a")
    _undo(s, main, 1)
    wait_file(s, "C", "work/a.txt", b"a")
    check(not s.exists("C", "work/new.txt"), "the new name gone")


def case_ctrl_z_undoes_a_delete(s):
    s.write_file("C", "work/a.txt", "a")
    s.write_file("C", "work/b.txt", "b")
    main = start_main(s, startup="c:\\work", rows=2, cwd_rel="work")
    select_rows(s, main, [1])
    selection_command(s, main, "Delete Files")
    wait_file(s, "C", "work/b.txt", gone=True)
    _undo(s, main, 1)
    wait_file(s, "C", "work/b.txt", b"b")
    check(not os.path.lexists(_trash(s, "files/b.txt")), "b.txt left the Trash")
    check(not os.path.lexists(_trash(s, "info/b.txt.trashinfo")), "and its info file")
    _wait_undelete_enabled(s, main, False)
    wait_rows(s, main, 2)
    s.save_shot("after-undo.png")
