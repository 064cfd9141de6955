"""The real wizard's eight pages walked as a person would, against one
simulated Pilvo: "Next" pressed with the pointer, each control found by the
label before it, combo boxes opened and their items clicked, numbers and
texts typed with the keyboard. The record the device receives is checked
byte for byte.

Run by CTest with PILVO_SIM and PILVO_SETUP set to the built programs and
tests/support on PYTHONPATH.
"""

import os
import struct
import unittest

import e2e
from e2e.record import FLAG_DHCP_SERVER, MAC, RECORD_SIZE, REPORT_SIZE, SERIAL

WIZARD = os.environ.get("PILVO_SETUP")

# The written report, field by field: the 60-byte settings record
# (little-endian, no gaps) followed by three zero bytes.
REPORT_FIELDS = (
    ("IPAddress", "<I"),
    ("SubnetMask", "<I"),
    ("Reserved1", "<I"),
    ("Flags", "<I"),
    ("LEDAddress", "<H"),
    ("Name", "18s"),
    ("MACAddress", "6s"),
    ("SerialNumber", "<H"),
    ("Port1.Direction", "B"),
    ("Port1.DirectionCopy", "B"),
    ("Port1.Universe", "<H"),
    ("Port1.Reserved1", "<H"),
    ("Port1.Reserved2", "<H"),
    ("Port2.Direction", "B"),
    ("Port2.DirectionCopy", "B"),
    ("Port2.Universe", "<H"),
    ("Port2.Reserved1", "<H"),
    ("Port2.Reserved2", "<H"),
    ("Padding", "3s"),
)
INPUT, OUTPUT = 1, 2
# A universe number is the type's base plus the universe ID.
ARTNET_BASE, SACN_BASE = 0x200, 0x300

# Page titles (the first text of each page) in the order "Next" reaches them.
PAGE_TITLES = (
    "I found my Pilvo!\nHis name is 'Pilvo'",
    "Save my Pilvo's configuration?",
    "Load my Pilvo's configuration?",
    "Port 1 Settings",
    "Port 2 Settings",
    "IP Settings",
    "Options",
    "Remote Control",
)
LAST_PAGE = len(PAGE_TITLES) - 1

desktop = e2e.Desktop()
setUpModule, tearDownModule = desktop.start, desktop.stop


def pack_report(fields):
    """The report of REPORT_FIELDS from a dict of field values."""
    return b"".join(struct.pack(layout, fields[name]) for name, layout in REPORT_FIELDS)


def field_offsets():
    """(name, offset, size) of each report field."""
    offset = 0
    for name, layout in REPORT_FIELDS:
        size = struct.calcsize(layout)
        yield name, offset, size
        offset += size


def report_diff(actual, expected):
    """One line per differing byte: its offset, the field it belongs to, the
    byte written and the byte expected."""
    rows = []
    for name, offset, size in field_offsets():
        for index in range(offset, offset + size):
            if index < min(len(actual), len(expected)) and actual[index] != expected[index]:
                rows.append(f"offset {index} ({name}): {actual[index]:#04x},"
                            f" expected {expected[index]:#04x}")
    if len(actual) != len(expected):
        rows.append(f"length {len(actual)}, expected {len(expected)}")
    return "\n".join(rows)


def ipv4(text):
    """A dotted address as the record holds it: first octet most significant."""
    return struct.unpack(">I", bytes(int(part) for part in text.split(".")))[0]


assert sum(size for _, _, size in field_offsets()) == REPORT_SIZE

# What the device holds before the walk. Its reserved words and flag bits are
# not zero, so the test sees whether the wizard writes them as it should
# instead of sending back what it read.
START = pack_report({
    "IPAddress": ipv4("10.0.0.2"),
    "SubnetMask": ipv4("255.0.0.0"),
    "Reserved1": 0xA5A5A5A5,
    "Flags": 0xFFFFFFFF,  # remote and DHCP server on, and every reserved bit
    "LEDAddress": 0,  # status LED
    "Name": b"Pilvo",
    "MACAddress": bytes.fromhex("0250c1aabbcc"),
    "SerialNumber": 4321,
    "Port1.Direction": OUTPUT,
    "Port1.DirectionCopy": 0x7F,
    "Port1.Universe": ARTNET_BASE + 0,
    "Port1.Reserved1": 0x1111,
    "Port1.Reserved2": 0x2222,
    "Port2.Direction": INPUT,
    "Port2.DirectionCopy": INPUT,
    "Port2.Universe": ARTNET_BASE + 1,
    "Port2.Reserved1": 0x3333,
    "Port2.Reserved2": 0x4444,
    "Padding": b"",
})[:RECORD_SIZE]


