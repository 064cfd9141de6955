"""pilvo-cli against simulated Pilvos: the real program, the system's hidapi
and udev, and pilvo-sim's devices, which store what is written to them.

Run by CTest with PILVO_SIM and PILVO_CLI set to the built programs and
tests/support on PYTHONPATH. No display is needed.
"""

import os
import subprocess
import tempfile
import unittest

from e2e import SimulatedProgram

SIM = os.environ.get("PILVO_SIM")
CLI = os.environ.get("PILVO_CLI")
SERIAL = slice(42, 44)
MAC_AND_SERIAL = slice(36, 44)

# Name "Start", 192.0.0.10/255.255.255.0, remote control on, serial 4660,
# port 1 input on sACN 0, port 2 output on Art-Net 10.
START_RECORD = ("0a0000c000ffffff000000000100000000005374617274000000000000000000000000"
                "000011223344553412010100030000000002020a0200000000")

STAGE_CONFIG = """<?xml version="1.0" encoding="UTF-8"?>
<PilvoConfig version="1.0">
  <Pilvo>
    <Generic Name="Stage" IP_Address="192.168.1.10" Subnet_Mask="255.255.255.0" \
DHCP_Server_Enabled="False" Remote_Enabled="True" LED_Address="258"/>
    <Port_1 Mode="False" Universe_ID="5" Universe_Type="2"/>
    <Port_2 Mode="True" Universe_ID="1000" Universe_Type="1"/>
  </Pilvo>
</PilvoConfig>
"""


def run(*arguments, sim_options=(), env=None, stdout=subprocess.PIPE):
    """Runs pilvo-cli under pilvo-sim and returns the completed process."""
    return subprocess.run([SIM, *sim_options, "--", CLI, *arguments], stdin=subprocess.DEVNULL,
                          stdout=stdout, stderr=subprocess.PIPE, text=True, timeout=60,
                          check=False, env=env)


def run_plain(*arguments):
    return subprocess.run([CLI, *arguments], stdin=subprocess.DEVNULL, capture_output=True,
                          text=True, timeout=60, check=False)


