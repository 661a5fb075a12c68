"""The directory tree under a real pointer: which buttons open an entry."""

import os

from steps import check, start_main, tree_marked_band, wait_until


def case_only_the_left_button_opens_a_directory(s):
    for d in ("work/a", "work/sub"):
        os.makedirs(os.path.join(s.path("C"), d), exist_ok=True)
    s.write_file("C", "work/readme.txt", b"r")
    main = start_main(s, startup="c:\\work", rows=1, cwd_rel="work")
    # Entries c:\, work, a, sub; work is open and marked.
    first = wait_until(lambda: tree_marked_band(s, main), "the open directory to be marked")
    pitch = first[1] - first[0] + 1
    box = main.control_box("Dir1")
    sub = (box[0] + 40, box[1] + first[0] + 2 * pitch + pitch // 2)
    rows_before = s.screenshot(main.control_box("File_name0")).tobytes()
    s.click(*sub, button=2)  # a click of the middle button, then a double-click
    s.click(*sub, button=2)
    s.click(*sub, button=2)
    # The tree's menu, opened by a right press below the entries, shows the clicks before it
    # have been handled.
    main.click("Dir1", button=3, dx=40, dy=first[0] + 6 * pitch)
    wait_until(s.popup, "the tree's menu")
    s.key("Escape")
    wait_until(lambda: s.popup() is None, "the tree's menu to close")
    check(tree_marked_band(s, main) == first, "work is still the open directory")
    check(s.screenshot(main.control_box("File_name0")).tobytes() == rows_before, "the rows still show c:\\work")
    s.click(*sub)
    # Once sub is open the entries are c:\, work, sub.
    wait_until(lambda: tree_marked_band(s, main) == (first[0] + pitch, first[1] + pitch),
               "a left click to open sub and mark it")
