#!/usr/bin/env python3
"""Checks that the includes of the tree run one way down, by the table below.

Every `#include "..."` of a .cpp or .h file (tests/, build folders and hidden folders left out)
is placed by the file it is in and the file it names: each belongs to the layer whose pattern
matches it longest (a piece such as editor/main_loop beats its folder editor/). A layer may
include only what its row allows: a layer by name, "own folder" (the includer's top folder), or
a piece by its path. Besides, no two pieces include each other in a loop, directly or through
others; a .h and the .cpp of the same name are one piece.

Each breach is printed as FILE:LINE with what it includes and the row's reason; a file the table
does not place is a breach too, so a new folder gets its row before it gets code.
Usage: scripts/check-includes.py [ROOT]    (ROOT: the repository, by default this script's)
"""
import os
import re
import sys

# One row per layer, from the top down: its files (a folder ends in "/"), what it may include,
# and why.
RULES = [
    ("dispatcher", ["editor/main_loop", "editor/menu_dispatch", "editor/settings",
                    "editor/pwedit_options", "editor/pwedit_main"],
     ["dispatcher", "subsystem", "floor", "formats", "platform"],
     "the top (start-up, the click table, the menus) reaches every command; only main includes it"),
    ("subsystem", ["tools/", "frames/", "palette/", "files/", "system/"],
     ["own folder", "floor", "formats", "platform"],
     "a subsystem stands on the floor and uses no other subsystem's commands, only its formats"),
    ("floor", ["editor/"],
     ["floor", "formats", "platform"],
     "the floor (state, frame store, views, prompts, pointer, shared drawing) calls nothing up"),
    ("formats", ["files/sprite_file", "files/history_step", "files/journal_format",
                 "palette/palette_format", "palette/palette_text",
                 "palette/jasc_palette", "palette/builtin_palette", "system/intro_layout"],
     ["formats", "platform"],
     "file formats know no editor state, so pwtool and the generators share them"),
    ("platform", ["platform/"],
     ["platform"],
     "the platform layer is the bottom: it includes nothing above it"),
    ("exchange", ["exchange/"],
     ["exchange", "formats", "platform"],
     "pwtool runs without the editor: of it, only the file formats"),
    ("samples", ["samples/"],
     ["samples", "formats", "platform", "exchange"],
     "the generators write through the file formats and pwtool's PNG writer, not the editor's "
     "state"),
    ("setup", ["setup/"],
     ["setup", "platform/settings_file", "platform/key_bytes", "platform/files",
      "platform/command_line"],
     "pwsetup shares only the settings file, key bytes and the file and command line layer"),
    ("harness", ["fuzz/", "bench/"],
     ["harness", "subsystem", "floor", "formats", "platform", "exchange", "samples"],
     "fuzz targets and benchmarks drive code as tests do, but not the dispatcher or pwsetup"),
]

SOURCE_SUFFIXES = (".cpp", ".h")
SKIPPED_FOLDERS = {"tests", "work"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def piece_of(path):
    """A file's piece: its path without the suffix, so x.h and x.cpp are one."""
    return os.path.splitext(path)[0]


def layer_of(path):
    """The row whose pattern matches the path longest, or None."""
    best, best_length = None, -1
    piece = piece_of(path)
    for row in RULES:
        for pattern in row[1]:
            matches = piece.startswith(pattern) if pattern.endswith("/") else piece == pattern
            if matches and len(pattern) > best_length:
                best, best_length = row, len(pattern)
    return best


def allowed(row, includer, included):
    """Whether the row lets includer include included."""
    target = layer_of(included)
    for entry in row[2]:
        if entry == "own folder":
            if included.split("/")[0] == includer.split("/")[0] and target is layer_of(includer):
                return True
        elif "/" in entry:
            if piece_of(included) == entry:
                return True
        elif target is not None and target[0] == entry:
            return True
    return False


def source_files(root):
    """The .cpp and .h files of the tree, as paths from its root."""
    for folder, subfolders, files in os.walk(root):
        relative = os.path.relpath(folder, root)
        # Hidden folders anywhere; tests, the work folder and build folders at the root.
        subfolders[:] = sorted(
            name for name in subfolders
            if not name.startswith(".") and not (
                relative == "." and (name in SKIPPED_FOLDERS or name.startswith("build"))))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                path = os.path.join(relative, name) if relative != "." else name
                yield path.replace(os.sep, "/")


def includes_of(root, path):
    """The quoted includes of a file: line number and the path it names."""
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
        for number, text in enumerate(source, 1):
            match = INCLUDE.match(text)
            if match:
                yield number, match.group(1)


def find_loops(edges):
    """The strongly connected parts of more than one piece (Tarjan), each as a list of pieces."""
    index, low, on_stack, stack, parts = {}, {}, set(), [], []
    counter = [0]

    def visit(start):
        work = [(start, iter(sorted(edges.get(start, {}))))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            piece, following = work[-1]
            advanced = False
            for target in following:
                if target not in index:
                    index[target] = low[target] = counter[0]
                    counter[0] += 1
                    stack.append(target)
                    on_stack.add(target)
                    work.append((target, iter(sorted(edges.get(target, {})))))
                    advanced = True
                    break
                if target in on_stack:
                    low[piece] = min(low[piece], index[target])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[piece])
            if low[piece] == index[piece]:
                part = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    part.append(member)
                    if member == piece:
                        break
                if len(part) > 1:
                    parts.append(sorted(part))

    for piece in sorted(edges):
        if piece not in index:
            visit(piece)
    return parts


def loop_path(part, edges):
    """One loop through the first piece of a strongly connected part, by breadth-first search."""
    members = set(part)
    start = part[0]
    came = {start: None}
    queue = [start]
    while queue:
        piece = queue.pop(0)
        for target in sorted(edges.get(piece, {})):
            if target not in members:
                continue
            if target == start:
                path = [piece]
                while came[path[-1]] is not None:
                    path.append(came[path[-1]])
                return list(reversed(path)) + [start]
            if target not in came:
                came[target] = piece
                queue.append(target)
    return part + [start]


def check(root):
    breaches = []
    edges = {}  # piece -> {included piece: ("file:line", included file)}
    for path in source_files(root):
        row = layer_of(path)
        if row is None:
            breaches.append(f"{path}: in no layer of the table; give its folder a row")
            continue
        for number, included in includes_of(root, path):
            where = f"{path}:{number}"
            if not os.path.exists(os.path.join(root, included)):
                continue  # not a file of ours: a system or library header in quotes
            if layer_of(included) is None:
                breaches.append(f"{where}: includes {included}, which no layer of the table holds")
                continue
            if not allowed(row, path, included):
                breaches.append(f"{where}: {row[0]} includes {layer_of(included)[0]} "
                                f"{included}: {row[3]}")
            if piece_of(included) != piece_of(path):
                following = edges.setdefault(piece_of(path), {})
                following.setdefault(piece_of(included), (where, included))
    for part in find_loops(edges):
        path = loop_path(part, edges)
        steps = ", ".join("{} includes {}".format(*edges[a][b]) for a, b in zip(path, path[1:]))
        others = [piece for piece in part if piece not in path]
        tangled = f"; tangled with it: {', '.join(others)}" if others else ""
        breaches.append(f"include loop of {' -> '.join(path)}: {steps}{tangled}")
    return breaches


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    root = os.path.realpath(root)
    breaches = check(root)
    for breach in breaches:
        print(breach, file=sys.stderr)
    if breaches:
        print(f"{len(breaches)} include(s) break the layers' rules", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
