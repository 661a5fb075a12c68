"""Enter presses the focused button; a dialog's default button takes Enter only from a control
that is not a button."""

import os

from steps import TREE_MENU, check, choose_from_popup, start_main, wait_until

GREEN = (0, 128, 0)
WHITE = (255, 255, 255)


def _frame_edge(chart, k):
    """The left edge of the white frame around colour k's swatch in the colour chart: between
    the frame's left (1510 twips) and the swatch's (1560), at the line's top + 60 twips."""
    x0, y0 = chart.origin
    return (x0 + 101, y0 + (315 + 315 * k) // 15 + 2, 2, 10)


def _create_directory(s, main, name):
    """Opens Create Directory on the tree's directory and types a name after the offered path."""
    main.click("Dir1", button=3, dx=40, dy=60)
    choose_from_popup(s, TREE_MENU, "Create Directory")
    dialog = s.wait_keyboard(s.wait_window("Create Directory"))
    dialog.click("Text1")  # keys go to the window under the pointer
    s.key("End")
    s.type_text(name)
    return dialog


def case_enter_on_a_focused_cancel_makes_no_directory(s):
    s.write_file("C", "work/a.txt", "a")
    main = start_main(s, startup="c:\\work", rows=1, cwd_rel="work")

    dialog = _create_directory(s, main, "KEPTOUT")
    cancel = dialog.control_box("Command1")
    unfocused = s.screenshot(cancel).tobytes()
    s.key("Tab")  # from the name to Cancel
    wait_until(lambda: s.screenshot(cancel).tobytes() != unfocused, "the focus on Cancel")
    s.key("Return")
    s.wait_window_gone("Create Directory")
    check(not os.path.exists(s.path("C", "work/KEPTOUT")), "Enter on the focused Cancel made the directory")

    # From the text box, Enter goes to OK.
    _create_directory(s, main, "MADE")
    s.key("Return")
    s.wait_window_gone("Create Directory")
    wait_until(lambda: os.path.isdir(s.path("C", "work/MADE")), "the directory typed before Enter")


def case_enter_on_a_colour_chart_button_chooses_it(s):
    main = start_main(s, startup="c:\\", rows=None)
    main.click("Config_btn")
    config = s.wait_window("ZARN INI CONFIG")
    config.click("Ext_Text0")
    s.type_text("txt")
    label = config.control_box("Color_Label0")
    config.click("Color_Label0")
    chart = s.wait_window("Color Chart")
    # A click on the chart's black ground, above the first button, gives it the keys; its first
    # button has the focus, shown by the white frame around its swatch.
    s.click(chart.origin[0] + 70, chart.origin[1] + 8)
    wait_until(lambda: WHITE in s.colours_in(_frame_edge(chart, 0)), "the frame around the first colour")
    s.key("Tab")
    wait_until(lambda: WHITE in s.colours_in(_frame_edge(chart, 1)), "the frame around the second colour")
    s.key("Return")
    s.wait_window_gone("Color Chart")
    wait_until(lambda: GREEN in s.colours_in(label), "the extension's colour to be green")
