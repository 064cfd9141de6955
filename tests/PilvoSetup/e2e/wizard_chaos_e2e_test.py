"""A seeded chaos run of the real wizard against two simulated Pilvos: random
page actions and device faults (plug, unplug, failed and short transfers),
answered dialogs, then "Program and Exit". Whatever happened, every record
written must carry the identity (MAC address and serial number) of the device
it went to, and a program that ended with status 0 must have written what
the pages showed.

PILVO_CHAOS_SEED picks the run (default 8, printed on failure);
PILVO_CHAOS_SECONDS bounds it (default 40). Run by CTest with PILVO_SIM and
PILVO_SETUP set and tests/support on PYTHONPATH.
"""

import os
import random
import time
import unittest

import e2e
from e2e.record import IDENTITY, NAME

WIZARD = os.environ.get("PILVO_SETUP")
SEED = int(os.environ.get("PILVO_CHAOS_SEED", "8"))
SECONDS = float(os.environ.get("PILVO_CHAOS_SECONDS", "40"))
DEVICES = 2
PORT1_UNIVERSE = slice(46, 48)


def identity(device):
    """pilvo-sim's MAC address and serial number of device ``device``."""
    return bytes([0x02, 0x50, 0xC1, 0x00, 0x10, device + 1]) + (1001 + device).to_bytes(2, "little")


desktop = e2e.Desktop()
setUpModule, tearDownModule = desktop.start, desktop.stop


class ChaosRun:
    """One wizard run: random actions, then an attempt to program."""

    def __init__(self, test, rng):
        self.test = test
        self.rng = rng
        self.program = desktop.start_program([WIZARD], ["--devices", str(DEVICES)])
        self.app = e2e.find_application(self.program.pid)
        self.page = 0
        self.plugged = [True] * DEVICES
        self.log = []

    def say(self, what):
        self.log.append(what)

    def alerts(self):
        return [alert for alert in e2e.find_all(self.app, "alert")
                if "showing" in e2e.states(alert)]

    def answer_alerts(self, discard=False):
        """Answers every dialog that is open, at random where there is a choice."""
        for _ in range(5):
            alerts = self.alerts()
            if not alerts:
                return
            buttons = [button.name for button in e2e.find_all(alerts[0], "push button")]
            choices = [name for name in buttons
                       if name in ("OK", "Keep my settings", "Show the device's settings",
                                   "Keep editing")]
            if discard and "Discard and Exit" in buttons:
                choices = ["Discard and Exit"]
            if not choices:
                return
            choice = self.rng.choice(choices)
            self.say(f"answer {choice!r}")
            e2e.press(desktop, e2e.find(alerts[0], "push button", choice))
            e2e.wait_until(lambda: alerts[0] not in self.alerts() or not self.running(),
                           message=f"the dialog to close after {choice!r}")

    def running(self):
        return self.program.running()

    def go_to(self, page):
        while self.page != page:
            name = "Next" if self.page < page else "Previous"
            e2e.click(e2e.find(self.app, "push button", name))
            self.page += 1 if name == "Next" else -1

    def act(self):
        action = self.rng.choice(["page", "name", "port", "plug", "unplug", "fail", "short",
                                  "page", "name", "port"])
        device = self.rng.randrange(DEVICES)
        self.say(f"{action} {device}")
        if action == "page":
            self.go_to(self.rng.randrange(8))
        elif action == "name":
            self.go_to(6)
            name = self.rng.choice(["Truss", "Stage Left", "FOH", "Riser 2"])
            e2e.set_text(e2e.find_labelled(self.app, "text", "Pilvo Name"), name)
        elif action == "port":
            self.go_to(3)
            combo = e2e.find_labelled(self.app, "combo box", "Type")
            if combo.name != "sACN":
                e2e.choose(desktop, combo, "sACN")
            e2e.set_text(e2e.find_labelled(self.app, "spin button", "ID"),
                         str(self.rng.randrange(1, 64000)))
        elif action == "plug" and not self.plugged[device]:
            self.program.sim.plug(device)
            self.plugged[device] = True
        elif action == "unplug" and self.plugged[device]:
            self.program.sim.unplug(device)
            self.plugged[device] = False
        elif action == "fail":
            self.program.sim.fail_next_transfer(device)
        elif action == "short":
            self.program.sim.short_next_read(self.rng.choice([0, 10, 40, 59]), device)

    def shown(self):
        """What the pages show: the name, port 1's summary and the serial number."""
        self.go_to(6)
        name = e2e.text_of(e2e.find_labelled(self.app, "text", "Pilvo Name"))
        self.go_to(3)
        summary = [e2e.text_of(label) for label in e2e.find_all(self.app, "label")
                   if "showing" in e2e.states(label)
                   and e2e.text_of(label).startswith(("Output", "Input"))][0]
        self.go_to(0)

        def serials():
            return [e2e.text_of(label) for label in e2e.find_all(self.app, "label")
                    if e2e.text_of(label).startswith("Serialnumber: ")
                    and "showing" in e2e.states(label)]

        try:
            shown = e2e.wait_until(serials, timeout=2)
        except e2e.WaitTimeout:
            shown = None  # no device connected at the moment
        return name, summary, shown[0].split()[-1] if shown else None

    def finish(self):
        """Tries to program; returns what the pages showed then, or None."""
        for attempt in range(3):
            self.answer_alerts()
            if not self.running():
                return None
            if not e2e.find_all(self.app, "push button", "Program and Exit"):
                return None
            shown = self.shown()
            self.answer_alerts()
            buttons = e2e.find_all(self.app, "push button", "Program and Exit")
            if not buttons:
                continue
            self.say(f"program, showing {shown}")
            e2e.press(desktop, buttons[0])
            e2e.wait_until(lambda: desktop.wake() or not self.running() or self.alerts(),
                           message="the wizard to exit or to say why not")
            if not self.running():
                return shown
        return None

    def stop(self):
        if self.running():
            self.answer_alerts(discard=True)
        return self.program.stop()


