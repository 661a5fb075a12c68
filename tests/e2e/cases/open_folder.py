"""A folder opened from the desktop: a second start with a folder hands it to the running program."""

import os
import subprocess

from urllib.parse import quote

from steps import MAIN, TREE_MENU, answer_message, check, choose_from_popup, row_marked, start_main, wait_rows, wait_until


def _hand_over(s):
    """A second start with a folder moves the running program's tree there, and ends with 0."""
    _work_with_three_files(s)
    main = start_main(s, startup="c:\\", rows=1)
    code, err = s.run_again(s.path("C", "work"))
    check(code == 0, f"the second start ends with 0 once the folder is handed over, not {code}: {err}")
    wait_rows(s, main, 3)
    check(s.program_running(), "the first program still runs")
    check("start up directory=c:\\\r\n" in s.zarn_ini().lower(), "the stored start-up directory stays")


def case_second_start_moves_the_running_tree(s):
    _hand_over(s)
    # A second start without a folder keeps its answer.
    code, err = s.run_again("--self-test")
    check(code == 1 and "ZARN is already running" in err, f"a plain second start is refused: {code} {err}")


def case_latin1_folder_at_start_and_handed_over(s):
    latin1 = os.fsdecode(b"caf\xe9")
    s.write_file("C", os.path.join(latin1, "menu.txt"), "x")
    s.write_file("C", os.path.join(latin1, "wine.txt"), "x")
    s.write_file("C", "top.txt", "x")
    s.write_zarn_ini(startup="c:\\")
    s.start(args=[os.fsencode(s.path("C", latin1))])
    main = s.wait_window(MAIN)
    wait_rows(s, main, 2)
    check(s.find_window("ZARN6") is None, "no message: the folder's bytes are its path")

    code, err = s.run_again(s.path("C"))
    check(code == 0, f"the root is handed over: {code} {err}")
    wait_rows(s, main, 1)
    code, err = s.run_again(os.fsencode(s.path("C", latin1)))
    check(code == 0, f"the second start ends with 0 once the folder is handed over, not {code}: {err}")
    wait_rows(s, main, 2)
    check(s.find_window("ZARN6") is None, "no message in the running window")


def case_a_long_settings_path_without_a_runtime_directory_hands_the_folder_over(s):
    # The socket beside the lock then lies in the settings directory, by a path longer than a
    # socket address holds.
    s.runtime = None
    s.win_dir = s._mkdir("settings-" + "x" * max(1, 110 - len(s.dir)))
    _hand_over(s)
    with open(s.stderr_path, "rb") as f:
        err = f.read().decode(errors="replace")
    check("cannot hand folders" not in err, f"the first program could listen: {err}")


def _work_with_three_files(s):
    for name in ("a.txt", "b.txt", "c.txt"):
        s.write_file("C", f"work/{name}", "x")
    s.write_file("C", "top.txt", "x")


def case_a_file_or_its_uri_opens_the_files_folder(s):
    _work_with_three_files(s)
    s.write_zarn_ini(startup="c:\\")
    s.start(args=[s.path("C", "work/b.txt")])
    main = s.wait_window(MAIN)
    wait_rows(s, main, 3)
    check(s.find_window("ZARN6") is None, "a file is no error")
    code, err = s.run_again(s.path("C"))
    wait_rows(s, main, 1)
    code, err = s.run_again("file://" + quote(s.path("C", "work/c.txt")))
    check(code == 0, f"a file:// URI is handed over: {code} {err}")
    wait_rows(s, main, 3)
    # Another scheme is refused in a message box that names it, and on the terminal.
    refused = subprocess.Popen([s.zarn, "https://example.com/notes.txt"], env=s._program_env(),
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    answer_message(s)
    err = refused.communicate(timeout=15)[1].decode(errors="replace")
    check(refused.returncode == 2 and '"https:" addresses are no files of this computer' in err,
          f"another scheme is refused by name: {refused.returncode} {err}")


def case_show_items_on_the_session_bus_moves_the_tree(s):
    _work_with_three_files(s)
    s.start_session_bus()
    main = start_main(s, startup="c:\\", rows=1)
    has_owner = ("--dest=org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                 "string:org.freedesktop.FileManager1")
    wait_until(lambda: "boolean true" in s.call_on_bus(*has_owner)[1], "Zarn to offer FileManager1 on the bus")
    code, out = s.call_on_bus("--dest=org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                              "org.freedesktop.FileManager1.ShowItems",
                              "array:string:file://" + quote(s.path("C", "work/b.txt")), "string:")
    check(code == 0, f"ShowItems is answered: {out}")
    wait_rows(s, main, 3)


def case_a_folder_handed_over_during_a_question_opens_after_it(s):
    _work_with_three_files(s)
    main = start_main(s, startup="c:\\", rows=1)
    main.click("Dir1", button=3, dx=40, dy=60)
    choose_from_popup(s, TREE_MENU, "Create Directory")
    s.wait_keyboard(s.wait_window("Create Directory"))
    code, err = s.run_again(s.path("C", "work"))
    check(code == 0, f"the folder is taken while the question is up: {code} {err}")
    s.key("Escape")
    s.wait_window_gone("Create Directory")
    wait_rows(s, main, 3)


def case_a_minimized_window_handed_a_folder_comes_back(s):
    _work_with_three_files(s)
    s.start_window_manager()
    main = start_main(s, startup="c:\\", rows=1)
    s.minimize_window(main)
    wait_until(lambda: not main.is_shown(), "the window to be minimized")
    code, err = s.run_again(s.path("C", "work"))
    check(code == 0, f"the folder is handed over: {code} {err}")
    wait_until(main.is_shown, "the window to come back")
    wait_rows(s, main, 3)


def case_a_file_argument_marks_its_row_with_the_focus_rectangle(s):
    from main_keyboard import wait_focus_row
    s.start_window_manager()
    for i in range(30):
        s.write_file("C", f"work/f{i:02d}.txt", "x")
    s.write_zarn_ini(startup="c:\\")
    s.start(args=[s.path("C", "work/f25.txt")])
    main = s.wait_window(MAIN)
    wait_rows(s, main, 20)
    # f25 is the 26th file: the rows scroll so that its row shows, marked and not selected.
    wait_focus_row(s, main, 19)
    s.save_shot("file-row.png")
    check(not row_marked(s, main, 19), "the file is not selected")