class WizardPages(unittest.TestCase):
    def start_wizard(self, *sim_options):
        program = desktop.start_program([WIZARD], list(sim_options))
        self.addCleanup(program.stop)
        app = e2e.find_application(program.pid)
        e2e.find(app, "push button", "Program and Exit")
        return program, app

    @staticmethod
    def showing_labels(app):
        return [label for label in e2e.find_all(app, "label")
                if "showing" in e2e.states(label)]

    def assert_page(self, app, index):
        """Waits until page ``index`` shows (its title is the first text
        showing) and checks that "Previous" and "Next" are enabled exactly
        where there is a page to go to."""

        def title():
            labels = self.showing_labels(app)
            return labels and e2e.text_of(labels[0])

        e2e.wait_until(lambda: title() == PAGE_TITLES[index],
                       message=f"page {index} {PAGE_TITLES[index]!r} (shows {title()!r})")
        for name, enabled in (("Previous", index > 0), ("Next", index < LAST_PAGE)):
            button = e2e.find(app, "push button", name)
            e2e.wait_until(lambda: ("sensitive" in e2e.states(button)) == enabled,
                           message=f"{name!r} {'enabled' if enabled else 'disabled'}"
                                   f" on page {index}")

    def next_page(self, app, index):
        e2e.press(desktop, e2e.find(app, "push button", "Next"))
        self.assert_page(app, index)

    def summary(self, app):
        """The port page's summary line ("Output sACN Universe 5")."""
        return e2e.wait_until(
            lambda: [label for label in self.showing_labels(app)
                     if label.name.startswith(("Output ", "Input "))],
            message="the port summary")[0]

    def type_number(self, label, text, leave=True):
        """Types a number into the spin button after ``label`` and leaves it
        with Tab, as a person does; returns the spin button."""
        spin = e2e.find_labelled(self.app, "spin button", label)
        e2e.replace_text(desktop, spin, text)
        e2e.wait_until(lambda: "focused" in e2e.states(spin), message=f"{label!r} focused")
        if leave:
            self.leave(spin, label)
        return spin

    def clear(self, field):
        """Empties a field with the keyboard: everything selected, then BackSpace."""
        e2e.replace_text(desktop, field, "")
        desktop.xdotool("key", "BackSpace")
        e2e.wait_for_text(field, "")

    def leave(self, spin, label):
        desktop.xdotool("key", "Tab")
        # The field has taken the text it shows once the focus has left it.
        e2e.wait_until(lambda: "focused" not in e2e.states(spin),
                       message=f"the focus to leave {label!r}")

    def test_walk_through_all_pages_programs_the_settings_into_the_device(self):
        program, self.app = self.start_wizard("--record", START.hex())
        app = self.app
        original = program.sim.record(0)

        self.assert_page(app, 0)
        e2e.find(app, "label", "Serialnumber: 4321")
        for index in (1, 2, 3):
            self.next_page(app, index)

        e2e.choose(desktop, e2e.find_labelled(app, "combo box", "Mode"), "Input")
        e2e.choose(desktop, e2e.find_labelled(app, "combo box", "Type"), "sACN")
        # In sACN mode the first number row is labelled "ID".
        self.assertEqual("7", e2e.text_of(self.type_number("ID", "7")))
        e2e.wait_for_text(self.summary(app), "Input sACN Universe 7")

        self.next_page(app, 4)
        e2e.wait_for_text(self.summary(app), "Input Art-Net Universe 2 (0-1)")
        e2e.choose(desktop, e2e.find_labelled(app, "combo box", "Mode"), "Output")
        self.type_number("Sub-Net", "1")
        self.type_number("Net", "2")
        e2e.wait_for_text(self.summary(app), "Output Art-Net Universe 19 (1-2)")

        self.next_page(app, 5)
        e2e.choose(desktop, e2e.find_labelled(app, "combo box", "Mode"), "Static")
        address = e2e.find_labelled(app, "text", "IP Address")
        mask = e2e.find_labelled(app, "text", "Subnet Mask")
        e2e.wait_until(lambda: "sensitive" in e2e.states(address),
                       message="the address field enabled")
        e2e.replace_text(desktop, address, "192.168.1.50")
        e2e.replace_text(desktop, mask, "255.255.255.0")
        e2e.wait_for_text(address, "192.168.1.50")
        e2e.wait_for_text(mask, "255.255.255.0")

        self.next_page(app, 6)
        e2e.replace_text(desktop, e2e.find_labelled(app, "text", "Pilvo Name"), "Stage left")
        e2e.choose(desktop, e2e.find_labelled(app, "combo box", "LED Mode"),
                   "RGB LED with address")
        spin = e2e.find_labelled(app, "spin button", "LED Address")
        e2e.wait_until(lambda: "sensitive" in e2e.states(spin), message="LED Address enabled")
        self.type_number("LED Address", "100")
        e2e.wait_for_text(spin, "100")

        self.next_page(app, 7)
        e2e.find(app, "label", "Point your browser to: 192.168.1.50")
        remote = e2e.find_labelled(app, "check box", "Enable Remote")
        self.assertIn("checked", e2e.states(remote), "remote control on, as read")
        e2e.press(desktop, remote)
        e2e.wait_until(lambda: "checked" not in e2e.states(remote),
                       message="Enable Remote unticked")

        e2e.press(desktop, e2e.find(app, "push button", "Program and Exit"))
        self.assertEqual(0, desktop.wait_exit(program))

        writes = program.sim.writes(0)
        self.assertEqual(1, len(writes), "exactly one report written")
        expected = pack_report({
            "IPAddress": ipv4("192.168.1.50"),  # typed on the IP page
            "SubnetMask": ipv4("255.255.255.0"),  # typed on the IP page
            "Reserved1": 0,  # always written as 0
            "Flags": FLAG_DHCP_SERVER,  # remote off; DHCP server as read; reserved bits cleared
            "LEDAddress": 100,  # RGB LED with address 100
            "Name": b"Stage left",  # zero-padded to 18 bytes
            "MACAddress": original[MAC],  # read-only: as the device holds it
            "SerialNumber": struct.unpack("<H", original[SERIAL])[0],  # read-only as well
            "Port1.Direction": INPUT,
            "Port1.DirectionCopy": INPUT,  # always the same as Direction
            "Port1.Universe": SACN_BASE + 7,  # sACN universe 7
            "Port1.Reserved1": 0,
            "Port1.Reserved2": 0,
            "Port2.Direction": OUTPUT,
            "Port2.DirectionCopy": OUTPUT,
            "Port2.Universe": ARTNET_BASE + 0x12,  # Art-Net Sub-Net 1, Net 2
            "Port2.Reserved1": 0,
            "Port2.Reserved2": 0,
            "Padding": bytes(3),  # the report is the record and three zero bytes
        })
        self.assertEqual(expected, writes[0], "\n" + report_diff(writes[0], expected))

    def test_port_page_takes_typed_ids_up_to_each_types_limit(self):
        program, self.app = self.start_wizard()
        app = self.app
        for index in (1, 2, 3):
            self.next_page(app, index)
        type_combo = e2e.find_labelled(app, "combo box", "Type")

        # Each typed digit counts at once. A number above the limit stays in
        # the field, refused, with a line that gives the range, while the
        # summary keeps the number taken before it; leaving the field (Tab)
        # shows that number again, never the limit or the lowest value.
        cases = (
            # type, field, typed, refused range, field after Tab, summary
            ("sACN", "ID", "63999", None, "63999", "Output sACN Universe 63999"),
            ("sACN", "ID", "64000", "1 to 63999", "6400", "Output sACN Universe 6400"),
            ("Shownet", "ID", "127", None, "127", "Output Strand Shownet Universe 127"),
            ("Shownet", "ID", "128", "0 to 127", "12", "Output Strand Shownet Universe 12"),
            ("Art-Net", "Net", "15", None, "15", "Output Art-Net Universe 16 (0-F)"),
            ("Art-Net", "Sub-Net", "16", "0 to 15", "1", "Output Art-Net Universe 32 (1-F)"),
            ("Art-Net", "Net", "16", "0 to 15", "1", "Output Art-Net Universe 18 (1-1)"),
            # Leading zeros are digits.
            ("sACN", "ID", "05", None, "5", "Output sACN Universe 5"),
        )
        for universe_type, label, typed, refused, shown, summary in cases:
            with self.subTest(type=universe_type, field=label, typed=typed):
                if type_combo.name != universe_type:
                    e2e.choose(desktop, type_combo, universe_type)
                spin = self.type_number(label, typed, leave=False)
                e2e.wait_for_text(self.summary(app), summary)
                hints = lambda: [label_ for label_ in self.showing_labels(app)  # noqa: E731
                                 if "is refused" in label_.name]
                if refused:
                    e2e.wait_for_text(spin, typed)
                    hint = e2e.wait_until(hints, message="the refusal")[0]
                    self.assertIn(f'"{typed}"', hint.name)
                    self.assertIn(refused, hint.name)
                else:
                    e2e.wait_until(lambda: not hints(), message="no refusal")
                self.leave(spin, label)
                e2e.wait_for_text(spin, shown)
                e2e.wait_for_text(self.summary(app), summary)

    def test_a_cleared_field_keeps_its_value_when_left(self):
        program, self.app = self.start_wizard()
        for index in (1, 2, 3):
            self.next_page(self.app, index)
        e2e.choose(desktop, e2e.find_labelled(self.app, "combo box", "Type"), "sACN")
        spin = self.type_number("ID", "321")
        e2e.wait_for_text(self.summary(self.app), "Output sACN Universe 321")

        self.clear(spin)
        self.leave(spin, "ID")

        e2e.wait_for_text(spin, "321")
        e2e.wait_for_text(self.summary(self.app), "Output sACN Universe 321")

    def test_an_invalid_static_address_is_marked_and_never_programmed(self):
        program, self.app = self.start_wizard()
        app = self.app
        for index in range(1, 6):
            self.next_page(app, index)
        address = e2e.find_labelled(app, "text", "IP Address")
        e2e.replace_text(desktop, address, "2.0.0.300")
        hint = e2e.wait_until(
            lambda: [label for label in self.showing_labels(app)
                     if "is not valid" in label.name],
            message="the line saying the address is not valid")[0]
        self.assertIn("192.168.1.10", hint.name, "the form expected")

        self.next_page(app, 6)
        self.next_page(app, 7)
        self.assertFalse([label for label in self.showing_labels(app)
                          if "2.0.0.300" in label.name], "no browser reaches it")
        e2e.press(desktop, e2e.find(app, "push button", "Program and Exit"))
        alert = e2e.find(app, "alert")
        self.assertTrue([label for label in e2e.find_all(alert, "label")
                         if "2.0.0.300" in e2e.text_of(label)])
        e2e.press(desktop, e2e.find(alert, "push button", "OK"))
        self.assert_page(app, 5)
        self.assertEqual([], program.sim.writes(0))
        self.assertTrue(program.running())

        # Corrected, it is programmed as typed.
        e2e.replace_text(desktop, address, "2.0.0.30")
        e2e.wait_until(lambda: not [label for label in self.showing_labels(app)
                                    if "is not valid" in label.name],
                       message="the mark to go")
        e2e.click(e2e.find(app, "push button", "Program and Exit"))
        self.assertEqual(0, desktop.wait_exit(program))
        written = program.sim.writes(0)[0]
        self.assertEqual(bytes([30, 0, 0, 2]), written[0:4], "2.0.0.30, least significant first")

    def test_led_address_refuses_what_it_cannot_hold_and_a_cleared_one_means_the_status_led(self):
        program, self.app = self.start_wizard()
        app = self.app
        for index in range(1, 7):
            self.next_page(app, index)
        e2e.choose(desktop, e2e.find_labelled(app, "combo box", "LED Mode"),
                   "RGB LED with address")
        spin = self.type_number("LED Address", "60")

        spin = self.type_number("LED Address", "600", leave=False)
        e2e.wait_for_text(spin, "600")
        e2e.wait_until(lambda: [label for label in self.showing_labels(app)
                                if '"600" is refused' in label.name
                                and "1 to 512" in label.name],
                       message="the refusal with the range")
        self.leave(spin, "LED Address")
        e2e.wait_for_text(spin, "60")

        # A cleared field is the status LED, as the page says, not address 1.
        self.clear(spin)
        self.leave(spin, "LED Address")
        mode = e2e.find_labelled(app, "combo box", "LED Mode")
        e2e.wait_until(lambda: mode.name == "Status LED", message="the status LED chosen")
        e2e.click(e2e.find(app, "push button", "Program and Exit"))
        self.assertEqual(0, desktop.wait_exit(program))
        written = program.sim.writes(0)[0]
        self.assertEqual(bytes(2), written[16:18], "LED address 0: the status LED")


if __name__ == "__main__":
    unittest.main()
