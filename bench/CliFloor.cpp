// The floors of pilvo-cli's per-call times (bench/cli-calls): the same work
// done with the system's libraries directly, without the toolkit, so that
// the ratio shows what pilvo-cli's own layers cost.
//
//   CliFloor read        the first Pilvo hidapi enumerates: its feature report
//                        0 in hexadecimal
//   CliFloor write HEX   read it, send the 60-byte record HEX, read it back
//                        and compare
//   CliFloor show FILE   every attribute of the XML file FILE, parsed with expat
//
// Built without the toolkit: CliLibraryFloor is the same program with
// pilvo-cli's libraries loaded as well, for what loading them alone costs.
#include "bxPilvoUsbIds.h"

#include <expat.h>
#include <hidapi.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
constexpr std::size_t RECORD_SIZE = 60;

hid_device* OpenPilvo()
{
    hid_device_info* devices = hid_enumerate(bxPILVO_VENDOR_ID, bxPILVO_PRODUCT_ID);
    hid_device* device = devices ? hid_open_path(devices->path) : nullptr;
    hid_free_enumeration(devices);
    return device;
}

bool ReadRecord(hid_device* device, std::vector<unsigned char>& record)
{
    unsigned char report[65] = {0};
    const int length = hid_get_feature_report(device, report, sizeof report);
    if (length < 1)
        return false;
    record.assign(report + 1, report + length);
    return true;
}

void PrintHex(const std::vector<unsigned char>& bytes)
{
    for (const unsigned char byte : bytes)
        std::printf("%02x", byte);
    std::printf("\n");
}

int Read()
{
    hid_device* device = OpenPilvo();
    std::vector<unsigned char> record;
    if (!device || !ReadRecord(device, record))
        return 1;
    PrintHex(record);
    hid_close(device);
    return 0;
}

int Write(const char* hex)
{
    std::vector<unsigned char> record;
    for (std::size_t index = 0; hex[index] && hex[index + 1]; index += 2)
    {
        unsigned int byte = 0;
        std::sscanf(hex + index, "%2x", &byte);
        record.push_back(static_cast<unsigned char>(byte));
    }
    hid_device* device = OpenPilvo();
    std::vector<unsigned char> before;
    if (record.size() != RECORD_SIZE || !device || !ReadRecord(device, before))
        return 1;
    unsigned char report[64] = {0};
    std::memcpy(report + 1, record.data(), RECORD_SIZE);
    std::vector<unsigned char> after;
    const bool written =
        hid_send_feature_report(device, report, sizeof report) == static_cast<int>(sizeof report) &&
        ReadRecord(device, after) && after.size() >= RECORD_SIZE &&
        std::memcmp(after.data(), record.data(), RECORD_SIZE) == 0;
    hid_close(device);
    std::printf(written ? "written\n" : "failed\n");
    return written ? 0 : 1;
}

void XMLCALL OnStart(void*, const XML_Char* name, const XML_Char** attributes)
{
    for (int index = 0; attributes[index]; index += 2)
        std::printf("%s %s: %s\n", name, attributes[index], attributes[index + 1]);
}

int Show(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetStartElementHandler(parser, OnStart);
    const bool parsed =
        XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return parsed ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "read" && argc == 2)
        return Read();
    if (command == "write" && argc == 3)
        return Write(argv[2]);
    if (command == "show" && argc == 3)
        return Show(argv[2]);
    std::fprintf(stderr, "usage: CliFloor read | write HEX | show FILE\n");
    return 2;
}
