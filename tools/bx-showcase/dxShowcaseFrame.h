#pragma once

#include "bxObjectWithPropertiesPool.h"
#include "bxPool.h"
#include "bxSortedPool.h"
#include "bxUndoController.h"

#include <wx/frame.h>

#include <memory>
#include <unordered_set>
#include <vector>

class bxFilterComboBox;
class bxFilterComboCtrl;
class bxPropertyGrid;
class dxFixture;
class dxFixtureListView;
class wxListEvent;
class wxPropertyGridEvent;
class wxStaticText;

// The showcase's window: a rig of lighting fixtures (a pool) shown through
// two filters in a list, the selected fixtures edited together in a property
// grid with undo and redo, a view sorted by type then name, the rig saved to
// and loaded from XML files, and a command that generates fixtures by the
// thousand.
//
// The filter control filters the rig; the filter box filters what the
// control let through; the list shows what both let through, in rig order or
// sorted. Selecting rows selects their fixtures, which puts them into the
// grid; a fixture that a filter hides is deselected.
//
// Ownership: the frame owns the fixtures (the pools only list them), the
// undo controller and, through the toolkit, its windows.
class dxShowcaseFrame : public wxFrame
{
public:
    enum
    {
        ID_FILTER_CTRL = 6000,
        ID_FILTER_BOX = 6001,
        ID_LIST = 6002,
        ID_GRID = 6003,
        ID_GENERATE = 6004,
        ID_SAVE_SORTED = 6005,
        ID_SORTED_VIEW = 6006,
        ID_SELECT_ALL = 6007,
    };
    // The most fixtures the rig holds.
    static constexpr int MAX_FIXTURES = 1000000;
    static constexpr int DEFAULT_GENERATE = 10000;

    explicit dxShowcaseFrame(const wxString& title);
    ~dxShowcaseFrame() override;

    // Adds `count` generated fixtures and shows the rig again; returns how
    // many were added.
    int Generate(int count);
    // Save the rig, in rig order or sorted; Load replaces the rig with the
    // file's fixtures. On failure the user is told why (and Load keeps the
    // rig). True on success.
    bool SaveTo(const wxString& path, bool sorted);
    bool LoadFrom(const wxString& path);

    // What the list shows, for tests and benchmarks.
    dxFixtureListView* GetList() const { return m_List; }
    bxFilterComboCtrl* GetFilterCtrl() const { return m_FilterCtrl; }
    bxFilterComboBox* GetFilterBox() const { return m_FilterBox; }
    bxPropertyGrid* GetGrid() const { return m_Grid; }
    bxPool& GetRig() { return m_Rig; }
    // Filters the rig again and shows the result.
    void Refilter();

private:
    void BuildMenus();
    void BuildWindows();
    dxFixture* MakeFixture();
    void ShowMatches();
    void ScheduleSelectionSync();
    void SyncSelection();
    void SelectShownRows();
    void UpdateSummary();
    void DeleteFixtures();
    void ValuesChanged();
    void UpdateEditMenu();
    // The path to save to, chosen in the file dialog; empty when cancelled.
    wxString AskSavePath(const wxString& title, const wxString& proposal);

    void OnCharHook(wxKeyEvent& event);
    void OnFilterChanged(wxCommandEvent& event);
    void OnFilterString(wxCommandEvent& event);
    void OnListSelection(wxListEvent& event);
    void OnGridChanged(wxPropertyGridEvent& event);
    void OnGridSelected(wxPropertyGridEvent& event);
    void OnGenerate(wxCommandEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnSaveSorted(wxCommandEvent& event);
    void OnQuit(wxCommandEvent& event);
    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    void OnSelectAll(wxCommandEvent& event);
    void OnSortedView(wxCommandEvent& event);

    bxPool m_Rig{MAX_FIXTURES};
    // Every fixture in the order of the sorted view; remade when stale.
    std::unique_ptr<bxSortedPool> m_Sorted;
    bool m_SortedStale = true;
    bool m_SortedView = false;
    bxUndoController m_Undo;
    // What the filter control let through: the filter box's source.
    bxObjectWithPropertiesPool m_FirstPass;
    // What both filters let through, in rig order.
    std::vector<bxObjectWithProperties*> m_Matches;
    // The selected fixtures, all of them shown: selection happens in the list,
    // and a fixture a filter hides is deselected. Kept here so that a new
    // filter need not visit every fixture of the rig to find them.
    std::unordered_set<bxObjectWithProperties*> m_Selection;
    bool m_SyncPending = false;

    bxFilterComboCtrl* m_FilterCtrl = nullptr;
    bxFilterComboBox* m_FilterBox = nullptr;
    dxFixtureListView* m_List = nullptr;
    bxPropertyGrid* m_Grid = nullptr;
    wxStaticText* m_Summary = nullptr;

    wxDECLARE_EVENT_TABLE();
};
