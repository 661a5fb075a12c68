"""Copy and move of a selection through the selection list's menu, with the overwrite question."""

import os

from steps import (answer_overwrite, big_file, check, choose_location, row_marked, select_rows, selection_command,
                   start_main, wait_file, wait_until)

NEW = {name: f"new {name}".encode() for name in ("a.txt", "b.txt", "c.txt")}
OLD = {name: f"old {name}".encode() for name in ("a.txt", "b.txt")}
BIG = 384 << 20


def _run(s, command, answers):
    """Selects a.txt, b.txt and c.txt of c:\\work and copies or moves them to d:\\, which already holds
    a.txt and b.txt; answers the overwrite questions in turn. Returns the main window."""
    for name, content in NEW.items():
        s.write_file("C", f"work/{name}", content)
    for name, content in OLD.items():
        s.write_file("D", name, content)
    main = start_main(s, startup="c:\\work", rows=3, cwd_rel="work")
    select_rows(s, main, [0, 1, 2])
    selection_command(s, main, command)
    choose_location(s, drive_index=1)
    for answer in answers:
        answer_overwrite(s, answer)
    return main


def _ends_with_selection_cleared(s, main):
    wait_until(lambda: not any(row_marked(s, main, r) for r in range(3)), "the selection to be cleared")


def _check_drive_d(s, expected):
    for name, content in expected.items():
        actual = s.read_file("D", name) if s.exists("D", name) else None
        check(actual == content, f"d:\\{name} holds {actual!r}, expected {content!r}")


def _check_sources(s, kept):
    for name in NEW:
        there = s.exists("C", f"work/{name}")
        check(there == (name in kept), f"c:\\work\\{name} {'missing' if not there else 'still there'}")


# answers to the questions for a.txt (and b.txt), then what d:\ holds at the end
CASES = {
    "yes_then_no": (("Yes", "No"), {"a.txt": NEW["a.txt"], "b.txt": OLD["b.txt"], "c.txt": NEW["c.txt"]}),
    "no_then_yes": (("No", "Yes"), {"a.txt": OLD["a.txt"], "b.txt": NEW["b.txt"], "c.txt": NEW["c.txt"]}),
    "yes_to_all": (("Yes to all",), {"a.txt": NEW["a.txt"], "b.txt": NEW["b.txt"], "c.txt": NEW["c.txt"]}),
}


def _completed(command, answers, expected):
    def case(s):
        main = _run(s, command, answers)
        wait_file(s, "D", "c.txt", NEW["c.txt"])
        _ends_with_selection_cleared(s, main)
        check(s.find_window("Form8") is None, "no further overwrite question")
        _check_drive_d(s, expected)
        if command == "Move":
            # A file answered "No" stays where it was; every other one has left.
            _check_sources(s, {n for n in NEW if expected[n] == OLD.get(n)})
        else:
            _check_sources(s, set(NEW))
    return case


def _cancelled(command):
    def case(s):
        _run(s, command, ("Cancel",))
        s.wait_window_gone("Copying File")
        _check_drive_d(s, {"a.txt": OLD["a.txt"], "b.txt": OLD["b.txt"], "c.txt": None})
        _check_sources(s, set(NEW))
    return case


case_copy_yes_then_no = _completed("Copy Files", *CASES["yes_then_no"])
case_copy_no_then_yes = _completed("Copy Files", *CASES["no_then_yes"])
case_copy_yes_to_all = _completed("Copy Files", *CASES["yes_to_all"])
case_copy_cancel = _cancelled("Copy Files")
case_move_yes_then_no = _completed("Move", *CASES["yes_then_no"])
case_move_no_then_yes = _completed("Move", *CASES["no_then_yes"])
case_move_yes_to_all = _completed("Move", *CASES["yes_to_all"])
case_move_cancel = _cancelled("Move")


def case_copy_killed_while_replacing_keeps_the_old_file(s):
    big_file(s, "C", "work/big.bin", BIG)
    s.write_file("D", "big.bin", "the old file")
    main = start_main(s, startup="c:\\work", rows=1, cwd_rel="work")
    select_rows(s, main, [0])
    selection_command(s, main, "Copy Files")
    choose_location(s, drive_index=1)
    answer_overwrite(s, "Yes")
    progress = s.wait_window("Copying File")
    bar = progress.control_box("Progress")
    empty = s.screenshot(bar).tobytes()
    wait_until(lambda: s.screenshot(bar).tobytes() != empty, "the copy to be under way")
    s.kill_program()
    check(os.listdir(s.path("D")) == ["big.bin"], f"nothing is left beside the file: {os.listdir(s.path('D'))}")
    size = os.path.getsize(s.path("D", "big.bin"))
    check(s.read_file("D", "big.bin") == b"the old file" or size == BIG,
          f"d:\\big.bin is the old file or the whole new one, not {size} bytes")
