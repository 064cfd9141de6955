/*
 * Builds the showcase window and keeps its fixture list, two filters and property grid in step.
 * Data flows one way: the filter control fills m_FirstPass from the rig, the filter box narrows
 * that, Refilter copies the result into m_Matches and prunes m_Selection, and ShowMatches turns
 * the matches into list rows, in rig order or in the cached sorted pool's order. Selection flows
 * back from the list through SyncSelection, which marks fixtures selected so the grid edits them.
 * Every holder of fixture pointers (list rows, matches, first pass, sorted pool, selection) must
 * be emptied before the rig drops its fixtures, and m_SortedStale must be set whenever fixtures or
 * their values change.
 */
#include "dxShowcaseFrame.h"

#include "bxFilterComboBox.h"
#include "bxFilterComboCtrl.h"
#include "bxMessageBox.h"
#include "bxPropertyGrid.h"
#include "dxAccessibleName.h"
#include "dxFixture.h"
#include "dxFixtureFile.h"
#include "dxFixtureGenerator.h"
#include "dxFixtureListView.h"
#include "dxImages.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/icon.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/numdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>

#include <unordered_set>

namespace
{
// The aliases of both filters: a word typed without a property name
// searches a fixture's name and type. (A fixture answers to the short names
// of all its properties itself: "serial=0042", "universe>3".)
const std::pair<const char*, const char*> ALIASES[] = {
    {"Name", "GeneralName"},
    {"Type", "GeneralType"},
};

// Offered for completion besides the aliases and the stored filters.
const char* const WORDS[] = {"Serial", "Universe", "Address", "Colour", "Position"};

// Gives either filter type the same aliases and completion words; it is a template because the
// control and the box are distinct classes that share only these two method names.
template <typename Filter> void Teach(Filter* filter)
{
    for (const auto& alias : ALIASES)
        filter->AddAlias(alias.first, alias.second);
    for (const char* word : WORDS)
        filter->AddWord(word);
    for (const wxString& type : dxFixture::TypeNames())
        filter->AddWord(type);
}

// Shared by the open and save dialogs, so both offer the same file types.
wxString FixtureWildcard()
{
    return _("Fixture lists (*.xml)|*.xml|All files (*)|*");
}
} // namespace

// The order matters: UpdateEditMenu needs the menu bar from BuildMenus, and Refilter needs the
// filters, list and summary from BuildWindows.
dxShowcaseFrame::dxShowcaseFrame(const wxString& title)
    : wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(1100, 700))
{
    SetIcon(wxIcon(ORVIcon_xpm));
    BuildMenus();
    BuildWindows();
    UpdateEditMenu();
    Refilter();
}

dxShowcaseFrame::~dxShowcaseFrame()
{
    // The windows outlive this body; the fixtures and the controller do not.
    m_Grid->m_UndoController = nullptr;
    // Empties the list's rows before the fixtures go, while the list window still exists and could
    // otherwise draw them.
    DeleteFixtures();
}

void dxShowcaseFrame::BuildMenus()
{
    auto* file = new wxMenu;
    file->Append(ID_GENERATE, _("&Generate Fixtures...\tCtrl+G"),
                 _("Add generated fixtures to the rig"));
    file->Append(wxID_OPEN, _("&Open...\tCtrl+O"), _("Replace the rig by a fixture list file"));
    file->Append(wxID_SAVE, _("&Save...\tCtrl+S"), _("Save the rig in its own order"));
    file->Append(ID_SAVE_SORTED, _("Save So&rted...\tCtrl+Shift+S"),
                 _("Save the rig sorted by type, then name"));
    file->AppendSeparator();
    file->Append(wxID_EXIT, _("&Quit\tCtrl+Q"));

    auto* edit = new wxMenu;
    edit->Append(wxID_UNDO, _("&Undo\tCtrl+Z"));
    edit->Append(wxID_REDO, _("&Redo\tCtrl+Y"));
    edit->AppendSeparator();
    edit->Append(ID_SELECT_ALL, _("Select &All Shown"));

    auto* view = new wxMenu;
    // A check item: OnSortedView reads its checked state into m_SortedView.
    view->AppendCheckItem(ID_SORTED_VIEW, _("&Sorted by Type, then Name\tCtrl+T"));

    auto* bar = new wxMenuBar;
    bar->Append(file, _("&File"));
    bar->Append(edit, _("&Edit"));
    bar->Append(view, _("&View"));
    SetMenuBar(bar);
}

