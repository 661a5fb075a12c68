"""A command reaches only the file the user sees listed, even when the disk has changed since."""

import os

from steps import (RENAME_NEW_NAME, RENAME_OK, answer_message, check, select_rows, selection_command, start_main,
                   wait_until)


def case_rename_of_a_vanished_file_touches_no_other(s):
    s.write_file("C", "work/a.txt", "listed")
    main = start_main(s, startup="c:\\work", rows=1, cwd_rel="work")
    select_rows(s, main, [0])
    # Outside the program: the listed file goes, another case of its name comes.
    os.remove(s.path("C", "work/a.txt"))
    s.write_file("C", "work/A.TXT", "never listed")
    selection_command(s, main, "Rename File")
    rename = s.wait_keyboard(s.wait_window("Rename File"))
    rename.click(RENAME_NEW_NAME)
    s.key("a", ("Control_L",))
    s.type_text("renamed.txt")
    rename.click(RENAME_OK)
    def names():
        return sorted(os.listdir(s.path("C", "work")))
    wait_until(lambda: s.find_window("ZARN6") or names() != ["A.TXT"], "a message or a renamed file")
    check(names() == ["A.TXT"], f"c:\\work holds {names()}")
    check(s.read_file("C", "work/A.TXT") == b"never listed", "the other file is untouched")
    answer_message(s)  # "No such file or directory"


def case_delete_in_a_folder_swapped_for_a_link_keeps_the_outside(s):
    s.write_file("C", "work/shared/notes.txt", "listed")
    outside = os.path.join(s.dir, "outside")
    os.makedirs(outside)
    with open(os.path.join(outside, "notes.txt"), "w") as f:
        f.write("outside every drive")
    main = start_main(s, startup="c:\\work\\shared", rows=1, cwd_rel="work/shared")
    select_rows(s, main, [0])
    # Outside the program: the folder moves away and a link to the outside takes its name.
    os.rename(s.path("C", "work/shared"), s.path("C", "work/moved"))
    os.symlink(outside, s.path("C", "work/shared"))
    selection_command(s, main, "Delete Files")
    def outside_stays():
        return os.path.exists(os.path.join(outside, "notes.txt"))
    wait_until(lambda: s.find_window("ZARN6") or not outside_stays(), "a message or a deleted file")
    check(outside_stays(), "the outside file stays")
    check(s.exists("C", "work/moved/notes.txt"), "the moved folder's file stays")
    answer_message(s)  # the folder changed since it was listed
