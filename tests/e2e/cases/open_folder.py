"""A folder opened from the desktop: a second start with a folder hands it to the running program."""

import os

from steps import MAIN, check, start_main, wait_rows


def _hand_over(s):
    """A second start with a folder moves the running program's tree there, and ends with 0."""
    for name in ("a.txt", "b.txt", "c.txt"):
        s.write_file("C", f"work/{name}", "x")
    s.write_file("C", "top.txt", "x")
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