void dxShowcaseFrame::BuildWindows()
{
    auto* panel = new wxPanel(this);
    // Two columns, a label and its filter; only the filter column takes extra width.
    auto* filters = new wxFlexGridSizer(2, wxSize(8, 6));
    filters->AddGrowableCol(1);

    // The control filters the rig's own pool, so it sees every fixture without a copy.
    m_FilterCtrl =
        new bxFilterComboCtrl(panel, ID_FILTER_CTRL, m_Rig.GetPool(), wxString(), true, true);
    Teach(m_FilterCtrl);
    dxSetAccessibleName(m_FilterCtrl->GetTextCtrl(), _("Filter"));
    filters->Add(new wxStaticText(panel, wxID_ANY, _("Filter:")), 0, wxALIGN_CENTER_VERTICAL);
    filters->Add(m_FilterCtrl, 1, wxEXPAND);

    // The box's source is m_FirstPass, which Refilter refills from the control before it asks the
    // box for its result.
    m_FilterBox = new bxFilterComboBox(panel, ID_FILTER_BOX, &m_FirstPass, wxString(), this, true);
    Teach(m_FilterBox);
    dxSetAccessibleName(m_FilterBox->GetTextCtrl(), _("Then filter"));
    filters->Add(new wxStaticText(panel, wxID_ANY, _("Then:")), 0, wxALIGN_CENTER_VERTICAL);
    filters->Add(m_FilterBox, 1, wxEXPAND);

    auto* splitter = new wxSplitterWindow(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                          wxSP_LIVE_UPDATE | wxSP_3DSASH);
    // Each column names a property by its full name; the list asks each fixture for that
    // property's column text only when the row is drawn.
    m_List = new dxFixtureListView(splitter, ID_LIST,
                                   {{_("Name"), "GeneralName", 130},
                                    {_("Type"), "GeneralType", 80},
                                    {_("Universe"), "PatchUniverse", 70},
                                    {_("Address"), "PatchAddress", 70},
                                    {_("Colour"), "LookColour", 110},
                                    {_("Pan / Tilt"), "LookPosition", 100},
                                    {_("Serial"), "GeneralSerial", 90}});
    dxSetAccessibleName(m_List, _("Fixtures"));
    m_Grid = new bxPropertyGrid(splitter, ID_GRID);
    // Grid edits are recorded in m_Undo; the destructor clears this pointer before the controller
    // is destroyed.
    m_Grid->m_UndoController = &m_Undo;
    dxSetAccessibleName(m_Grid, _("Properties"));
    // Before the grid's own handler, which applies the edit: the list is
    // redrawn once the edit is done.
    m_Grid->Bind(wxEVT_PG_CHANGED, &dxShowcaseFrame::OnGridChanged, this);
    m_Grid->Bind(wxEVT_PG_SELECTED, &dxShowcaseFrame::OnGridSelected, this);
    splitter->SetMinimumPaneSize(200);
    // A negative position is measured from the right, so the grid starts 360 DIP wide; gravity 1.0
    // gives every resize to the list.
    splitter->SplitVertically(m_List, m_Grid, -FromDIP(360));
    splitter->SetSashGravity(1.0);

    m_Summary = new wxStaticText(panel, wxID_ANY, wxString());

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(filters, 0, wxEXPAND | wxALL, 8);
    column->Add(splitter, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    column->Add(m_Summary, 0, wxEXPAND | wxALL, 8);
    panel->SetSizer(column);
}

// Used both by the generator and by the loader, so fixtures from either source share this grid,
// this undo controller and the rig as their pool.
dxFixture* dxShowcaseFrame::MakeFixture()
{
    auto* fixture = new dxFixture(m_Grid);
    fixture->m_UndoController = &m_Undo;
    fixture->SetPool(&m_Rig);
    return fixture;
}

int dxShowcaseFrame::Generate(int count)
{
    // New fixtures are missing from the sorted pool, so it is marked stale before the rig is shown
    // again.
    const int added = dxGenerateFixtures(&m_Rig, count, [this] { return MakeFixture(); });
    m_SortedStale = true;
    Refilter();
    return added;
}

bool dxShowcaseFrame::SaveTo(const wxString& path, bool sorted)
{
    wxString error;
    if (dxFixtureFile::Save(path, m_Rig.GetPool(), sorted, &error))
    {
        SetTitle(wxString::Format(_("%s - bx Showcase"), wxFileName(path).GetFullName()));
        return true;
    }
    // On failure the title keeps the previous file name.
    bxMessageBox::Show(error, _("Error"), wxOK | wxICON_ERROR, this);
    return false;
}

bool dxShowcaseFrame::LoadFrom(const wxString& path)
{
    // Read completely before the rig changes: a file that fails leaves it.
    bxPool loaded(MAX_FIXTURES);
    wxString error;
    // Loaded fixtures are already made for the rig, so they can move across without being rebuilt.
    if (!dxFixtureFile::Load(
            path, &loaded, [this] { return MakeFixture(); }, &error))
    {
        bxMessageBox::Show(error, _("Error"), wxOK | wxICON_ERROR, this);
        return false;
    }
    // Only after a successful read are the old fixtures deleted.
    DeleteFixtures();
    for (bxObjectWithProperties* fixture : *loaded.GetPool())
        m_Rig.PushBack(fixture, false, true);
    loaded.RemoveAll(false, false, false);
    // The history refers to the deleted fixtures, so it is dropped and the Undo and Redo items
    // disabled.
    m_Undo.Clear();
    UpdateEditMenu();
    SetTitle(wxString::Format(_("%s - bx Showcase"), wxFileName(path).GetFullName()));
    Refilter();
    return true;
}

// Each pointer holder below is cleared first; the rig's removal comes last.
void dxShowcaseFrame::DeleteFixtures()
{
    // Nothing may point at the fixtures once they are gone.
    m_List->SetRows({});
    m_Matches.clear();
    m_FirstPass.Clear();
    m_Sorted.reset();
    m_SortedStale = true;
    m_Selection.clear();
    m_Rig.RemoveAll(false, true, true);
}

void dxShowcaseFrame::Refilter()
{
    m_FirstPass.Clear();
    // Read before the control filters; when set, every fixture the control lets through joins the
    // selection and is pruned below like any other.
    const bool selectAll = m_FilterCtrl->IsSelectAllPending();
    m_FilterCtrl->GetFilteredPool(&m_FirstPass);
    if (selectAll)
        m_Selection.insert(m_FirstPass.begin(), m_FirstPass.end());
    // An empty second filter lets everything through: no second pass.
    bxObjectWithPropertiesPool* shown = wxString(m_FilterBox->GetTypedValue()).Trim().empty()
                                            ? &m_FirstPass
                                            : m_FilterBox->GetFilteredPool();
    m_Matches.assign(shown->begin(), shown->end());

    // A fixture the filters hide is no longer edited with the others.
    if (!m_Selection.empty())
    {
        // A hash set makes each membership test constant time, so pruning a large selection costs
        // one pass over each container.
        const std::unordered_set<bxObjectWithProperties*> visible(m_Matches.begin(),
                                                                  m_Matches.end());
        for (auto it = m_Selection.begin(); it != m_Selection.end();)
        {
            if (visible.count(*it))
                ++it;
            else
            {
                (*it)->Select(false, false, 0);
                // erase returns the next element, so the loop neither skips nor revisits one.
                it = m_Selection.erase(it);
            }
        }
    }
    ShowMatches();
}

void dxShowcaseFrame::ShowMatches()
{
    std::vector<bxObjectWithProperties*> rows;
    if (!m_SortedView)
        rows = m_Matches;
    else
    {
        // The sorted pool holds the whole rig, not just the matches, so a new filter reuses it and
        // only changed fixtures or values force a re-sort.
        if (m_SortedStale || !m_Sorted)
        {
            m_Sorted = std::make_unique<bxSortedPool>(dxFixtureFile::SORT_KEYS, MAX_FIXTURES);
            for (bxObjectWithProperties* fixture : *m_Rig.GetPool())
                m_Sorted->InsertSorted(fixture, false, false, false);
            m_SortedStale = false;
        }
        rows.reserve(m_Matches.size());
        // When every fixture matches (say 100000 of 100000), the sorted order is taken as it
        // stands, with no set lookups.
        if (m_Matches.size() == m_Rig.GetCount())
            rows.assign(m_Sorted->GetPool()->begin(), m_Sorted->GetPool()->end());
        else
        {
            // Otherwise the sorted order is kept and the unmatched are dropped: with rig A, B, C
            // sorted as C, A, B and matches A and C, the rows are C, A.
            const std::unordered_set<bxObjectWithProperties*> visible(m_Matches.begin(),
                                                                      m_Matches.end());
            for (bxObjectWithProperties* fixture : *m_Sorted->GetPool())
                if (visible.count(fixture))
                    rows.push_back(fixture);
        }
    }
    // SetRows clears the list's selection, so the selected fixtures are marked in the new rows
    // afterwards.
    m_List->SetRows(std::move(rows));
    SelectShownRows();
    UpdateSummary();
}

void dxShowcaseFrame::SelectShownRows()
{
    if (m_Selection.empty())
        return;
    const auto& rows = m_List->GetRows();
    // The selection only holds shown fixtures, so equal sizes mean every row is selected, done
    // with one call instead of one per row.
    if (m_Selection.size() == rows.size())
    {
        m_List->SetItemState(-1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        return;
    }
    for (size_t row = 0; row < rows.size(); ++row)
        if (m_Selection.count(rows[row]))
            m_List->Select(static_cast<long>(row));
}

void dxShowcaseFrame::ScheduleSelectionSync()
{
    // A click can raise selected, focused and key events together; they all lead to one sync.
    if (m_SyncPending)
        return;
    m_SyncPending = true;
    CallAfter(&dxShowcaseFrame::SyncSelection);
}

void dxShowcaseFrame::SyncSelection()
{
    // The list's selection is the user's: the fixtures follow it. Read after
    // the list handled the click or key, in one pass however many rows a
    // range selection changed (a virtual list does not report each).
    m_SyncPending = false;
    const auto& rows = m_List->GetRows();
    // One flag per row; a selected index beyond the rows is ignored.
    std::vector<char> chosen(rows.size(), 0);
    for (long row = m_List->GetFirstSelected(); row != -1; row = m_List->GetNextSelected(row))
        if (static_cast<size_t>(row) < chosen.size())
            chosen[row] = 1;
    m_Selection.clear();
    for (size_t row = 0; row < rows.size(); ++row)
    {
        // Every shown fixture is set to the list's state; hidden ones were already deselected by
        // Refilter.
        rows[row]->Select(chosen[row] != 0, false, 0);
        if (chosen[row])
            m_Selection.insert(rows[row]);
    }
    UpdateSummary();
}

void dxShowcaseFrame::UpdateSummary()
{
    // An empty rig gets directions instead of "Showing 0 of 0".
    if (m_Rig.GetCount() == 0)
    {
        m_Summary->SetLabel(_("The rig is empty: generate fixtures (File, Generate Fixtures) or "
                              "open a fixture list."));
        return;
    }
    m_Summary->SetLabel(wxString::Format(_("Showing %lu of %lu fixtures, %lu selected"),
                                         static_cast<unsigned long>(m_List->GetRows().size()),
                                         static_cast<unsigned long>(m_Rig.GetCount()),
                                         static_cast<unsigned long>(m_Selection.size())));
}

void dxShowcaseFrame::ValuesChanged()
{
    UpdateEditMenu();
    // An edit may change a fixture's type or name, and with them its place in the sorted order.
    m_SortedStale = true;
    // The sorted view rebuilds its rows; in rig order the rows stay the same and only their text
    // is redrawn.
    if (m_SortedView)
        ShowMatches();
    else
        m_List->RefreshRows();
}

void dxShowcaseFrame::OnFilterChanged(wxCommandEvent&)
{
    Refilter();
}

void dxShowcaseFrame::OnFilterString(wxCommandEvent& event)
{
    // The label is rebuilt first, so repeated hand-overs never pile up suffixes.
    UpdateSummary();
    m_Summary->SetLabel(m_Summary->GetLabel() + " - " +
                        wxString::Format(_("handed over: %s"), event.GetString()));
}

void dxShowcaseFrame::OnListSelection(wxListEvent& event)
{
    ScheduleSelectionSync();
    // Lets the list go on with its own handling, which SyncSelection then reads.
    event.Skip();
}

void dxShowcaseFrame::OnGridChanged(wxPropertyGridEvent& event)
{
    event.Skip();
    // Queued so the list is refreshed after the grid has applied the change.
    CallAfter(&dxShowcaseFrame::ValuesChanged);
}

void dxShowcaseFrame::OnGridSelected(wxPropertyGridEvent& event)
{
    event.Skip();
    // The row's editor is named after the row, as a label names a field.
    wxPGProperty* row = event.GetProperty();
    if (wxWindow* editor = m_Grid->GetEditorControl(); editor && row)
        dxSetAccessibleName(editor, row->GetLabel());
}

void dxShowcaseFrame::OnGenerate(wxCommandEvent&)
{
    // For example 995000 fixtures leave a room of 5000, which becomes both the proposal (the
    // smaller of 10000 and 5000) and the maximum.
    const long room = MAX_FIXTURES - static_cast<long>(m_Rig.GetCount());
    if (room <= 0)
    {
        bxMessageBox::Show(
            wxString::Format(_("The rig is full: it holds at most %d fixtures."), MAX_FIXTURES),
            _("Generate Fixtures"), wxOK | wxICON_INFORMATION, this);
        return;
    }
    const long count = wxGetNumberFromUser(_("How many fixtures shall be added to the rig?"),
                                           _("Fixtures:"), _("Generate Fixtures"),
                                           std::min<long>(DEFAULT_GENERATE, room), 1, room, this);
    // The dialog returns -1 when cancelled, so nothing is generated.
    if (count > 0)
        Generate(static_cast<int>(count));
}

void dxShowcaseFrame::OnOpen(wxCommandEvent&)
{
    wxFileDialog dialog(this, _("Open a fixture list"), wxString(), wxString(), FixtureWildcard(),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() == wxID_OK)
        LoadFrom(dialog.GetPath());
}

wxString dxShowcaseFrame::AskSavePath(const wxString& title, const wxString& proposal)
{
    wxFileDialog dialog(this, title, wxString(), proposal, FixtureWildcard(),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    const wxString path = dxFixtureFile::WithExtension(dialog.GetPath());
    // The dialog asked about the name as typed, not with the extension.
    if (path != dialog.GetPath() && wxFileName::FileExists(path) &&
        bxMessageBox::Show(
            wxString::Format(_("A file named \"%s\" already exists. Do you want to replace it?"),
                             path),
            _("Question"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return wxString();
    return path;
}

void dxShowcaseFrame::OnSave(wxCommandEvent&)
{
    const wxString path = AskSavePath(_("Save the fixture list"), "rig.xml");
    if (!path.empty())
        SaveTo(path, false);
}

void dxShowcaseFrame::OnSaveSorted(wxCommandEvent&)
{
    const wxString path =
        AskSavePath(_("Save the fixture list sorted by type, then name"), "rig-sorted.xml");
    if (!path.empty())
        SaveTo(path, true);
}

void dxShowcaseFrame::OnQuit(wxCommandEvent&)
{
    Close();
}

void dxShowcaseFrame::OnUndo(wxCommandEvent&)
{
    m_Undo.Undo();
    // ValuesChanged updates the menu items and redraws or re-sorts the list for the restored
    // values.
    ValuesChanged();
}

void dxShowcaseFrame::OnRedo(wxCommandEvent&)
{
    m_Undo.Redo();
    ValuesChanged();
}

void dxShowcaseFrame::OnCharHook(wxKeyEvent& event)
{
    // Ctrl+Z and Ctrl+Y undo and redo wherever the keyboard is: a focused
    // property grid takes keys before GTK looks for the menu's shortcuts.
    if (event.GetModifiers() == wxMOD_CONTROL &&
        (event.GetKeyCode() == 'Z' || event.GetKeyCode() == 'Y'))
    {
        // The shortcut is turned into the menu command, honouring its enabled state, and the key
        // is not passed on, so the grid does not act on it too.
        wxCommandEvent command(wxEVT_MENU, event.GetKeyCode() == 'Z' ? wxID_UNDO : wxID_REDO);
        if (GetMenuBar()->IsEnabled(command.GetId()))
            ProcessWindowEvent(command);
        return;
    }
    event.Skip();
}

void dxShowcaseFrame::OnSelectAll(wxCommandEvent&)
{
    // Only the shown rows are selected, matching the menu item's "Shown".
    for (bxObjectWithProperties* fixture : m_List->GetRows())
    {
        fixture->Select(true, false, 0);
        m_Selection.insert(fixture);
    }
    SelectShownRows();
    UpdateSummary();
}

void dxShowcaseFrame::OnSortedView(wxCommandEvent& event)
{
    m_SortedView = event.IsChecked();
    // Switches the order of the same matches; filtering is not repeated.
    ShowMatches();
}

void dxShowcaseFrame::UpdateEditMenu()
{
    // Set at each change rather than from update events: GTK updates a menu
    // only when it opens, and the key of a disabled item does nothing.
    GetMenuBar()->Enable(wxID_UNDO, !m_Undo.m_UndoList->IsEmpty());
    GetMenuBar()->Enable(wxID_REDO, !m_Undo.m_RedoList->IsEmpty());
}

// The event table stays last: clang-format cannot follow its macros.
// clang-format off
wxBEGIN_EVENT_TABLE(dxShowcaseFrame, wxFrame)
    EVT_COMMAND(wxID_ANY, bxEVT_FILTER_CHANGED, dxShowcaseFrame::OnFilterChanged)
    EVT_COMMAND(wxID_ANY, bxEVT_FILTER_STRING, dxShowcaseFrame::OnFilterString)
    EVT_LIST_ITEM_SELECTED(dxShowcaseFrame::ID_LIST, dxShowcaseFrame::OnListSelection)
    EVT_LIST_ITEM_DESELECTED(dxShowcaseFrame::ID_LIST, dxShowcaseFrame::OnListSelection)
    EVT_LIST_ITEM_FOCUSED(dxShowcaseFrame::ID_LIST, dxShowcaseFrame::OnListSelection)
    EVT_LIST_KEY_DOWN(dxShowcaseFrame::ID_LIST, dxShowcaseFrame::OnListSelection)
    EVT_CHAR_HOOK(dxShowcaseFrame::OnCharHook)
    EVT_MENU(dxShowcaseFrame::ID_GENERATE, dxShowcaseFrame::OnGenerate)
    EVT_MENU(wxID_OPEN, dxShowcaseFrame::OnOpen)
    EVT_MENU(wxID_SAVE, dxShowcaseFrame::OnSave)
    EVT_MENU(dxShowcaseFrame::ID_SAVE_SORTED, dxShowcaseFrame::OnSaveSorted)
    EVT_MENU(wxID_EXIT, dxShowcaseFrame::OnQuit)
    EVT_MENU(wxID_UNDO, dxShowcaseFrame::OnUndo)
    EVT_MENU(wxID_REDO, dxShowcaseFrame::OnRedo)
    EVT_MENU(dxShowcaseFrame::ID_SELECT_ALL, dxShowcaseFrame::OnSelectAll)
    EVT_MENU(dxShowcaseFrame::ID_SORTED_VIEW, dxShowcaseFrame::OnSortedView)
wxEND_EVENT_TABLE()
