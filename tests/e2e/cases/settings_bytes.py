"""Settings written by hand, saved again through the configuration window: every byte and every line kept."""

import os

from steps import MAIN, check, wait_rows

HARDWARE = b"[Hardware]\r\n" + b"".join(b"%c Drive= %d\r\n" % (l, 3 if l == ord("C") else 0) for l in b"ABCDEFGHIJ")


def _colour_lines(*lines):
    out = b"[Extension Info]\r\n"
    for i in range(10):
        out += b"Line  %d=%s\r\n" % (i + 1, lines[i] if i < len(lines) else b"   !! 0")
    return out


def _write_ini(s, data):
    s.drive("C")
    with open(os.path.join(s.win_dir, "zarn.ini"), "wb") as f:
        f.write(data)


def _ini(s):
    with open(os.path.join(s.win_dir, "zarn.ini"), "rb") as f:
        return f.read()


def _configure_and_return(s, main, edit=None):
    """Configure, an optional edit in the configuration window, File Manager: the main window again."""
    main.click("Config_btn")
    config = s.wait_window("ZARN INI CONFIG")
    s.wait_window_gone(MAIN)
    if edit:
        edit(config)
    config.click("File_Manager")
    s.wait_window_gone("ZARN INI CONFIG")
    return s.wait_window(MAIN)


def case_a_save_without_an_edit_keeps_every_byte(s):
    s.write_file("C", "work/a.txt", "a")
    ini = (b"\xef\xbb\xbf[Start Up Directory]\r\nStart Up Directory=c:\\work\r\n"
           + _colour_lines(b"TXT!Light Blue!9", b"\xc3\xa9xe!Yellow! 6")
           + b"[Undelete Program]\r\nUndelete Program=\r\n[Viewer Program]\r\nViewer Program=c:\\"
           + b"v" * 200 + b"\r\n[Windows Editor]\r\nWindows Editor=c:\\bin\\\xe9dit.exe\r\n"
           + b"[Windows Archiever]\r\nWindows Archiever=\r\n[Preferences]\r\nShow=All\r\nSort=Name\r\n" + HARDWARE)
    _write_ini(s, ini)
    s.start(cwd_rel="work")
    main = s.wait_window(MAIN)
    wait_rows(s, main, 1)
    main = _configure_and_return(s, main)
    wait_rows(s, main, 1)
    after = _ini(s)
    check(after == ini, f"the settings file is unchanged:\n{after!r}")


def case_an_emptied_extension_box_keeps_the_lines_after_it(s):
    s.write_file("C", "work/a.txt", "a")
    ini = (b"[Start Up Directory]\r\nStart Up Directory=c:\\work\r\n"
           + _colour_lines(b"txt!Cyan! 3", b"log!Red! 4", b"doc!Green! 2")
           + b"[Preferences]\r\nShow=All\r\nSort=Name\r\n" + HARDWARE)
    _write_ini(s, ini)
    s.start(cwd_rel="work")
    main = s.wait_window(MAIN)
    wait_rows(s, main, 1)

    def empty_first_box(config):
        config.click("Ext_Text0")
        s.key("End")
        for _ in range(3):
            s.key("BackSpace")

    main = _configure_and_return(s, main, empty_first_box)
    first = _ini(s)
    check(b"Line  1=   !Cyan! 3\r\nLine  2=log!Red! 4\r\nLine  3=doc!Green! 2\r\n" in first,
          f"the emptied line is written empty and the others kept:\n{first!r}")
    # The next opening reads the lines after the empty one, and its save keeps them.
    main = _configure_and_return(s, main)
    second = _ini(s)
    check(second == first, f"a second save keeps the lines after the empty one:\n{second!r}")


def case_a_folder_picked_with_a_latin1_name_is_the_next_start_up_directory(s):
    folder = os.fsdecode(b"caf\xe9")
    s.write_file("C", os.path.join(folder, "menu.txt"), "menu")
    s.write_file("C", "work/a.txt", "a")
    _write_ini(s, b"[Start Up Directory]\r\nStart Up Directory=c:\\work\r\n[Preferences]\r\nShow=All\r\n" + HARDWARE)
    s.start(cwd_rel=folder)
    main = s.wait_window(MAIN)
    wait_rows(s, main, 1)

    def pick_where_started(config):
        config.click("Browse0")  # the chooser opens on the directory the program started in
        chooser = s.wait_window("Choose Startup Directory")
        chooser.click("OK")
        s.wait_window_gone("Choose Startup Directory")

    _configure_and_return(s, main, pick_where_started)
    saved = _ini(s)
    check(b"Start Up Directory=C:\\caf\xe9\r\n" in saved.replace(b"CAF", b"caf"),
          f"the folder's exact bytes are saved:\n{saved!r}")

    s.kill_program()
    s.start()
    main = s.wait_window(MAIN)
    wait_rows(s, main, 1)  # menu.txt: the start-up directory opened
    check(s.find_window("ZARN6") is None, "no message that the start-up directory does not exist")
