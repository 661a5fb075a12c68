"""The directory tree under a real pointer: which buttons open an entry."""

import os

from steps import (LOCATION_OK, TREE_MENU, check, choose_from_popup, select_rows, selection_command, start_main,
                   tree_marked_band, wait_file, wait_rows, wait_until)
from zarn_e2e import under_window_manager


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


def _scrolled_rows(s, box, before, band, pitch):
    """How many entries a list has scrolled down since the picture `before` of its box, or None
    while it shows what it showed. The marked entry, at `band` in `before`, is left out: it gains
    its focus rectangle whenever the window gains the keyboard."""
    x, y, w, h = box
    inner = (4, 2, w - 24, h - 4)  # inside the frame, left of the scroll bar
    now = s.screenshot(box)
    for k in range(1, inner[3] // pitch):
        shift = k * pitch
        rows = [r for r in range(inner[1], inner[1] + inner[3] - shift)
                if not band[0] - 1 <= r + shift <= band[1] + 1]
        if all(now.crop((inner[0], r, inner[0] + inner[2], r + 1)).tobytes() ==
               before.crop((inner[0], r + shift, inner[0] + inner[2], r + shift + 1)).tobytes() for r in rows):
            return k
    return None


def _click_below_scrolled_list(s, window, scroll):
    """Scrolls the window's directory list away from its open directory, marked as its second entry,
    and clicks the entry drawn four rows below where that one was drawn: gives the index of the
    entry clicked and the height of an entry."""
    band = wait_until(lambda: tree_marked_band(s, window), "the open directory to be marked")
    pitch = band[1] - band[0] + 1
    box = window.control_box("Dir1")
    before = s.screenshot(box)
    scroll(s, box)
    wait_until(lambda: _scrolled_rows(s, box, before, band, pitch), "the list to scroll")
    # Each press of an arrow scrolls on its own: what the pointer is over is known once they all have.
    window.settled_shot()
    moved = _scrolled_rows(s, box, before, band, pitch)
    s.save_shot("scrolled.png", box)
    window.click("Dir1", dx=40, dy=band[0] + 4 * pitch + pitch // 2)
    return 1 + moved + 4, pitch


def _by_wheel(notches):
    return lambda s, box: s.wheel(box[0] + 40, box[1] + box[3] // 2, notches)


def _by_scroll_bar_arrow(presses):
    def scroll(s, box):
        for _ in range(presses):
            s.click(box[0] + box[2] - 8, box[1] + box[3] - 8)
    return scroll


def _copy_by_a_scrolled_location_list(s):
    """Copy Files, the location window on c:\\work, two wheel notches down, a click on a folder, OK."""
    folders = [f"t{i:02}dst" for i in range(1, 21)]
    for f in folders:
        os.makedirs(s.path("C", "work/" + f))
    s.write_file("C", "src/a.txt", "a")
    main = start_main(s, startup="c:\\src", rows=1, cwd_rel="work")
    select_rows(s, main, [0])
    selection_command(s, main, "Copy Files")
    location = s.wait_window("Choose New Location")
    clicked, pitch = _click_below_scrolled_list(s, location, _by_wheel(2))
    # Entries c:\, work, then the folders; once one is open, c:\, work and it, marked.
    wait_until(lambda: (tree_marked_band(s, location) or (0, 0))[0] >= 2 * pitch, "the folder clicked to be marked")
    location.click(LOCATION_OK)
    s.wait_window_gone("Choose New Location")
    wait_file(s, "C", f"work/{folders[clicked - 2]}/a.txt", b"a")
    check(not s.exists("C", "work/a.txt"), "nothing is copied into the folder the list was scrolled from")


def case_a_click_on_the_scrolled_location_list_copies_into_the_folder_under_the_pointer(s):
    _copy_by_a_scrolled_location_list(s)


@under_window_manager
def case_a_click_on_the_scrolled_location_list_copies_there_under_openbox(s):
    _copy_by_a_scrolled_location_list(s)


def _scrolled_tree(scroll):
    @under_window_manager
    def case(s):
        # Folder dNN holds NN % 5 + 1 files, so the rows tell which folder is open.
        folders = [f"d{i:02}" for i in range(1, 31)]
        for i, f in enumerate(folders, start=1):
            for n in range(i % 5 + 1):
                s.write_file("C", f"work/{f}/f{n}.txt", "x")
        s.write_file("C", "work/readme.txt", "r")
        main = start_main(s, startup="c:\\work", rows=1, cwd_rel="work")
        clicked, pitch = _click_below_scrolled_list(s, main, scroll)
        opened = folders[clicked - 2]
        wait_rows(s, main, int(opened[1:]) % 5 + 1)
        # The folder opened is the one the directory commands act on.
        main.click("Dir1", button=3, dx=40, dy=10 * pitch)
        choose_from_popup(s, TREE_MENU, "Create Directory")
        dialog = s.wait_keyboard(s.wait_window("Create Directory"))
        dialog.click("Text1", dx=dialog.control_box("Text1")[2] - 4)
        s.type_text("new")
        dialog.click("Command2")
        s.wait_window_gone("Create Directory")
        wait_file(s, "C", f"work/{opened}/new")
    return case


case_a_tree_scrolled_by_the_wheel_opens_the_folder_clicked_under_openbox = _scrolled_tree(_by_wheel(1))
case_a_tree_scrolled_by_its_arrows_opens_the_folder_clicked_under_openbox = _scrolled_tree(_by_scroll_bar_arrow(3))
