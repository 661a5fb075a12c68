"""A folder opened from the desktop: a second start with a folder hands it to the running program."""

from steps import check, start_main, wait_rows


def case_second_start_moves_the_running_tree(s):
    for name in ("a.txt", "b.txt", "c.txt"):
        s.write_file("C", f"work/{name}", "x")
    s.write_file("C", "top.txt", "x")
    main = start_main(s, startup="c:\\", rows=1)
    code, err = s.run_again(s.path("C", "work"))
    check(code == 0, f"the second start ends with 0 once the folder is handed over, not {code}: {err}")
    wait_rows(s, main, 3)
    check(s.program_running(), "the first program still runs")
    check("start up directory=c:\\\r\n" in s.zarn_ini().lower(), "the stored start-up directory stays")
    # A second start without a folder keeps its answer.
    code, err = s.run_again("--self-test")
    check(code == 1 and "ZARN is already running" in err, f"a plain second start is refused: {code} {err}")
