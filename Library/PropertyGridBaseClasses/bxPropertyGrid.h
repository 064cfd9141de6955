#pragma once

#include "bxObject.h"
#include "bxObjectWithPropertiesPool.h"
#include "bxObjectWithReference.h"

#include <wx/propgrid/propgrid.h>
#include <wx/timer.h>

#include <unordered_map>
#include <unordered_set>

class bxObjectWithProperties;
class bxProperty;
class bxUndoController;

// The toolkit's property grid bound to objects with properties. It shows the
// properties of the objects put into it, one row per property; with several
// objects, the properties they have in common, and "<..>" in a row whose
// values differ. An edit of a row goes to the same-named property of every
// object shown, after one confirmation when a property asks for it, is
// recorded in m_UndoController (when set) as one step, and is announced to
// each object's observers, queued, with bxEVT_OBJECT_CHANGED. A 100 ms timer
// (id 6000) rebuilds or refreshes the rows when objects were added, removed
// or changed elsewhere; it leaves the rows alone while the user edits a cell.
//
// The grid registers itself as a handler of every object it shows and
// unregisters from all of them when it is destroyed; objects that were given
// this grid stop calling it once it is gone.
class bxPropertyGrid : public wxPropertyGrid
{
public:
    static constexpr int TIMER_ID = 6000;
    static constexpr int REFRESH_MS = 100;

    // Creates the control with the caller's style, then sets the styles the
    // binding needs, and starts the refresh timer. A null name is empty.
    bxPropertyGrid(wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxPG_DEFAULT_STYLE,
                   const wchar_t* name = nullptr);
    // For dynamic creation: the members are set up, but no style is changed
    // and the timer does not run, so the grid never refreshes by itself.
    bxPropertyGrid();
    ~bxPropertyGrid() override;

    // Shows the object (an object with properties) from the next tick on; an
    // object already shown is ignored.
    virtual void AddToPropertyGrid(bxObject* object);
    // With `removeReference`, unregisters from the object first, shown or
    // not. True when the object was shown and is now taken out.
    virtual bool RemoveFromPropertyGrid(bxObject* object, bool removeReference);
    // Removes all rows and objects; the registrations stay (and are undone
    // when the grid is destroyed).
    void ClearPropertyGrid();
    // Rebuilds the rows from one object.
    void PopulatePropertyGrid(bxObjectWithProperties* object);
    // Rebuilds the rows from all objects shown, merged.
    void UpdatePropertyListFromPool();
    // Merges one more object into the rows shown.
    void UpdatePropertyList(bxObjectWithProperties* object);
    // Brings the rows up to date with the changed properties of objects
    // marked changed, then clears the marks of all objects shown.
    void UpdateChangedProperties();
    // Append the objects shown, in order; the list is not emptied first.
    void GetSelectedObjects(bxObjectList* list);
    void GetSelectedObjects(bxObjectWithPropertiesPool* pool);

    // The grid's own list of handlers; it sends nothing through it.
    void AddReference(wxEvtHandler* handler);
    bool RemoveReference(wxEvtHandler* handler);

    // Whether `grid` is a grid that exists now (null is not).
    static bool IsLive(const bxPropertyGrid* grid);

    void OnPropertyGridChange(wxPropertyGridEvent& event);
    void OnPropertyGridExpand(wxPropertyGridEvent& event);
    void OnPropertyGridCollapse(wxPropertyGridEvent& event);
    void OnObjectDeleted(wxCommandEvent& event);
    void OnObjectChanged(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);

    bxObjectList m_ObjectList;                    // shown, in order added; not owned
    bxEventHandlerList m_References;              // not owned
    bxUndoController* m_UndoController = nullptr; // not owned
    bool m_OnlyWhenShown = false;                 // rebuild only while shown on screen
    bool m_RebuildNeeded = true;                  // kept until a rebuild has run
    bool m_Changing = false;                      // an edit is being applied
    wxTimer m_RefreshTimer;
    wxString m_EditableState; // scroll position saved around a rebuild

private:
    void SetUp();
    bool CanRebuild() const;
    bool IsEditing() const;
    void BeginRebuild();
    void EndRebuild();
    wxPGProperty* SetUpRow(bxProperty* property);
    void MergeInto(wxPGProperty* row, bxProperty* property, bxProperty* reference,
                   const wxClassInfo* exactKind);
    bool Confirm(wxPGProperty* row, const wxString& name);
    void MarkWhereEditedValuesDiffer(wxPGProperty* row, const wxString& name);
    // Stores a row's expanded state in the property of that name of every
    // object shown, so that a rebuild opens the row as the user left it.
    void SetExpandedOfShown(const wxPGProperty* row, bool expanded);

    // The objects shown, each with its node in m_ObjectList, so that adding
    // and removing take constant time.
    std::unordered_map<const bxObject*, bxObjectList::compatibility_iterator> m_Shown;
    // Every object the grid registered with and has not unregistered from.
    std::unordered_set<bxObjectWithReference*> m_Registered;

    wxDECLARE_DYNAMIC_CLASS(bxPropertyGrid);
    wxDECLARE_EVENT_TABLE();
};
