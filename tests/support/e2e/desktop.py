"""A private X display, DBus session and accessibility bus for e2e tests."""

import fcntl
import os
import subprocess
import tempfile

from .program import Program
from .simulator import SimulatedProgram, _kill
from .wait import scaled, wait_until

AT_SPI_BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"

_started_in_this_process = False


class Desktop:
    """Xvfb, a DBus session and the AT-SPI bus launcher, stopped by process id.

    Use it as a context manager or call start() and stop(). start() also puts
    DISPLAY and DBUS_SESSION_BUS_ADDRESS into os.environ, because pyatspi in
    this process must reach the same buses as the programs under test. For the
    same reason there is one Desktop per Python process: libatspi keeps the
    first accessibility bus it connected to.
    """

    def __init__(self, width=1280, height=800, window_manager=False):
        """``window_manager``: run openbox on the display, as on a user's
        desktop (placement, decorations, focus, the close button)."""
        self.size = (width, height)
        self.window_manager = window_manager
        self.env = None
        self._openbox = None
        self._xvfb = None
        self._dbus_pid = None
        self._launcher = None
        self._pointer_toggle = False

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.stop()

    def start(self):
        global _started_in_this_process
        if _started_in_this_process:
            raise RuntimeError("one Desktop per process: libatspi keeps its first bus")
        _started_in_this_process = True
        try:
            self._start_display()
            self._start_dbus()
            self._launcher = subprocess.Popen(
                [AT_SPI_BUS_LAUNCHER, "--launch-immediately"], env=self.env,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wait_until(self._accessibility_bus_ready, message="the AT-SPI bus")
            if self.window_manager:
                self._start_window_manager()
        except BaseException:
            self.stop()
            raise
        return self

    def _start_display(self):
        # One X server of the tests starts at a time (see with-display): two
        # starting together can take the same display number.
        lock_path = os.path.join(os.environ.get("TMPDIR", "/tmp"), "pilvo-xvfb-start.lock")
        with open(lock_path, "a") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            self._start_xvfb()

    def _start_xvfb(self):
        # Xvfb picks a free display itself and writes its number to the pipe.
        read_end, write_end = os.pipe()
        width, height = self.size
        # -noreset: by default the server resets whenever its last client
        # leaves (a check with xdotool, a program between two tests), and a
        # client connecting during the reset is dropped: GTK then says
        # "Unable to initialize GTK+". A reset would also clear the root
        # window's properties (the accessibility bus's address).
        self._xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        try:
            number = b""
            while not number.endswith(b"\n"):
                chunk = os.read(read_end, 16)
                if not chunk:
                    raise RuntimeError("Xvfb did not start")
                number += chunk
        finally:
            os.close(read_end)
        self.env = dict(os.environ, DISPLAY=":" + number.decode().strip())
        # GTK programs load the accessibility bridge only when this is unset.
        self.env.pop("NO_AT_BRIDGE", None)
        os.environ.update(DISPLAY=self.env["DISPLAY"])
        os.environ.pop("NO_AT_BRIDGE", None)
        # Xvfb names its display once it listens; make sure a client really
        # gets through before the first program is started on it.
        wait_until(self._display_answers, message="the X display to answer")

    def _display_answers(self):
        return subprocess.run(["xdotool", "getdisplaygeometry"], env=self.env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0

    def _start_dbus(self):
        output = subprocess.run(["dbus-launch", "--sh-syntax"], env=self.env, check=True,
                                capture_output=True, text=True).stdout
        values = {}
        for line in output.splitlines():
            if "=" in line and not line.startswith("export"):
                key, value = line.split("=", 1)
                values[key] = value.rstrip(";").strip("'")
        self._dbus_pid = int(values["DBUS_SESSION_BUS_PID"])
        self.env["DBUS_SESSION_BUS_ADDRESS"] = values["DBUS_SESSION_BUS_ADDRESS"]
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = values["DBUS_SESSION_BUS_ADDRESS"]

    def _start_window_manager(self):
        # openbox now and then ends at once, silently, with status 1 while
        # the new display settles; it is started again then.
        for _ in range(5):
            self._openbox_log = tempfile.TemporaryFile()
            self._openbox = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                             stdin=subprocess.DEVNULL,
                                             stdout=self._openbox_log,
                                             stderr=subprocess.STDOUT)

            def managing():
                if self._openbox.poll() is not None:
                    return "ended"
                return "window id" in subprocess.run(
                    ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                    capture_output=True, text=True).stdout

            if wait_until(managing, timeout=30, message="openbox to manage the screen") is True:
                return
        raise RuntimeError(f"openbox ended with {self._openbox.returncode}:\n"
                           + self._openbox_failed())

    def _openbox_failed(self):
        self._openbox_log.seek(0)
        return self._openbox_log.read().decode(errors="replace")

    def _accessibility_bus_ready(self):
        result = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"], env=self.env, capture_output=True)
        return result.returncode == 0

    def stop(self):
        """Stops what start() started, by process id; safe to call twice."""
        if self._openbox and self._openbox.poll() is None:
            self._openbox.terminate()
            self._wait_or_kill(self._openbox)
        if self._launcher and self._launcher.poll() is None:
            self._launcher.terminate()
            self._wait_or_kill(self._launcher)
        if self._dbus_pid:
            _terminate(self._dbus_pid)
            self._dbus_pid = None
        if self._xvfb and self._xvfb.poll() is None:
            self._xvfb.terminate()
            self._wait_or_kill(self._xvfb)

    @staticmethod
    def _wait_or_kill(process):
        try:
            process.wait(scaled(5))
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait(scaled(5))

    def start_program(self, argv, sim_options=(), pilvo_sim=None, env=None):
        """Starts ``argv`` under pilvo-sim on this desktop; returns a SimulatedProgram.
        ``env`` adds variables to the desktop's environment (GDK_DPI_SCALE)."""
        return SimulatedProgram(argv, dict(self.env, **(env or {})), sim_options, pilvo_sim)

    def start_plain_program(self, argv, env=None):
        """Starts ``argv`` on this desktop without pilvo-sim; returns a Program.
        ``env`` adds to (or replaces in) the desktop's environment."""
        return Program(argv, dict(self.env, **(env or {})))

    def wake(self):
        """Moves the pointer, which makes a wx program run its idle processing.

        wxGTK runs idle handlers (deferred window destruction, CallAfter,
        pending events) when the next event arrives; an action done through
        AT-SPI does not count as one.
        """
        self._pointer_toggle = not self._pointer_toggle
        x = 3 if self._pointer_toggle else 5
        subprocess.run(["xdotool", "mousemove", str(x), str(x)], env=self.env, check=True)

    def wait_exit(self, program, timeout=10.0):
        """Waits until ``program`` (a Program or SimulatedProgram on this
        desktop) has ended; returns its exit status. A frame closed through
        AT-SPI goes in wx's idle processing, which waits for the next event:
        the pointer moves until the program has gone."""
        wait_until(lambda: self.wake() or not program.running(), timeout,
                   message="the program to exit")
        return program.wait_exit()

    def screenshot(self, path):
        """Saves the whole screen as an image (the format follows the file name)."""
        subprocess.run(["import", "-window", "root", str(path)], env=self.env, check=True)
        return path

    def xdotool(self, *arguments):
        """Runs xdotool on this display (key presses, pointer moves)."""
        subprocess.run(["xdotool", *map(str, arguments)], env=self.env, check=True)


def _terminate(pid):
    try:
        os.kill(pid, 15)
    except ProcessLookupError:
        return
    try:
        wait_until(lambda: not _alive(pid), timeout=5, message=f"process {pid} to end")
    except AssertionError:
        _kill(pid)


def _alive(pid):
    """Whether pid exists and is not a zombie waiting for a parent that is not us."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False
