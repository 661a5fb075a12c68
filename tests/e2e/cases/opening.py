"""A double-click opens any file: through its association, through the desktop's opener, or, for a
program without a program extension, once the user agrees to run it."""

import os

from steps import answer_message, check, start_main, wait_until


def _double_click(s, main, control):
    main.click(control)
    main.click(control)


def case_a_file_without_association_goes_to_the_desktop_opener(s):
    record = os.path.join(s.dir, "opened")
    s.on_path("xdg-open", f"printf '%s\\n' \"$@\" > '{record}.part'; mv '{record}.part' '{record}'\n")
    s.write_file("C", "work/data.json", "{}")
    main = start_main(s, startup="c:\\work", rows=1, cwd_rel="work")
    _double_click(s, main, "File_name0")
    wait_until(lambda: os.path.exists(record), "the desktop's opener to be started")
    with open(record) as f:
        check(f.read() == s.path("C", "work/data.json") + "\n", "the opener gets the file's host path, one argument")
    check(s.find_window("ZARN6") is None, "no message when the desktop opened the file")


def case_a_file_the_desktop_cannot_open_is_named(s):
    s.on_path("xdg-open", "exit 3\n")
    s.write_file("C", "work/notes.md", "# notes")
    main = start_main(s, startup="c:\\work", rows=1, cwd_rel="work")
    _double_click(s, main, "File_name0")
    s.wait_window("ZARN6")  # "No program opens notes.md."
    answer_message(s)


def case_a_script_asks_before_it_runs(s):
    ran = os.path.join(s.dir, "ran")
    script = s.write_file("C", "work/script.sh", f"#!/bin/sh\necho once >> '{ran}'\n")
    os.chmod(script, 0o755)
    main = start_main(s, startup="c:\\work", rows=1, cwd_rel="work")
    _double_click(s, main, "File_name0")
    s.wait_window("ZARN6")  # "script.sh is a program. Run it?"
    answer_message(s)  # Return on Cancel, which has the focus
    check(not os.path.exists(ran), "Cancel runs nothing")
    _double_click(s, main, "File_name0")
    s.wait_keyboard(s.wait_window("ZARN6"))
    s.key("Left")  # from Cancel to Run
    answer_message(s, key="space")
    wait_until(lambda: os.path.exists(ran), "the script to run")
    with open(ran) as f:
        check(f.read() == "once\n", "Run runs the script once")
