"""The e2e library drives a small wx program against pilvo-sim as a person
would: the same chain (Xvfb, DBus, AT-SPI, pilvo-sim, the system hidapi) the
wizard's end-to-end tests stand on.

Run by CTest with PILVO_SIM and PILVO_SIM_DEMO set to the built programs and
tests/support on PYTHONPATH.
"""

import os
import tempfile
import unittest

import e2e
from e2e.record import NAME, REPORT_SIZE

DEMO = os.environ.get("PILVO_SIM_DEMO")

desktop = e2e.Desktop()
setUpModule, tearDownModule = desktop.start, desktop.stop


def name_in(record):
    return record[NAME].split(b"\0")[0].decode("ascii")


class SimDemoThroughTheDesktop(unittest.TestCase):
    def start_demo(self, *sim_options):
        program = desktop.start_program([DEMO], sim_options)
        self.addCleanup(program.stop)
        return program, e2e.find_application(program.pid)

    def test_read_shows_the_device_and_follows_unplug_plug_and_faults(self):
        program, app = self.start_demo("--devices", "2")
        status = e2e.find(app, "label", "Not read")
        read = e2e.find(app, "push button", "Read Device")

        e2e.click(read)
        e2e.wait_for_text(status, "Pilvo, serial 1001")

        program.sim.unplug(0)
        e2e.click(read)
        e2e.wait_for_text(status, "Pilvo, serial 1002")
        program.sim.unplug(1)
        e2e.click(read)
        e2e.wait_for_text(status, "No device")

        program.sim.plug(0)
        program.sim.fail_next_transfer(0)
        e2e.click(read)
        e2e.wait_for_text(status, "Read failed")
        e2e.click(read)
        e2e.wait_for_text(status, "Pilvo, serial 1001")

        with tempfile.TemporaryDirectory() as directory:
            shot = desktop.screenshot(os.path.join(directory, "demo.png"))
            with open(shot, "rb") as image:
                self.assertEqual(b"\x89PNG", image.read(4))

    def test_program_and_exit_writes_the_name_set_through_atspi_and_closes(self):
        program, app = self.start_demo()
        e2e.set_text(e2e.find(app, "text"), "Stage left")
        e2e.click(e2e.find(app, "push button", "Program and Exit"))
        self.assertEqual(0, desktop.wait_exit(program))
        written = program.sim.last_write(0)
        self.assertIsNotNone(written)
        self.assertEqual(REPORT_SIZE, len(written))
        self.assertEqual("Stage left", name_in(written))
        self.assertEqual("Stage left", name_in(program.sim.record(0)))

    def test_keystrokes_reach_the_text_field(self):
        program, app = self.start_demo()
        field = e2e.find(app, "text")
        e2e.type_text(desktop, field, "Booth 2")
        e2e.wait_for_text(field, "Booth 2")
        e2e.click(e2e.find(app, "push button", "Program and Exit"))
        self.assertEqual(0, desktop.wait_exit(program))
        self.assertEqual("Booth 2", name_in(program.sim.record(0)))


if __name__ == "__main__":
    unittest.main()
