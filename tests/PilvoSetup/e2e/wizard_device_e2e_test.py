"""The real wizard binary against simulated Pilvos, driven as a person would:
buttons found by their labels and clicked through AT-SPI, the device steered
over pilvo-sim's control socket.

Run by CTest with PILVO_SIM and PILVO_SETUP set to the built programs and
tests/support on PYTHONPATH.
"""

import os
import unittest

import e2e

from e2e.record import MAC, RECORD_SIZE, REPORT_SIZE, SERIAL, byte_diff

WIZARD = os.environ.get("PILVO_SETUP")

desktop = e2e.Desktop()
setUpModule, tearDownModule = desktop.start, desktop.stop


class WizardWithDevice(unittest.TestCase):
    def start_wizard(self, *sim_options):
        program = desktop.start_program([WIZARD], list(sim_options))
        self.addCleanup(program.stop)
        return program, e2e.find_application(program.pid)

    def test_program_and_exit_writes_the_record_back_and_ends(self):
        program, app = self.start_wizard()
        before = program.sim.record(0)
        button = e2e.find(app, "push button", "Program and Exit")

        e2e.click(button)

        self.assertEqual(0, desktop.wait_exit(program))
        writes = program.sim.writes(0)
        self.assertEqual(1, len(writes), "exactly one report written")
        written = writes[0]
        self.assertEqual(REPORT_SIZE, len(written))
        self.assertEqual(bytes(REPORT_SIZE - RECORD_SIZE), written[RECORD_SIZE:])
        self.assertEqual(before[MAC], written[MAC], "MAC address unchanged")
        self.assertEqual(before[SERIAL], written[SERIAL], "serial number unchanged")
        self.assertEqual(before, written[:RECORD_SIZE], byte_diff(written[:RECORD_SIZE], before))

    def test_exit_without_a_device_closes_without_writing(self):
        program, app = self.start_wizard("--unplugged")
        e2e.click(e2e.find(app, "push button", "Exit"))
        self.assertEqual(0, desktop.wait_exit(program))
        self.assertEqual([], program.sim.writes(0))

    def test_failed_write_is_reported_and_a_retry_programs_the_device(self):
        program, app = self.start_wizard()
        button = e2e.find(app, "push button", "Program and Exit")
        program.sim.fail_next_transfer(0)

        e2e.press(desktop, button)

        message = e2e.wait_until(
            lambda: [label for label in e2e.find_all(app, role="label")
                     if "could not be written" in e2e.text_of(label)],
            message="the message that the write failed")
        self.assertTrue(message)
        self.assertTrue(program.running(), "the wizard stays open")
        self.assertEqual([], program.sim.writes(0))

        e2e.click(e2e.find(app, "push button", "OK"))
        e2e.click(e2e.find(app, "push button", "Program and Exit"))
        self.assertEqual(0, desktop.wait_exit(program))
        self.assertEqual(1, len(program.sim.writes(0)))

    def test_device_that_cannot_be_opened_is_named_on_the_first_page(self):
        program, app = self.start_wizard("--deny")
        reason = e2e.wait_until(
            lambda: [label for label in e2e.find_all(app, role="label")
                     if "plugged in, but I cannot open it" in e2e.text_of(label)],
            message="the line saying why the Pilvo cannot be opened")
        text = " ".join(e2e.text_of(reason[0]).split())  # the page wraps the line
        self.assertIn("permission denied", text)
        self.assertIn(os.environ["PILVO_UDEV_RULE"], text, "the installed rule's real path")
        self.assertIn("sudo udevadm control --reload-rules", text)
        # The headline agrees: a Pilvo was found.
        e2e.find(app, "label", "I found a Pilvo, but I cannot open it.")
        self.assertFalse([label for label in e2e.find_all(app, role="label")
                          if "cannot find" in e2e.text_of(label)])
        e2e.find(app, "push button", "Exit")

        program.sim.allow(0)
        program.sim.unplug(0)
        program.sim.plug(0)
        e2e.find(app, "push button", "Program and Exit")

    def test_two_devices_are_counted_and_chosen_by_serial_number(self):
        program, app = self.start_wizard("--devices", "2")
        e2e.find(app, "label", "2 Pilvos are attached. Set up:")
        choice = e2e.find(app, "combo box", "Serial number 1001")
        e2e.find(app, "label", "Serialnumber: 1001")

        e2e.choose(desktop, choice, "Serial number 1002")
        e2e.find(app, "label", "Serialnumber: 1002")

        # The one in use goes: the other is offered, not "I cannot find".
        program.sim.unplug(1)
        e2e.find(app, "label", "Serialnumber: 1001")
        e2e.find(app, "push button", "Program and Exit")
        self.assertFalse([label for label in e2e.find_all(app, "label")
                          if "cannot find" in e2e.text_of(label)])

        program.sim.plug(1)
        e2e.find(app, "label", "2 Pilvos are attached. Set up:")
        e2e.click(e2e.find(app, "push button", "Program and Exit"))
        self.assertEqual(0, desktop.wait_exit(program))
        self.assertEqual(1, len(program.sim.writes(0)))
        self.assertEqual([], program.sim.writes(1))

    def test_unplug_and_replug_flip_the_button_label(self):
        program, app = self.start_wizard()
        e2e.find(app, "push button", "Program and Exit")
        program.sim.unplug(0)
        e2e.find(app, "push button", "Exit")
        program.sim.plug(0)
        e2e.find(app, "push button", "Program and Exit")
        self.assertTrue(program.running())


if __name__ == "__main__":
    unittest.main()
