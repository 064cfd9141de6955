#pragma once

#include "UniverseTypes.h"
#include "bxBoolProperty.h"
#include "bxCategoryProperty.h"
#include "bxEnumProperty.h"
#include "bxObjectWithProperties.h"
#include "bxStringProperty.h"
#include "bxUIntProperty.h"

// Built like the wizard's device object (dxPilvo), which this layer cannot
// link: the same categories, labels, defaults and order, so its default
// element is the configuration file's. The device object's own tests
// compare it with the real object, so the two cannot drift apart.
class PilvoLikeObject : public bxObjectWithProperties
{
public:
    PilvoLikeObject()
    {
        SetObjectName("Pilvo");
        AddProperty(m_GenericCategory.Init(this, "Generic"));
        AddProperty(m_Name.Init(this, "Name", wxPG_LABEL, 0, "My Pilvo"));
        m_Name.SetMaxStringLength(16);
        AddProperty(m_IPAddress.Init(this, "IP Address", wxPG_LABEL, 0, "0.0.0.0"));
        AddProperty(m_SubnetMask.Init(this, "Subnet Mask", wxPG_LABEL, 0, "0.0.0.0"));
        AddProperty(m_DHCPServerEnabled.Init(this, "DHCP Server Enabled", wxPG_LABEL, 0, true));
        AddProperty(m_RemoteEnabled.Init(this, "Remote Enabled", wxPG_LABEL, 0, true));
        AddProperty(m_LEDAddress.Init(this, "LED Address", wxPG_LABEL, 0, 0));
        AddProperty(m_Port1Category.Init(this, "Port 1"));
        AddProperty(m_Port1Mode.Init(this, "Mode", wxPG_LABEL, 0, false));
        AddProperty(m_Port1UniverseID.Init(this, "Universe ID", wxPG_LABEL, 0, 0));
        AddProperty(m_Port1UniverseType.Init(this, "Universe Type", m_Types, wxPG_LABEL, 0, 0));
        AddProperty(m_Port2Category.Init(this, "Port 2"));
        AddProperty(m_Port2Mode.Init(this, "Mode", wxPG_LABEL, 0, false));
        AddProperty(m_Port2UniverseID.Init(this, "Universe ID", wxPG_LABEL, 0, 0));
        AddProperty(m_Port2UniverseType.Init(this, "Universe Type", m_Types, wxPG_LABEL, 0, 0));
    }

    wxPGChoices m_Types = UniverseTypes();
    bxCategoryProperty m_GenericCategory, m_Port1Category, m_Port2Category;
    bxStringProperty m_Name, m_IPAddress, m_SubnetMask;
    bxBoolProperty m_DHCPServerEnabled, m_RemoteEnabled, m_Port1Mode, m_Port2Mode;
    bxUIntProperty m_LEDAddress, m_Port1UniverseID, m_Port2UniverseID;
    bxEnumProperty m_Port1UniverseType, m_Port2UniverseType;
};
