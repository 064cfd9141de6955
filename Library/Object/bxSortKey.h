#pragma once

#include <wx/string.h>

// One sort key text, read once: whether it is a finite number and which.
// Sorting compares each key with many others; reading every text once,
// instead of at every comparison, is most of the sorted pool's speed (see
// bxSortHelper for the order).
class bxSortKey
{
public:
    explicit bxSortKey(const wxString& text);

    // 1 when this key comes before `other`, -1 when after, 0 when equal.
    int ComesBefore(const bxSortKey& other) const;
    const wxString& Text() const { return m_Text; }

private:
    wxString m_Text;
    bool m_IsNumber = false;
    double m_Number = 0;
};