class WizardChaos(unittest.TestCase):
    def test_every_record_written_has_its_devices_identity_and_the_values_shown(self):
        rng = random.Random(SEED)
        deadline = time.monotonic() + SECONDS
        runs = 0
        records = 0
        compared = 0
        while time.monotonic() < deadline:
            run = ChaosRun(self, rng)
            try:
                e2e.find(run.app, "push button", "Program and Exit")
                for _ in range(rng.randrange(3, 9)):
                    run.answer_alerts()
                    if not run.running():
                        break
                    try:
                        run.act()
                    except e2e.WaitTimeout:
                        # A dialog the wizard opened meanwhile (a device
                        # arrived) holds the page: it is answered next.
                        run.say("interrupted by a dialog")
                shown = run.finish()
                status = run.program.sim.program_status()
                writes = [run.program.sim.writes(device) for device in range(DEVICES)]
            except Exception as error:
                raise AssertionError(f"seed {SEED}, run {runs}: {run.log}") from error
            finally:
                run.stop()
            runs += 1
            context = f"seed {SEED}, run {runs}, actions {run.log}"
            for device in range(DEVICES):
                records += len(writes[device])
                for record in writes[device]:
                    self.assertEqual(identity(device), record[IDENTITY],
                                     f"a record written to device {device} carries another"
                                     f" identity; {context}")
            if shown is not None and shown[2] is not None and status == 0:
                name, summary, serial = shown
                device = int(serial) - 1001
                self.assertTrue(writes[device], f"nothing written to {serial}; {context}")
                written = writes[device][-1]
                self.assertEqual(name.encode(), written[NAME].rstrip(b"\0"), context)
                compared += 1
                if summary.startswith("Output sACN Universe "):
                    universe = int(summary.split()[-1]) + 0x300
                    self.assertEqual(universe.to_bytes(2, "little"), written[PORT1_UNIVERSE],
                                     context)
        print(f"\nchaos seed {SEED}: {runs} runs, {records} records written, "
              f"{compared} compared with the pages shown", flush=True)
        self.assertGreater(compared, 0, "the run must program the device at least once")


if __name__ == "__main__":
    unittest.main()
