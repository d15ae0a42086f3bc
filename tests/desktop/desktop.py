"""What the desktop tests need: the program and the stand-ins started as a person would,
the window manager's view of the windows, clicks, the accessible tree and screenshots."""

import os
import select
import shutil
import subprocess
import sys
import time
from pathlib import Path

import Xlib.display
import Xlib.X
import Xlib.protocol.event

BUILD = Path(os.environ.get("QUILLET_BUILD", "build"))
PROGRAM = BUILD / "Quillet AI.app" / "Contents" / "MacOS" / "Quillet AI"
FIXTURES = BUILD / "tests" / "fixtures"
ARTIFACTS = Path(__file__).resolve().parent / "artifacts"

HOST_BUNDLE = "Adobe Illustrator CS4.app"
HOST_EXECUTABLE = "Adobe Illustrator"
HOST_BUS_NAME = "com.adobe.illustrator"
SCRIPTS_FOLDER = ("Presets.localized", "ja_JP", "スクリプト")

INFO_PLIST = """<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
\t<key>CFBundleExecutable</key>
\t<string>{executable}</string>
\t<key>CFBundleIdentifier</key>
\t<string>com.adobe.illustrator</string>
\t<key>CFBundleShortVersionString</key>
\t<string>{version}</string>
\t<key>CFBundleSignature</key>
\t<string>ART5</string>
</dict>
</plist>
"""


def wait_until(predicate, timeout=10.0, interval=0.05, what="condition"):
    """The predicate's first true answer; fails the test after the timeout."""
    deadline = time.monotonic() + timeout
    while True:
        answer = predicate()
        if answer:
            return answer
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout}s waiting for {what}")
        time.sleep(interval)


class Process:
    """A program started by a test, stopped when the test ends if it still runs."""

    def __init__(self, argv, env=None, name="process", pass_fds=()):
        self.name = name
        self.popen = subprocess.Popen([str(a) for a in argv], env={**os.environ, **(env or {})}, pass_fds=pass_fds,
                                      stdout=subprocess.PIPE, stderr=subprocess.STDOUT)

    @property
    def pid(self):
        return self.popen.pid

    def running(self):
        return self.popen.poll() is None

    def wait(self, timeout=10.0):
        """The exit status; fails the test when the program still runs after the timeout."""
        try:
            return self.popen.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"{self.name} still runs after {timeout}s")

    def output(self):
        return self.popen.stdout.read().decode(errors="replace") if not self.running() else ""

    def stop(self):
        if self.running():
            self.popen.terminate()
            try:
                self.popen.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.popen.kill()
                self.popen.wait()


def make_host_bundle(folder: Path, version="14.0.0", scripts=("hello.jsx",)):
    """The stand-in host copied into an application bundle in the folder, with a Scripts tree
    beside it as the host keeps one; answers the bundle's executable."""
    contents = folder / HOST_BUNDLE / "Contents"
    (contents / "MacOS").mkdir(parents=True)
    executable = contents / "MacOS" / HOST_EXECUTABLE
    shutil.copy2(FIXTURES / "quillet-stand-in-host", executable)
    (contents / "Info.plist").write_text(INFO_PLIST.format(executable=HOST_EXECUTABLE, version=version))
    (contents / "PkgInfo").write_text("APPLART5")
    scripts_folder = folder.joinpath(*SCRIPTS_FOLDER)
    scripts_folder.mkdir(parents=True)
    for name in scripts:  # "Tools/inner.jsx" is a script in a sub-folder
        path = scripts_folder / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text("// a script\n")
    return executable


def start_host(executable: Path, log: Path, env=None):
    """Starts the host and waits until its window is on screen (its DISPLAY's, when env names one)."""
    host = Process([executable], env={"QUILLET_HOST_LOG": str(log), **(env or {})}, name="stand-in host")
    x = X((env or {}).get("DISPLAY"))
    wait_until(lambda: x.windows_of(host.pid), what="the host's window")
    return host


def start_quillet(config_home: Path, env=None):
    return Process([PROGRAM], env={"XDG_CONFIG_HOME": str(config_home), **(env or {})}, name="Quillet AI")


def start_palette_with_host(processes, config_home: Path, folder: Path, env=None, scripts=("hello.jsx",),
                            host_env=None):
    """The stand-in host in a bundle under folder/Applications with those scripts (its log in
    folder/host.log), then the program, until the host is in front and the palette shows;
    answers the window manager's view, both processes, the palette's window and the
    Applications folder. A DISPLAY in env is the program's and the host's."""
    applications = folder / "Applications"
    display = (env or {}).get("DISPLAY")
    host_env = {**({"DISPLAY": display} if display else {}), **(host_env or {})}
    host = start_host(make_host_bundle(applications, scripts=scripts), folder / "host.log", env=host_env)
    processes.append(host)
    quillet = start_quillet(config_home, env)
    processes.append(quillet)
    x = X(display)
    wait_until(lambda: x.active_pid() == host.pid, what="the host in front")
    palette = wait_until(lambda: x.windows_of(quillet.pid), what="the palette shown")[0]
    return x, host, quillet, palette, applications


