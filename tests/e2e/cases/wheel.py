"""The mouse wheel scrolls the file list."""

import os

from steps import check, start_main, wait_until

FILES = 60


def _many_files(s):
    for i in range(FILES):
        path = s.write_file("C", f"work/file{i:02}.txt", "x")
        os.utime(path, (1_600_000_000, 1_600_000_000))
    return start_main(s, startup="c:\\work", rows=20, cwd_rel="work")


def _rows(s, main):
    return [s.screenshot(main.control_box(f"File_name{r}")).tobytes() for r in range(20)]


def _scrolled_by(s, main, before):
    """How many rows the list has moved since `before` (row 0 now shows what row k showed), or None."""
    first = s.screenshot(main.control_box("File_name0")).tobytes()
    return next((k for k, row in enumerate(before) if row == first), None)


def _wheel_scrolls(s, main, where):
    before = _rows(s, main)
    s.wheel(*where, 1)
    moved = wait_until(lambda: _scrolled_by(s, main, before) or None, "the list to scroll down")
    check(0 < moved < 20, f"one wheel step moves the list by part of a page, not {moved} rows")
    s.wheel(*where, -1)
    wait_until(lambda: _rows(s, main) == before, "the list to scroll back to its top")


def case_over_the_scroll_bar(s):
    main = _many_files(s)
    _wheel_scrolls(s, main, main.point("VScroll1"))

