#pragma once

#include "bxMultiProperty.h"
#include "bxObjectWithProperties.h"
#include "bxVariantConversion.h"

#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <vector>

// The points in which the two composite kinds differ: the text forms of a
// number and how an entered number (a double) is stored.
template <typename T> struct bxMultiNumberFormat;

template <> struct bxMultiNumberFormat<int>
{
    static constexpr const char* INDEX_CONDITION = "GetChildrenCount()>index";
    // Summary part and child row.
    static wxString Shown(int value) { return wxString::Format("%d", value); }
    static wxString AfterSummaryEdit(int value) { return wxString::FromCDouble(value, 0); }
    // Value string and XML.
    static wxString Exact(int value) { return wxString::Format("%d", value); }
    // Truncated towards zero; "1e12" and "nan" stay within int.
    static int Stored(double entered) { return bxTruncateToInt(entered); }
    static bool Differ(int a, int b) { return a != b; }
};

template <> struct bxMultiNumberFormat<float>
{
    static constexpr const char* INDEX_CONDITION = "GetChildrenCount()>(int)index";
    // Texts are written independently of the user's locale, as files are.
    static wxString Shown(float value) { return wxString::FromCDouble(value, 2); }
    static wxString AfterSummaryEdit(float value) { return wxString::FromCDouble(value, 2); }
    static wxString Exact(float value) { return wxString::FromCDouble(value, 6); }
    static float Stored(double entered) { return bxDoubleToFloat(entered); }
    // Numbers less than 1 apart count as equal when rows are merged.
    static bool Differ(float a, float b)
    {
        return bxTruncateToInt(static_cast<double>(a) - static_cast<double>(b)) != 0;
    }
};

