#pragma once

#include "bxObject.h"

#include <wx/arrstr.h>
#include <wx/list.h>
#include <wx/string.h>
#include <wx/variant.h>

class wxEvent;
class wxPGProperty;
class wxPropertyGrid;
class wxWindow;
class wxXmlNode;

// Bits of bxProperty::m_Flags. No other bit has a meaning.
enum
{
    bxPROPERTY_READONLY = 0x1,         // grid row disabled
    bxPROPERTY_HIDDEN = 0x2,           // grid row hidden
    bxPROPERTY_PASSWORD = 0x4,         // grid masks the value
    bxPROPERTY_UNIQUE = 0x8,           // integer value kept unique within its pool
    bxPROPERTY_NO_XML = 0x10,          // neither written to nor read from XML
    bxPROPERTY_COLUMN = 0x40,          // listed by GetPropertiesWithColumn
    bxPROPERTY_CONFIRM_CHANGE = 0x100, // grid asks before applying an edit
    bxPROPERTY_NOTIFY_CHANGE = 0x200,  // grid calls the owner's PropertyChanged after an edit
    bxPROPERTY_NO_UNDO = 0x400,        // never recorded for undo
};

// The abstract base of every typed value that an object with properties
// exposes. A property is owned by whoever declares it (usually a member of
// the object); lists only refer to it.
//
// Values travel as text: GetValueString feeds copying, sorting, filters and
// XML, and every kind's SetValueFromVariant accepts a text variant holding
// its own text form.
class bxProperty : public bxObject
{
public:
    bxProperty() = default;
    explicit bxProperty(wxObject* owner) : m_Owner(owner) {}
    ~bxProperty() override = default;

    // Creates the grid row that shows this property and appends it to `grid`
    // when not null (the grid then owns it); returns the row, or null.
    virtual wxPGProperty* AddPropertyToPropertyGrid(wxPropertyGrid* grid);
    // Adds the value to `node` as the attribute m_XmlName.
    virtual void SaveToXml(wxXmlNode* node) = 0;
    // Finds the element holding the value (node itself without a category,
    // else the first child named after the category) and calls HandleXmlNode.
    virtual void LoadFromXml(wxXmlNode* node);
    // Reads the attribute m_XmlName (missing = empty text) into the value.
    virtual void HandleXmlNode(wxXmlNode* element);
    // Applies the value the user entered in `row` with the kind's checks;
    // true when the kept value differs from what the row shows.
    virtual bool UpdatePropertyValue(wxPGProperty* row, bxProperty* previous) = 0;
    // A new saved copy of the value, owned by the caller and readable only by
    // this property; null for kinds without undo.
    virtual void* GetPropertyUndoStruct();
    // Restores a saved copy without checks and without setting m_Changed.
    virtual void UndoProperty(void* data);
    // Frees a saved copy (null allowed).
    virtual void DeleteUndoProperty(void* data);
    virtual void SetValueFromVariant(wxVariant value, int index) = 0;
    // Marks `row` unspecified when this property's value differs from it.
    virtual void InvalidateCheck(wxPGProperty* row) = 0;
    // The value as text; the row is not used (callers pass null).
    virtual wxString GetValueString(wxPGProperty* row) = 0;
    virtual wxString GetColumnString();
    virtual bool IsCategory();
    // -1, 0 or 1 against a property of the same kind.
    virtual int CompareWith(bxProperty* other) = 0;
    // Recomputes m_XmlName from the label; the argument is ignored.
    virtual void SetXmlName(wxString text);
    virtual bool OnEvent(wxPropertyGrid* grid, wxWindow* window, wxEvent& event);
    virtual int GetAcnValue();
    virtual wxVariant GetValueAsVariant() = 0;
    virtual void SetExpanded(bool expanded);

    // label, owner, name (the label when `name` is wxPG_LABEL), flags, then
    // the virtual SetXmlName(label).
    void Set(wxObject* owner, const wxString& label, const wxString& name, int flags);

    void SetLabel(const wxString& label) { m_Label = label; }
    void SetName(const wxString& name) { m_Name = name; }
    void SetCategory(const wxString& category) { m_Category = category; }
    // By reference: lookups by name compare these for every property of
    // every object, and a copy each time would dominate filtering.
    const wxString& GetLabel() const { return m_Label; }
    const wxString& GetName() const { return m_Name; }
    const wxString& GetCategory() const { return m_Category; }
    // m_XmlName for an empty text, else ToXmlName(text).
    wxString GetXmlName(const wxString& text) const;
    // The XML name rule, the one used for object, category, composite and
    // attribute names alike: every space becomes "_"; a character an XML
    // name may not hold there ("(", "/", a leading digit, ...) becomes
    // "_xHHHH_" (its code in hexadecimal), so that the file reads back; an
    // empty text becomes "_". Every name that is valid XML stays unchanged.
    static wxString ToXmlName(const wxString& text);

    // Splits "a, b ,c" into trimmed items; a trailing empty item is dropped,
    // inner empty items are kept, an empty text gives no item.
    static wxArrayString GetValueArray(wxString text, char separator);
    // "start/step" (or "start") evaluated for the index-th object of a
    // multi-object edit: start + index * step. False, result untouched, when
    // the text is not one or two numbers.
    static bool GetCurrentItemValue(const wxString& text, int index, double* result);

    int m_Flags = 0;
    wxString m_Name;
    wxString m_Label;
    wxObject* m_Owner = nullptr; // the object with properties; not owned
    wxString m_Category;
    wxString m_XmlName;
    bool m_IsMulti = false;
    int m_ObjectIndex = 0; // written by the grid before UpdatePropertyValue
    int m_Id = -1;
    bool m_Changed = true; // set by setters, cleared by the grid
    bool m_Expanded = false;

protected:
    // The part of a kind's operator= that the base knows: label, name and
    // flags. Owner, category and XML name stay with the target.
    void AssignNaming(const bxProperty& other);
};

// Typed list of bxProperty*. Never owns the properties.
WX_DECLARE_LIST(bxProperty, bxPropertyList);
