#include "bxObjectWithProperties.h"
#include "bxStringProperty.h"
#include "bxUIntProperty.h"

#include <gtest/gtest.h>
#include <wx/propgrid/propgriddefs.h>

namespace
{
// Made during static initialisation, before the toolkit starts and so before
// the property grid's label marker exists: its properties' default
// constructors and the marker passed as text must not read it.
class Preset : public bxObjectWithProperties
{
public:
    Preset()
    {
        AddProperty(m_Name.Init(this, "Preset Name", wxPG_LABEL_STRING, 0, "Warm"));
        AddProperty(m_Level.Init(this, "Level", "PresetLevel", 0, 80));
    }

    bxStringProperty m_Name;
    bxUIntProperty m_Level;
};

Preset g_Preset;

TEST(StaticObjectWithProperties, IsBuiltBeforeTheToolkitStarts)
{
    EXPECT_EQ(g_Preset.m_Name.GetName(), "Preset Name");
    EXPECT_EQ(g_Preset.FindPropertyByName("Preset Name"), &g_Preset.m_Name);
    EXPECT_EQ(g_Preset.m_Level.GetValue(), 80u);
}

TEST(LabelMarker, IsRecognisedByAddressAndByText)
{
    bxUIntProperty property;
    property.Set(nullptr, "Universe", wxPG_LABEL, 0);
    EXPECT_EQ(property.GetName(), "Universe");
    property.Set(nullptr, "Universe", wxString(wxPG_LABEL_STRING), 0);
    EXPECT_EQ(property.GetName(), "Universe");
}
} // namespace
