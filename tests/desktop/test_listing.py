"""The palette's list on a real desktop: the host's Scripts folder in collation order, and a
double-click that has the host run the script while the palette stays out of the way."""

import os
import shutil
import subprocess
import time
from urllib.parse import quote

from desktop import (PROGRAM, Process, X, accessible_application, accessible_rows, ask_host_to_quit, log_lines,
                     make_host_bundle, screenshot, scripts_folder, start_host, start_palette_with_host, wait_until)

def _start(processes, config_home, tmp_path, scripts, host_env=None, env=None):
    x, host, quillet, palette, applications = start_palette_with_host(
        processes, config_home, tmp_path, env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", **(env or {})},
        scripts=scripts, host_env=host_env)
    return tmp_path / "host.log", scripts_folder(applications), quillet, palette


def _double_click(row):
    import pyatspi

    extents = row.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", "--sync", str(extents.x + 20), str(extents.y + extents.height // 2),
                    "click", "--repeat", "2", "--delay", "80", "1"], check=True)


def test_palette_lists_the_scripts_folder_in_collation_order(processes, config_home, tmp_path):
    scripts = ("b.jsx", "A.jsx", "10 steps.jsx", "2 steps.jsx", "日本語.jsx", "notes.txt", ".hidden.jsx",
               "Export.scpt")
    _, _, quillet, _ = _start(processes, config_home, tmp_path, scripts)
    application = accessible_application(quillet.pid)
    expected = ["2 steps", "10 steps", "A", "b", "Export", "日本語"]
    shown = wait_until(lambda: [row.name for row in accessible_rows(application)] == expected and expected,
                       what="the scripts listed in order")
    assert shown == expected
    screenshot("palette-listing")


def test_double_click_has_the_host_run_the_script_while_the_palette_is_hidden(processes, config_home,
                                                                               tmp_path):
    name = "It's ス $(x) 1.jsx"
    log, folder, quillet, palette = _start(processes, config_home, tmp_path, (name,),
                                           host_env={"QUILLET_HOST_OPEN_DELAY_MS": "2500"})
    application = accessible_application(quillet.pid)
    row = wait_until(lambda: next((r for r in accessible_rows(application) if r.name == "It's ス $(x) 1"), None),
                     what="the script's row")
    _double_click(row)

    uri = "file://" + quote(str(folder / name))
    wait_until(lambda: f"Open {uri}" in log_lines(log), what="the host asked to open the script")
    x = X()
    assert not x.viewable(palette), "the palette is hidden while the host runs the script"
    assert "Answered" not in log_lines(log)
    wait_until(lambda: "Answered" in log_lines(log), what="the host's answer")
    wait_until(lambda: x.viewable(palette), what="the palette shown again")
    assert quillet.running()
    assert [line for line in log_lines(log) if line.startswith("Open ")] == [f"Open {uri}"]


# The call to the host gives up after its time-out, which a gdbus first on PATH cuts to seconds.
GDBUS_WITH_SHORT_TIME_OUT = """#!/bin/sh
for argument; do
    shift
    [ "${previous-}" = --timeout ] && argument=3
    previous=$argument
    set -- "$@" "$argument"
done
exec %s "$@"
"""


def test_a_host_that_never_answers_leaves_the_program_answering_and_is_given_up(processes, config_home, tmp_path):
    tools = tmp_path / "tools"
    tools.mkdir()
    (tools / "gdbus").write_text(GDBUS_WITH_SHORT_TIME_OUT % shutil.which("gdbus"))
    (tools / "gdbus").chmod(0o755)
    log, folder, quillet, palette = _start(processes, config_home, tmp_path, ("hello.jsx",),
                                           host_env={"QUILLET_HOST_OPEN_DELAY_MS": "600000"},
                                           env={"PATH": f"{tools}:{os.environ['PATH']}"})
    application = accessible_application(quillet.pid)
    row = wait_until(lambda: next((r for r in accessible_rows(application) if r.name == "hello"), None),
                     what="the script's row")
    _double_click(row)
    wait_until(lambda: any(line.startswith("Open ") for line in log_lines(log)), what="the host asked to open")
    x = X()
    assert not x.viewable(palette)

    import pyatspi

    started = time.monotonic()
    row.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    assert time.monotonic() - started < 1.0, "the program answers while the host runs the script"

    wait_until(lambda: x.viewable(palette), timeout=20, what="the palette back after the time-out")
    assert "Answered" not in log_lines(log)
    assert quillet.running()


def test_double_click_hands_the_host_the_names_own_bytes(processes, config_home, tmp_path):
    # Shown name, and the name as the file system holds it.
    names = [
        ("bad\ufffd\ufffd", b"bad\xff\xfe.jsx"),
        ("\u30b9\u30af\u30ea\u30d5\u309a\u30c8", "\u30b9\u30af\u30ea\u30d5\u309a\u30c8.jsx".encode()),
        ("new\nline", b"new\nline.jsx"),
    ]
    log, folder, quillet, palette = _start(processes, config_home, tmp_path,
                                           [os.fsdecode(name) for _, name in names])
    application = accessible_application(quillet.pid)
    wait_until(lambda: len(accessible_rows(application)) == len(names), what="the scripts listed")
    import pyatspi

    x = X()
    for shown, name in names:
        row = wait_until(lambda: next((r for r in accessible_rows(application) if r.name == shown), None),
                         what=f"the row of {name!r}")
        extents = row.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        subprocess.run(["xdotool", "mousemove", "--sync", str(extents.x + 20), str(extents.y + extents.height // 2),
                        "click", "--repeat", "2", "--delay", "80", "1"], check=True)
        uri = "file://" + quote(os.fsencode(folder) + b"/" + name)
        wait_until(lambda: f"Open {uri}" in log_lines(log), what=f"the host asked to open {name!r}")
        wait_until(lambda: x.viewable(palette), what="the palette shown again")
    assert len([line for line in log_lines(log) if line.startswith("Open ")]) == len(names)


def test_a_host_and_the_program_in_folders_named_in_latin_1_still_meet(processes, tmp_path):
    # The host and the settings under "Café", a copy of the program's bundle under "Prográmme" (the
    # stand-in host keeps its log where it can name it).
    cafe = tmp_path / os.fsdecode(b"Caf\xe9")
    bundle = PROGRAM.parents[2]
    copied = tmp_path / os.fsdecode(b"Progr\xe4mme") / bundle.name
    shutil.copytree(bundle, copied, symlinks=True)
    log = tmp_path / "host.log"
    cafe.mkdir()
    host = start_host(make_host_bundle(cafe / "Applications"), log)
    processes.append(host)
    config_home = cafe / "config"
    quillet = Process([copied / PROGRAM.relative_to(bundle)],
                      env={"XDG_CONFIG_HOME": str(config_home), "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"},
                      name="Quillet AI")
    processes.append(quillet)
    x = X()
    wait_until(lambda: x.windows_of(quillet.pid), what="the palette shown")
    application = accessible_application(quillet.pid)
    row = wait_until(lambda: next((r for r in accessible_rows(application) if r.name == "hello"), None),
                     what="the script's row")
    _double_click(row)
    uri = "file://" + quote(os.fsencode(scripts_folder(cafe / "Applications")) + b"/hello.jsx")
    wait_until(lambda: f"Open {uri}" in log_lines(log), what="the host asked to open the script")

    ask_host_to_quit()
    assert host.wait() == 0
    assert quillet.wait() == 0, quillet.output()
    assert (config_home / "larkmoor" / "Quillet AI" / "QuilletAI.plist").is_file()
