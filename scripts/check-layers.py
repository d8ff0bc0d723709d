#!/usr/bin/env python3
"""Checks that every include between the folders of src/ runs downward in the layer order.

The order is read from scripts/layers.txt: one layer a line, lowest first; folders on one line
form one layer and must not include each other. What a file includes is what the compiler
resolved, not what its text looks like:

- by default, from the dependency files (-MD) of a build folder (BUILD, default build/): every
  source of src/ and, through the headers check (-DSENVARO_HEADERS_CHECK=ON), every header on
  its own;
- with --compile FILE..., or when the build folder has no headers check, by asking the
  compiler (c++ -M -MG, without the packages' flags) for each file itself.

Angle brackets do not search the project's headers (its include root is given with -iquote),
so `#include <fight/match.h>` does not resolve: that counts as a problem too. Prints every
problem and the count; exits 1 when there is any.
"""
import argparse
import concurrent.futures
import os
import pathlib
import subprocess
import sys

SOURCE_SUFFIXES = {".c", ".cc", ".cpp", ".cxx"}
HEADER_SUFFIXES = {".h", ".hh", ".hpp", ".hxx", ".inl", ".ipp"}
HEADERS_CHECK = "headers_check"


def read_layers(root):
    layer_of = {}
    for number, line in enumerate((root / "scripts" / "layers.txt").read_text().splitlines()):
        line = line.split("#", 1)[0].strip()
        for folder in line.split():
            layer_of[folder] = number
    return layer_of


def parse_depfile(text):
    """The prerequisites of a make rule as the compiler writes it, in order."""
    text = text.replace("\\\n", " ")
    rules = []
    for line in text.splitlines():
        if ":" not in line:
            continue
        # "obj: a b" (the first colon followed by a blank ends the target).
        target, sep, rest = line.partition(": ")
        if not sep:
            continue
        rules.append(rest.split())
    return rules


def from_build(root, build):
    """{owner file: [dependencies]} from the build's dependency files, or None when it has none."""
    src = root / "src"
    checked = build / HEADERS_CHECK
    deps = {}
    found = False
    for depfile in build.rglob("*.o.d"):
        found = True
        for words in parse_depfile(depfile.read_text(errors="replace")):
            if not words:
                continue
            source = pathlib.Path(os.path.normpath(words[0]))
            if checked in source.parents:
                # build/headers_check/<folder>/<name>.h.cpp includes src/<folder>/<name>.h alone.
                owner = src / source.relative_to(checked).with_suffix("")
            else:
                owner = source
            if src in owner.parents and owner.exists():
                deps.setdefault(owner, []).extend(words[1:])
    return deps if found else None


def compile_deps(root, path):
    """(dependencies, error) of one file as the compiler resolves them."""
    command = [os.environ.get("CXX", "c++"), "-std=c++17", "-x", "c++", "-M", "-MG",
               "-iquote", str(root / "src"), str(path)]
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        return [], result.stderr.strip().splitlines()[:3]
    words = [w for rule in parse_depfile(result.stdout) for w in rule]
    return words[1:], None


def project_files(src):
    return sorted(p for p in src.rglob("*")
                  if p.is_file() and p.suffix in SOURCE_SUFFIXES | HEADER_SUFFIXES)


def problems_of(root, layer_of, owner, dependencies, build):
    src = root / "src"
    folder = owner.relative_to(src).parts[0]
    where = owner.relative_to(root)
    problems = []
    if folder not in layer_of:
        return [f"{where}: folder {folder!r} has no layer in scripts/layers.txt"]
    for dep in dict.fromkeys(dependencies):
        path = pathlib.Path(dep)
        if not path.is_absolute():
            # -MG lists a header it could not find as written.
            if path.parts and path.parts[0] in layer_of:
                problems.append(f"{where}: {dep} does not resolve (a project header is included "
                                f"with quotes, from the src/ root)")
            continue
        path = pathlib.Path(os.path.normpath(path))
        if build is not None and (path == build or build in path.parents):
            continue
        if src not in path.parents:
            if root in path.parents:
                problems.append(f"{where}: reaches {path.relative_to(root)}, outside src/")
            continue
        target = path.relative_to(src).parts[0]
        shown = path.relative_to(root)
        if target == folder:
            continue
        if target not in layer_of:
            problems.append(f"{where}: reaches {shown}: {target}/ has no layer")
        elif layer_of[target] > layer_of[folder]:
            problems.append(f"{where}: reaches {shown}: {folder} includes {target}, a higher layer")
        elif layer_of[target] == layer_of[folder]:
            problems.append(f"{where}: reaches {shown}: {folder} includes {target}, "
                            f"a folder of its own layer")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n", 1)[0])
    parser.add_argument("build", nargs="?", help="build folder whose dependency files are read")
    parser.add_argument("--root", default=pathlib.Path(__file__).resolve().parent.parent,
                        type=pathlib.Path, help="the checkout (default: this script's)")
    parser.add_argument("--compile", nargs="+", metavar="FILE", type=pathlib.Path,
                        help="ask the compiler about these files instead of reading a build")
    args = parser.parse_args()
    root = args.root.resolve()
    src = root / "src"
    layer_of = read_layers(root)
    build = pathlib.Path(args.build).resolve() if args.build else root / "build"

    problems = []
    files = project_files(src)
    # Without the headers check a build's dependency files miss the headers no source includes.
    has_build = (build / HEADERS_CHECK).is_dir()
    deps = None if args.compile or not has_build else from_build(root, build)
    if deps is not None:
        how = f"the dependency files of {build}"
        for path in files:
            if path not in deps:
                problems.append(f"{path.relative_to(root)}: not compiled by {build.name}/ "
                                f"(a source outside every library, or a header outside the "
                                f"headers check: configure with -DSENVARO_HEADERS_CHECK=ON)")
    else:
        targets = [p.resolve() for p in args.compile] if args.compile else files
        how = "the compiler (c++ -M)"
        deps = {}
        with concurrent.futures.ThreadPoolExecutor(max_workers=len(os.sched_getaffinity(0))) as pool:
            for path, (found, error) in zip(targets, pool.map(lambda p: compile_deps(root, p),
                                                               targets)):
                if error:
                    problems.append(f"{path.relative_to(root)}: does not preprocess: "
                                    + " / ".join(error))
                deps[path] = found
        build = None
    for owner in sorted(deps):
        if src in owner.parents:
            problems += problems_of(root, layer_of, owner, deps[owner], build)
    for problem in problems:
        print(problem)
    print(f"layer check ({how}): {len(problems)} upward or forbidden includes")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
