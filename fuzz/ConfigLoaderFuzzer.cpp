// libFuzzer target for the configuration file reader: any bytes as the
// contents of a .plv file, checked by dxPilvoConfig and applied to a device
// object. Besides crashes, hangs and sanitizer findings it stops on a broken
// promise of the reader and writer:
// - a rejected file leaves the device object unchanged;
// - whatever the object then holds is saved as a document that loads again,
//   to the same values;
// - a document that passes pilvo-cli's strict check (dxConfigCheck) gives
//   values that, saved, pass it again.
#include "FuzzSupport.h"
#include "dxConfigCheck.h"
#include "dxPilvo.h"
#include "dxPilvoConfig.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return StartToolkit(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    dxPilvo pilvo;
    const std::string before = dxPilvoConfig::ToText(pilvo);

    dxPilvoConfig config;
    const dxPilvoConfig::Result result =
        config.ReadText(std::string(reinterpret_cast<const char*>(data), size));
    config.ApplyTo(pilvo);
    const std::string after = dxPilvoConfig::ToText(pilvo);
    if (result != dxPilvoConfig::ACCEPTED && after != before)
        Broken("a rejected file changed the device object");

    if (result == dxPilvoConfig::ACCEPTED)
    {
        const dxConfigCheck check(config.GetRoot());
        if (check.GetProblems().empty())
        {
            dxPilvo strict;
            check.ApplyTo(strict);
            dxPilvoConfig saved;
            if (saved.ReadText(dxPilvoConfig::ToText(strict)) != dxPilvoConfig::ACCEPTED ||
                !dxConfigCheck(saved.GetRoot()).GetProblems().empty())
                Broken("a file that passed the strict check saves as one that does not");
        }
    }

    dxPilvoConfig again;
    if (again.ReadText(after) != dxPilvoConfig::ACCEPTED)
        Broken("a saved document does not load");
    dxPilvo reloaded;
    again.ApplyTo(reloaded);
    if (dxPilvoConfig::ToText(reloaded) != after)
        Broken("a saved document loads other values");
    return 0;
}
