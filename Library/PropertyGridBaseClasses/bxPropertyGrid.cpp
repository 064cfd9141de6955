#include "bxPropertyGrid.h"

#include "bxMessageBox.h"
#include "bxObjectWatch.h"
#include "bxObjectWithProperties.h"
#include "bxProperty.h"
#include "bxUndoController.h"

#include "bxBoolProperty.h"
#include "bxEnumProperty.h"
#include "bxFloatProperty.h"
#include "bxIntProperty.h"
#include "bxStringProperty.h"
#include "bxUIntProperty.h"

#include <wx/intl.h>

#include <string>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(bxPropertyGrid, wxPropertyGrid);

namespace
{
std::unordered_set<const bxPropertyGrid*>& LiveGrids()
{
    static std::unordered_set<const bxPropertyGrid*> grids;
    return grids;
}

// Rows of a composite hang under its summary row; all other rows under the
// root or a category.
bool IsChildRow(const wxPGProperty* row)
{
    const wxPGProperty* parent = row->GetParent();
    return parent && !parent->IsRoot() && !parent->IsCategory();
}

// Equal texts, compared in place: names are compared once per object and
// row in a rebuild.
bool SameText(const wxString& a, const wxString& b)
{
    return a.length() == b.length() &&
           std::char_traits<wxStringCharType>::compare(a.wx_str(), b.wx_str(), a.length()) == 0;
}

// Finds the properties of one object in the order of the rows. Objects of
// one kind list their properties in the same order, so each lookup starts
// where the previous one ended: one name comparison instead of a walk
// through the object's list for every row, which is what makes showing
// thousands of objects fast. A name not found there is looked up as
// FindPropertyByName does (names are unique within an object).
class PropertyCursor
{
public:
    explicit PropertyCursor(bxObjectWithProperties* object)
        : m_Object(object), m_Next(object->GetPropertyList(nullptr)->GetFirst())
    {
    }

    bxObjectWithProperties* Object() const { return m_Object; }