def start_x_server(screen="800x600x24"):
    """Another X server, on a free display number; answers it and its display name."""
    read, write = os.pipe()
    server = Process(["Xvfb", "-displayfd", write, "-screen", "0", screen, "-nolisten", "tcp"],
                     name="another X server", pass_fds=(write,))
    os.close(write)
    with os.fdopen(read, "rb") as pipe:
        ready, _, _ = select.select([pipe], [], [], 10.0)
        number = pipe.readline().strip().decode() if ready else ""
    if not number:
        server.stop()
        raise AssertionError("the other X server did not start")
    return server, f":{number}"


def start_host_on_another_display(processes, tmp_path: Path, name: str):
    """A host alone on an X server of its own; answers the display's name, the host and its log."""
    server, display = start_x_server()
    processes.append(server)
    log = tmp_path / "host.log"
    host = Process([make_host_bundle(tmp_path / "Applications")],
                   env={"DISPLAY": display, "QUILLET_HOST_LOG": str(log)}, name=name)
    processes.append(host)
    return display, host, log


WINDOW_WITHOUT_PID = """
import Xlib.X, Xlib.Xutil, Xlib.display
display = Xlib.display.Display()
screen = display.screen()
window = screen.root.create_window(200, 150, 400, 300, 0, screen.root_depth, Xlib.X.InputOutput,
                                   Xlib.X.CopyFromParent, background_pixel=screen.white_pixel)
window.set_wm_name("A window that names no process")
window.set_wm_hints(flags=Xlib.Xutil.InputHint, input=1)
window.map()
display.sync()
print(window.id, flush=True)
while True:
    display.next_event()
"""


def start_window_without_pid():
    """A program whose one window does not name its process (no _NET_WM_PID), as plain X
    clients do; answers it and its window once the window manager lists it."""
    program = Process([sys.executable, "-c", WINDOW_WITHOUT_PID], name="a window without a process")
    window_id = int(program.popen.stdout.readline())
    x = X()
    window = wait_until(lambda: next((w for w in x.client_windows() if w.id == window_id), None),
                        what="the window without a process managed")
    return program, window


def scripts_folder(applications: Path):
    return applications.joinpath(*SCRIPTS_FOLDER)


ROW_ROLES = {"list item", "tree item", "table cell"}


def accessible_rows(application):
    """The palette's rows as a screen reader finds them, top to bottom."""
    rows = []
    for node in accessible_descendants(application):
        try:
            if node.getRoleName() in ROW_ROLES and node.name:
                rows.append(node)
        except Exception:
            continue
    return rows


def row_names(application):
    return [row.name for row in accessible_rows(application)]


def pop_up_menu_of(x, pid):
    """The pop-up menu the program shows: a window of its own that the window manager does not
    frame."""
    for window in x.root.query_tree().children:
        try:
            attributes = window.get_attributes()
        except Exception:
            continue
        if attributes.override_redirect and attributes.map_state == Xlib.X.IsViewable and x.pid_of(window) == pid:
            return window
    return None


def choose_from_settings_menu(x, quillet, palette, downs):
    """Opens the settings menu with the button at the palette's top right and takes the entry
    that many steps down."""
    left, top, width, _ = x.geometry_of(palette)
    click(left + width - 16 + 7, top + 7)
    wait_until(lambda: pop_up_menu_of(x, quillet.pid), what="the settings menu")
    subprocess.run(["xdotool", "key", "--delay", "80"] + ["Down"] * downs + ["Return"], check=True)
    wait_until(lambda: not pop_up_menu_of(x, quillet.pid), what="the settings menu closed")


def start_file_manager(log: Path):
    manager = Process([FIXTURES / "quillet-stand-in-file-manager"],
                      env={"QUILLET_FILE_MANAGER_LOG": str(log)}, name="stand-in file manager")
    wait_until(lambda: bus_name_has_owner("org.freedesktop.FileManager1"), what="the file manager on the bus")
    return manager


def bus_name_has_owner(name):
    result = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                             "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", f"string:{name}"],
                            capture_output=True, text=True)
    return "boolean true" in result.stdout


def _host():
    import dbus

    return dbus.SessionBus().get_object(HOST_BUS_NAME, "/com/adobe/illustrator")


def ask_host_to_open(uris):
    """Asks the host to open the files as the script runner does; returns once it answered."""
    import dbus

    _host().Open(dbus.Array(uris, signature="s"), dbus.Dictionary({}, signature="sv"),
                 dbus_interface="org.freedesktop.Application", timeout=10)


