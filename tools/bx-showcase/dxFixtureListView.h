#pragma once

#include "bxObjectWithProperties.h"

#include <wx/listctrl.h>

#include <vector>

// The list of the fixtures a filter lets through, one row per fixture, one
// column per property. It is a virtual list: it holds the rows as a vector of
// pointers and asks a fixture for its text only when a row is drawn, so
// showing 100,000 rows costs as much as showing ten.
//
// The rows are not owned; SetRows must be called again before a fixture
// shown is deleted.
class dxFixtureListView : public wxListView
{
public:
    struct Column
    {
        wxString title;
        wxString property; // the property's name, whose column text is shown
        int width;
    };

    dxFixtureListView(wxWindow* parent, int id, const std::vector<Column>& columns);

    void SetRows(std::vector<bxObjectWithProperties*> rows);
    const std::vector<bxObjectWithProperties*>& GetRows() const { return m_Rows; }
    // Redraws the rows, for values changed elsewhere.
    void RefreshRows();

private:
    wxString OnGetItemText(long item, long column) const override;

    std::vector<Column> m_Columns;
    std::vector<bxObjectWithProperties*> m_Rows;
};