class PilvoCliUnderTheSimulator(unittest.TestCase):
    def setUp(self):
        directory = tempfile.TemporaryDirectory(prefix="pilvo-cli-")
        self.addCleanup(directory.cleanup)
        self.directory = directory.name
        # Backups go here, never into the user's state directory.
        self.env = dict(os.environ, XDG_STATE_HOME=os.path.join(self.directory, "state"))

    def file(self, name, text):
        path = os.path.join(self.directory, name)
        with open(path, "w", encoding="utf-8") as handle:
            handle.write(text)
        return path

    def start(self, arguments, sim_options=(), program=CLI):
        """pilvo-cli (or the command in arguments when program is None) under
        pilvo-sim, whose devices can be asked afterwards."""
        argv = [program, *arguments] if program else list(arguments)
        program = SimulatedProgram(argv, self.env, sim_options, SIM)
        self.addCleanup(program.stop)
        return program

    def stage_record_over(self, device_record):
        """STAGE_CONFIG's values in a device's record: its MAC address and serial stay."""
        encoded = run_plain("encode", self.file("stage.plv", STAGE_CONFIG))
        self.assertEqual(0, encoded.returncode, encoded.stderr)
        record = bytearray.fromhex(encoded.stdout.strip())
        record[MAC_AND_SERIAL] = device_record[MAC_AND_SERIAL]
        return bytes(record)

    def test_list_shows_node_serial_and_name_of_each_device(self):
        result = run("list", sim_options=["--devices", "2"])

        self.assertEqual(0, result.returncode, result.stderr)
        lines = [line.split("\t") for line in result.stdout.splitlines()]
        self.assertEqual([["1001", "Pilvo"], ["1002", "Pilvo"]],
                         [[line[1], line[4]] for line in lines])
        for line in lines:
            self.assertRegex(line[0], r"^/dev/hidraw\d+$")
            self.assertRegex(line[2], r"^([0-9a-f]{2}:){5}[0-9a-f]{2}$")
            self.assertRegex(line[3], r"^\d+\.\d+\.\d+\.\d+$")

    def test_list_gives_the_reason_a_device_cannot_be_opened(self):
        result = run("list", sim_options=["--deny"])

        self.assertEqual(1, result.returncode)
        node, serial, mac, ip, reason = result.stdout.rstrip("\n").split("\t")
        self.assertRegex(node, r"^/dev/hidraw\d+$")
        self.assertEqual(["-", "-", "-"], [serial, mac, ip])
        self.assertIn("permission denied", reason)
        self.assertEqual("", result.stderr, "one message, in the list, with one prefix")

    def test_without_a_device_list_and_read_fail_with_status_one(self):
        for command in ("list", "read"):
            result = run(command, sim_options=["--unplugged"])
            self.assertEqual(1, result.returncode, command)
            self.assertEqual("pilvo-cli: no Pilvo found\n", result.stderr, command)
            self.assertEqual("", result.stdout, command)

    def test_read_prints_the_document_decode_makes_of_the_devices_record(self):
        result = run("read", sim_options=["--record", START_RECORD])

        self.assertEqual(0, result.returncode, result.stderr)
        self.assertEqual(run_plain("decode", START_RECORD).stdout, result.stdout)
        self.assertIn('Name="Start"', result.stdout)

    def test_write_with_serial_programs_that_device_only_and_verifies_it(self):
        path = self.file("stage.plv", STAGE_CONFIG)
        program = self.start(["--serial", "1002", "write", path], ["--devices", "2"])

        self.assertEqual(0, program.wait_exit())
        self.assertRegex(program.stdout_text(),
                         r"^programmed and verified serial 1002 \(/dev/hidraw\d+\)\n"
                         r"previous settings kept in .*/state/pilvo/backups/1002-\d{8}T\d{6}\.plv\n$")
        self.assertEqual([], program.sim.writes(0))
        self.assertEqual(1002, int.from_bytes(program.sim.record(1)[SERIAL], "little"))
        self.assertEqual(self.stage_record_over(program.sim.record(1)), program.sim.record(1))
        self.assertEqual(1, len(program.sim.writes(1)))

    def test_write_without_serial_among_two_devices_writes_nothing(self):
        program = self.start(["write", self.file("stage.plv", STAGE_CONFIG)],
                             ["--devices", "2"])

        self.assertEqual(2, program.wait_exit())
        self.assertEqual([], program.sim.writes(0))
        self.assertEqual([], program.sim.writes(1))

    def test_write_of_a_rejected_file_touches_no_device(self):
        path = self.file("v2.plv", STAGE_CONFIG.replace('version="1.0">', 'version="2.0">'))
        result = run("write", path)

        self.assertEqual(2, result.returncode)
        self.assertEqual(f"pilvo-cli: {path}: Wrong file version\n", result.stderr)
        # The simulator is asked: nothing was read from or written to it.
        program = self.start(["write", path])
        self.assertEqual(2, program.wait_exit())
        self.assertEqual(0, program.sim.state(0)["reads"])
        self.assertEqual([], program.sim.writes(0))

    def start_gated(self, arguments, sim_options=()):
        """pilvo-cli under pilvo-sim, held before it starts until release() is
        called, so that a fault armed in between meets its first transfer.
        Returns the program, release and errors(), what it wrote to standard
        error.
        A shell waits for the gate file, then becomes pilvo-cli."""
        gate = os.path.join(self.directory, "gate")
        errors = os.path.join(self.directory, "stderr")
        program = self.start(
            ["sh", "-c", 'gate=$1 errors=$2; shift 2; while [ ! -e "$gate" ]; do sleep 0.02; done;'
             ' exec "$@" 2>"$errors"', "sh", gate, errors, CLI, *arguments],
            sim_options, program=None)

        def release():
            open(gate, "w", encoding="ascii").close()

        def errors_text():
            with open(errors, encoding="utf-8") as handle:
                return handle.read()

        return program, release, errors_text

    def test_a_failed_transfer_ends_the_write_with_status_one(self):
        program, release, _ = self.start_gated(["write", self.file("stage.plv", STAGE_CONFIG)])
        program.sim.fail_next_transfer(0)
        release()

        self.assertEqual(1, program.wait_exit())
        self.assertEqual([], program.sim.writes(0))
        self.assertEqual(0, program.sim.state(0)["reads"], "the failed read is not counted")

    def test_a_failed_read_with_serial_says_why_and_not_that_the_device_is_missing(self):
        program, release, errors = self.start_gated(["--serial", "1001", "read"])
        program.sim.fail_next_transfer(0)
        release()

        self.assertEqual(1, program.wait_exit())
        self.assertRegex(errors(),
                         r"^pilvo-cli: cannot tell which Pilvo has serial 1001: "
                         r"/dev/hidraw\d+: reading the settings failed: Broken pipe\n$")

    def test_a_short_report_is_never_written_back(self):
        program, release, errors = self.start_gated(
            ["write", self.file("stage.plv", STAGE_CONFIG)], ["--record", START_RECORD])
        program.sim.short_next_read(10)
        release()

        self.assertEqual(1, program.wait_exit())
        self.assertIn("only part of the settings record arrived; nothing is written", errors())
        self.assertEqual([], program.sim.writes(0))
        self.assertEqual(bytes.fromhex(START_RECORD), program.sim.record(0),
                         "the MAC address and serial number are the device's still")

    def test_a_short_report_is_read_with_a_warning(self):
        program, release, errors = self.start_gated(["read"], ["--record", START_RECORD])
        program.sim.short_next_read(10)
        release()

        self.assertEqual(0, program.wait_exit())
        self.assertRegex(errors(),
                         r"^pilvo-cli: warning: /dev/hidraw\d+: only part of the settings "
                         r"record arrived; the bytes that did not arrive read as 0\n$")

    def test_write_refuses_values_that_would_not_arrive_as_written(self):
        path = self.file("edited.plv", STAGE_CONFIG.replace('"192.168.1.10"', '"300.1.2.3"')
                         .replace('Mode="False"', 'Mode="Input"'))
        program = self.start(["write", path], ["--record", START_RECORD])

        self.assertEqual(2, program.wait_exit())
        self.assertEqual([], program.sim.writes(0))
        self.assertEqual(0, program.sim.state(0)["reads"], "refused before the device was read")

    def test_dry_run_shows_the_changes_and_write_keeps_a_backup_to_restore(self):
        stage = self.file("stage.plv", STAGE_CONFIG)
        program = self.start(["sh", "-c", '"$0" write --dry-run "$1" && "$0" write "$1"', CLI,
                              stage], ["--record", START_RECORD], program=None)

        self.assertEqual(0, program.wait_exit())
        output = program.stdout_text()
        self.assertIn("Name:           Start -> Stage\n", output)
        self.assertIn("Port 2:         Output Art-Net Universe 11 (0-A); Universe_ID 10, counted "
                      "from 0 -> Input sACN Universe 1000\n", output)
        self.assertEqual(1, len(program.sim.writes(0)), "the dry run wrote nothing")
        backup = output.rsplit("previous settings kept in ", 1)[1].rstrip("\n")
        with open(backup, encoding="utf-8") as handle:
            self.assertEqual(run_plain("decode", START_RECORD).stdout, handle.read())

    def test_read_output_errors_are_failures(self):
        with open("/dev/full", "w", encoding="ascii") as full:
            result = run("read", stdout=full)
        self.assertEqual(1, result.returncode)
        self.assertEqual("pilvo-cli: cannot write to standard output: No space left on device\n",
                         result.stderr)

        missing = os.path.join(self.directory, "missing", "x.plv")
        program = self.start(["read", "-o", missing])
        self.assertEqual(2, program.wait_exit())
        self.assertEqual(0, program.sim.state(0)["reads"], "refused before the device was read")

    def test_read_to_a_symbolic_link_replaces_its_target_and_keeps_the_link(self):
        target = self.file("kept.plv", "old")
        link = os.path.join(self.directory, "current.plv")
        os.symlink("kept.plv", link)
        result = run("read", "-o", link, sim_options=["--record", START_RECORD])

        self.assertEqual(0, result.returncode, result.stderr)
        self.assertTrue(os.path.islink(link))
        with open(target, encoding="utf-8") as handle:
            self.assertEqual(run_plain("decode", START_RECORD).stdout, handle.read())

    def test_a_failed_write_ends_with_status_one_and_leaves_the_record(self):
        program, release, errors = self.start_gated(
            ["write", self.file("stage.plv", STAGE_CONFIG)], ["--record", START_RECORD])
        program.sim.fail_next_write(0)
        release()

        self.assertEqual(1, program.wait_exit())
        self.assertRegex(errors(),
                         r"^pilvo-cli: serial 4660 \(/dev/hidraw\d+\): writing the settings "
                         r"failed: Broken pipe\n$")
        self.assertEqual("", program.stdout_text())
        self.assertEqual(2, program.sim.state(0)["reads"],
                         "the record was read first, and again to check the device before the write")
        self.assertEqual([], program.sim.writes(0))
        self.assertEqual(bytes.fromhex(START_RECORD), program.sim.record(0))


if __name__ == "__main__":
    unittest.main()
