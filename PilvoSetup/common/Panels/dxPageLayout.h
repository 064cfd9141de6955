#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstddef>
#include <functional>

class wxBitmap;
class wxBoxSizer;
class wxStaticText;
class wxWindow;

// The pieces every page lays out the same way, so that the pages look alike
// and each layout rule lives in one place. Static only; everything created is
// a child of the page, which owns it.
class dxPageLayout
{
public:
    // Font sizes of the pages' static texts: titles and row labels, and the
    // longer explanatory lines.
    static constexpr int LABEL_FONT_SIZE = 15;
    static constexpr int NOTE_FONT_SIZE = 10;

    // A static text in the wizard's text colour and bold font of `fontSize`.
    static wxStaticText* CreateText(wxWindow* page, const wxString& text, int fontSize);

    // A note-sized text in the warning colour, empty, for a page to say what
    // it refused or what happened (wrapped by the page when long).
    static wxStaticText* CreateHint(wxWindow* page);

    // The page picture: a static bitmap of `image` after a stretching spacer
    // in a box sizer of `orientation`, so that it sits at the right end of a
    // row or the bottom of a column. `border` pixels surround the bitmap.
    static wxBoxSizer* CreatePicture(wxWindow* page, const char** image, int orientation,
                                     const wxSize& size = wxDefaultSize, int border = 0);
    // The same for a picture given as PNG bytes, of the given size.
    static wxBoxSizer* CreatePicture(wxWindow* page, const unsigned char* png, std::size_t pngSize,
                                     int orientation, const wxSize& size, int border = 0);

    // The save and load pages: the question and below it the button, a
    // status line under it (empty, for what was saved or loaded and where),
    // then the picture (200 x 198). Gives the page its sizer and returns the
    // status line; the caller lays the page out.
    static wxStaticText* BuildFilePage(wxWindow* page, const wxString& question, int buttonId,
                                       const wxString& buttonLabel, const char** picture);

private:
    // The picture's sizer, with `decode` run when the page is first shown.
    static wxBoxSizer* CreateLazyPicture(wxWindow* page, std::function<wxBitmap()> decode,
                                         int orientation, const wxSize& size, int border);

    dxPageLayout() = delete;
};
