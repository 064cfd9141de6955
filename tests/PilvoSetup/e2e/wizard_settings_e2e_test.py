"""The real wizard never programs anything but what the user sees: the page
shown is compared with the record pilvo-sim receives, byte for byte, through
replugs, a device plugged in after the user prepared settings, a device
swapped for another, a short report and a close with unwritten edits.

Run by CTest with PILVO_SIM and PILVO_SETUP set to the built programs and
tests/support on PYTHONPATH.
"""

import os
import unittest

import e2e

from e2e.record import RECORD_SIZE, byte_diff

WIZARD = os.environ.get("PILVO_SETUP")


def default_record(device):
    """pilvo-sim's starting record of device ``device``, field by field."""
    return bytes.fromhex(
        "0a000002"            # 0  IPAddress 2.0.0.10
        "000000ff"            # 4  SubnetMask 255.0.0.0
        "00000000"            # 8  Reserved1
        "03000000"            # 12 Flags: remote control, DHCP server
        "0000"                # 16 LEDAddress 0
        + b"Pilvo".hex().ljust(36, "0") +          # 18 Name
        "0250c10010" + f"{device + 1:02x}"          # 36 MACAddress
        + (1001 + device).to_bytes(2, "little").hex() +  # 42 SerialNumber
        "0202000200000000"    # 44 Port1: output, Art-Net 0
        "0101010200000000")   # 52 Port2: input, Art-Net 1


def edited_record(device):
    """default_record with the edits of make_edits: port 1 on sACN 10, name "Truss"."""
    record = bytearray(default_record(device))
    record[18:36] = b"Truss".ljust(18, b"\0")
    record[46:48] = (0x300 + 10).to_bytes(2, "little")
    return bytes(record)


def offline_record(device):
    """What the wizard holds when started without a device and given the
    edits of make_edits: its own defaults (no address, remote control and
    DHCP server on, both ports outputs), port 1 on sACN 10, the name "Truss";
    programmed into ``device``, which keeps its MAC address and serial number."""
    record = bytearray(RECORD_SIZE)
    record[12] = 0x03
    record[18:36] = b"Truss".ljust(18, b"\0")
    record[36:44] = default_record(device)[36:44]
    record[44:52] = bytes.fromhex("02020a0300000000")
    record[52:60] = bytes.fromhex("0202000200000000")
    return bytes(record)


desktop = e2e.Desktop()
setUpModule, tearDownModule = desktop.start, desktop.stop


