"""Where the palette opens on screens of several sizes, ultra-wide ones included: at a first
start, and from a stored geometry that the screen cannot show as it stands."""

import plistlib

import pytest

from desktop import PrivateDisplay, start_palette_with_host, wait_until

# The screen, the stored geometry (top, left, width, height; none at a first start) and where
# the palette opens (left, top, width, height).
CASES = [
    ("1440x900", None, (300, 570, 150, 150)),
    ("1920x1080", None, (390, 810, 150, 150)),
    ("2560x1080", None, (390, 930, 150, 150)),
    ("3440x1440", None, (570, 1290, 150, 150)),
    ("2560x1080", (0, 5000, 150, 150), (390, 930, 150, 150)),
    ("1440x900", (100, 300, 150, 20000), (300, 100, 150, 900)),
    ("1440x900", (20, -100, 150, 150), (-100, 20, 150, 150)),
]


@pytest.mark.parametrize("screen,stored,opened", CASES)
def test_the_palette_opens_with_its_tab_bar_on_the_screen(processes, config_home, tmp_path, screen, stored, opened):
    if stored:
        settings = config_home / "larkmoor" / "Quillet AI" / "QuilletAI.plist"
        settings.parent.mkdir(parents=True)
        with settings.open("wb") as file:
            plistlib.dump({"WindowSetting": [*stored, False], "Setting": [True, True, True, False]}, file)
    display = PrivateDisplay(f"{screen}x24")
    processes.append(display)
    x, _, _, palette, _ = start_palette_with_host(processes, config_home, tmp_path, env={"DISPLAY": display.name})
    try:
        wait_until(lambda: x.geometry_of(palette) == opened, timeout=3, what=f"the palette at {opened}")
    finally:
        print(f"{screen}, stored {stored}: the palette at {x.geometry_of(palette)}")
