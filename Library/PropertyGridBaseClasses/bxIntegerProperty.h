#pragma once

#include "bxObjectWithProperties.h"
#include "bxProperty.h"
#include "bxPoolHooks.h"
#include "bxVariantConversion.h"
#include "bxWrapAround.h"

#include <wx/propgrid/property.h>
#include <wx/xml/xml.h>

#include <cstdint>
#include <limits>
#include <type_traits>
#include <unordered_set>

class bxPool;

// What the signed and unsigned 32-bit properties share: limits with the
// wrap-around rule, the "%d" text form (so an unsigned value above
// 2147483647 reads as its negative 32-bit counterpart and converts back to
// the same bits), undo copies and comparisons in T's signedness, and the
// uniqueness search: with bxPROPERTY_UNIQUE, edits move the value to one
// that no other object of m_Pool holds for the same property name.
// T is `int` or `unsigned int`.
template <typename T> class bxIntegerProperty : public bxProperty
{
    static_assert(sizeof(T) == 4, "the integer properties hold 32-bit values");

public:
    void SetValue(T value) { Store(Checked(value)); }
    T GetValue() const { return m_Value; }

    // The pool in which the value is kept unique; not owned. A pool that is
    // destroyed clears the link of the properties of its objects.
    void SetPool(bxPool* pool)
    {
        m_Pool = pool;
        bxNotePoolLink(pool);
    }

    // A value near `candidate` that no other object of m_Pool holds: the
    // candidate itself when free, else the next free one in the direction of
    // the edit, wrapping within the limits. When as many values as the range
    // is wide have been found taken, the next one is returned unchecked. A
    // missing pool is a programming error (asserted); an empty range keeps
    // the candidate.
    T UniqueCheck(T candidate, bool upwards)
    {
        wxCHECK_MSG(m_Pool, candidate, "m_Pool");
        const bool emptyRange = std::is_signed<T>::value ? m_Max <= m_Min : m_Max == m_Min;
        if (emptyRange)
            return candidate;
        const std::unordered_set<std::uint32_t> taken = bxTakenValues(m_Pool, this);
        const long long width = static_cast<long long>(m_Max) - static_cast<long long>(m_Min);
        T value = candidate;
        for (long long tried = 1;; ++tried)
        {
            if (taken.count(static_cast<std::uint32_t>(value)) == 0)
                return value;
            if (upwards)
                value = (value >= m_Max) ? m_Min : static_cast<T>(value + 1);
            else
                value = (value <= m_Min) ? m_Max : static_cast<T>(value - 1);
            if (tried >= width)
                return value;
        }
    }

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

    // Limits and uniqueness apply, m_Changed stays as it is; true when the
    // kept value is not what the row shows, so that the grid rewrites the row.
    // The row holds a 64-bit number: one beyond 32 bits (3000000000 in a
    // signed row) is never what was kept, even when its low bits are.
    bool UpdatePropertyValue(wxPGProperty* row, bxProperty*) override
    {
        const long shown = bxVariantToLong(row->GetValue());
        m_Value = Checked(static_cast<T>(shown));
        return static_cast<long long>(m_Value) != static_cast<long long>(shown);
    }

    // A file keeps the values it holds: the limits apply as to any value
    // read, the uniqueness search does not (it governs edits), so loading
    // never renumbers objects.
    void HandleXmlNode(wxXmlNode* element) override
    {
        const wxVariant text(element->GetAttribute(m_XmlName, wxEmptyString));
        Store(Constrain(static_cast<T>(bxVariantToLong(text))));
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
    bxPool* m_Pool = nullptr;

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

    // The wrap-around rule, then, with bxPROPERTY_UNIQUE, the search for a
    // free value in the direction of the request.
    T Checked(T requested)
    {
        const T result = Constrain(requested);
        if (m_Flags & bxPROPERTY_UNIQUE)
            return UniqueCheck(result, requested >= m_Value);
        return result;
    }

    void Store(T value)
    {
        if (value != m_Value)
            m_Changed = true;
        m_Value = value;
    }
};
