#!/usr/bin/env python3
"""Fails when a source file includes across a layer the wrong way or reaches the operating system
outside the host layer.

The layers, lowest first: host, shell, the subsystems (panel, drives, fileops, config, search),
ui, and main.cpp on top. A file may include its own layer and the layers below it; the subsystems
may include one another. Only host/ may use system headers or std::filesystem, and nothing below
ui may include a Qt header.

Usage: check_layers.py [source root]   (default: the src/ beside this script's folder)
"""
import pathlib
import re
import sys

RANK = {"host": 0, "shell": 1, "panel": 2, "drives": 2, "fileops": 2, "config": 2, "search": 2, "ui": 3}
PROJECT_INCLUDE = re.compile(r'^\s*#\s*include\s*"([a-z_]+)/')
SYSTEM_INCLUDE = re.compile(r'^\s*#\s*include\s*<(unistd\.h|fcntl\.h|dirent\.h|sys/[^>]+|filesystem|spawn\.h|'
                            r'poll\.h|signal\.h|pwd\.h|grp\.h|mntent\.h|linux/[^>]+)>')
QT_INCLUDE = re.compile(r'^\s*#\s*include\s*<Q')
FILESYSTEM_USE = re.compile(r'\bstd::filesystem\b')


def layer_of(path: pathlib.Path, root: pathlib.Path):
    parts = path.relative_to(root).parts
    if len(parts) == 1:
        return "main", 4
    return parts[0], RANK.get(parts[0])


def check(root: pathlib.Path):
    problems = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".cpp", ".h"):
            continue
        layer, rank = layer_of(path, root)
        if rank is None:
            problems.append(f"{path}: folder {layer}/ belongs to no layer")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            where = f"{path.relative_to(root.parent)}:{number}"
            included = PROJECT_INCLUDE.match(line)
            if included and included.group(1) in RANK and RANK[included.group(1)] > rank:
                problems.append(f"{where}: {layer} includes {included.group(1)}/, a layer above it")
            if layer != "host" and (SYSTEM_INCLUDE.match(line) or FILESYSTEM_USE.search(line)):
                problems.append(f"{where}: reaches the operating system outside host/: {line.strip()}")
            if rank < RANK["ui"] and QT_INCLUDE.match(line):
                problems.append(f"{where}: {layer} includes Qt, which only ui/ may: {line.strip()}")
    return problems


def main():
    root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "src"
    problems = check(root.resolve())
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} layer violation(s)")
        return 1
    print("layers hold")
    return 0


if __name__ == "__main__":
    sys.exit(main())
