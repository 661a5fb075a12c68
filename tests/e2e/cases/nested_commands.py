"""No command starts inside a running file operation, however quickly the user acts."""

import os

from steps import SELECTION_MENU, CaseFailure, check, copy_every_file_to_d, start_main, wait_until


def _wait_idle(s, main):
    """Waits until the program takes commands again (or has ended, or waits on a message): the
    tree's menu opens on a right click, and is closed again."""
    def idle():
        if not s.program_running() or s.find_window("ZARN6"):
            return True
        main.click("Dir1", button=3, dx=40, dy=60)
        try:
            wait_until(s.popup, "the tree's menu", timeout=0.5)
        except CaseFailure:
            return False
        s.key("Escape")
        wait_until(lambda: s.popup() is None, "the tree's menu to close")
        return True
    wait_until(idle, "the program to take commands again", timeout=90)


MANY = 2000
PIECE = bytes(range(1, 256)) * 20


def case_input_during_a_copy_starts_no_command(s):
    for i in range(MANY):
        s.write_file("C", f"work/f{i:04}.bin", PIECE)
    s.drive("D")
    main = start_main(s, startup="c:\\work", rows=20, cwd_rel="work")
    progress = copy_every_file_to_d(s, main)
    # A quick user, while the copy runs: Delete Files from the selection list's menu, then Escape
    # on the progress window. The events queue up and reach the program while it copies; Escape
    # comes last, as the copy stops soon after it.
    main.click("List2", button=3, dx=12, dy=8)
    for _ in range(SELECTION_MENU.index("Delete Files") + 1):
        s.key("Down")
    s.key("Return")
    check(s.find_window("Copying File") is not None or len(os.listdir(s.path("D"))) < MANY,
          "the input reached the program while it was copying")
    s.move(*progress.origin)
    s.key("Escape")
    _wait_idle(s, main)
    check(s.program_running(), f"the program is still running (exit status {s.program.returncode})")
    sources = os.listdir(s.path("C", "work"))
    check(len(sources) == MANY, f"the sources stay: {MANY - len(sources)} of them are gone")
    for name in os.listdir(s.path("D")):
        check(os.path.getsize(s.path("D", name)) == len(PIECE), f"d:\\{name} is complete")

