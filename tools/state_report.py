#!/usr/bin/env python3
"""Figures on the engine's engine-wide state.

Counts the mutable engine-wide variables the engine's headers declare (extern
declarations, mutable inline variables, and the members of the state lists),
how many of them still stand outside the state structs, how many are used
outside their own folder, and how many the tests assign by hand. Of the
state structs' members it counts those the engine assigns (a plain or
compound assignment, an increment or decrement) outside their struct's
folder, and for every part changed only through its own operations (its
names bound read-only) the files and folders that assign to its members
outside the struct's own header and source.

With --run BUILD it also runs BUILD/tests/lr_tests as one program, plainly and
shuffled with a few seeds, and says which tests fail.

    python3 tools/state_report.py [--run build] [--seeds 1,2,3] [--names]
"""

import argparse
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ENGINE_FOLDERS = None  # filled in main(): every top folder with sources but tests/
SKIP_FOLDERS = {"tests", "tools", "bench", "fuzz", "examples", ".git", ".ci"}

STATE_LIST = re.compile(r"#define\s+(LR_\w+_STATE_LIST)\(X\)((?:.*\\\n)*.*)")
ROW = re.compile(r"\bX\(")


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    text = re.sub(r"//[^\n]*", "", text)
    return text


def split_top(text, sep=","):
    """Splits at separators outside brackets of any kind."""
    parts, depth, cur = [], 0, []
    for ch in text:
        if ch in "([{<":
            depth += 1
        elif ch in ")]}>":
            depth -= 1
        if ch == sep and depth == 0:
            parts.append("".join(cur))
            cur = []
        else:
            cur.append(ch)
    parts.append("".join(cur))
    return [p.strip() for p in parts]


def declarators(decl):
    """(name, mutable) for each variable an extern or inline declaration makes."""
    decl = decl.strip().rstrip(";")
    decl = re.sub(r"^(extern|inline)\s+", "", decl)
    out, base = [], None
    for d in split_top(decl):
        d = re.sub(r"\s*=.*$", "", d, flags=re.S)
        d = re.sub(r"(\s*\[[^\]]*\])+\s*$", "", d)
        if "(" in d:
            m = re.search(r"\(\s*([*&])\s*(\w+)\s*\)", d)
            if not m:
                continue  # a function
            prefix, name = d[:m.start()] + m.group(1), m.group(2)
        else:
            m = re.search(r"(\w+)\s*$", d)
            if not m:
                continue
            prefix, name = d[:m.start()], m.group(1)
        if base is None:
            base = re.split(r"[*&]", prefix, maxsplit=1)[0]
            ptr = prefix[len(base):]
        else:
            ptr = prefix
        if "&" in ptr:
            continue  # a reference: counted where it points
        if "*" in ptr:
            mutable = not re.search(r"\*\s*const\s*$", ptr)
        else:
            mutable = not re.search(r"\b(const|constexpr)\b", base)
        out.append((name, mutable))
    return out


def engine_files():
    for folder in ENGINE_FOLDERS:
        for dirpath, _, files in os.walk(os.path.join(ROOT, folder)):
            for f in files:
                if f.endswith((".h", ".cpp", ".c")):
                    yield os.path.join(dirpath, f)


def test_files():
    for dirpath, _, files in os.walk(os.path.join(ROOT, "tests")):
        for f in files:
            if f.endswith((".h", ".cpp")):
                yield os.path.join(dirpath, f)


def folder_of(path):
    return os.path.relpath(path, ROOT).split(os.sep)[0]


INSTANCE = re.compile(r"^extern\s+(LR\w+)\s+&(LR\w+);", re.M)


def state_structs():
    """(struct, instance, header) of every state struct."""
    found = []
    for path in engine_files():
        if path.endswith(".h"):
            for m in INSTANCE.finditer(read(path)):
                found.append((m.group(1), m.group(2), os.path.relpath(path, ROOT)))
    return sorted(found)


def list_members(raw):
    """The member names of the state lists a header defines."""
    members = []
    for lm in STATE_LIST.finditer(raw):
        body = lm.group(2).replace("\\\n", "\n")
        for row in re.finditer(r"\bX\((.*)\)", body):
            args = split_top(row.group(1))
            if len(args) == 3:  # X(type, name, default)
                members.append(args[1])
    return members


