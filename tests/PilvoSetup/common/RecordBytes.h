#pragma once

#include "RecordDiff.h"

// A record as a device might hold it, every field set apart from its
// neighbours, for the tests of the record and of the device object.
inline Bytes SampleRecord()
{
    return {
        10,   1,    168,  192, // 0  IPAddress 192.168.1.10, least significant byte first
        0,    255,  255,  255, // 4  SubnetMask 255.255.255.0
        0,    0,    0,    0,   // 8  Reserved1
        0x02, 0,    0,    0,   // 12 Flags: DHCP server on, remote control off
        0x34, 0x12,            // 16 LEDAddress 0x1234
        'S',  't',  'a',  'g',  'e',  ' ',  'L', 'e', 'f', 't', 0, 0, 0, 0, 0, 0, 0, 0, // 18 Name
        0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E,         // 36 MACAddress
        0x39, 0x30,                                 // 42 SerialNumber 12345
        1,    1,    0x05, 0x01, 0,    0,    0,   0, // 44 Port1: input, Shownet 5 (261)
        2,    2,    0x13, 0x02, 0,    0,    0,   0, // 52 Port2: output, Art-Net 0x13 (531)
    };
}
