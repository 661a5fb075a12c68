"""Every window drawn in the 16-colour palette and the colours its layout gives outside it, apart
from its pictures. At scale 1 text is drawn unsmoothed, so no text is left out."""

from steps import (FILES_MENU, TREE_MENU, big_file, check, choose_from_popup, choose_location, select_rows,
                   selection_command, start_main, wait_until)
from zarn_e2e import off_palette


def _assert_in_palette(s, window, excluded=(), settle=True, given=()):
    """Counts the pixels of the window outside the palette and the given colours, leaving out the
    excluded boxes: (control, width) covers the leftmost width pixels of the control, (control,
    None) all of it. A window that keeps changing (a progress bar) is taken as it is drawn at once."""
    shot = window.settled_shot() if settle else window.shot()
    x0, y0 = window.origin
    for control, width in excluded:
        x, y, w, h = window.control_box(control)
        shot.paste((0, 0, 0), (x - x0, y - y0, x - x0 + (width or w), y - y0 + h))
    count, strays = off_palette(shot)
    for colour in given:
        count -= strays.pop(colour, 0)
    if count:
        shot_path = s.save_shot(f"palette-{window.title}.png", (x0, y0, *window.size))
        worst = sorted(strays.items(), key=lambda kv: -kv[1])[:8]
        check(False, f'"{window.title}": {count} pixels in {len(strays)} colours outside the palette, '
                     f"most {worst} (window shot {shot_path})")


def _main(s):
    s.write_file("C", "work/readme.txt", "hello")
    s.write_file("C", "work/notes.doc", "notes")
    s.write_file("C", "work/letters/dear.txt", "dear")
    s.drive("D")
    return start_main(s, startup="c:\\work", rows=2, cwd_rel="work")


# The main window's pictures: the drive buttons and the folders of the tree.
MAIN_PICTURES = [(f"Disk_button{i}", None) for i in range(10)] + [("Dir1", 45)]


def case_main_window(s):
    main = _main(s)
    _assert_in_palette(s, main, MAIN_PICTURES)


def case_main_window_with_a_selection(s):
    main = _main(s)
    select_rows(s, main, [0, 1])
    _assert_in_palette(s, main, MAIN_PICTURES)


def _dialog_case(open_window, title, pictures=(), settle=True, given=()):
    def case(s):
        main = _main(s)
        open_window(s, main)
        _assert_in_palette(s, s.wait_window(title), pictures, settle=settle, given=given)
    return case


def _configuration(s, main):
    main.click("Config_btn")
    s.wait_window("ZARN INI CONFIG")


def _hardware(s, main):
    _configuration(s, main)
    s.wait_window("ZARN INI CONFIG").click("Hardware")


def _start_up_chooser(s, main):
    _configuration(s, main)
    s.wait_window("ZARN INI CONFIG").click("Browse0")


def _color_chart(s, main):
    _configuration(s, main)
    config = s.wait_window("ZARN INI CONFIG")
    config.click("Ext_Text0")
    s.type_text("txt")
    config.click("Color_Label0")


def _copy_progress(s, main):
    big_file(s, "C", "work/notes.doc", 384 << 20)
    _location(s, main)
    choose_location(s, drive_index=1)
    progress = s.wait_window("Copying File")
    bar = progress.control_box("Progress")
    empty = s.screenshot(bar).tobytes()
    wait_until(lambda: s.screenshot(bar).tobytes() != empty, "the progress bar to move")


def _location(s, main):
    select_rows(s, main, [0])
    selection_command(s, main, "Copy Files")


def _overwrite_question(s, main):
    s.write_file("D", "notes.doc", "old")
    _location(s, main)
    choose_location(s, drive_index=1)


def _rename(s, main):
    select_rows(s, main, [0])
    selection_command(s, main, "Rename File")


def _files_menu(item):
    def open_it(s, main):
        main.click("File_name0", button=3)
        choose_from_popup(s, FILES_MENU, item)
    return open_it


def _create_directory(s, main):
    main.click("Dir1", button=3, dx=40, dy=60)
    choose_from_popup(s, TREE_MENU, "Create Directory")


def _finder(s, main):
    main.click("File_find_btn")


def _about(s, main):
    main.click("About_btn")


# Directory lists carry folder pictures at their left.
case_configuration = _dialog_case(_configuration, "ZARN INI CONFIG")
case_color_chart = _dialog_case(_color_chart, "Color Chart")
case_hardware = _dialog_case(_hardware, "Hardward configuration")
case_start_up_chooser = _dialog_case(_start_up_chooser, "Choose Startup Directory", [("Dir1", 45)])
# The drive list's shadow is a gray of its own.
case_location = _dialog_case(_location, "Choose New Location", [("Dir1", 45)], given=[(64, 64, 64)])
case_overwrite_question = _dialog_case(_overwrite_question, "Form8")
case_copy_progress = _dialog_case(_copy_progress, "Copying File", settle=False)
case_rename = _dialog_case(_rename, "Rename File")
case_file_filter = _dialog_case(_files_menu("File Filter"), "File Filter")
case_extension_filter = _dialog_case(_files_menu("Filter by Extension"), "Click on the Extension you want ")
case_create_directory = _dialog_case(_create_directory, "Create Directory")
case_finder = _dialog_case(_finder, "File Find", [("dirList", 45)])
case_about_box = _dialog_case(_about, "Zarn")
