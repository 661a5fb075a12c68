"""The window follows the disk: changes made by other programs show without Refresh."""

import os

from steps import start_main, wait_rows


def case_files_made_and_removed_by_another_program_show_without_a_refresh(s):
    s.write_file("C", "work/a.txt", "a")
    main = start_main(s, startup="c:\\work", rows=1)
    s.write_file("C", "work/b.txt", "b")
    s.write_file("C", "work/c.txt", "c")
    wait_rows(s, main, 3)
    os.remove(s.path("C", "work/a.txt"))
    wait_rows(s, main, 2)
