#pragma once

#include "bxObjectWithProperties.h"
#include "bxProperty.h"
#include "bxVariantConversion.h"
#include "bxWrapAround.h"

#include <wx/propgrid/property.h>
#include <wx/xml/xml.h>

#include <cstdint>
#include <limits>

// What the signed and unsigned 32-bit properties share: limits with the
// wrap-around rule, the "%d" text form (so an unsigned value above
// 2147483647 reads as its negative 32-bit counterpart and converts back to
// the same bits), undo copies and comparisons in T's signedness.
// T is `int` or `unsigned int`.
template <typename T> class bxIntegerProperty : public bxProperty
{
    static_assert(sizeof(T) == 4, "the integer properties hold 32-bit values");

public:
    void SetValue(T value) { Store(Constrain(value)); }
    T GetValue() const { return m_Value; }

    // Stores both limits; the current value stays, even outside them.
    void SetMinAndMax(T min, T max)
    {
        m_Min = min;
        m_Max = max;
    }

    void SetValueFromVariant(wxVariant value, int) override
    {
        SetValue(static_cast<T>(bxVariantToLong(value)));
    }

    // Limits apply, m_Changed stays as it is; true when the kept value is not
    // what the row shows, so that the grid rewrites the row.
    bool UpdatePropertyValue(wxPGProperty* row, bxProperty*) override
    {
        const T shown = static_cast<T>(bxVariantToLong(row->GetValue()));
        m_Value = Constrain(shown);
        return m_Value != shown;
    }

    void InvalidateCheck(wxPGProperty* row) override
    {
        if (row->GetName() == "null" || row->GetValue().IsNull() ||
            bxVariantToLong(row->GetValue()) != static_cast<long>(m_Value))
            row->SetValueToUnspecified();
    }

    wxString GetValueString(wxPGProperty*) override
    {
        return wxString::Format("%d", static_cast<int32_t>(m_Value));
    }

    void SaveToXml(wxXmlNode* node) override
    {
        node->AddAttribute(m_XmlName, GetValueString(nullptr));
    }

    int CompareWith(bxProperty* other) override
    {
        const T theirs = static_cast<bxIntegerProperty*>(other)->m_Value;
        return m_Value < theirs ? -1 : (m_Value > theirs ? 1 : 0);
    }

    void* GetPropertyUndoStruct() override { return new T(m_Value); }
    void UndoProperty(void* data) override { m_Value = *static_cast<T*>(data); }
    void DeleteUndoProperty(void* data) override { delete static_cast<T*>(data); }

    wxVariant GetValueAsVariant() override
    {
        return wxVariant(static_cast<long>(static_cast<int32_t>(m_Value)));
    }
    int GetAcnValue() override { return static_cast<int32_t>(m_Value); }

    T m_Value = 0;
    T m_Min = std::numeric_limits<T>::min();
    T m_Max = std::numeric_limits<T>::max();

protected:
    void InitValue(bxObjectWithProperties* owner, const wxString& label, const wxString& name,
                   int flags, T value)
    {
        Set(owner, label, name, flags);
        m_Value = value;
    }

    // Value, label, name and flags; owner, category, XML name and limits stay.
    void AssignFrom(const bxIntegerProperty& other)
    {
        if (&other == this)
            return;
        m_Value = other.m_Value;
        AssignNaming(other);
    }

private:
    T Constrain(T requested) const { return bxWrapAround(m_Value, requested, m_Min, m_Max); }

    void Store(T value)
    {
        if (value != m_Value)
            m_Changed = true;
        m_Value = value;
    }
};
