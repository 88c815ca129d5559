#!/usr/bin/env python3
"""Holds the naming convention of .clang-tidy (private members end in '_', constants are
UPPER_CASE) with clang-tidy's identifier-naming check, one clang-tidy per source in parallel.

  scripts/naming.py BUILD_DIR                  check the held folders; fails on a violation
  scripts/naming.py BUILD_DIR --fix FOLDER...  rename what FOLDER... declare, and every use of
                                               it in the whole tree, and hold the folders from
                                               then on (HELD below); needs python3-yaml

BUILD_DIR is a configured build (its compile_commands.json). Sources outside it (fuzz/) are
read with the flags of a benchmark, which links the same libraries.
"""
import json
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

# The folders held to the convention; game/ and tests/game/ join once their files have moved.
HELD = "engine gamekit main bench fuzz tools tests/engine tests/gamekit tests/support tests/tools game tests/game"

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CLANG_TIDY = os.environ.get("CLANG_TIDY", "clang-tidy")
DIAGNOSTIC = re.compile(r"^(/[^:]+):(\d+):(\d+): (warning|error): (.*)$")
# The fix-it for kCamel spells K_CAMEL: the k is a prefix, not a word.
K_CAMEL = re.compile(r"^k[A-Z]")


def folder_regex(folders):
    names = "|".join(re.escape(f) for f in folders)
    return "^" + re.escape(TOP) + "/(" + names + ")/"


def sources(build_dir, folders):
    """(file, directory, arguments) of every C++ source in the folders."""
    with open(os.path.join(build_dir, "compile_commands.json")) as f:
        entries = json.load(f)
    inside = re.compile(folder_regex(folders))
    units = {}
    borrowed = None
    for e in entries:
        path = os.path.normpath(os.path.join(e["directory"], e["file"]))
        if not path.endswith(".cpp"):
            continue
        if path.startswith(os.path.join(TOP, "bench") + "/"):
            borrowed = e
        if inside.match(path):
            units[path] = e
    if "fuzz" in folders and borrowed is not None:
        for name in sorted(os.listdir(os.path.join(TOP, "fuzz"))):
            path = os.path.join(TOP, "fuzz", name)
            if name.endswith(".cpp") and path not in units:
                units[path] = dict(borrowed, file=path)
    return sorted(units.items())


def tidy(path, entry, header_filter, fixes=None):
    args = [CLANG_TIDY, "--quiet", "--config-file=" + os.path.join(TOP, ".clang-tidy"),
            "--header-filter=" + header_filter, "--use-color=false",
            # Only the names matter here: gcc's warning flags and -Werror stay out of it.
            "--extra-arg=-w", "--extra-arg=-Wno-unknown-warning-option",
            "-p", entry["directory"], path]
    if fixes:
        args.insert(1, "--export-fixes=" + fixes)
    run = subprocess.run(args, capture_output=True, text=True)
    return path, run.returncode, run.stdout + run.stderr


def run_all(build_dir, folders, header_filter, fix_dir=None):
    units = sources(build_dir, folders)
    jobs = int(os.environ.get("QUOR_NAMING_JOBS", os.cpu_count() or 1))
    with ThreadPoolExecutor(jobs) as pool:
        futures = [pool.submit(tidy, path, entry, header_filter,
                               fix_dir and os.path.join(fix_dir, "%d.yaml" % i))
                   for i, (path, entry) in enumerate(units)]
        return len(units), [f.result() for f in futures]


def program_names():
    """The fuzz targets and benchmarks, one program a file, are named in PascalCase."""
    found = set()
    for folder in ("fuzz", "bench"):
        for name in os.listdir(os.path.join(TOP, folder)):
            stem, ext = os.path.splitext(name)
            if ext == ".cpp" and not re.fullmatch(r"[A-Z][A-Za-z0-9]*", stem):
                found.add("%s/%s: a program's name is PascalCase" % (folder, name))
    return found


