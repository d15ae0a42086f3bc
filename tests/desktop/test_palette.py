"""The palette as a floating window: where it opens, that it floats and never takes the
focus, and that closing it ends the program."""

import subprocess
import time

from desktop import click, close_window, screenshot, start_palette_with_host


def test_palette_floats_at_the_default_geometry_without_focus(processes, config_home, tmp_path):
    x, host, quillet, palette, _ = start_palette_with_host(processes, config_home, tmp_path)
    left, top, width, height = x.geometry_of(palette)
    # Default geometry on a 1440 x 900 screen: top 570, left 300, 150 x 150.
    assert (width, height) == (150, 150)
    assert (left, top) == (300, 570)
    assert "_NET_WM_STATE_ABOVE" in x.state_of(palette)
    hints = palette.get_wm_hints()
    assert hints is not None and not hints.input, "the palette never asks for the input focus"
    time.sleep(0.5)  # let it paint before the picture is taken
    screenshot("palette-floating")

    host_window = x.active_window()
    # A click in the list, a double-click in the list and one on the tab bar.
    click(left + 60, top + 60)
    assert x.active_window().id == host_window.id
    subprocess.run(["xdotool", "mousemove", "--sync", str(left + 60), str(top + 80),
                    "click", "--repeat", "2", "--delay", "60", "1"], check=True)
    assert x.active_window().id == host_window.id
    assert x.active_pid() == host.pid


def test_closing_the_palette_ends_the_program_with_status_zero(processes, config_home, tmp_path):
    x, host, quillet, palette, _ = start_palette_with_host(processes, config_home, tmp_path)
    close_window(palette)
    assert quillet.wait() == 0
    assert host.running(), "the host goes on"
