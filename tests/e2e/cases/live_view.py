"""The window follows the disk: changes made by other programs show without Refresh."""

import os
import subprocess

from steps import (LOCATION_OK, MAIN, check, row_marked, select_rows, selection_command, start_main,
                   tree_marked_band, wait_file, wait_rows, wait_until)

WHITE = (255, 255, 255)
YELLOW = (255, 255, 0)


def case_files_made_and_removed_by_another_program_show_without_a_refresh(s):
    s.write_file("C", "work/a.txt", "a")
    main = start_main(s, startup="c:\\work", rows=1)
    s.write_file("C", "work/b.txt", "b")
    s.write_file("C", "work/c.txt", "c")
    wait_rows(s, main, 3)
    os.remove(s.path("C", "work/a.txt"))
    wait_rows(s, main, 2)


def case_a_file_made_by_another_program_takes_its_place_in_the_order_and_the_selection_follows(s):
    s.write_file("C", "work/a.txt", "a")
    s.write_file("C", "work/c.txt", "c")
    main = start_main(s, startup="c:\\work", rows=2)
    select_rows(s, main, [1])  # c.txt
    s.write_file("C", "work/b.txt", "b")
    wait_rows(s, main, 3)
    # b.txt comes between the two: c.txt and its mark move down a row.
    wait_until(lambda: row_marked(s, main, 2) and not row_marked(s, main, 1), "c.txt marked on the third row")
    os.remove(s.path("C", "work/a.txt"))
    wait_rows(s, main, 2)
    wait_until(lambda: row_marked(s, main, 1) and not row_marked(s, main, 0), "c.txt marked on the second row")


def case_a_directory_opened_in_the_tree_is_listed_and_followed(s):
    os.makedirs(os.path.join(s.path("C"), "work/sub"), exist_ok=True)
    for name in ("a.txt", "b.txt", "c.txt"):
        s.write_file("C", "work/" + name, name)
    s.write_file("C", "work/sub/one.txt", "1")
    main = start_main(s, startup="c:\\work", rows=3, cwd_rel="work")
    # Entries c:\, work, sub: work is open and marked, sub is the entry below it.
    first = wait_until(lambda: tree_marked_band(s, main), "the open directory to be marked")
    pitch = first[1] - first[0] + 1
    main.click("Dir1", dx=40, dy=first[0] + pitch + pitch // 2)
    wait_until(lambda: tree_marked_band(s, main) == (first[0] + pitch, first[1] + pitch),
               "sub to be open and marked")
    wait_rows(s, main, 1)
    # The directory the tree read is the one watched from then on.
    s.write_file("C", "work/sub/two.txt", "2")
    wait_rows(s, main, 2)
    os.remove(s.path("C", "work/sub/one.txt"))
    wait_rows(s, main, 1)


def case_the_window_made_again_after_configuration_follows_the_disk(s):
    s.write_file("C", "work/a.txt", "a")
    main = start_main(s, startup="c:\\work", rows=1, cwd_rel="work")
    main.click("Config_btn")
    config = s.wait_window("ZARN INI CONFIG")
    s.wait_window_gone(MAIN)
    config.click("File_Manager")
    main = s.wait_window(MAIN)
    wait_rows(s, main, 1)
    s.write_file("C", "work/b.txt", "b")
    wait_rows(s, main, 2)


def case_a_directory_removed_by_another_program_leaves_the_tree_on_its_parent(s):
    for name in ("a.txt", "b.txt"):
        s.write_file("C", "work/" + name, name)
    for i in range(5):
        s.write_file("C", f"work/sub/f{i}.txt", "x")
    # Started from a shell in c:\work\sub: the program's working directory keeps the removed
    # directory alive, and the kernel tells it nothing of its removal.
    main = start_main(s, startup="c:\\work\\sub", rows=5, cwd_rel="work/sub")
    # Entries c:\, work, sub: sub is open and marked.
    sub = wait_until(lambda: tree_marked_band(s, main), "the open directory to be marked")
    pitch = sub[1] - sub[0] + 1
    subprocess.run(["rm", "-rf", s.path("C", "work/sub")], check=True)
    wait_until(lambda: tree_marked_band(s, main) == (sub[0] - pitch, sub[1] - pitch), "work to be open and marked")
    wait_rows(s, main, 2)
    check(s.titles() == [MAIN], f"no message over the window: {s.titles()}")
    # The folder the tree moved to is the one followed from then on.
    s.write_file("C", "work/c.txt", "c")
    wait_rows(s, main, 3)
    check(s.titles() == [MAIN], f"no message over the window: {s.titles()}")


def _entries_below(s, box, top):
    """What a directory list shows from `top` (pixels into its box) down: None while it is not drawn
    on white, else whether any entry (a yellow folder) is there."""
    x, y, w, h = box
    colours = s.colours_in((x + 4, y + top, w - 24, h - top - 4))
    if YELLOW in colours:
        return True
    return False if colours == {WHITE} else None


def _three_entries(s, box, third_row, pitch):
    return _entries_below(s, box, third_row) is True and _entries_below(s, box, third_row + pitch) is False


def case_the_location_window_lists_its_folder_as_it_is_when_it_opens_and_follows_it(s):
    os.makedirs(s.path("C", "work/old"))
    s.write_file("C", "src/a.txt", "a")
    main = start_main(s, startup="c:\\src", rows=1, cwd_rel="work")
    select_rows(s, main, [0])
    selection_command(s, main, "Copy Files")
    location = s.wait_window("Choose New Location")
    box = location.control_box("Dir1")
    # Entries c:\, work (open and marked) and old.
    work = wait_until(lambda: tree_marked_band(s, location), "the open directory to be marked")
    pitch = work[1] - work[0] + 1
    third_row = work[0] + pitch
    wait_until(lambda: _three_entries(s, box, third_row, pitch), "c:\\, work and old")
    location.click("Command2")  # Cancel
    s.wait_window_gone("Choose New Location")
    made = [s.path("C", f"work/t{i:02}dst") for i in range(1, 21)]
    for path in made:
        os.makedirs(path)

    selection_command(s, main, "Copy Files")
    location = s.wait_window("Choose New Location")
    wait_until(lambda: _entries_below(s, box, box[3] - 20) is True, "the folders made while the window was closed")
    # New first: the list never shows three entries before it shows c:\, work and new.
    os.makedirs(s.path("C", "work/new"))
    for path in made + [s.path("C", "work/old")]:
        os.rmdir(path)
    wait_until(lambda: _three_entries(s, box, third_row, pitch), "c:\\, work and new, made while the window is open")
    location.click("Dir1", dx=40, dy=third_row + pitch // 2)
    location.click(LOCATION_OK)
    s.wait_window_gone("Choose New Location")
    wait_file(s, "C", "work/new/a.txt", b"a")
