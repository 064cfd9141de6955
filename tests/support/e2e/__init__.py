"""e2e: drive real programs as a person would, against simulated Pilvos.

End-to-end tests start the program under test (the wizard) under pilvo-sim on
a private X display with an accessibility bus, find its controls through
AT-SPI by role and name, work them, read what they show, and steer the
simulated devices over pilvo-sim's control socket. Use Debian's
/usr/bin/python3, which has pyatspi. Nothing waits a fixed time: every wait
polls a condition until a deadline.

Deadlines: every wait of the library (and any a test stretches with
``scaled``) is multiplied by PILVO_TEST_TIME_FACTOR (default 1), a positive
number from the environment. ``scripts/test --sanitize`` sets it to 3: the
instrumented programs are several times slower, and their waits keep the same
margin. Set it yourself for a slow or loaded machine::

    PILVO_TEST_TIME_FACTOR=2 ctest --test-dir build -R E2e

Desktop (one per Python process; libatspi keeps the first bus it finds). A
test module shares one, started before its first test and stopped after its
last::

    desktop = e2e.Desktop(1024, 600, window_manager=True)
    setUpModule, tearDownModule = desktop.start, desktop.stop

    desktop = Desktop()                 # or: with Desktop() as desktop: ...
                                        # Desktop(1024, 600, window_manager=True)
                                        # runs openbox on the display
    desktop.start()                     # Xvfb -displayfd, dbus-launch,
                                        # at-spi-bus-launcher --launch-immediately;
                                        # sets DISPLAY and DBUS_SESSION_BUS_ADDRESS
                                        # in os.environ for pyatspi
    desktop.env                         # environment for programs on this desktop
    program = desktop.start_program([path, *args], sim_options=["--devices", "2"],
                                    pilvo_sim=None,   # None: $PILVO_SIM
                                    env={"GDK_DPI_SCALE": "1.5"})
    plain = desktop.start_plain_program([path, *args], env={"LANG": "C"})
                                        # a Program: no pilvo-sim (pid, running(),
                                        # wait_exit(), stdout_text(), stderr_text(),
                                        # stop())
    desktop.wake()                      # xdotool mousemove: runs wx idle processing
                                        # (window destruction, CallAfter) after an
                                        # AT-SPI action
    desktop.wait_exit(program)          # waits (waking it) until the program has
                                        # ended; returns its exit status
    desktop.screenshot("shot.png")      # import -window root
    desktop.xdotool("key", "Return")    # any xdotool command on this display
    desktop.stop()                      # by process id; safe to call twice

SimulatedProgram (returned by start_program)::

    program.pid                         # the program's pid (pilvo-sim's is
                                        # program.process.pid)
    program.sim                         # its SimControl
    program.running()
    program.wait_exit(timeout=10)       # exit status; 128+N after signal N
    program.stdout_text()               # its standard output so far
    program.stop(timeout=5)             # SIGTERM through pilvo-sim, then SIGKILL
                                        # by pid; returns the exit status

SimControl (``SimControl(path)`` connects to any pilvo-sim socket)::

    sim.command("state 0")              # raw command; returns the text after "ok",
                                        # raises SimError on "error ..."
    sim.plug(device=0), sim.unplug(0)
    sim.fail_next_transfer(0)           # the next read or write fails (EPIPE)
    sim.fail_next_write(0)              # the next write fails; reads go through
    sim.short_next_read(20, 0)          # the next read delivers 20 bytes
    sim.deny(0), sim.allow(0)           # opening the node fails with EACCES
    sim.record(0) -> bytes              # the 60-byte record
    sim.set_record(record, 0)
    sim.writes(0) -> [bytes]            # reports written, without the id byte
    sim.last_write(0) -> bytes | None
    sim.clear_writes(0)
    sim.state(0) -> {"plugged", "node", "denied", "reads", "writes"}
    sim.reset()                         # every device back to its start
    sim.program_pid()

ui (AT-SPI; role names are AT-SPI's: "push button", "text", "label",
"check box", "combo box", "spin button", "frame")::

    app = find_application(program.pid)
    button = find(app, "push button", "Program and Exit")   # waits; showing only
    find_all(app, role="label")
    click(button)                       # queryAction().doAction(0)
    press(desktop, button)              # pointer click; for buttons that open a
                                        # modal dialog (click() would block AT-SPI)
    click_at(desktop, x, y)             # pointer click at a screen position
    set_text(field, "Stage left")       # EditableText.setTextContents
    type_text(desktop, field, "abc")    # pointer click into it, xdotool type
    text_of(label_or_field)
    states(node)                        # {"showing", "sensitive", "checked", ...}
    field = find_labelled(app, "spin button", "Sub-Net")  # the showing control
                                        # of that role named by the showing
                                        # label (GTK's "label for"; a combo
                                        # box through its entry)
    choose(desktop, combo, "sACN")      # pointer: open the list, click the item
    replace_text(desktop, field, "7")   # pointer click into it, ctrl+a, xdotool
                                        # type; commit with desktop.xdotool("key", "Tab")
    wait_for_text(label, "Pilvo, serial 1001")   # or a predicate on the text
    save_in_chooser(desktop, chooser, "/tmp/x/rig.xml")  # in an open GTK save dialog
    open_in_chooser(desktop, chooser, "/tmp/x/rig.xml")  # in an open GTK open dialog
    center(node), descendants(node), dump(app)   # dump: the tree as text
    extents(node)                       # (x, y, width, height) on the screen

record (the 60-byte settings record; literal layout, no codec)::

    from e2e import record
    record.NAME, record.MAC, record.SERIAL, record.IDENTITY, record.PORT_1, ...
    record.RECORD_SIZE, record.REPORT_SIZE, record.FLAG_REMOTE
    record.byte_diff(actual, expected)  # one line per differing offset

wait::

    wait_until(condition, timeout=10, interval=0.05, message=None)
        # calls condition until it returns a true value and returns it;
        # raises WaitTimeout (an AssertionError) at the deadline
        # (timeout times PILVO_TEST_TIME_FACTOR)
    scaled(30)                          # 30 s times PILVO_TEST_TIME_FACTOR, for a
                                        # deadline of the test's own (subprocess.run)
"""

import os

# The programs under test show their English texts, which the tests look
# for, whatever language the machine's user has; a test of a translation
# sets LANGUAGE for its program itself.
os.environ["LANGUAGE"] = "en"

from . import record
from .desktop import Desktop
from .program import Program
from .simulator import SimControl, SimError, SimulatedProgram
from .ui import (center, choose, click, click_at, descendants, dump, extents, find, find_all,
                 find_application, find_labelled, open_in_chooser, press, replace_text,
                 save_in_chooser, set_text, states, text_of, type_text, wait_for_text)
from .wait import WaitTimeout, scaled, wait_until

__all__ = [
    "Desktop", "Program", "record", "SimControl", "SimError", "SimulatedProgram", "WaitTimeout", "center",
    "choose", "click", "click_at", "descendants", "dump", "extents", "find", "find_all",
    "find_application", "find_labelled", "open_in_chooser", "press", "replace_text",
    "save_in_chooser", "scaled", "set_text", "states", "text_of", "type_text", "wait_for_text",
    "wait_until",
]
