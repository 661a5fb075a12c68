"""Input that arrives while Zarn is busy reaches nothing it should not: a running copy, rows being
refilled, and the tree re-listed under the pointer."""

import os

from steps import LIGHT_RED, check, copy_every_file_to_d, row_marked, start_main, tree_marked_band, wait_rows
from zarn_e2e import wait_until

# Enough small files that the copy outlasts the case's answer to its window on a loaded machine:
# files copied ahead go at 15 to 30 a millisecond.
COPIED = 5000


def _d_files(s):
    return len(os.listdir(s.path("D")))


def _settled_count(s):
    """The number of files on d:\\ once no copy window is shown and the number has stayed the same
    for half a second of polls."""
    seen = []

    def settled():
        seen.append(_d_files(s) if s.find_window("Copying File") is None else None)
        last = seen[-25:]
        return len(last) == 25 and last[0] is not None and len(set(last)) == 1
    wait_until(settled, "the copy to have stopped", timeout=120)
    return seen[-1]


def case_escape_stops_a_copy_after_the_file_in_hand(s):
    """Escape on "Copying File" stops the run after the file in hand; the rest stay selected."""
    for i in range(COPIED):
        s.write_file("C", f"work/f{i:04}.txt", b"x" * 100)
    s.drive("D")
    main = start_main(s, startup="c:\\work", rows=20, cwd_rel="work")
    progress = copy_every_file_to_d(s, main)
    x, y = progress.origin
    w, h = progress.size
    s.move(x + w // 2, y + h // 2)
    s.key("Escape")
    # While the copy runs, a press on a row of the main window starts nothing.
    main.click("File_name5")
    copied = _settled_count(s)
    check(s.program_running(), "Zarn still runs")
    check(0 < copied < COPIED - 20, f"{copied} of {COPIED} files copied: the run did not stop after the file in hand")
    check(all(s.exists("C", f"work/f{i:04}.txt") for i in range(COPIED)), "every source is still there")
    # The files copied have left the selection; the last page holds files never reached.
    wait_until(lambda: not row_marked(s, main, 0), "the first file, copied, to have left the selection")
    s.wheel(*main.point("File_name5"), COPIED // 3)
    wait_until(lambda: row_marked(s, main, 19), "the files not copied to be still selected")


def case_a_press_on_rows_being_refilled_selects_nothing(s):
    """A press on a blank row while a large directory is read selects no file of the old list."""
    for name in ("a.txt", "b.txt", "c.txt"):
        s.write_file("C", f"work/{name}", b"y")
    for i in range(40000):
        s.write_file("C", f"work/big/g{i:05}.txt")
    main = start_main(s, startup="c:\\work", rows=3, cwd_rel="work")
    # c:\ is the tree's first entry: a click opens the root, then the keys go down to big.
    main.click("Dir1", dx=30, dy=6)
    s.key("Down")  # work
    wait_rows(s, main, 3)
    # big: its rows are blanked and refilled. The press waits with the key in the program's queue,
    # so that it arrives while the rows are read, however fast the reading is.
    with s.program_held():
        s.key("Down")
        main.click("File_name0")
    wait_rows(s, main, 20)
    check(not any(row_marked(s, main, r) for r in range(20)), "a row is marked: the press selected a file")
    check(LIGHT_RED not in s.colours_in(main.control_box("selected_lbl")), "the selection panel opened")


def case_the_trees_highlight_is_the_open_directory(s):
    """A click re-lists the tree so that another entry lies under the pointer: the open directory
    stays marked."""
    for d in ("work/a", "work/b", "work/sub/x", "work/sub/y"):
        os.makedirs(os.path.join(s.path("C"), d), exist_ok=True)
    s.write_file("C", "work/readme.txt", b"r")
    main = start_main(s, startup="c:\\work", rows=1, cwd_rel="work")
    # Entries c:\, work, a, b, sub; work is open and marked.
    first = wait_until(lambda: tree_marked_band(s, main), "the open directory to be marked")
    pitch = first[1] - first[0] + 1
    row_of = lambda band: 1 + round((band[0] - first[0]) / pitch)  # noqa: E731
    box = main.control_box("Dir1")
    x = box[0] + 40
    s.click(x, box[1] + first[0] + 3 * pitch + pitch // 2)  # sub, row 4
    # Once sub is open the entries are c:\, work, sub, x, y: y lies under the pointer.
    band = wait_until(lambda: (b := tree_marked_band(s, main)) and row_of(b) != 1 and b, "the highlight to move")
    check(row_of(band) == 2, f"row {row_of(band)} is marked, not sub at row 2")
