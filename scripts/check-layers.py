#!/usr/bin/env python3
"""Checks that every include between the folders of src/ runs downward in the layer order.

The order is read from scripts/layers.txt: one layer a line, lowest first; folders on one line
form one layer and must not include each other. Prints every include that breaks the order and
the count; exits 1 when there is any.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/[^"]+"')


def read_layers():
    layer_of = {}
    for number, line in enumerate((ROOT / "scripts" / "layers.txt").read_text().splitlines()):
        line = line.split("#", 1)[0].strip()
        for folder in line.split():
            layer_of[folder] = number
    return layer_of


def main():
    layer_of = read_layers()
    src = ROOT / "src"
    problems = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        folder = path.relative_to(src).parts[0]
        if folder not in layer_of:
            problems.append(f"{path.relative_to(ROOT)}: folder {folder!r} has no layer in scripts/layers.txt")
            continue
        for lineno, line in enumerate(path.read_text().splitlines(), 1):
            match = INCLUDE.match(line)
            if not match or match.group(1) == folder:
                continue
            target = match.group(1)
            where = f"{path.relative_to(ROOT)}:{lineno}"
            if target not in layer_of:
                if (src / target).is_dir():
                    problems.append(f"{where}: {target}/ has no layer")
                continue
            if layer_of[target] > layer_of[folder]:
                problems.append(f"{where}: {folder} includes {target}, a higher layer")
            elif layer_of[target] == layer_of[folder]:
                problems.append(f"{where}: {folder} includes {target}, a folder of its own layer")
    for problem in problems:
        print(problem)
    print(f"layer check: {len(problems)} upward or forbidden includes")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
