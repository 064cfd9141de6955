"""A program started on the test desktop without pilvo-sim."""

import os
import subprocess
import tempfile

from .simulator import _kill
from .wait import scaled


class Program:
    """A program running on a Desktop, for programs that need no Pilvo.

    Its standard output and standard error go to files (``stdout_text()``,
    ``stderr_text()``). ``pid`` is the program's own process id, for
    find_application.
    """

    def __init__(self, argv, env):
        self._directory = tempfile.TemporaryDirectory(prefix="e2e-program-")
        self._stdout = open(os.path.join(self._directory.name, "stdout"), "w+b")
        self._stderr = open(os.path.join(self._directory.name, "stderr"), "w+b")
        self._final = {}
        self.process = subprocess.Popen(list(argv), env=env, stdin=subprocess.DEVNULL,
                                        stdout=self._stdout, stderr=self._stderr)
        self.pid = self.process.pid

    def running(self):
        return self.process.poll() is None

    def wait_exit(self, timeout=10.0):
        """Waits for the program to end; returns its exit status (negative: signal)."""
        return self.process.wait(scaled(timeout))

    def stdout_text(self):
        return self._text(self._stdout, "stdout")

    def stderr_text(self):
        return self._text(self._stderr, "stderr")

    def _text(self, file, name):
        if file.closed:
            return self._final[name]
        file.seek(0)
        return file.read().decode(errors="replace")

    def stop(self, timeout=5.0):
        """Ends the program by process id (SIGTERM, then SIGKILL); returns the exit status."""
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(scaled(timeout))
            except subprocess.TimeoutExpired:
                _kill(self.pid)
                self.process.wait(scaled(timeout))
        for file, name in ((self._stdout, "stdout"), (self._stderr, "stderr")):
            if not file.closed:
                self._final[name] = self._text(file, name)
                file.close()
        self._directory.cleanup()
        return self.process.returncode