class WizardSettings(unittest.TestCase):
    def start_wizard(self, *sim_options):
        self.program = desktop.start_program([WIZARD], list(sim_options))
        self.addCleanup(self.program.stop)
        self.app = e2e.find_application(self.program.pid)
        self.page = 0
        return self.program

    def go_to(self, page):
        while self.page < page:
            e2e.click(e2e.find(self.app, "push button", "Next"))
            self.page += 1
        while self.page > page:
            e2e.click(e2e.find(self.app, "push button", "Previous"))
            self.page -= 1

    def make_edits(self):
        """Port 1 on sACN 10 and the name "Truss", typed as a person would."""
        self.go_to(3)
        e2e.choose(desktop, e2e.find_labelled(self.app, "combo box", "Type"), "sACN")
        spin = e2e.find_labelled(self.app, "spin button", "ID")
        e2e.replace_text(desktop, spin, "10")
        e2e.wait_for_text(spin, "10")
        self.go_to(6)
        name = e2e.find_labelled(self.app, "text", "Pilvo Name")
        e2e.replace_text(desktop, name, "Truss")
        e2e.wait_for_text(name, "Truss")

    def assert_port1_page_shows(self, summary):
        self.go_to(3)
        e2e.wait_until(lambda: [label for label in e2e.find_all(self.app, "label")
                                if "showing" in e2e.states(label)
                                and e2e.text_of(label).startswith(summary)],
                       message=f"the port 1 summary {summary!r}")

    def alert(self):
        return e2e.find(self.app, "alert")

    def answer(self, button):
        alert = self.alert()
        e2e.press(desktop, e2e.find(alert, "push button", button))

        def closed():
            # Another dialog may follow at once; this one is gone.
            try:
                return "showing" not in e2e.states(alert)
            except Exception:  # noqa: BLE001 - the accessible went with the dialog
                return True

        e2e.wait_until(closed, message=f"the dialog to close after {button!r}")

    def alert_text(self, alert):
        return " ".join(e2e.text_of(label) for label in e2e.find_all(alert, "label"))

    def program_and_exit(self):
        e2e.click(e2e.find(self.app, "push button", "Program and Exit"))
        return desktop.wait_exit(self.program)

    def assert_written(self, device, expected):
        writes = self.program.sim.writes(device)
        self.assertEqual(1, len(writes), "exactly one report written")
        written = writes[0][:RECORD_SIZE]
        self.assertEqual(expected, written, byte_diff(written, expected))

    def test_replug_of_the_same_device_keeps_and_programs_the_edits(self):
        self.start_wizard()
        e2e.find(self.app, "push button", "Program and Exit")
        self.make_edits()

        self.program.sim.unplug(0)
        e2e.find(self.app, "push button", "Exit")
        self.program.sim.plug(0)
        e2e.find(self.app, "push button", "Program and Exit")

        self.assertFalse(e2e.find_all(self.app, "alert"), "the same device: nothing to ask")
        self.assert_port1_page_shows("Output sACN Universe 10")
        self.assertEqual(0, self.program_and_exit())
        self.assert_written(0, edited_record(0))

    def test_settings_prepared_offline_are_programmed_when_the_user_keeps_them(self):
        self.start_wizard("--unplugged")
        self.make_edits()

        self.program.sim.plug(0)
        alert = self.alert()
        self.assertIn("1001", self.alert_text(alert))
        self.answer("Keep my settings")

        self.assert_port1_page_shows("Output sACN Universe 10")
        self.assertEqual(0, self.program_and_exit())
        self.assert_written(0, offline_record(0))

    def test_the_devices_settings_replace_the_page_at_once_when_chosen(self):
        self.start_wizard("--unplugged")
        self.make_edits()
        self.go_to(3)

        self.program.sim.plug(0)
        self.answer("Show the device's settings")

        # The page shown follows without being left and entered again.
        e2e.wait_until(lambda: [label for label in e2e.find_all(self.app, "label")
                                if e2e.text_of(label).startswith("Output Art-Net")],
                       message="the port 1 page to show the device's port")
        self.assertEqual("Art-Net", e2e.find_labelled(self.app, "combo box", "Type").name)
        self.assertEqual(0, self.program_and_exit())
        self.assert_written(0, default_record(0))

    def test_a_first_connection_without_edits_asks_nothing(self):
        self.start_wizard("--unplugged")
        self.program.sim.plug(0)
        e2e.find(self.app, "push button", "Program and Exit")
        self.assertFalse(e2e.find_all(self.app, "alert"))
        self.assertEqual(0, self.program_and_exit())
        self.assert_written(0, default_record(0))

    def test_a_device_swapped_in_never_gets_the_first_ones_record(self):
        self.start_wizard("--devices", "2", "--unplugged")
        self.program.sim.plug(0)
        e2e.find(self.app, "push button", "Program and Exit")
        self.make_edits()

        # Swapped within a tick: the wizard acts on the notices at once and
        # asks, since the device now attached is another one; nothing is
        # written before the user chose. (A press of "Program and Exit"
        # between the two notices is refused by the write's own check of the
        # device, which the device object's tests cover.)
        self.program.sim.unplug(0)
        self.program.sim.plug(1)
        alert = self.alert()
        self.assertIn("1002", self.alert_text(alert))
        self.assertEqual([], self.program.sim.writes(0))
        self.assertEqual([], self.program.sim.writes(1))
        self.answer("Keep my settings")

        # The first page names the device now held.
        self.go_to(0)
        e2e.wait_until(lambda: e2e.find_all(self.app, "label", "Serialnumber: 1002"),
                       message="the first page to name the device now held")
        self.assertEqual(0, self.program_and_exit())
        self.assertEqual([], self.program.sim.writes(0))
        self.assert_written(1, edited_record(1))

    def test_a_short_report_is_never_written_back(self):
        self.start_wizard("--unplugged")
        self.program.sim.short_next_read(10, 0)
        self.program.sim.plug(0)
        e2e.press(desktop, e2e.find(self.app, "push button", "Program and Exit"))

        alert = self.alert()
        self.assertIn("incomplete", self.alert_text(alert))
        self.answer("OK")
        self.assertEqual([], self.program.sim.writes(0))
        self.assertTrue(self.program.running(), "the wizard stays open")

        # The record is read again, whole this time; then the device keeps
        # its identity.
        e2e.wait_until(lambda: self.program.sim.state(0)["reads"] >= 3,
                       message="the record to be read again")
        self.assertEqual(0, self.program_and_exit())
        self.assert_written(0, default_record(0))

    def test_unwritten_edits_are_given_up_only_when_the_user_agrees(self):
        self.start_wizard()
        e2e.find(self.app, "push button", "Program and Exit")
        self.make_edits()
        self.program.sim.unplug(0)

        e2e.press(desktop, e2e.find(self.app, "push button", "Exit"))
        self.assertIn("not been written", self.alert_text(self.alert()))
        self.answer("Keep editing")
        self.assertTrue(self.program.running())

        # Escape asks the same.
        name = e2e.find_labelled(self.app, "text", "Pilvo Name")
        e2e.click_at(desktop, *e2e.center(name))
        # The key goes to the window with the focus: wait until it is there.
        e2e.wait_until(lambda: "focused" in e2e.states(name), message="the name field focused")
        desktop.xdotool("key", "Escape")
        self.answer("Keep editing")
        self.assertTrue(self.program.running())

        e2e.press(desktop, e2e.find(self.app, "push button", "Exit"))
        self.answer("Discard and Exit")
        self.assertEqual(0, desktop.wait_exit(self.program))
        self.assertEqual([], self.program.sim.writes(0))


if __name__ == "__main__":
    unittest.main()