def state_members():
    """struct -> (its header, relative to the root, and its member names).

    A header that wraps its lists in a class of its own (one that holds
    them privately and changes them through its operations) counts as one
    struct, named after the part its instance reference names."""
    found = {}
    for path in engine_files():
        if path.endswith(".h"):
            raw = read(path)
            header = os.path.relpath(path, ROOT)
            wrapped = INSTANCE.search(raw)
            structs = re.findall(r"^LR_STATE_STRUCT\((\w+),", raw, flags=re.M)
            if wrapped and wrapped.group(1) not in structs and structs:
                found[wrapped.group(1)] = (header, list_members(raw))
                continue
            for name in structs:
                found[name] = (header, list_members(raw))
    return found


def assignable_members(structs):
    """The members whose engine-wide names anyone may assign: those bound as
    plain references (LR_STATE_NAME), not read-only ones (LR_STATE_READ_NAME
    or a binding of the header's own)."""
    out = []
    for header, members in structs.values():
        raw = read(os.path.join(ROOT, header))
        if re.search(r"^LR_\w+_LIST\(LR_STATE_NAME\)", raw, flags=re.M):
            out.extend(members)
    return out


def collect():
    """name -> (folder, in_struct)."""
    names = {}
    for path in engine_files():
        if not path.endswith(".h"):
            continue
        raw = read(path)
        for name in list_members(raw):
            names[name] = (folder_of(path), True)
        text = strip_comments(raw)
        for sm in re.finditer(r"^[ \t]*(extern|inline)\s+(?!\"C\")[^;{]*;", text, flags=re.M):
            stmt = sm.group(0)
            if sm.group(1) == "inline" and re.search(r"\)\s*(const\s*)?(noexcept\s*)?;?$", stmt.strip()):
                continue
            if sm.group(1) == "inline" and "(" in stmt.split("=")[0]:
                continue
            if INSTANCE.match(stmt.strip()):
                continue  # a state struct's one instance
            for name, mutable in declarators(stmt):
                if mutable and name not in names:
                    names[name] = (folder_of(path), False)
    return names


def uses(names):
    """name -> set of folders (other than its own) whose code uses it."""
    pattern = re.compile(r"\b(" + "|".join(map(re.escape, names)) + r")\b")
    outside = {n: set() for n in names}
    for path in engine_files():
        folder = folder_of(path)
        for m in set(pattern.findall(strip_comments(read(path)))):
            if folder != names[m][0]:
                outside[m].add(folder)
    return outside


def assignment(names):
    """A pattern matching an assignment to one of names: group 1 or 2 is the
    name."""
    alternatives = "|".join(map(re.escape, names))
    return re.compile(
        r"(?<![.\w>])(" + alternatives +
        r")\s*(?:\[[^\]]*\]\s*)?(?:=(?!=)|\+=|-=|\*=|/=|%=|\|=|&=|\^=|<<=|>>=|\+\+|--)"
        r"|(?:\+\+|--)\s*(" + alternatives + r")\b")


def state_writers(members):
    """member -> the engine files (relative to the root) that assign it."""
    pattern = assignment(members)
    writers = {m: set() for m in members}
    for path in engine_files():
        for m in pattern.finditer(strip_comments(read(path))):
            writers[m.group(1) or m.group(2)].add(os.path.relpath(path, ROOT))
    return writers


def state_figures():
    """For every state struct, its header, members and the files that assign
    each member; the members assigned outside their struct's folder."""
    structs = state_members()
    writers = state_writers([m for _, members in structs.values() for m in members])
    outside = [m for header, members in structs.values() for m in members
               if any(os.path.dirname(f) != os.path.dirname(header) for f in writers[m])]
    return structs, writers, outside


def own_writers(header, members, writers):
    """The files assigning members of a struct other than its header and source."""
    own = {header, os.path.splitext(header)[0] + ".cpp"}
    return sorted({f for m in members for f in writers[m]} - own)


