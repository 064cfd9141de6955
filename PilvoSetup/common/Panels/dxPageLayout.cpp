/*
 * Creates the widgets and sizers the pages share: bold texts in the scheme's colours, warning
 * hints, pictures and the whole save and load page. Each CreatePicture overload only wraps its
 * decoder in a lambda for CreateLazyPicture. That function makes an empty bitmap control of fixed
 * size and decodes the picture on the page's first show.
 */
#include "dxPageLayout.h"

#include "dxColorScheme.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <cstdio>

wxStaticText* dxPageLayout::CreateText(wxWindow* page, const wxString& text, int fontSize)
{
    auto* label = new wxStaticText(page, wxID_ANY, text);
    label->SetForegroundColour(dxColorScheme::GetForegroundColor());
    label->SetFont(dxColorScheme::GetFont(fontSize));
    return label;
}

wxStaticText* dxPageLayout::CreateHint(wxWindow* page)
{
    // The hint starts as a note-sized text, then its colour is replaced by the warning colour.
    wxStaticText* hint = CreateText(page, wxEmptyString, NOTE_FONT_SIZE);
    hint->SetForegroundColour(dxColorScheme::GetWarningColor());
    return hint;
}

wxBoxSizer* dxPageLayout::CreatePicture(wxWindow* page, const char** image, int orientation,
                                        const wxSize& size, int border)
{
    // The picture's size, which the layout needs before it is decoded, is
    // the first line of the XPM ("200 159 64 1").
    wxSize pictureSize = size;
    // wxDefaultSize is -1 by -1, so a caller that gives no size gets the XPM's own size;
    // BuildFilePage passes 200 by 198 and skips the scan.
    if (!pictureSize.IsFullySpecified())
        std::sscanf(image[0], "%d %d", &pictureSize.x, &pictureSize.y);
    return CreateLazyPicture(
        page, [image] { return wxBitmap(image); }, orientation, pictureSize, border);
}

wxBoxSizer* dxPageLayout::CreatePicture(wxWindow* page, const unsigned char* png,
                                        std::size_t pngSize, int orientation, const wxSize& size,
                                        int border)
{
    return CreateLazyPicture(
        page,
        [png, pngSize]
        {
            if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
                wxImage::AddHandler(new wxPNGHandler);
            return wxBitmap::NewFromPNGData(png, pngSize);
        },
        orientation, size, border);
}

wxBoxSizer* dxPageLayout::CreateLazyPicture(wxWindow* page, std::function<wxBitmap()> decode,
                                            int orientation, const wxSize& size, int border)
{
    auto* sizer = new wxBoxSizer(orientation);
    sizer->AddStretchSpacer(1);
    // Decoding a picture takes the toolkit several milliseconds, most of the
    // wizard's start-up when all pages decoded theirs at once: each page
    // decodes its picture when it is first shown.
    auto* picture = new wxStaticBitmap(page, wxID_ANY, wxNullBitmap, wxDefaultPosition, size);
    // The minimum size reserves the picture's space in the layout while the bitmap is still empty.
    picture->SetMinSize(size);
    page->Bind(wxEVT_SHOW,
               [picture, decode](wxShowEvent& event)
               {
                   // Skip lets the page's other show handlers still run. The IsOk test decodes the
                   // picture once, on the first show, and later shows keep that bitmap.
                   event.Skip();
                   if (event.IsShown() && !picture->GetBitmap().IsOk())
                       picture->SetBitmap(decode());
               });
    sizer->Add(picture, 0, border > 0 ? wxEXPAND | wxALL : wxEXPAND, border);
    return sizer;
}

wxStaticText* dxPageLayout::BuildFilePage(wxWindow* page, const wxString& question, int buttonId,
                                          const wxString& buttonLabel, const char** picture)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    auto* questionSizer = new wxBoxSizer(wxVERTICAL);
    questionSizer->Add(CreateText(page, question, LABEL_FONT_SIZE), 0, wxEXPAND | wxALL, 10);
    questionSizer->Add(new wxButton(page, buttonId, buttonLabel), 0, wxALL, 10);
    wxStaticText* status = CreateText(page, wxEmptyString, NOTE_FONT_SIZE);
    questionSizer->Add(status, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    sizer->Add(questionSizer, 0, wxEXPAND | wxALL, 0);

    // The picture's row has proportion 1, so it takes the height left under the question, button
    // and status line; inside it, the stretch spacer puts the picture at the right end.
    sizer->Add(CreatePicture(page, picture, wxHORIZONTAL, wxSize(200, 198)), 1,
               wxALIGN_CENTER_HORIZONTAL);
    page->SetSizer(sizer);
    return status;
}