def ask_host_to_quit():
    import dbus

    _host().ActivateAction("quit", dbus.Array([], signature="v"), dbus.Dictionary({}, signature="sv"),
                        dbus_interface="org.freedesktop.Application")


def log_lines(log: Path):
    return log.read_text(encoding="utf-8").splitlines() if log.exists() else []


class X:
    """The window manager's view of the screen (of this display unless told another), read
    fresh at each call."""

    def __init__(self, display=None):
        self.display = Xlib.display.Display(display)
        self.root = self.display.screen().root

    def _atom(self, name):
        return self.display.intern_atom(name)

    def _property(self, window, name, kind=Xlib.X.AnyPropertyType):
        try:
            reply = window.get_full_property(self._atom(name), kind)
        except Exception:  # the window went away meanwhile
            return None
        return reply.value if reply else None

    def client_windows(self):
        value = self._property(self.root, "_NET_CLIENT_LIST")
        return [self.display.create_resource_object("window", w) for w in (value or [])]

    def active_window(self):
        value = self._property(self.root, "_NET_ACTIVE_WINDOW")
        if not value or not value[0]:
            return None
        return self.display.create_resource_object("window", value[0])

    def pid_of(self, window):
        value = self._property(window, "_NET_WM_PID")
        return int(value[0]) if value else None

    def title_of(self, window):
        value = self._property(window, "_NET_WM_NAME")
        if value is None:
            return ""
        return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)

    def state_of(self, window):
        value = self._property(window, "_NET_WM_STATE") or []
        return {self.display.get_atom_name(atom) for atom in value}

    def viewable(self, window):
        try:
            return window.get_attributes().map_state == Xlib.X.IsViewable
        except Exception:
            return False

    def geometry_of(self, window):
        geometry = window.get_geometry()
        origin = window.translate_coords(self.root, 0, 0)
        return (-origin.x, -origin.y, geometry.width, geometry.height)

    def windows_of(self, pid, viewable_only=True):
        return [w for w in self.client_windows()
                if self.pid_of(w) == pid and (not viewable_only or self.viewable(w))]

    def active_pid(self):
        window = self.active_window()
        return self.pid_of(window) if window else None


class PrivateDisplay:
    """An X server with a window manager of a test's own, on a free display number, for what
    the shared one must not go through (its server going away)."""

    def __init__(self, screen="1024x768x24"):
        self.server, self.name = start_x_server(screen)
        self.window_manager = Process(["openbox", "--sm-disable"], env={"DISPLAY": self.name},
                                      name="the private window manager")
        x = X(self.name)
        wait_until(lambda: x._property(x.root, "_NET_SUPPORTING_WM_CHECK"), what="the window manager")

    def stop_server(self):
        self.server.stop()

    def stop(self):
        self.window_manager.stop()
        self.server.stop()


def close_window(window):
    """Asks the window to close as its close box does: through the window manager."""
    x = X()
    message = Xlib.protocol.event.ClientMessage(window=window, client_type=x._atom("_NET_CLOSE_WINDOW"),
                                                data=(32, [Xlib.X.CurrentTime, 2, 0, 0, 0]))
    x.root.send_event(message, event_mask=Xlib.X.SubstructureRedirectMask | Xlib.X.SubstructureNotifyMask)
    x.display.flush()


def activate(window):
    """Brings the window forward as a pager or a person at the task bar would."""
    subprocess.run(["xdotool", "windowactivate", str(window.id)], check=False, capture_output=True)


def click(x, y):
    subprocess.run(["xdotool", "mousemove", "--sync", str(int(x)), str(int(y)), "click", "1"], check=True)


def screenshot(name):
    ARTIFACTS.mkdir(exist_ok=True)
    subprocess.run(["import", "-window", "root", str(ARTIFACTS / f"{name}.png")], check=False,
                   capture_output=True)


def accessible_application(pid, timeout=15.0):
    """The program's accessible tree, once it shows up on the accessibility bus."""
    import pyatspi

    def find():
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            application = desktop.getChildAtIndex(index)
            try:
                if application is not None and application.get_process_id() == pid:
                    return application
            except Exception:
                continue
        return None

    return wait_until(find, timeout=timeout, interval=0.2, what=f"the accessible tree of process {pid}")


def accessible_descendants(node):
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is None:
            continue
        yield child
        yield from accessible_descendants(child)


def find_accessible(root, role_name, name=None, timeout=10.0):
    """The first descendant with the role (e.g. "push button") and, if given, the name."""
    def find():
        for node in accessible_descendants(root):
            try:
                if node.getRoleName() == role_name and (name is None or node.name == name):
                    return node
            except Exception:
                continue
        return None

    return wait_until(find, timeout=timeout, interval=0.2, what=f"a {role_name} named {name!r}")


def click_accessible(node):
    import pyatspi

    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    click(extents.x + extents.width / 2, extents.y + extents.height / 2)
