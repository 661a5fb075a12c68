"""Leaving the configuration window: closed from the window manager it drops the edits and gives
the main window back on the settings as last saved; the start-up directory chooser goes with it."""

from steps import BLACK, MAIN, answer_message, check, start_main, wait_rows
from zarn_e2e import off_palette

CONFIG = "ZARN INI CONFIG"
CHOOSER = "Choose Startup Directory"


def _configure(s, main):
    main.click("Config_btn")
    s.wait_window_gone(MAIN)
    return s.wait_window(CONFIG)


def _edit(s, config):
    config.click("Ext_Text0")
    s.type_text("txt")


def _closed_keeps_the_saved_settings(under_window_manager):
    def case(s):
        if under_window_manager:
            s.start_window_manager()
        _close_twice(s)
    return case


def _close_twice(s):
    s.write_file("C", "work/readme.txt", "hello")
    main = start_main(s, startup="c:\\work", rows=1, cwd_rel="work")
    for saved_before in (False, True):
        saved = s.zarn_ini()
        config = _configure(s, main)
        _edit(s, config)
        s.close_window(config)
        main = s.wait_window(MAIN)
        s.wait_window_gone(CONFIG)
        s.wait_window_gone(CHOOSER)
        wait_rows(s, main, 1)
        check(s.program_running(), f"Zarn still runs (saved before: {saved_before})")
        check(s.zarn_ini() == saved, f"zarn.ini is unchanged (saved before: {saved_before}):\n{s.zarn_ini()}")
        if not saved_before:
            # A save through File Manager, then the same again.
            _configure(s, main).click("File_Manager")
            main = s.wait_window(MAIN)
            wait_rows(s, main, 1)


case_closed_by_the_window_manager_keeps_the_saved_settings = _closed_keeps_the_saved_settings(False)
case_closed_under_openbox_keeps_the_saved_settings = _closed_keeps_the_saved_settings(True)


def case_chooser_closes_with_the_window(s):
    s.write_file("C", "work/readme.txt", "hello")
    main = start_main(s, startup="c:\\work", rows=1, cwd_rel="work")
    ways_out = {"File Manager": lambda config: config.click("File_Manager"), "window manager": s.close_window}
    for way, leave in ways_out.items():
        config = _configure(s, main)
        config.click("Browse0")
        s.wait_window(CHOOSER)
        leave(config)
        main = s.wait_window(MAIN)
        s.wait_window_gone(CONFIG)
        s.wait_window_gone(CHOOSER)
        wait_rows(s, main, 1)
        check(s.program_running(), f"Zarn still runs after {way}")


def case_closed_behind_the_hardware_window_comes_back_after_it(s):
    s.write_file("C", "work/readme.txt", "hello")
    s.start(cwd_rel="work")
    answer_message(s)  # "You must first configure this program"
    hardware = s.wait_window("Hardward configuration")
    s.close_window(s.wait_window(CONFIG))
    s.wait_window_gone(CONFIG)
    check(s.find_window(MAIN) is None, "no main window while the hardware window is up")
    hardware.click("OK")
    s.wait_window_gone("Hardward configuration")
    config = s.wait_window(CONFIG)
    config.click("Browse0")
    s.wait_window(CHOOSER).click("OK")  # the directory Zarn was started in
    s.wait_window_gone(CHOOSER)
    config.click("File_Manager")
    main = s.wait_window(MAIN)
    wait_rows(s, main, 1)


CHART_CAPTIONS = ["Blue", "Green", "Cyan", "Red", "Magenta", "Yellow", "Light Blue", "Light Green", "Light Cyan",
                  "Light Red", "Light Magenta", "Light Yellow", "Bright White"]


def case_chart_captions_are_drawn_whole(s):
    main = start_main(s, rows=None)
    config = _configure(s, main)
    _edit(s, config)
    config.click("Color_Label0")
    chart = s.wait_window("Color Chart")
    chart.settled_shot()
    s.save_shot("chart.png", (*chart.origin, *chart.size))
    for k, caption in enumerate(CHART_CAPTIONS):
        x, y, w, h = chart.control_box(f"Command1_{k}")
        # The row above the black outline is the bevel's shadow: only the foot of a descender inks it.
        ink = BLACK in s.colours_in((x + 2, y + h - 2, w - 4, 1))
        descends = any(ch in caption for ch in "gjpqy")
        check(ink == descends, f'"{caption}": descender drawn {ink}, has one {descends} (shot {s.dir}/chart.png)')


def case_browse_takes_and_gives_dos_paths(s):
    s.write_file("C", "work/tool.exe", "")
    s.write_file("C", "work/readme.txt", "hello")
    main = start_main(s, startup="c:\\work", rows=2, cwd_rel="work")
    config = _configure(s, main)
    config.click("Browse1")
    dialog = s.wait_window("Editor")
    shot = dialog.settled_shot()
    x0, y0 = dialog.origin
    # The directory list's folders and the drive list's drive are pictures.
    for control, width in (("Directories", 45), ("Drives", 30)):
        x, y, w, h = dialog.control_box(control)
        shot.paste((0, 0, 0), (x - x0, y - y0, x - x0 + width, y - y0 + h))
    count, strays = off_palette(shot)
    check(count == 0, f"the dialog draws {count} pixels outside the palette: {sorted(strays.items())[:8]} "
                      f"(shot {s.save_shot('browse.png', (x0, y0, *dialog.size))})")
    dialog.click("FileName")
    s.key("a", ("Control_L",))
    s.type_text("c:\\work\\TOOL.EXE")
    s.key("Return")
    s.wait_window_gone("Editor")
    config.click("File_Manager")
    s.wait_window(MAIN)
    check("Windows Editor=c:\\work\\tool.exe\r\n" in s.zarn_ini(), f"the editor is saved:\n{s.zarn_ini()}")
