#include "dxFixtureListView.h"

dxFixtureListView::dxFixtureListView(wxWindow* parent, int id, const std::vector<Column>& columns)
    : wxListView(parent, id, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxBORDER_THEME),
      m_Columns(columns)
{
    for (const Column& column : m_Columns)
        AppendColumn(column.title, wxLIST_FORMAT_LEFT, FromDIP(column.width));
}

void dxFixtureListView::SetRows(std::vector<bxObjectWithProperties*> rows)
{
    m_Rows = std::move(rows);
    // A virtual list keeps its selection by row number: the rows changed,
    // so the selection is cleared and the caller selects the rows again.
    SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    SetItemCount(static_cast<long>(m_Rows.size()));
    Refresh();
}

void dxFixtureListView::RefreshRows()
{
    Refresh();
}

wxString dxFixtureListView::OnGetItemText(long item, long column) const
{
    if (item < 0 || static_cast<size_t>(item) >= m_Rows.size() || column < 0 ||
        static_cast<size_t>(column) >= m_Columns.size())
        return wxString();
    return m_Rows[item]->GetPropertyColumnStringByName(m_Columns[column].property);
}