def test_assignments(names):
    pattern = assignment(names)
    count, assigned = 0, {}
    for path in test_files():
        if os.path.basename(path).startswith("EngineStateReset."):
            continue  # the reset itself
        for m in pattern.finditer(strip_comments(read(path))):
            name = m.group(1) or m.group(2)
            count += 1
            assigned[name] = assigned.get(name, 0) + 1
    return count, assigned


def run_tests(build, seeds):
    build = os.path.abspath(build)
    exe = os.path.join(build, "tests", "lr_tests")
    runs = [("in order", [])] + [("shuffled, seed %d" % s, ["--gtest_shuffle", "--gtest_random_seed=%d" % s])
                                    for s in seeds]
    env = dict(os.environ)
    results = []
    for label, args in runs:
        p = subprocess.run([exe, "--gtest_brief=1"] + args, cwd=build, env=env,
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                           errors="replace")
        failed = sorted(set(re.findall(r"^\[  FAILED  \] (\S+\.\S+)", p.stdout, flags=re.M)))
        crashed = p.returncode not in (0, 1)
        results.append((label, p.returncode, failed, crashed))
    return results


def main():
    global ENGINE_FOLDERS
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--run", metavar="BUILD", help="also run BUILD/tests/lr_tests as one program")
    ap.add_argument("--seeds", default="1,2,3", help="shuffle seeds for --run")
    ap.add_argument("--names", action="store_true", help="list the variables outside the state structs")
    opts = ap.parse_args()
    ENGINE_FOLDERS = sorted(d for d in os.listdir(ROOT)
                            if os.path.isdir(os.path.join(ROOT, d)) and d not in SKIP_FOLDERS
                            and not d.startswith("build") and not d.startswith("."))

    names = collect()
    loose = sorted(n for n, (_, in_struct) in names.items() if not in_struct)
    outside = uses(names)
    count, assigned = test_assignments(names)

    structs = state_structs()
    owner = os.path.join(ROOT, "engine", "LREngineState.h")
    parts_text = read(owner) if os.path.exists(owner) else ""
    unowned = [s for s in structs if not re.search(r"\bX\(%s, %s\)" % (s[0], s[1]), parts_text)]
    print("state structs: %d%s" % (len(structs), "" if not structs else
          ", %d of them not parts of the engine state%s" % (len(unowned), (": " + ", ".join(
              s[0] for s in unowned)) if unowned else "")))
    print("mutable engine-wide variables declared in headers: %d" % len(names))
    print("  outside the state structs: %d" % len(loose))
    print("  used outside their folder: %d" % sum(1 for n in names if outside[n]))
    print("assignments to them in tests: %d, to %d variables" % (count, len(assigned)))
    members, writers, outside_folder = state_figures()
    total = sum(len(m) for _, m in members.values())
    print("state members assigned outside their struct's folder: %d of %d" % (
        len(outside_folder), total))
    print("state members anyone may assign (not only their part's operations): %d of %d" % (
        len(assignable_members(members)), total))
    open_names = set(assignable_members(members))
    closed = sorted(s for s, (_, m) in members.items() if m and not open_names & set(m))
    for struct in closed:
        header, names_of = members[struct]
        files = own_writers(header, names_of, writers)
        print("  %s (%s): assigned from %d files in %d folders, %d of its %d members "
              "outside its folder" % (struct, header, len(files),
                                      len({os.path.dirname(f) for f in files}),
                                      sum(1 for m in names_of if m in outside_folder), len(names_of)))
    if opts.names:
        for n in loose:
            print("  %-28s %s" % (n, names[n][0]))
        for n, c in sorted(assigned.items(), key=lambda kv: -kv[1]):
            print("  assigned in tests %3d  %s" % (c, n))
    if opts.run:
        seeds = [int(s) for s in opts.seeds.split(",") if s]
        for label, rc, failed, crashed in run_tests(opts.run, seeds):
            state = "passes" if rc == 0 else ("ends abnormally (%d)" % rc if crashed else "fails")
            print("lr_tests as one program, %s: %s%s" % (label, state,
                  (": " + ", ".join(failed)) if failed else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
