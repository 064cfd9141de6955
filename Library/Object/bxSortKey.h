#pragma once

#include <wx/string.h>

// One sort key text, read once: whether it is a finite number and which.
// An insertion compares the new object's keys with many others; reading its
// own texts once saves half the work (see bxSortHelper for the order).
class bxSortKey
{
public:
    explicit bxSortKey(const wxString& text);

    // 1 when this key comes before `other`, -1 when after, 0 when equal.
    int ComesBefore(const wxString& other) const;
    const wxString& Text() const { return m_Text; }

private:
    wxString m_Text;
    bool m_IsNumber = false;
    double m_Number = 0;
};
