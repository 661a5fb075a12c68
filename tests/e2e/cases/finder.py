"""The file finder hands the files found to the main window's selection."""

import os

from accessibility import find, nodes, read_when, window
from steps import (FINDER_USE_SELECTED, LIGHT_RED, CaseFailure, answer_message, check, has_text, text_lines,
                   selection_command, start_main, wait_file, wait_until)

FOUND = ("logs/a.log", "logs/old/b.log", "deep/er/still/c.log")
NOT_FOUND = ("logs/a.txt", "readme.txt")


def _open_finder_for(s, main, pattern):
    """Opens the finder from the main window and types the pattern to search for."""
    main.click("File_find_btn")
    finder = s.wait_keyboard(s.wait_window("File Find"))
    finder.click("txtSearchSpec")
    s.key("a", ("Control_L",))
    s.type_text(pattern)
    return finder


def _hand_over_found_logs(s, main, count):
    """Finds *.log from the root and hands every file found to the selection."""
    finder = _open_finder_for(s, main, "*.log")
    finder.click("cmdSearch")
    found = finder.control_box("lstFoundFiles")
    wait_until(lambda: text_lines(s, found) == count, f"{count} files found")
    # All entries: the first, then Shift+End.
    finder.click("lstFoundFiles", dx=20, dy=8)
    s.key("End", ("Shift_L",))
    # A press while the search still runs only stops it; the next one hands the files over.
    for attempt in (1, 2):
        finder.click(FINDER_USE_SELECTED)
        try:
            s.wait_window_gone("File Find", timeout=3 * attempt)
            break
        except CaseFailure:
            if attempt == 2:
                raise
    wait_until(lambda: s.pixel(*main.point("selected_lbl", dx=3, dy=3)) == LIGHT_RED, "the selection panel")


def case_use_selected_hands_the_found_files_to_the_selection(s):
    for rel in FOUND + NOT_FOUND:
        s.write_file("C", rel, rel)
    main = start_main(s, startup="c:\\", rows=1)
    _hand_over_found_logs(s, main, len(FOUND))
    selection_command(s, main, "Delete Files")
    for rel in FOUND:
        wait_file(s, "C", rel, gone=True)
    for rel in NOT_FOUND:
        check(s.exists("C", rel), f"c:\\{rel} was not found and stays")


SEARCHED_DIRECTORIES = 10000


def case_cancel_reaches_a_running_search(s):
    """A press on Cancel that reaches the finder while its search runs stops the search at once:
    the window lets its input through from the moment the search begins, while the walk reads on
    other threads. The search takes a few milliseconds here, less than a loaded machine may take
    between two steps of the case, so the program is held while the presses on Search and on
    Cancel go out: it finds both waiting, and reads the second once the search has begun."""
    for i in range(SEARCHED_DIRECTORIES):
        s.write_file("C", f"tree/d{i // 100:02}/e{i:04}/f.log", "x")
    s.start_accessibility_bus()
    main = start_main(s, startup="c:\\tree", rows=1, cwd_rel="tree")
    finder = _open_finder_for(s, main, "*.log")
    with s.program_held():
        finder.click("cmdSearch")
        finder.click("cmdExit")  # it reads Cancel while the search runs

    # Search reads Reset once the search has ended, as a screen reader hears; Exit would have
    # closed the finder.
    tree = read_when(s, lambda t: window(t, "dialog", "File Find") is None or find(t, "push button", "Reset"),
                     "the search to end")
    finder_read = window(tree, "dialog", "File Find")
    check(finder_read is not None, "Cancel leaves the finder open")
    labels = [n["name"].strip() for n in nodes(finder_read) if n["role"] == "label"]
    check(labels[labels.index("Files Found:") + 1] == "0",
          "the search stops in the directory it began in, before any of the files below it is found")
    wait_until(lambda: text_lines(s, finder.control_box("lstFoundFiles")) == 0, "the empty list to be drawn")
    s.screenshot().save(s.path("C", "stopped.png"))


def case_found_file_in_a_swapped_folder_is_left_alone(s):
    """After Use Selected, c:\\logs is renamed away and a link of its name leads to a folder outside
    every drive that holds a file of the same name: Delete Files deletes neither and says why."""
    s.write_file("C", "readme.txt", "readme")
    outside = os.path.join(s.dir, "outside")
    os.makedirs(outside)
    for name in ("a.log", "b.log"):
        s.write_file("C", "logs/" + name, "found")
        with open(os.path.join(outside, name), "w") as f:
            f.write("outside")
    main = start_main(s, startup="c:\\", rows=1)
    _hand_over_found_logs(s, main, 2)
    os.rename(s.path("C", "logs"), s.path("C", "logs.old"))
    os.symlink(outside, s.path("C", "logs"))
    selection_command(s, main, "Delete Files")
    s.wait_window("ZARN6")
    print("refusal shown:", s.save_shot("refusal.png"))
    answer_message(s)
    answer_message(s)  # one message for each file
    for name in ("a.log", "b.log"):
        with open(os.path.join(outside, name), "rb") as f:
            check(f.read() == b"outside", f"the outside folder's {name} stays")
        check(s.read_file("C", "logs.old/" + name) == b"found", f"the {name} found stays in its folder")


LISTED_DIRECTORIES = 300
WHITE = (255, 255, 255)


def case_a_list_longer_than_its_box_scrolls_and_hands_over_every_file(s):
    """A search finds far more files than the list shows: the list fills its box, Shift+End from
    the first entry scrolls it to the last one found, and every file listed reaches the
    selection (Delete Files then deletes each of them and nothing else)."""
    found, kept = [], []
    for i in range(LISTED_DIRECTORIES):
        for name in ("a.log", "b.log"):
            found.append(f"many/d{i:03}/{name}")
        kept.append(f"many/d{i:03}/c.txt")
    for rel in found + kept:
        s.write_file("C", rel, rel)
    main = start_main(s, startup="c:\\", rows=1)
    finder = _open_finder_for(s, main, "*.log")
    # The results show in place of the criteria; the exit button reads Cancel while the search
    # runs and Exit again once it is through, then with its x underlined: its caption's upper
    # part tells Exit from Cancel.
    found_caption = finder.control_box("lblfound")
    criteria = s.screenshot(found_caption).tobytes()
    x, y, w, h = finder.control_box("cmdExit")
    exit_caption = (x, y, w, h * 3 // 5)
    idle = s.screenshot(exit_caption).tobytes()
    finder.click("cmdSearch")
    wait_until(lambda: s.screenshot(found_caption).tobytes() != criteria and
               s.screenshot(exit_caption).tobytes() == idle, "the search to end")
    box = finder.control_box("lstFoundFiles")
    x, y, w, h = box
    check(has_text(s, (x + 4, y + h - 16, w - 24, 12), background=WHITE), "the list fills its box")
    top = s.screenshot(box).tobytes()
    finder.shot().save(os.path.join(s.dir, "found.png"))
    finder.click("lstFoundFiles", dx=20, dy=8)
    s.key("End", ("Shift_L",))
    wait_until(lambda: s.screenshot(box).tobytes() != top, "the list to scroll to its last entry")
    finder.shot().save(os.path.join(s.dir, "scrolled.png"))
    finder.click(FINDER_USE_SELECTED)
    s.wait_window_gone("File Find")
    wait_until(lambda: s.pixel(*main.point("selected_lbl", dx=3, dy=3)) == LIGHT_RED, "the selection panel")
    selection_command(s, main, "Delete Files")
    for rel in found:
        wait_file(s, "C", rel, gone=True)
    for rel in kept:
        check(s.exists("C", rel), f"c:\\{rel} was not found and stays")
