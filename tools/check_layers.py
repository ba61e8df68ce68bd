#!/usr/bin/env python3
"""Checks that the layers of src/ depend only downwards.

Each folder under src/ is one layer. A file may include its own layer and the
layers below it (the table below), and may declare ahead only the classes of
those layers; the link lines of src/CMakeLists.txt may name only those layers
too. Where the game's logic has to call up, it goes
through a narrow hook header of its own layer instead.

Usage: check_layers.py SRC_DIR   (exit status 1 and one line per fault)
"""
import fnmatch
import os
import re
import sys

# What each layer may include besides itself.
ALLOWED = {
    "engine": set(),
    "platform": {"engine"},
    "core": {"platform", "engine"},
    "ui": {"core", "platform", "engine"},
    "bout": {"ui", "core", "platform", "engine"},
    # Beside the screens: it uses core, engine and the platform's interfaces.
    "services": {"core", "platform", "engine"},
    "screens": {"services", "bout", "ui", "core", "platform", "engine"},
    "app": {"screens", "services", "bout", "ui", "core", "platform", "engine"},
}

# Named exceptions: (layer, file pattern, included layer, why).
EXCEPTIONS = [
    ("services", "*_builder.*", "ui",
     "the banner places are built with the shared widget kit, like every screen"),
    ("services", "banner_rect.*", "ui",
     "a banner's rect is measured after the device-class layout of the widget kit"),
]

# The libraries of src/CMakeLists.txt, by layer.
LIBRARIES = {"tw_" + layer: layer for layer in ALLOWED}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
# Namespace-level definitions and forward declarations of classes.
DEFINITION = re.compile(r"^(?:class|struct)\s+(\w+)\b[^;]*$", re.M)
DECLARATION = re.compile(r"^\s*(?:class|struct)\s+(\w+)\s*;", re.M)
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c")


def allowed(layer, file_name, target):
    if target == layer or target in ALLOWED[layer]:
        return True
    return any(layer == l and fnmatch.fnmatch(file_name, pattern) and target == t
               for l, pattern, t, _ in EXCEPTIONS)


def sources(src):
    """(layer, file name, path relative to src, text) of every source file."""
    for layer in sorted(ALLOWED):
        for folder, _, files in os.walk(os.path.join(src, layer)):
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    path = os.path.join(folder, name)
                    with open(path, encoding="utf-8", errors="replace") as f:
                        yield layer, name, os.path.relpath(path, src), f.read()


def check_includes(src):
    faults = []
    for layer, name, rel, text in sources(src):
        for number, line in enumerate(text.splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = m.group(1).split("/", 1)[0]
            if target not in ALLOWED:
                faults.append(f"{rel}:{number}: include \"{m.group(1)}\" is not relative to src/")
            elif not allowed(layer, name, target):
                faults.append(f"{rel}:{number}: {layer} includes {target} (\"{m.group(1)}\")")
    return faults


def check_declarations(src):
    """A class declared ahead must belong to a layer the file may use."""
    files = list(sources(src))
    homes = {}
    for layer, name, _, text in files:
        if name.endswith((".h", ".hpp")):
            for m in DEFINITION.finditer(text):
                homes.setdefault(m.group(1), set()).add(layer)
    faults = []
    for layer, name, rel, text in files:
        for m in DECLARATION.finditer(text):
            home = homes.get(m.group(1))
            if home and not any(allowed(layer, name, h) for h in home):
                number = text.count("\n", 0, m.start(1)) + 1
                faults.append(f"{rel}:{number}: {layer} declares {m.group(1)} of {'/'.join(sorted(home))}")
    return faults


def check_links(src):
    """Each tw_layer(name dir deps...) line links only layers its folder may include."""
    path = os.path.join(src, "CMakeLists.txt")
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        text = re.sub(r"#.*", "", f.read())
    faults = []
    for m in re.finditer(r"tw_layer\(\s*(\S+)\s+(\S+)([^)]*)\)", text):
        layer = m.group(2)
        if layer not in ALLOWED:
            faults.append(f"CMakeLists.txt: unknown layer folder {layer}")
            continue
        for dep in m.group(3).split():
            target = LIBRARIES.get(dep)
            if target is None:
                continue  # an outside package
            ok = target in ALLOWED[layer] or any(
                layer == l and target == t for l, _, t, _ in EXCEPTIONS)
            if not ok:
                faults.append(f"CMakeLists.txt: {m.group(1)} links {dep}, a layer {layer} may not use")
    return faults


def main(argv):
    if len(argv) != 2 or not os.path.isdir(argv[1]):
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    faults = check_includes(argv[1]) + check_declarations(argv[1]) + check_links(argv[1])
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} dependencies point up or sideways", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
