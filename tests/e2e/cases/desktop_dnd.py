"""Drag and drop between Zarn and another program on the same display (tests/e2e/dnd_peer)."""

import os
import subprocess

from steps import answer_message, answer_overwrite, choose_location, start_main, wait_file, wait_rows
from zarn_e2e import check, wait_until


class Peer:
    """The other program, started on the case's display; ended with the case."""

    def __init__(self, s, *args):
        program = os.path.join(os.path.dirname(s.zarn), "tests", "e2e", "dnd_peer")
        env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "XDG_", "WAYLAND"))}
        env.update({"DISPLAY": s.display_name, "QT_QPA_PLATFORM": "xcb", "HOME": s.home,
                    "XDG_RUNTIME_DIR": s.runtime, "QT_ENABLE_HIGHDPI_SCALING": "0"})
        log = open(os.path.join(s.dir, "peer.log"), "wb")
        self.process = subprocess.Popen([program, *args], env=env, stdout=log, stderr=subprocess.STDOUT,
                                        start_new_session=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.process.kill()
        self.process.wait()
        return False


def centre(window):
    x, y = window.origin
    w, h = window.size
    return x + w // 2, y + h // 2


def read(path):
    with open(path, "rb") as f:
        return f.read()


def glide(s, start, end, steps=10):
    for i in range(1, steps + 1):
        s.move(start[0] + (end[0] - start[0]) * i / steps, start[1] + (end[1] - start[1]) * i / steps)


def hover_until(s, at, condition, what):
    """Keeps the pointer moving by a pixel at a point until the condition holds: the desktop's drag
    tells the program under the pointer where it is only when the pointer moves."""
    step = [0]

    def nudged():
        step[0] ^= 1
        s.move(at[0] + step[0], at[1])
        return condition()
    wait_until(nudged, what)


def drag_from_peer(s, state, end):
    """Presses in the peer's window, drags to end, and releases once the target under it takes the drag.

    On a heavily loaded machine the desktop's drag now and then ends refused although Zarn took it
    and no drop reached Zarn; such a drag is made once more, and a second refusal fails the case."""
    source = s.wait_window("Drag source")
    start = centre(source)
    for attempt in range(2):
        if os.path.exists(state):
            os.remove(state)
        s.move(*start)
        s.press(1)
        hover_until(s, (start[0] + 20, start[1]), lambda: os.path.exists(state), "the drag to start")
        glide(s, (start[0] + 20, start[1]), end)
        hover_until(s, end, lambda: read(state) == b"accepted", "Zarn to take the drag")
        s.release(1)
        wait_until(lambda: read(state).startswith(b"ended"), "the drag to end")
        if read(state) != b"ended 0" or s.find_window("Choose New Location") or s.find_window("ZARN6"):
            return
        print(f"drag {attempt + 1} ended refused without reaching Zarn")
    check(False, "the desktop's drag ended refused twice")


def case_drag_out_of_a_row_offers_the_file_to_another_program(s):
    s.write_file("C", "work/notes one.txt", "n")
    main = start_main(s, startup="c:\\work", rows=1)
    record = os.path.join(s.dir, "dropped")
    with Peer(s, "target", record):
        target = s.wait_window("Drop target")
        start = main.point("File_attribs0")
        s.move(*start)
        s.press(1)
        glide(s, start, centre(target))
        hover_until(s, centre(target), lambda: os.path.exists(record + ".over"), "the drag to reach the other program")
        # The release comes once the other program has answered the drag at rest where it ends:
        # a release while an answer is still on its way ends the drag refused.
        answered = int(read(record + ".over") or b"0")
        rest = (centre(target)[0] + 2, centre(target)[1])  # a point the hovering never took
        s.move(*rest)
        wait_until(lambda: int(read(record + ".over") or b"0") > answered, "the other program to answer the last position")
        s.release(1)
        wait_until(lambda: os.path.exists(record), "the other program to take the drop")
        path = s.path("C", "work/notes one.txt")
        got = read(record).decode()
        check("file://" + path.replace(" ", "%20") in got, f"the URL of {path} in {got!r}")
        check("text:\n" + path + "\n" in got, f"the path as text in {got!r}")
    check(s.exists("C", "work/notes one.txt"), "the file stays where it was")


def drop_two_files_on(s, button, then):
    """Drops new.txt and other.txt of drive E from the other program on a drive button of Zarn, open
    on c:\\work, and runs then while the other program still holds the drag."""
    s.write_file("C", "work/here.txt", "h")
    outside = s.write_file("E", "out/new.txt", "new")
    other = s.write_file("E", "out/other.txt", "other")
    main = start_main(s, startup="c:\\work", rows=1)
    state = os.path.join(s.dir, "drag")
    with Peer(s, "source", state, outside, other):
        drag_from_peer(s, state, main.point(button))
        then()
    check(read(outside) == b"new", "the dropped file stays where it was")


def case_files_dropped_from_another_program_on_a_drive_are_copied_through_the_questions(s):
    s.write_file("D", "new.txt", "old")

    def answered():
        choose_location(s)
        answer_overwrite(s, "Yes")
        wait_file(s, "D", "new.txt", b"new")
        wait_file(s, "D", "other.txt", b"other")
    drop_two_files_on(s, "Disk_button2", answered)


def case_files_dropped_from_another_program_on_the_floppy_go_straight_to_its_current_directory(s):
    s.write_file("A", "new.txt", "old")

    def copied():
        wait_file(s, "A", "new.txt", b"new")
        wait_file(s, "A", "other.txt", b"other")
    drop_two_files_on(s, "Disk_button0", copied)
    check(s.find_window("Choose New Location") is None, "no location window")


def case_a_drop_that_is_not_a_local_file_is_refused_and_nothing_is_copied(s):
    s.write_file("C", "work/here.txt", "h")
    s.drive("D")
    main = start_main(s, startup="c:\\work", rows=1)
    state = os.path.join(s.dir, "drag")
    with Peer(s, "source", state, "https://example.com/new.txt"):
        drag_from_peer(s, state, main.point("Disk_button2"))
        answer_message(s)
    check(os.listdir(s.drive("D")) == [], "nothing copied to D")
    check(s.find_window("Choose New Location") is None, "no location window")


def case_a_file_dropped_on_the_rows_is_copied_into_the_shown_directory_and_appears(s):
    s.write_file("C", "work/here.txt", "h")
    outside = s.write_file("E", "out/new.txt", "new")
    main = start_main(s, startup="c:\\work", rows=1)
    state = os.path.join(s.dir, "drag")
    with Peer(s, "source", state, outside):
        drag_from_peer(s, state, main.point("File_attribs5"))
        choose_location(s)
        wait_file(s, "C", "work/new.txt", b"new")
        wait_rows(s, main, 2)


def case_the_comment_lines_of_a_dropped_list_are_skipped(s):
    s.write_file("C", "work/here.txt", "h")
    outside = s.write_file("E", "out/new.txt", "new")
    main = start_main(s, startup="c:\\work", rows=1)
    state = os.path.join(s.dir, "drag")
    with Peer(s, "source", state, "# dragged from a browser", outside):
        drag_from_peer(s, state, main.point("File_attribs5"))
        choose_location(s)
        wait_file(s, "C", "work/new.txt", b"new")
        wait_rows(s, main, 2)
    check(s.find_window("ZARN6") is None, "no refusal")


def case_files_dropped_on_the_view_panel_start_the_viewer_with_the_first(s):
    s.write_file("C", "work/here.txt", "h")
    first = s.write_file("E", "out/first.txt", "1")
    second = s.write_file("E", "out/second.txt", "2")
    record = os.path.join(s.dir, "viewer-args")
    viewer = s.host_program("C", "bin/view.sh", record)
    main = start_main(s, startup="c:\\work", rows=1, extra=[("Viewer Program", "Viewer Program", viewer)])
    state = os.path.join(s.dir, "drag")
    with Peer(s, "source", state, first, second):
        drag_from_peer(s, state, main.point("View_lbl"))
        wait_until(lambda: os.path.exists(record), "the viewer to start")
    check(read(record) == (first + "\n").encode(), f"the viewer's arguments: {read(record)!r}")
