"""The main window without the mouse, on a desktop with a window manager: Tab reaches the file
list, the selection list, the drive buttons and the tool panels; the focus row moves, scrolls,
selects and opens; the menus open at the focus; the file commands run from their keys. A mouse
user sees no focus row."""

from steps import (FILES_MENU, SELECTION_MENU, check, choose_from_popup, row_marked, start_main, wait_file, wait_rows,
                   wait_until)

NAMES = ["alpha.txt", "beta.txt", "gamma.txt"] + [f"z{i:02d}.dat" for i in range(22)]


def focus_on_row(s, main, row):
    """The dotted focus rectangle runs down the left edge of the row's name cell: that edge shows
    two colours, the row's own and the dots."""
    x, y, _, h = main.control_box(f"File_name{row}")
    return len(s.colours_in((x, y, 1, h))) > 1


def wait_focus_row(s, main, row):
    wait_until(lambda: focus_on_row(s, main, row) and
               not any(focus_on_row(s, main, r) for r in range(20) if r != row),
               f"the focus rectangle on row {row} alone")


def pick_from_popup(s, items, item):
    """Picks an item of the popup that has just opened with the arrow keys and Return."""
    s.wait_popup()
    for _ in range(items.index(item) + 1):
        s.key("Down")
    s.key("Return")
    wait_until(lambda: s.popup() is None, "the popup menu to close")


def start_on_a_desktop(s, record=None):
    s.start_window_manager()
    for name in NAMES:
        s.write_file("C", f"work/{name}", name)
    extra = []
    if record:
        extra = [("Viewer Program", "Viewer Program", s.host_program("C", "bin/view.sh", record))]
    main = start_main(s, startup="c:\\work", rows=20, extra=extra, cwd_rel="work")
    # The pointer rests off the window for the whole session: nothing goes through it.
    s.move(1270, 1015)
    return main


def case_a_whole_session_without_the_mouse(s):
    record = s.path("C", "viewed")
    s.write_file("D", "d1.txt", "1")
    s.write_file("D", "d2.txt", "2")
    main = start_on_a_desktop(s, record)
    s.save_shot("keyboard_start.png")
    check(not any(focus_on_row(s, main, r) for r in range(20)), "no focus row before the list has the focus")

    # About has the focus; the tree, then the file list.
    s.key("Tab")
    s.key("Tab")
    wait_focus_row(s, main, 0)
    s.key("Down")
    wait_focus_row(s, main, 1)
    s.key("space")
    wait_until(lambda: row_marked(s, main, 1), "beta.txt to be selected")
    s.save_shot("keyboard_selected.png")

    # End scrolls the last file onto the last row, Home back to the top.
    third = s.screenshot(main.control_box("File_name2")).tobytes()
    s.key("End")
    wait_focus_row(s, main, 19)
    check(s.screenshot(main.control_box("File_name2")).tobytes() != third, "the rows have scrolled")
    s.key("Home")
    wait_focus_row(s, main, 0)
    wait_until(lambda: s.screenshot(main.control_box("File_name2")).tobytes() == third, "the rows back at the top")

    # Ctrl+A selects everything; the list's menu from the keyboard selects nothing again.
    s.key("a", ("Control_L",))
    wait_until(lambda: all(row_marked(s, main, r) for r in range(20)), "every row to be selected")
    s.key("F10", ("Shift_L",))
    pick_from_popup(s, FILES_MENU, "Select None")
    wait_until(lambda: not any(row_marked(s, main, r) for r in range(20)), "no row to be selected")

    # F2 renames the selected file, Delete deletes the selected file.
    s.key("space")
    wait_until(lambda: row_marked(s, main, 0), "alpha.txt to be selected")
    s.key("F2")
    s.wait_keyboard(s.wait_window("Rename File"))
    s.type_text("first.txt")  # the whole old name is selected: typing replaces it
    s.key("Return")
    s.wait_window_gone("Rename File")
    wait_file(s, "C", "work/first.txt", b"alpha.txt")
    wait_file(s, "C", "work/alpha.txt", gone=True)
    wait_focus_row(s, main, 0)  # beta.txt, where alpha.txt was
    s.key("space")
    wait_until(lambda: row_marked(s, main, 0), "beta.txt to be selected")
    s.key("Delete")
    wait_file(s, "C", "work/beta.txt", gone=True)
    check(s.exists("C", "work/first.txt"), "only the selected file is deleted")

    # The selection list is the next stop after Clear; its menu opens from the Menu key.
    wait_rows(s, main, 20)
    s.key("space")
    wait_until(lambda: row_marked(s, main, 0), "first.txt to be selected")
    s.key("Tab")
    s.key("Tab")
    s.key("Menu")
    pick_from_popup(s, SELECTION_MENU, "Cancel")
    check(row_marked(s, main, 0), "Cancel keeps the selection")
    s.save_shot("keyboard_selection_list.png")

    # Clear, from the keyboard, brings the column back with the focus on the viewer; Space starts it.
    s.key("Tab", ("Shift_L",))
    s.key("space")
    wait_until(lambda: not row_marked(s, main, 0), "the selection to be cleared")
    s.key("space")
    wait_file(s, "C", "viewed", b"")

    # Back through the rows, the tree and About to the last drive button: Return opens drive D.
    for _ in range(4):
        s.key("Tab", ("Shift_L",))
    s.key("Return")
    wait_rows(s, main, 2)
    s.save_shot("keyboard_drive_d.png")

    # The letters keep their meaning: C goes to the root of c:, X ends the program.
    s.key("c")
    wait_rows(s, main, 1)
    s.key("x")
    wait_until(lambda: not s.program_running(), "the program to end")


def case_a_mouse_user_sees_no_focus_row(s):
    main = start_on_a_desktop(s)
    # Each press at a person's pace: XTest clicks sent at once while the window manager's
    # click-to-focus grab is up reach the program with their positions mixed up, or not at all.
    # Never the same row twice running, which would be a double-click.
    for row, marked in ((0, {0}), (3, {0, 3}), (0, {3})):
        main.click(f"File_name{row}")
        wait_until(lambda: all(row_marked(s, main, r) == (r in marked) for r in (0, 3)),
                   f"the press on row {row} to be taken")
    main.click("File_attribs5", button=3)
    choose_from_popup(s, FILES_MENU, "Select All")
    wait_until(lambda: row_marked(s, main, 19), "every row to be selected")
    top_row = s.screenshot(main.control_box("File_name0")).tobytes()
    main.click("VScroll1", dy=main.control_box("VScroll1")[3] - 4)
    wait_until(lambda: s.screenshot(main.control_box("File_name0")).tobytes() != top_row, "the rows to scroll")
    main.click("Clear_btn")
    wait_until(lambda: not row_marked(s, main, 0), "the selection to be cleared")
    s.save_shot("mouse_only.png")
    check(not any(focus_on_row(s, main, r) for r in range(20)), "no row carries the focus rectangle")
    main.click("Exit_cmd")
    wait_until(lambda: not s.program_running(), "the program to end")
