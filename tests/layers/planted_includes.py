#!/usr/bin/env python3
"""Plants upward includes of every form in a copy of src/ and expects the layer check to name
each one: angle brackets, a path through "..", no space after #include, a .hpp header, and a
folder of the same layer. Both ways the check learns includes are tried: the compiler asked per
file, and a build's dependency files."""
import pathlib
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
CHECK = ROOT / "scripts" / "check-layers.py"

PLANTED = {
    "src/platform/planted_angle.cpp": "#include <fight/match.h>\n",
    "src/platform/planted_dots.cpp": '#include "platform/../app/shell.h"\n',
    "src/platform/planted_nospace.cpp": '#include"fight/match.h"\n',
    "src/fight/planted_high.hpp": "#pragma once\n",
    "src/platform/planted_hpp.cpp": '#include "fight/planted_high.hpp"\n',
    "src/text/planted_header.hpp": '#pragma once\n#include "frontend/menus.h"\n',
    "src/media/planted_sideways.cpp": '#include "net/packets.h"\n',
}
# What the planted files do not themselves break.
CLEAN = ["src/fight/planted_high.hpp"]


def run_check(*args):
    result = subprocess.run([sys.executable, str(CHECK), *args], capture_output=True, text=True)
    return result.returncode, result.stdout


def main():
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        copy = pathlib.Path(tmp) / "checkout"
        shutil.copytree(ROOT / "src", copy / "src")
        (copy / "scripts").mkdir()
        shutil.copy(ROOT / "scripts" / "layers.txt", copy / "scripts")

        code, out = run_check("--root", str(copy), "--compile", str(copy / "src/fight/match.cpp"))
        if code != 0:
            failures.append(f"a clean copy fails:\n{out}")

        for name, text in PLANTED.items():
            (copy / name).write_text(text)
        planted = [str(copy / name) for name in PLANTED]
        code, out = run_check("--root", str(copy), "--compile", *planted)
        if code == 0:
            failures.append("the compiler-driven check passes the planted includes")
        named = {line.split(":", 1)[0] for line in out.splitlines()}
        for name in PLANTED:
            if (name in CLEAN) == (name in named):
                failures.append(f"compiler-driven check: {name} {'named' if name in CLEAN else 'missed'}")

        # A build folder with the dependency files the compiler writes under -MD.
        build = pathlib.Path(tmp) / "build"
        objects = build / "src" / "CMakeFiles" / "lib.dir"
        objects.mkdir(parents=True)
        (objects / "planted_dots.cpp.o.d").write_text(
            f"planted_dots.cpp.o: {copy}/src/platform/planted_dots.cpp \\\n"
            f" {copy}/src/platform/../app/shell.h /usr/include/c++/12/string\n")
        header_tu = build / "headers_check" / "text" / "planted_header.hpp.cpp"
        header_tu.parent.mkdir(parents=True)
        header_tu.write_text('#include "text/planted_header.hpp"\n')
        (objects / "planted_header.hpp.cpp.o.d").write_text(
            f"planted_header.hpp.cpp.o: {header_tu} {copy}/src/text/planted_header.hpp \\\n"
            f" {copy}/src/frontend/menus.h\n")
        code, out = run_check("--root", str(copy), str(build))
        for name in ("src/platform/planted_dots.cpp: reaches src/app/shell.h",
                     "src/text/planted_header.hpp: reaches src/frontend/menus.h",
                     "src/fight/match.cpp: not compiled"):
            if name not in out:
                failures.append(f"dependency-file check misses {name!r}:\n{out}")
        if code == 0:
            failures.append("the dependency-file check passes the planted includes")
    for failure in failures:
        print("FAIL:", failure)
    print(f"planted includes: {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