    bxProperty* Find(const wxString& name)
    {
        if (m_Next && SameText(m_Next->GetData()->m_Name, name))
        {
            bxProperty* property = m_Next->GetData();
            m_Next = m_Next->GetNext();
            return property;
        }
        bxProperty* property = m_Object->FindPropertyByName(name);
        if (property)
        {
            // Go on after it: the rows that follow follow it in the list.
            auto node = m_Object->GetPropertyList(nullptr)->Find(property);
            m_Next = node ? node->GetNext() : nullptr;
        }
        return property;
    }

private:
    bxObjectWithProperties* m_Object;
    bxPropertyList::compatibility_iterator m_Next;
};

// The kind of the property when its CompareWith is an exact equality of the
// value that InvalidateCheck compares with a row, else null: the library's
// scalar and choice kinds themselves (kinds derived from them may compare
// otherwise), not colours and composites, whose CompareWith calls all values
// equal, nor the editable enumeration, which compares a number with a text.
const wxClassInfo* ExactlyComparingKind(const bxProperty* property)
{
    const wxClassInfo* kind = property->GetClassInfo();
    for (const wxClassInfo* exact :
         {wxCLASSINFO(bxUIntProperty), wxCLASSINFO(bxIntProperty), wxCLASSINFO(bxStringProperty),
          wxCLASSINFO(bxFloatProperty), wxCLASSINFO(bxBoolProperty), wxCLASSINFO(bxEnumProperty)})
        if (kind == exact)
            return kind;
    return nullptr;
}

// A cursor for each object shown, in order.
std::vector<PropertyCursor> Cursors(const bxObjectList& objects)
{
    std::vector<PropertyCursor> cursors;
    cursors.reserve(objects.GetCount());
    for (bxObject* object : objects)
        cursors.emplace_back(static_cast<bxObjectWithProperties*>(object));
    return cursors;
}

// Restores a flag when the scope ends, also when an edit returns early.
class FlagGuard
{
public:
    explicit FlagGuard(bool& flag) : m_Flag(flag), m_Previous(flag) { m_Flag = true; }
    ~FlagGuard() { m_Flag = m_Previous; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& m_Flag;
    bool m_Previous;
};
} // namespace

bxPropertyGrid::bxPropertyGrid(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                               long style, const wchar_t* name)
    : wxPropertyGrid(parent, id, pos, size, style | wxFULL_REPAINT_ON_RESIZE,
                     name ? wxString(name) : wxString())
{
    SetUp();
    SetExtraStyle(wxPG_EX_HELP_AS_TOOLTIPS);
    SetWindowStyle(wxPG_NO_INTERNAL_BORDER);
    m_RefreshTimer.Start(REFRESH_MS);
}

bxPropertyGrid::bxPropertyGrid()
{
    SetUp();
}

void bxPropertyGrid::SetUp()
{
    LiveGrids().insert(this);
    m_RefreshTimer.SetOwner(this, TIMER_ID);
    SetUnspecifiedValueAppearance(wxPGCell("<..>", wxNullBitmap, wxNullColour, wxNullColour));
}

bxPropertyGrid::~bxPropertyGrid()
{
    m_RefreshTimer.Stop();
    LiveGrids().erase(this);
    // Objects outliving the grid must not call into it.
    for (bxObjectWithReference* object : m_Registered)
        object->RemoveReference(this);
    m_Registered.clear();
    m_Shown.clear();
    m_ObjectList.Clear();
    m_References.Clear();
}

bool bxPropertyGrid::IsLive(const bxPropertyGrid* grid)
{
    return grid && LiveGrids().count(grid) != 0;
}

void bxPropertyGrid::AddToPropertyGrid(bxObject* object)
{
    auto* shown = wxDynamicCast(object, bxObjectWithProperties);
    wxCHECK_RET(shown, "the property grid shows objects with properties only");
    if (m_Shown.count(object))
        return;
    shown->AddReference(this);
    m_Registered.insert(shown);
    m_Shown.emplace(object, m_ObjectList.Append(object));
    m_RebuildNeeded = true;
}

bool bxPropertyGrid::RemoveFromPropertyGrid(bxObject* object, bool removeReference)
{
    if (removeReference)
    {
        if (auto* watched = wxDynamicCast(object, bxObjectWithReference))
        {
            watched->RemoveReference(this);
            m_Registered.erase(watched);
        }
    }
    const auto found = m_Shown.find(object);
    if (found == m_Shown.end())
        return false;
    m_ObjectList.DeleteNode(found->second);
    m_Shown.erase(found);
    m_RebuildNeeded = true;
    return true;
}

void bxPropertyGrid::ClearPropertyGrid()
{
    Clear();
    m_ObjectList.Clear();
    m_Shown.clear();
}

bool bxPropertyGrid::CanRebuild() const
{
    return !m_OnlyWhenShown || IsShownOnScreen();
}

bool bxPropertyGrid::IsEditing() const
{
    // Typed but not yet committed, or the row's editor runs its own dialog
    // (the colour row's): rebuilding now would destroy the editor.
    return IsEditorsValueModified() ||
           (GetInternalFlags() & wxPG_FL_IN_HANDLECUSTOMEDITOREVENT) != 0;
}

// Freezing rather than hiding: no row is drawn half built, and the control
// keeps its visibility and the keyboard focus.
void bxPropertyGrid::BeginRebuild()
{
    m_EditableState = SaveEditableState(ScrollPosState);
    Freeze();
    Clear();
}

void bxPropertyGrid::EndRebuild()
{
    Thaw();
    RestoreEditableState(m_EditableState, AllStates);
}

wxPGProperty* bxPropertyGrid::SetUpRow(bxProperty* property)
{
    wxPGProperty* row = property->AddPropertyToPropertyGrid(this);
    if (!row)
        return nullptr;
    if (property->m_Flags & bxPROPERTY_READONLY)
        EnableProperty(row, false);
    if (property->m_Flags & bxPROPERTY_HIDDEN)
        row->Hide(true, wxPG_RECURSE);
    if (property->m_Flags & bxPROPERTY_PASSWORD)
        row->SetAttribute(wxPG_STRING_PASSWORD, wxVariant(1L));
    return row;
}

void bxPropertyGrid::PopulatePropertyGrid(bxObjectWithProperties* object)
{
    if (!CanRebuild())
        return;
    BeginRebuild();
    for (bxProperty* property : *object->GetPropertyList(nullptr))
        SetUpRow(property);
    EndRebuild();
}

// The row shows the reference object's value; `property` (another object's)
// makes it unspecified when its value differs. A composite's child rows are
// checked one by one, since each can differ on its own. A property of an
// exactly comparing kind that equals the reference gives the reference's
// own answer, which the row already has: the check is skipped, which keeps
// the rebuild of many objects fast.
void bxPropertyGrid::MergeInto(wxPGProperty* row, bxProperty* property, bxProperty* reference,
                               const wxClassInfo* exactKind)
{
    if (row->IsCategory())
        return;
    if (property != reference && exactKind && property->GetClassInfo() == exactKind &&
        reference->CompareWith(property) == 0)
        return;
    if (!row->IsValueUnspecified())
        property->InvalidateCheck(row);
    for (unsigned int i = 0; i < row->GetChildCount(); ++i)
        if (!row->Item(i)->IsValueUnspecified())
            property->InvalidateCheck(row->Item(i));
}

void bxPropertyGrid::UpdatePropertyListFromPool()
{
    if (!CanRebuild())
        return;
    BeginRebuild();
    if (!m_ObjectList.IsEmpty())
    {
        std::vector<PropertyCursor> cursors = Cursors(m_ObjectList);
        for (bxProperty* reference : *cursors.front().Object()->GetPropertyList(nullptr))
        {
            const wxString& name = reference->m_Name;
            wxPGProperty* row = SetUpRow(reference);
            const wxClassInfo* exactKind = ExactlyComparingKind(reference);
            for (PropertyCursor& cursor : cursors)
            {
                bxProperty* property = cursor.Find(name);
                if (!row)
                    continue;
                if (property)
                {
                    MergeInto(row, property, reference, exactKind);
                    continue;
                }
                // Not common to all: a category stays, hidden, for the rows
                // that follow it.
                if (row->IsCategory())
                    row->Hide(true, wxPG_RECURSE);
                else
                    DeleteProperty(row);
                row = nullptr;
            }
        }
    }
    EndRebuild();
}

void bxPropertyGrid::UpdatePropertyList(bxObjectWithProperties* object)
{
    if (!CanRebuild())
        return;
    m_EditableState = SaveEditableState(ScrollPosState);
    // Decide first, delete afterwards: deleting a row deletes its children,
    // which the walk would otherwise still visit.
    std::vector<wxPGProperty*> lacking;
    std::unordered_set<const wxPGProperty*> gone;
    for (auto it = GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it)
    {
        wxPGProperty* row = *it;
        if (gone.count(row->GetParent()))
        {
            gone.insert(row);
            continue;
        }
        if (bxProperty* property = object->FindPropertyByName(row->GetName()))
        {
            property->InvalidateCheck(row);
            continue;
        }
        gone.insert(row);
        lacking.push_back(row);
    }
    for (wxPGProperty* row : lacking)
        DeleteProperty(row);
}

void bxPropertyGrid::UpdateChangedProperties()
{
    std::vector<PropertyCursor> cursors = Cursors(m_ObjectList);
    for (auto it = GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it)
    {
        wxPGProperty* row = *it;
        if (row->IsCategory() || IsChildRow(row))
            continue;
        const wxString name = row->GetName();
        bxProperty* reference = nullptr;
        int referenceFlags = 0;
        bool differs = false;
        for (size_t i = 0; i < cursors.size(); ++i)
        {
            bxObjectWithProperties* object = cursors[i].Object();
            bxProperty* property = cursors[i].Find(name);
            if (i == 0)
            {
                reference = property;
                referenceFlags = property ? property->m_Flags : 0;
            }
            else if (property && reference &&
                     (reference->CompareWith(property) != 0 || property->m_Flags != referenceFlags))
            {
                differs = true;
            }
            // A row whose values differ shows "<..>", never one object's value.
            if (differs)
            {
                if (!row->IsValueUnspecified())
                    row->SetValueToUnspecified();
                continue;
            }
            if (!object->m_ObjectChanged || !property || !property->m_Changed)
                continue;
            property->m_Changed = false;
            if (row->GetChildCount() > 0)
            {
                // One value cannot refresh a composite's child rows: the
                // property builds them anew in the next rebuild.
                m_RebuildNeeded = true;
                continue;
            }
            const wxVariant value = property->GetValueAsVariant();
            if (value.IsNull())
                continue;
            SetPropertyValue(row, value);
            EnableProperty(row, !(property->m_Flags & bxPROPERTY_READONLY));
            const bool hidden = (property->m_Flags & bxPROPERTY_HIDDEN) != 0;
            if (row->HasFlag(wxPG_PROP_HIDDEN) != hidden)
                HideProperty(row, hidden, wxPG_RECURSE);
            RefreshProperty(row);
        }
    }
    for (const PropertyCursor& cursor : cursors)
        cursor.Object()->SetObjectChanged(nullptr, false);
}

void bxPropertyGrid::GetSelectedObjects(bxObjectList* list)
{
    for (bxObject* object : m_ObjectList)
        list->Append(object);
}

void bxPropertyGrid::GetSelectedObjects(bxObjectWithPropertiesPool* pool)
{
    for (bxObject* object : m_ObjectList)
        pool->Append(static_cast<bxObjectWithProperties*>(object));
}

void bxPropertyGrid::AddReference(wxEvtHandler* handler)
{
    m_References.Append(handler);
}

bool bxPropertyGrid::RemoveReference(wxEvtHandler* handler)
{
    return handler && m_References.DeleteObject(handler);
}

// Asks once, before any object is changed, when a property of the row asks
// for confirmation. False when the user declined.
bool bxPropertyGrid::Confirm(wxPGProperty* row, const wxString& name)
{
    for (bxObject* object : m_ObjectList)
    {
        bxProperty* property =
            static_cast<bxObjectWithProperties*>(object)->FindPropertyByName(name);
        if (!property || !(property->m_Flags & bxPROPERTY_CONFIRM_CHANGE))
            continue;
        const wxString question = wxString::Format(
            _("Are you sure you want to change the %s from '%s' to '%s'?"), property->GetLabel(),
            property->GetValueString(nullptr), row->GetValueAsString(0));
        return bxMessageBox::Show(question, _("Warning"), wxOK | wxCANCEL | wxICON_EXCLAMATION,
                                  this) != wxCANCEL;
    }
    return true;
}

void bxPropertyGrid::OnPropertyGridChange(wxPropertyGridEvent& event)
{
    wxPGProperty* row = event.GetProperty();
    if (m_ObjectList.IsEmpty() || !row)
        return;
    // No tick touches the rows while the edit is applied, nor while the
    // question is open.
    FlagGuard changing(m_Changing);
    const wxString name = row->GetName();

    // The objects shown now; any of them may be deleted while the question
    // is open or by a change hook, and is then skipped.
    std::vector<std::pair<bxObjectWithProperties*, bxObjectWatch>> targets;
    targets.reserve(m_ObjectList.GetCount());
    for (bxObject* object : m_ObjectList)
    {
        auto* target = static_cast<bxObjectWithProperties*>(object);
        targets.emplace_back(target, bxObjectWatch(target));
    }

    if (!Confirm(row, name))
    {
        // Nothing was changed or recorded; the row shows the stored value.
        if (!CanRebuild())
            m_RebuildNeeded = true;
        UpdatePropertyListFromPool();
        return;
    }

    if (m_UndoController)
        m_UndoController->AddNewUndoMark();
    int index = 0;
    bxProperty* previous = nullptr;
    bxObjectWatch previousAlive;
    for (const auto& [object, alive] : targets)
    {
        if (!alive.IsAlive())
            continue;
        bxProperty* property = object->FindPropertyByName(name);
        if (!property)
            continue;
        if (m_UndoController)
            m_UndoController->AddUndoProperty(property, property->GetPropertyUndoStruct());
        property->m_ObjectIndex = index;
        if (!previousAlive.IsAlive())
            previous = nullptr;
        if (property->UpdatePropertyValue(row, previous))
            row->SetValueFromString(property->GetValueString(row), wxPG_PROGRAMMATIC_VALUE);
        object->NotifyPending(bxEVT_OBJECT_CHANGED, this, property->m_Id, wxEmptyString);
        ++index;
        previous = property;
        previousAlive = alive;
        if (property->m_Flags & bxPROPERTY_NOTIFY_CHANGE)
            object->PropertyChanged(property->GetName());
    }
    if (index > 1)
        MarkWhereEditedValuesDiffer(row, name);
}

// After one edit of several objects their values can still differ (a
// series, a unique value, a clamp): the row then shows "<..>". Values of the
// exactly comparing kinds are compared with each other (the row may show
// the text as typed, before a cut); other kinds check the row themselves,
// composites each child row.
void bxPropertyGrid::MarkWhereEditedValuesDiffer(wxPGProperty* row, const wxString& name)
{
    wxPGProperty* summary = IsChildRow(row) ? row->GetParent() : row;
    bxProperty* reference = nullptr;
    const wxClassInfo* exactKind = nullptr;
    for (bxObject* object : m_ObjectList)
    {
        bxProperty* property =
            static_cast<bxObjectWithProperties*>(object)->FindPropertyByName(name);
        if (!property)
            continue;
        if (property->m_IsMulti)
        {
            for (unsigned int i = 0; i < summary->GetChildCount(); ++i)
                property->InvalidateCheck(summary->Item(i));
            continue;
        }
        if (!reference)
        {
            reference = property;
            exactKind = ExactlyComparingKind(property);
        }
        if (exactKind && property->GetClassInfo() == exactKind)
        {
            if (reference->CompareWith(property) != 0)
            {
                row->SetValueToUnspecified();
                return;
            }
        }
        else if (!row->IsValueUnspecified())
        {
            property->InvalidateCheck(row);
        }
    }
}

void bxPropertyGrid::OnPropertyGridExpand(wxPropertyGridEvent& event)
{
    SetExpandedOfShown(event.GetProperty(), true);
}

void bxPropertyGrid::OnPropertyGridCollapse(wxPropertyGridEvent& event)
{
    SetExpandedOfShown(event.GetProperty(), false);
}

void bxPropertyGrid::SetExpandedOfShown(const wxPGProperty* row, bool expanded)
{
    if (!row)
        return;
    const wxString name = row->GetName();
    for (bxObject* object : m_ObjectList)
        if (bxProperty* property =
                static_cast<bxObjectWithProperties*>(object)->FindPropertyByName(name))
            property->SetExpanded(expanded);
}

void bxPropertyGrid::OnObjectDeleted(wxCommandEvent& event)
{
    // The object is half destroyed: only its address is used.
    auto* object = static_cast<bxObjectWithReference*>(event.GetEventObject());
    m_Registered.erase(object);
    RemoveFromPropertyGrid(object, false);
}

void bxPropertyGrid::OnObjectChanged(wxCommandEvent& event)
{
    if (event.GetClientData() == this)
        return;
    // Changes with a text only count through the object's changed mark.
    if (event.GetString().empty())
        m_RebuildNeeded = true;
}

void bxPropertyGrid::OnTimer(wxTimerEvent&)
{
    if (m_Changing || IsEditing())
        return;
    if (m_RebuildNeeded)
    {
        // The request stays until a rebuild has really run.
        if (!CanRebuild())
            return;
        m_RebuildNeeded = false;
        if (m_ObjectList.GetCount() == 1)
            PopulatePropertyGrid(
                static_cast<bxObjectWithProperties*>(m_ObjectList.GetFirst()->GetData()));
        else
            UpdatePropertyListFromPool();
        return;
    }
    for (bxObject* object : m_ObjectList)
    {
        auto* shown = static_cast<bxObjectWithProperties*>(object);
        if (shown->m_ObjectChanged && shown->m_ChangedBy != this)
        {
            UpdateChangedProperties();
            return;
        }
    }
}

// The event table stays last: clang-format cannot follow its macros.
// clang-format off
wxBEGIN_EVENT_TABLE(bxPropertyGrid, wxPropertyGrid)
    EVT_PG_CHANGED(wxID_ANY, bxPropertyGrid::OnPropertyGridChange)
    EVT_PG_ITEM_EXPANDED(wxID_ANY, bxPropertyGrid::OnPropertyGridExpand)
    EVT_PG_ITEM_COLLAPSED(wxID_ANY, bxPropertyGrid::OnPropertyGridCollapse)
    EVT_COMMAND(wxID_ANY, bxEVT_OBJECT_DELETED, bxPropertyGrid::OnObjectDeleted)
    EVT_COMMAND(wxID_ANY, bxEVT_OBJECT_CHANGED, bxPropertyGrid::OnObjectChanged)
    EVT_TIMER(bxPropertyGrid::TIMER_ID, bxPropertyGrid::OnTimer)
wxEND_EVENT_TABLE()
