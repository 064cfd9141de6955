// libFuzzer target for filter expressions: any bytes as the text a user types
// into a filter, parsed and applied to a small pool whose objects hold
// texts, numbers, empty texts and the texts "nan" and "inf". Besides
// crashes, hangs and sanitizer findings it stops on a broken promise:
// - the result is the pool's objects that pass, in pool order, each once;
// - filtering twice gives the same result;
// - filtering the pool into itself keeps exactly those objects;
// - for a text of one block (no "," and no "\"), ObjectIsVisible agrees
//   with the filtered list.
#include "FuzzSupport.h"
#include "FuzzFixture.h"
#include "bxFilter.h"
#include "bxPool.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
// The bytes as text: UTF-8 when they are, else one character per byte, so
// that every input reaches the parser.
wxString TextOf(const std::uint8_t* data, std::size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    wxString text = wxString::FromUTF8(bytes, size);
    if (text.empty() && size > 0)
        text = wxString(bytes, wxConvISO8859_1, size);
    return text;
}

std::vector<std::unique_ptr<FuzzFixture>> MakeObjects()
{
    std::vector<std::unique_ptr<FuzzFixture>> objects;
    objects.push_back(std::make_unique<FuzzFixture>("Spot 1", "Spot", 3, -2, 1.5f, true));
    objects.push_back(std::make_unique<FuzzFixture>("Wash, left", "LED+Wash", 12, 7, 0, false));
    objects.push_back(std::make_unique<FuzzFixture>("", "", 0, 0, 0, false));
    objects.push_back(std::make_unique<FuzzFixture>("nan", "inf", 1, 1, 2.25f, true));
    objects.push_back(std::make_unique<FuzzFixture>("\u00c9clairage", "Dimmer", 300, -7, -3, true));
    return objects;
}

std::vector<bxObjectWithProperties*> Items(bxObjectWithPropertiesPool* list)
{
    return std::vector<bxObjectWithProperties*>(list->begin(), list->end());
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return StartToolkit(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const wxString filter = TextOf(data, size);
    auto objects = MakeObjects();
    bxPool pool(100);
    for (auto& object : objects)
        pool.PushBack(object.get(), false, true);
    pool.GetFilter()->AddAlias("N", "Name");
    pool.GetFilter()->AddAlias("t", "Type");
    pool.GetFilter()->AddAlias("U", "PatchUniverse");

    const std::vector<bxObjectWithProperties*> passed = Items(pool.GetFilteredPool(filter));
    // A subsequence of the pool, each object once.
    auto next = objects.begin();
    for (bxObjectWithProperties* object : passed)
    {
        while (next != objects.end() && next->get() != object)
            ++next;
        if (next == objects.end())
            Broken("the result is not the pool's objects in pool order, each once");
        ++next;
    }
    if (Items(pool.GetFilteredPool(filter)) != passed)
        Broken("filtering twice gives different results");

    if (!filter.empty() && !filter.Contains(",") && !filter.Contains("\\"))
        for (auto& object : objects)
        {
            const bool listed =
                std::find(passed.begin(), passed.end(), object.get()) != passed.end();
            if (pool.ObjectIsVisible(object.get(), filter) != listed)
                Broken("ObjectIsVisible disagrees with the filtered list");
        }

    pool.GetFilteredPool(pool.GetPool(), filter);
    if (Items(pool.GetPool()) != passed)
        Broken("filtering the pool into itself keeps other objects");
    return 0;
}
