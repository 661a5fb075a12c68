#!/usr/bin/env python3
"""Runs one end-to-end case: run_case.py PROGRAM MODULE CASE (the function case_CASE of cases/MODULE.py)."""

import importlib
import os
import sys
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "cases"))

from zarn_e2e import Session  # noqa: E402


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    program, module_name, case_name = sys.argv[1:]
    case = getattr(importlib.import_module(module_name), "case_" + case_name)
    expected = getattr(case, "expected_failure", None)
    try:
        with Session(os.path.abspath(program), f"{module_name}.{case_name}",
                     window_manager=getattr(case, "window_manager", False)) as session:
            case(session)
    except Exception:
        if expected:
            traceback.print_exc()
            print(f"EXPECTED FAILURE ({expected})")
            return 0
        traceback.print_exc()
        print("FAILED")
        return 1
    if expected:
        print(f"UNEXPECTED PASS: the case is marked as failing until {expected}; remove the mark")
        return 1
    print("PASSED")
    return 0


if __name__ == "__main__":
    sys.exit(main())
