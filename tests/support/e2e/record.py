"""The device's 60-byte settings record, as tests read it from pilvo-sim.

Tests state expected records as literal bytes and compare field by field;
nothing here encodes or decodes through the code under test. Multi-byte
fields are little-endian.
"""

RECORD_SIZE = 60
REPORT_SIZE = 63  # a written report: the record and three zero bytes of padding

IP_ADDRESS = slice(0, 4)     # first dotted octet in the most significant byte
SUBNET_MASK = slice(4, 8)    # the same encoding
FLAGS = slice(12, 16)        # bit 0 remote control, bit 1 DHCP server
LED_ADDRESS = slice(16, 18)  # 0 selects the status-LED mode
NAME = slice(18, 36)         # single-byte text, zero-padded
MAC = slice(36, 42)          # first byte first
SERIAL = slice(42, 44)
IDENTITY = slice(36, 44)     # MAC address and serial number: never written from a file
PORT_1 = slice(44, 52)       # direction, its copy, universe (2 bytes), 4 reserved
PORT_2 = slice(52, 60)

FLAG_REMOTE = 0x1
FLAG_DHCP_SERVER = 0x2


def byte_diff(actual, expected):
    """The offsets where two records differ, one line each, for failure messages."""
    rows = [f"offset {i}: {a:#04x}, expected {e:#04x}"
            for i, (a, e) in enumerate(zip(actual, expected)) if a != e]
    if len(actual) != len(expected):
        rows.append(f"length {len(actual)}, expected {len(expected)}")
    return "\n".join(rows)
