"""pilvo-sim from Python: running a program under it and steering it."""

import os
import socket
import subprocess
import tempfile

from .wait import scaled, wait_until


_ENDED = "ended"


class SimError(RuntimeError):
    """pilvo-sim answered a command with "error"."""


class SimControl:
    """A connection to pilvo-sim's control socket (one command, one answer)."""

    def __init__(self, path, timeout=10.0):
        self.path = path
        self._socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self._socket.settimeout(scaled(timeout))
        try:
            self._socket.connect(path)
        except OSError:
            self._socket.close()
            raise
        self._file = self._socket.makefile("rw", encoding="ascii", newline="\n")

    def close(self):
        self._file.close()
        self._socket.close()

    def command(self, line):
        """Sends one command and returns the text after "ok" ("" when none)."""
        self._file.write(line + "\n")
        self._file.flush()
        answer = self._file.readline().rstrip("\n")
        if not answer:
            raise SimError(f"{line!r}: pilvo-sim closed the control socket")
        if answer == "ok":
            return ""
        if answer.startswith("ok "):
            return answer[3:]
        raise SimError(f"{line!r}: {answer}")

    # Device commands; `device` counts from 0.
    def plug(self, device=0):
        self.command(f"plug {device}")

    def unplug(self, device=0):
        self.command(f"unplug {device}")

    def fail_next_transfer(self, device=0):
        self.command(f"fail {device}")

    def fail_next_write(self, device=0):
        """The next write fails; reads before it, such as the one every writer
        of the Pilvo starts with, go through."""
        self.command(f"fail {device} write")

    def short_next_read(self, length, device=0):
        self.command(f"short {device} {length}")

    def deny(self, device=0):
        self.command(f"deny {device}")

    def allow(self, device=0):
        self.command(f"allow {device}")

    def record(self, device=0):
        """The device's 60-byte record as bytes."""
        return bytes.fromhex(self.command(f"record {device}"))

    def set_record(self, record, device=0):
        self.command(f"set-record {device} {bytes(record).hex()}")

    def writes(self, device=0):
        """Every report written to the device, oldest first, as bytes (without the id)."""
        return [bytes.fromhex(report) for report in self.command(f"writes {device}").split()]

    def last_write(self, device=0):
        """The last report written, or None."""
        writes = self.writes(device)
        return writes[-1] if writes else None

    def clear_writes(self, device=0):
        self.command(f"clear-writes {device}")

    def state(self, device=0):
        """A dict: "plugged" (bool), "node", "denied" (bool), "reads", "writes" (int)."""
        words = self.command(f"state {device}").split()
        fields = dict(word.split("=", 1) for word in words[1:])
        return {
            "plugged": words[0] == "plugged",
            "node": None if fields["node"] == "-" else fields["node"],
            "denied": fields["denied"] == "1",
            "reads": int(fields["reads"]),
            "writes": int(fields["writes"]),
        }

    def reset(self):
        self.command("reset")

    def program_pid(self):
        return int(self.command("pid"))

    def program_status(self):
        """None while the program runs, else its exit status (128+N after signal N)."""
        answer = self.command("status")
        return None if answer == "running" else int(answer.split()[1])

    def quit(self):
        """Ends pilvo-sim (and the program with SIGTERM, if it still runs)."""
        self.command("quit")


class SimulatedProgram:
    """A program running under pilvo-sim.

    ``sim_options`` are pilvo-sim's options (for example ``["--devices", "2"]``);
    the control socket is chosen here. pilvo-sim runs with --stay, so ``sim``
    still answers after the program ended (what did it write before it
    closed?) until stop(). The program's standard output goes to a file
    (``stdout_text()``), its standard error to ours.
    """

    def __init__(self, argv, env, sim_options=(), pilvo_sim=None):
        self.pilvo_sim = pilvo_sim or os.environ.get("PILVO_SIM")
        if not self.pilvo_sim:
            raise ValueError("no pilvo-sim: pass pilvo_sim or set PILVO_SIM")
        self._directory = tempfile.TemporaryDirectory(prefix="pilvo-e2e-")
        self.control_path = os.path.join(self._directory.name, "control.sock")
        self._stdout = open(os.path.join(self._directory.name, "stdout"), "w+b")
        self.process = subprocess.Popen(
            [self.pilvo_sim, "--stay", "--control", self.control_path, *sim_options, "--",
             *argv],
            env=env, stdin=subprocess.DEVNULL, stdout=self._stdout)
        try:
            sim = wait_until(self._connect, message="pilvo-sim's control socket")
            if sim is _ENDED:
                raise RuntimeError(f"pilvo-sim exited with {self.process.returncode}")
            self.sim = sim
            self.pid = self.sim.program_pid()
        except BaseException:
            self.stop()
            raise

    def _connect(self):
        """A SimControl once pilvo-sim answers, _ENDED if it exited, else None."""
        if self.process.poll() is not None:
            return _ENDED
        try:
            return SimControl(self.control_path)
        except (FileNotFoundError, ConnectionRefusedError):
            # The socket's file appears when it is bound, a moment before
            # pilvo-sim listens on it: a connection in between is refused.
            return None

    def running(self):
        return self.sim.program_status() is None

    def wait_exit(self, timeout=10.0):
        """Waits for the program to end; returns its exit status."""

        def ended():
            status = self.sim.program_status()
            return None if status is None else (status,)

        return wait_until(ended, timeout, message="the program to exit")[0]

    def stdout_text(self):
        """What the program wrote to standard output so far (also after stop)."""
        if self._stdout.closed:
            return self._final_stdout
        self._stdout.seek(0)
        return self._stdout.read().decode(errors="replace")

    def stop(self, timeout=5.0):
        """Ends the program and the simulator, by process id; returns the exit status.

        pilvo-sim's quit command (or SIGTERM) reaches the program; if either is
        still there after ``timeout`` seconds, both get SIGKILL.
        """
        if self.process.poll() is None:
            try:
                self.sim.quit()
            except (AttributeError, OSError, SimError):
                self.process.terminate()
            try:
                self.process.wait(scaled(timeout))
            except subprocess.TimeoutExpired:
                for pid in (getattr(self, "pid", None), self.process.pid):
                    if pid:
                        _kill(pid)
                self.process.wait(scaled(timeout))
        if getattr(self, "sim", None):
            self.sim.close()
            self.sim = None
        if not self._stdout.closed:
            self._final_stdout = self.stdout_text()
            self._stdout.close()
        self._directory.cleanup()
        return self.process.returncode


def _kill(pid):
    try:
        os.kill(pid, 9)
    except ProcessLookupError:
        pass
