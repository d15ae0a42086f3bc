"""Folders kept open across a switch away from the host and back: two folders whose names
differ only in case are two folders, each opened and closed on its own."""

import subprocess

from desktop import (accessible_application, accessible_rows, activate, start_palette_with_host,
                     start_window_without_pid, wait_until)


def _toggle(application, name):
    """Double-clicks the folder row of that name past its triangle, which opens or closes it in
    tree mode."""
    import pyatspi

    row = wait_until(lambda: next((r for r in accessible_rows(application) if r.name == name), None),
                     what=f"the row {name}")
    extents = row.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", "--sync", str(extents.x + extents.width // 2), str(extents.y + extents.height // 2),
                    "click", "--repeat", "2", "--delay", "80", "1"], check=True)


def test_tools_and_tools_in_lower_case_open_and_close_apart(processes, config_home, tmp_path):
    # Another window to switch to, there before the host comes forward.
    other, window = start_window_without_pid()
    processes.append(other)
    x, host, quillet, palette, _ = start_palette_with_host(processes, config_home, tmp_path,
                                                           scripts=("Tools/upper.jsx", "tools/lower.jsx"))
    application = accessible_application(quillet.pid)

    def names():
        return sorted(row.name for row in accessible_rows(application))

    def switch_away_and_back():
        activate(window)
        wait_until(lambda: not x.viewable(palette), what="the palette hidden")
        activate(x.windows_of(host.pid)[0])
        wait_until(lambda: x.viewable(palette), what="the palette shown again")

    wait_until(lambda: names() == ["Tools", "tools"], what="the two folders listed")
    _toggle(application, "Tools")
    wait_until(lambda: names() == ["Tools", "tools", "upper"], what="Tools open")
    switch_away_and_back()
    wait_until(lambda: "upper" in names(), what="Tools open again")
    assert names() == ["Tools", "tools", "upper"], "tools stays closed"

    _toggle(application, "tools")
    wait_until(lambda: names() == ["Tools", "lower", "tools", "upper"], what="both open")
    _toggle(application, "Tools")
    wait_until(lambda: names() == ["Tools", "lower", "tools"], what="Tools closed")
    switch_away_and_back()
    wait_until(lambda: "lower" in names(), what="tools open again")
    assert names() == ["Tools", "lower", "tools"], "closing Tools forgets Tools alone"