def check(build_dir):
    folders = HELD.split()
    count, results = run_all(build_dir, folders, folder_regex(folders))
    found, failed = program_names(), []
    for path, code, out in results:
        lines = [m for m in map(DIAGNOSTIC.match, out.splitlines()) if m]
        found.update("%s:%s:%s: %s" % (m[1][len(TOP) + 1:], m[2], m[3], m[5]) for m in lines)
        if code != 0 and not lines:
            failed.append((path, out))
    for path, out in failed:
        print("naming: clang-tidy failed on %s\n%s" % (path, out))
    for line in sorted(found):
        print(line)
    print("naming: %d sources in %s: %d names off the convention"
          % (count, HELD, len(found)))
    return 1 if found or failed else 0


def fix(build_dir, targets):
    import yaml  # python3-yaml, only for renaming

    targets = [t.strip("/") for t in targets]
    # Every source of the tree is read, so that uses outside the targets are renamed too; a
    # name is renamed only where it is declared inside the targets.
    with open(os.path.join(build_dir, "compile_commands.json")) as f:
        everything = sorted({os.path.relpath(e["file"], TOP).split("/")[0] for e in json.load(f)
                             if e["file"].startswith(TOP + "/")} | {"fuzz"})
    declared_in = re.compile(folder_regex(targets))
    with tempfile.TemporaryDirectory() as work:
        count, results = run_all(build_dir, everything, folder_regex(everything), work)
        merged = {}
        for name in os.listdir(work):
            with open(os.path.join(work, name)) as f:
                doc = yaml.safe_load(f) or {}
            for d in doc.get("Diagnostics") or []:
                where = d["DiagnosticMessage"]
                if not declared_in.match(where.get("FilePath", "")):
                    continue
                old = re.search(r"'([^']+)'", where["Message"]).group(1)
                for r in where.get("Replacements") or []:
                    if K_CAMEL.match(old) and r["ReplacementText"].startswith("K_"):
                        r["ReplacementText"] = r["ReplacementText"][2:]
                    key = (r["FilePath"], r["Offset"], r["Length"])
                    merged[key] = r
        unfixed = set()
        for path, _, out in results:
            for m in map(DIAGNOSTIC.match, out.splitlines()):
                if m and declared_in.match(m[1]) and "cannot be fixed" in m[5]:
                    unfixed.add("%s:%s: %s" % (m[1][len(TOP) + 1:], m[2], m[5]))
    # Applied here rather than by clang-apply-replacements, whose clean-up also drops the
    # leading comma of INSTANTIATE_TEST_SUITE_P(, Suite, ...).
    by_file = {}
    for r in merged.values():
        by_file.setdefault(r["FilePath"], []).append(r)
    for path, replacements in by_file.items():
        with open(path, "rb") as f:
            text = f.read()
        end = len(text)
        for r in sorted(replacements, key=lambda r: r["Offset"], reverse=True):
            if r["Offset"] + r["Length"] > end:
                sys.exit("naming: overlapping renames in %s at %d" % (path, r["Offset"]))
            text = (text[:r["Offset"]] + r["ReplacementText"].encode() +
                    text[r["Offset"] + r["Length"]:])
            end = r["Offset"]
        with open(path, "wb") as f:
            f.write(text)
    touched = sorted({r["FilePath"] for r in merged.values()})
    if touched:
        subprocess.run(["clang-format", "-i"] + touched, check=True)
    for line in sorted(unfixed):
        print(line)
    held = HELD.split()
    added = [t for t in targets if t not in held]
    if added:
        with open(__file__) as f:
            text = f.read()
        with open(__file__, "w") as f:
            f.write(text.replace('HELD = "%s"' % HELD, 'HELD = "%s"' % " ".join(held + added)))
        print("naming: %s now held (HELD in %s)" % (" ".join(added), os.path.relpath(__file__)))
    print("naming: %d sources read, %d replacements in %d files, %d names left to rename "
          "by hand" % (count, len(merged), len(touched), len(unfixed)))
    return 0


def main(argv):
    if len(argv) < 2 or (len(argv) > 2 and argv[2] != "--fix") or argv[2:] == ["--fix"]:
        print(__doc__.strip())
        return 2
    build_dir = os.path.abspath(argv[1])
    return fix(build_dir, argv[3:]) if len(argv) > 2 else check(build_dir)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
