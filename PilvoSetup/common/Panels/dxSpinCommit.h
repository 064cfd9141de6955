#pragma once

#include <functional>

class wxSpinCtrl;

// The toolkit's spin control turns its text into its value when the focus
// leaves it or Enter is pressed, and on GTK it forces that value into its
// range: an empty field becomes the lowest value, "64000" in a field of 1 to
// 63999 becomes 63999. A page that refuses such entries instead calls
// Install with what it does right before that commit (typically: show the
// stored value again), so that the commit takes what the page shows.
class dxSpinCommit
{
public:
    // `beforeCommit` runs on the GUI thread before each commit, for as long
    // as the control lives.
    static void Install(wxSpinCtrl* spin, std::function<void()> beforeCommit);

private:
    dxSpinCommit() = delete;
};
