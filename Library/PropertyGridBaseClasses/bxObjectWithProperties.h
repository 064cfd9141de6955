#pragma once

#include "bxObjectWithReference.h"
#include "bxProperty.h"

#include <wx/arrstr.h>
#include <wx/propgrid/property.h>

#include <functional>
#include <memory>

class bxObjectWithPropertiesPool;
class bxPool;
class bxPropertyGrid;
class bxUndoController;
class wxListItem;
class wxMenu;
class wxXmlNode;

// Notifications about objects with properties (see bxObjectWithReference for
// how they travel). Values come from the toolkit's event-type counter.
extern const wxEventType bxEVT_OBJECT_SELECTED;       // Select with notify; null, -1, ""
extern const wxEventType bxEVT_OBJECT_DESELECTED;     // Select with notify; null, -1, ""
extern const wxEventType bxEVT_OBJECT_CHANGED;        // an edit or undo changed values
extern const wxEventType bxEVT_OBJECT_STATUS_CHANGED; // sent by nothing in the library

// An object that owns an ordered list of properties: it names them by their
// category, finds them by name or label, hands out their texts for lists,
// filters and sorting, copies values between objects by name, and keeps its
// selection and change record.
//
// The list never owns the properties: they are usually members of the
// derived class. Adding a property whose name is taken replaces that entry.
class bxObjectWithProperties : public bxObjectWithReference
{
public:
    explicit bxObjectWithProperties(bxPropertyGrid* grid = nullptr);
    // Drops the object's undo entries from m_UndoController (when set), then
    // the base tells the handlers that the object is gone.
    ~bxObjectWithProperties() override;

    // Copies each property's value from the same-named property of `other`,
    // as text through SetValueFromVariant, so each kind's checks apply.
    virtual void CopyFrom(bxObjectWithProperties* other);
    // A new empty object without grid, owned by the caller.
    virtual bxObjectWithProperties* GetClone(bxObjectWithProperties* unused);
    // Writes the object as a new element named m_ObjectName (in the form of
    // bxProperty::ToXmlName), made the FIRST
    // child of `parent` (in front of the children it already has). Inside it,
    // in list order: the attributes of the properties without a category,
    // then one child element per category property holding the attributes of
    // the properties that follow it. bxPROPERTY_NO_XML properties are left
    // out. The element is owned by `parent`.
    virtual void SaveToXml(wxXmlNode* parent);
    // Called by SaveToXml with the object's new, still empty element, before
    // any property is written; for data not held in properties.
    virtual void SaveExtraXmlInformation(wxXmlNode* element);
    // Reads the property values from the object's own element (the caller
    // finds it). A property whose category element is missing keeps its
    // value; a missing attribute hands the empty text to the property.
    // Unknown attributes and elements are ignored.
    virtual void LoadFromXml(wxXmlNode* element);
    // Called by LoadFromXml last, with the same element.
    virtual void LoadExtraXmlInformation(wxXmlNode* element);
    virtual wxString GetPropertyColumnStringByName(const wxString& name);
    virtual void GetPropertyListItemByName(const wxString& name, wxListItem& item);
    // Changes the selection state; with `notify` tells the handlers. Then a
    // selected object puts itself into m_PropertyGrid (when set and still
    // existing), a deselected one takes itself out.
    virtual void Select(bool select, bool notify, int unused);
    virtual void AppendContextMenu(wxMenu* menu);
    virtual void OnContextResult(wxCommandEvent& event, wxWindow* window);
    // Called by the choice properties with their list before they use it.
    virtual void GetNewChoices(bxProperty* property, wxPGChoices* choices);
    // Called by the property grid after an edit of a property flagged
    // bxPROPERTY_NOTIFY_CHANGE.
    virtual void PropertyChanged(const wxString& name);
    virtual void HandleTimer(int id);
    virtual void MoveItem(bool up);
    // bxEVT_OBJECT_CHANGED first records `clientData` as m_ChangedBy and sets
    // m_ObjectChanged; then every notification goes out as in the base.
    void Notify(int eventType, void* clientData, int value, wxString text) override;

    // A category property starts a new category; any other property is named
    // after the current category followed directly by its label ("Port_1Mode").
    void AddProperty(bxProperty* property);
    // Removes the first entry with the property's name; deletes nothing.
    void RemoveProperty(bxProperty* property);
    bxProperty* FindPropertyByName(const wxString& name);
    bxProperty* FindPropertyByLabel(const wxString& label);
    bxProperty* GetProperty(int position);
    // With null: the live list (callers must not change it). Otherwise fills
    // and returns `list` after emptying it.
    bxPropertyList* GetPropertyList(bxPropertyList* list);
    bxPropertyList* GetPropertiesWithColumn(bxPropertyList* list);
    wxArrayString GetPropertiesForCategory(const wxString& category);

    // Looks up the part of `name` before its first "."; empty when not found.
    wxString GetPropertyStringByName(const wxString& name);
    wxString GetPropertyStringByLabel(const wxString& label);

    void SetObjectName(const wxString& name);
    void SetObjectChanged(void* changedBy, bool changed);
    bxProperty* ObjectHasChangedProperty(const wxString& name);

    // XML of whole lists of objects. These live in the object-list layer
    // (target bxObjectListLib, above the pools they use); link it to call
    // them.
    //
    // Writes each object of `pool` as its own SaveToXml writes it, in pool
    // order, in front of the children `parent` already has. An empty (or
    // null) pool adds nothing.
    static void SaveObjectsToXml(wxXmlNode* parent, bxObjectWithPropertiesPool* pool);
    // The same in the order of the comma-separated sort keys (as a
    // bxSortedPool orders them, with the append hint if asked); `pool`
    // itself stays as it is.
    static void SaveObjectsSortedToXml(wxXmlNode* parent, bxObjectWithPropertiesPool* pool,
                                       const wxString& sortProperties, bool appendHint);
    // Makes the object an element stands for, or null to skip the element;
    // usually chosen by the element's name (compare with ToXmlName(name)).
    // The object is new: whoever gets it owns it.
    using Factory = std::function<bxObjectWithProperties*(wxXmlNode* element)>;
    // Reads the child elements of `parent` back into objects, in document
    // order: each element the factory makes an object for is loaded with
    // LoadFromXml (values as the file holds them: uniqueness does not
    // renumber them) and pushed to the end of `pool`, between a
    // bxPOOL_MULTI_CHANGE_BEGIN and an END notification. The pool does not
    // own them: the caller deletes them (RemoveAll(.., true, ..)). False,
    // with the objects read so far in the pool, when the pool is full
    // before the last element; false for a null argument.
    static bool LoadObjectsFromXml(wxXmlNode* parent, bxPool* pool, const Factory& factory);

    wxString m_CurrentCategory;
    wxString m_ObjectName;
    bool m_Selected = false;
    bool m_ObjectChanged = false;
    void* m_ChangedBy = nullptr;
    bxPropertyGrid* m_PropertyGrid = nullptr;     // not owned; shows the object while selected
    bxUndoController* m_UndoController = nullptr; // not owned; set by the application

private:
    // The property named by the part of `name` before its first ".".
    bxProperty* FindByKey(const wxString& name);
    bxProperty* FindByOwnName(const wxString& name);

    std::unique_ptr<bxPropertyList> m_PropertyList;

    wxDECLARE_DYNAMIC_CLASS(bxObjectWithProperties);
};