// A composite of int or float numbers, one per child label (T is int or
// float). Numbers can be entered for several objects at once as a series:
// "10/5" gives the objects edited together 10, 15, 20, ... (m_ObjectIndex).
//
// Texts: the summary row shows "X: 1 Y: 2 ", the value string (copying,
// lists) is "X=1,Y=2,", and XML holds one child element, named after the
// label, with one attribute per child.
template <typename T> class bxMultiNumberProperty : public bxMultiProperty
{
    using Format = bxMultiNumberFormat<T>;

public:
    // Sets child `index`; m_Changed when the number changes. An index that
    // is not below GetChildrenCount() is a programming error (assertion) and
    // changes nothing.
    void SetValue(T value, unsigned int index)
    {
        if (!HasIndex(index))
            return;
        if (value != m_Values[index])
            m_Changed = true;
        m_Values[index] = value;
    }

    // After the assertion for a bad index, 0: the number a child starts with.
    T GetValue(unsigned int index) const { return HasIndex(index) ? m_Values[index] : T(); }

    // The variant read as a number (a text is converted, as XML and copying
    // hand values in), stored as the kind stores entered numbers. m_Changed
    // when the stored number changes.
    void SetValueFromVariant(wxVariant value, int index) override
    {
        if (index < 0 || !HasIndex(static_cast<unsigned int>(index)))
            return;
        SetValue(Format::Stored(bxVariantToDouble(value)), static_cast<unsigned int>(index));
    }

    wxString GetValueString(wxPGProperty*) override
    {
        wxString text;
        for (int i = 0; i < GetChildrenCount(); ++i)
            text += m_ChildLabels[i] + "=" + Format::Exact(m_Values[i]) + ",";
        return text;
    }

    wxVariant GetValueAsVariant() override { return wxVariant(GetValueString(nullptr)); }

    // Composites are not ordered.
    int CompareWith(bxProperty*) override { return 0; }

    // A summary row (text "X: 1 Y: 2 ") with one child row per number. The
    // toolkit names the child rows "<name>.<child label>", the child names.
    wxPGProperty* AddPropertyToPropertyGrid(wxPropertyGrid* grid) override
    {
        auto* row = new wxStringProperty(m_Label, m_Name, wxEmptyString);
        row->SetValue(wxVariant(SummaryText()));
        if (grid)
            grid->Append(row);
        for (int i = 0; i < GetChildrenCount(); ++i)
            row->AppendChild(new wxStringProperty(m_ChildLabels[i], m_ChildLabels[i],
                                                  Format::Shown(m_Values[i])));
        return row;
    }

    // From the summary row: comma-separated items, one per child in order;
    // "*" or an unreadable item keeps the child's number, a missing item
    // too. From a child row: that child's number. Either text may be a
    // series ("10/5"). The numbers go straight into m_Values (m_Changed
    // stays); the other rows of the composite are brought in line. Always
    // false: the grid has nothing to write back.
    bool UpdatePropertyValue(wxPGProperty* row, bxProperty*) override
    {
        if (!IsChildRow(row))
        {
            const wxArrayString items = GetValueArray(row->GetValueAsString(0), ',');
            const int count = std::min(static_cast<int>(items.size()), GetChildrenCount());
            for (int i = 0; i < count && i < static_cast<int>(row->GetChildCount()); ++i)
            {
                double entered = 0;
                if (items[i] == "*" || !GetCurrentItemValue(items[i], m_ObjectIndex, &entered))
                    continue;
                m_Values[i] = Format::Stored(entered);
                row->Item(i)->SetValueFromString(Format::AfterSummaryEdit(m_Values[i]),
                                                 wxPG_PROGRAMMATIC_VALUE);
            }
            return false;
        }
        const int index = row->GetIndexInParent();
        double entered = 0;
        if (index >= 0 && index < GetChildrenCount() &&
            GetCurrentItemValue(row->GetValueAsString(0), m_ObjectIndex, &entered))
            m_Values[index] = Format::Stored(entered);
        row->GetParent()->SetValue(wxVariant(SummaryText()));
        return false;
    }

    // A child row, and with it the summary row, become unspecified when the
    // row's number differs from this property's; summary rows are left alone.
    void InvalidateCheck(wxPGProperty* row) override
    {
        if (!IsChildRow(row))
            return;
        const int index = row->GetIndexInParent();
        if (index < 0 || index >= GetChildrenCount())
            return;
        const T shown = Format::Stored(bxVariantToDouble(wxVariant(row->GetValueAsString(0))));
        if (Format::Differ(shown, m_Values[index]))
        {
            row->SetValueToUnspecified();
            row->GetParent()->SetValueToUnspecified();
        }
    }

    // One child element named after the label, one attribute per child
    // named after its child label, each name in the XML form of ToXmlName.
    void SaveToXml(wxXmlNode* node) override
    {
        auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, ToXmlName(m_ElementName));
        node->AddChild(element);
        for (int i = 0; i < GetChildrenCount(); ++i)
            element->AddAttribute(GetXmlName(m_ChildLabels[i]), Format::Exact(m_Values[i]));
    }

    // Reads the first child element of `container` named after the label;
    // each attribute present sets its child, a missing one leaves it.
    void HandleXmlNode(wxXmlNode* container) override
    {
        const wxString name = ToXmlName(m_ElementName);
        const wxXmlNode* element = container->GetChildren();
        while (element && (element->GetType() != wxXML_ELEMENT_NODE || element->GetName() != name))
            element = element->GetNext();
        if (!element)
            return;
        for (int i = 0; i < GetChildrenCount(); ++i)
        {
            wxString text;
            if (element->GetAttribute(GetXmlName(m_ChildLabels[i]), &text))
                SetValueFromVariant(wxVariant(text), i);
        }
    }

    void* GetPropertyUndoStruct() override { return new std::vector<T>(m_Values); }
    // Restores as many numbers as the property has children; m_Changed stays.
    void UndoProperty(void* data) override
    {
        const auto& saved = *static_cast<std::vector<T>*>(data);
        for (size_t i = 0; i < saved.size() && i < m_Values.size(); ++i)
            m_Values[i] = saved[i];
    }
    void DeleteUndoProperty(void* data) override { delete static_cast<std::vector<T>*>(data); }

    std::vector<T> m_Values; // one per child label; empty until Init
    wxString m_ElementName;  // the label given to Init; names the XML element

protected:
    // What the full constructor and Init do: one number per child label, all 0.
    void InitNumbers(bxObjectWithProperties* owner, const wxString& label,
                     const wxArrayString& childLabels, int flags)
    {
        m_ElementName = label;
        Set(owner, label, wxPG_LABEL, flags);
        m_ChildLabels = childLabels;
        m_Values.assign(childLabels.size(), T());
    }

private:
    bool HasIndex(unsigned int index) const
    {
        if (index < m_Values.size())
            return true;
#if wxDEBUG_LEVEL
        // The toolkit's assertion, naming the kind's own condition text.
        if (wxTheAssertHandler)
            wxOnAssert(__FILE__, __LINE__, __WXFUNCTION__, Format::INDEX_CONDITION,
                       "child index out of range");
#endif
        return false;
    }

    wxString SummaryText() const
    {
        wxString text;
        for (int i = 0; i < GetChildrenCount(); ++i)
            text += m_ChildLabels[i] + ": " + Format::Shown(m_Values[i]) + " ";
        return text;
    }

    // Child rows hang under a summary row; summary rows under the root or a
    // category.
    static bool IsChildRow(const wxPGProperty* row)
    {
        const wxPGProperty* parent = row->GetParent();
        return parent && !parent->IsRoot() && !parent->IsCategory();
    }
};
