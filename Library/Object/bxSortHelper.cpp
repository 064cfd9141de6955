/*
 * For doubles, the smaller value comes first (1), the larger after (-1), and equal values give 0.
 */
#include "bxSortHelper.h"

#include "bxSortKey.h"

int bxSortHelper::AComesBeforeB(const wxString& a, const wxString& b)
{
    return bxSortKey(a).ComesBefore(bxSortKey(b));
}

int bxSortHelper::AComesBeforeB(double a, double b)
{
    if (a == b)
        return 0;
    return a < b ? 1 : -1;
}
