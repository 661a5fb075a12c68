"""The main window's own behaviour under a real pointer: the selection panel over the right-hand
column, and the wheel over the file rows."""

from steps import (BLACK, MAIN, SELECTION_MENU, check, choose_from_popup, has_text, select_rows, start_main,
                   wait_file, wait_until)

WHITE = (255, 255, 255)


def case_selection_panel_lies_over_the_column(s):
    names = ["a.txt", "b.txt", "c.txt"]
    for name in names:
        s.write_file("C", f"work/{name}", name)
    main = start_main(s, startup="c:\\work", rows=3, cwd_rel="work")
    column = ["Edit_lbl", "View_lbl", "Panel3D1", "Exit_cmd"]
    check(all(BLACK in s.colours_in(main.control_box(c)) for c in column),
          "the right-hand column is drawn before anything is selected")
    select_rows(s, main, [0, 1, 2])
    s.save_shot("three_selected.png")

    # The list covers the tools and buttons beneath it: where they stood, only the list shows.
    def covered():
        return all(s.colours_in(main.control_box(c)) <= {WHITE} for c in ["View_lbl", "Panel3D1"])
    wait_until(covered, "the selection list to cover the viewer and the command buttons")
    check(has_text(s, main.control_box("Sel_info_lbl")), "the selection totals are shown")

    # A right click in the middle of the list opens the file-operations menu.
    main.click("List2", button=3)
    choose_from_popup(s, SELECTION_MENU, "Delete Files")
    for name in names:
        wait_file(s, "C", f"work/{name}", gone=True)

    # With the selection emptied the column is reached again.
    wait_until(lambda: BLACK in s.colours_in(main.control_box("View_lbl")), "the viewer panel to show again")
    s.save_shot("selection_emptied.png")
    main.click("Exit_cmd")
    wait_until(lambda: not s.program_running(), "the program to end")


def case_wheel_over_the_rows_scrolls_them(s):
    for i in range(30):
        s.write_file("C", f"work/f{i:02d}.txt", "x" * i)
    main = start_main(s, startup="c:\\work", rows=20, cwd_rel="work")
    before = [s.screenshot(main.control_box(f"File_name{r}")).tobytes() for r in range(20)]
    x, y = main.point("File_name5")

    def top_row_is(row):
        wait_until(lambda: s.screenshot(main.control_box("File_name0")).tobytes() == before[row],
                   f"the row that showed row {row} at the top")

    s.wheel(x, y, 1)  # three rows a notch
    top_row_is(3)
    s.save_shot("wheel_down.png")
    s.wheel(x, y, 5)  # as far as the last page and no further
    top_row_is(10)
    check(s.screenshot(main.control_box("File_name19")).tobytes() != before[19], "the list has moved to its end")
    s.wheel(*main.point("File_attribs2"), -1)  # over any cell of the rows
    top_row_is(7)
    check(s.find_window(MAIN) is not None, "the main window stays")
