// The property library's XML tests use an object built like the device
// object, since that layer cannot link it. Here the copy meets the real
// dxPilvo: the same properties, in the same order, with the same names,
// labels and default values, and the same XML, so the library's tests keep
// testing what the configuration file really holds.
#include "PilvoLikeObject.h"
#include "dxPilvo.h"

#include <gtest/gtest.h>
#include <wx/xml/xml.h>

namespace
{
// Every element and attribute below node, in document order, as text.
wxString Outline(const wxXmlNode* node)
{
    wxString text = node->GetName();
    for (const wxXmlAttribute* attribute = node->GetAttributes(); attribute;
         attribute = attribute->GetNext())
        text << ' ' << attribute->GetName() << "=\"" << attribute->GetValue() << '"';
    text << '\n';
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE)
            text << Outline(child);
    return text;
}
} // namespace

TEST(PilvoLikeObjectTest, HasTheRealDeviceObjectsPropertiesInOrder)
{
    dxPilvo real;
    PilvoLikeObject copy;
    const bxPropertyList& realList = *real.GetPropertyList(nullptr);
    const bxPropertyList& copyList = *copy.GetPropertyList(nullptr);
    ASSERT_EQ(copyList.GetCount(), realList.GetCount());
    auto copyNode = copyList.begin();
    for (bxProperty* property : realList)
    {
        bxProperty* copied = *copyNode++;
        EXPECT_EQ(copied->GetName(), property->GetName());
        EXPECT_EQ(copied->GetLabel(), property->GetLabel());
        EXPECT_EQ(copied->GetValueString(nullptr), property->GetValueString(nullptr))
            << property->GetName();
    }
}

TEST(PilvoLikeObjectTest, WritesTheRealDeviceObjectsElement)
{
    dxPilvo real;
    PilvoLikeObject copy;
    wxXmlNode realRoot(wxXML_ELEMENT_NODE, "PilvoConfig");
    wxXmlNode copyRoot(wxXML_ELEMENT_NODE, "PilvoConfig");
    real.SaveToXml(&realRoot);
    copy.SaveToXml(&copyRoot);
    EXPECT_EQ(Outline(&copyRoot), Outline(&realRoot));
}
