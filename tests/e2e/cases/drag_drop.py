"""Rows dragged out of the file list onto a drive button and onto the Edit panel."""

import os

from steps import check, choose_location, start_main, wait_file, wait_until

DRIVE_D_BUTTON = "Disk_button2"  # buttons A, C, D


def case_row_to_drive_button_copies_that_file(s):
    s.write_file("C", "work/a.txt", "aaa")
    s.write_file("C", "work/b.txt", "bbb")
    s.drive("D")
    main = start_main(s, startup="c:\\work", rows=2, cwd_rel="work")
    s.drag(main.point("File_attribs1"), main.point(DRIVE_D_BUTTON))
    choose_location(s)  # opens on drive D's current directory
    wait_file(s, "D", "b.txt", b"bbb")
    check(not s.exists("D", "a.txt"), "only the dragged file is copied")
    check(s.read_file("C", "work/b.txt") == b"bbb", "the source stays")


def case_row_to_edit_panel_opens_it_in_the_editor(s):
    record = os.path.join(s.dir, "editor-arguments")
    editor = s.host_program("C", "bin/edit.sh", record)
    s.write_file("C", "work/a.txt", "aaa")
    s.write_file("C", "work/notes.txt", "notes")
    main = start_main(s, startup="c:\\work", rows=2, cwd_rel="work",
                      extra=[("Windows Editor", "Windows Editor", editor)])
    s.drag(main.point("Date_lbl1"), main.point("Edit_lbl"))
    wait_until(lambda: os.path.exists(record), "the editor to start")
    with open(record) as f:
        arguments = f.read().splitlines()
    check(arguments == [s.path("C", "work/notes.txt")], f"the editor gets the dragged file alone: {arguments}")

