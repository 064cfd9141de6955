#include "dxPageLayout.h"

#include "dxColorScheme.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

wxStaticText* dxPageLayout::CreateText(wxWindow* page, const wxString& text, int fontSize)
{
    auto* label = new wxStaticText(page, wxID_ANY, text);
    label->SetForegroundColour(dxColorScheme::GetForegroundColor());
    label->SetFont(dxColorScheme::GetFont(fontSize));
    return label;
}

wxStaticText* dxPageLayout::CreateHint(wxWindow* page)
{
    wxStaticText* hint = CreateText(page, wxEmptyString, NOTE_FONT_SIZE);
    hint->SetForegroundColour(dxColorScheme::GetWarningColor());
    return hint;
}

wxBoxSizer* dxPageLayout::CreatePicture(wxWindow* page, const char** image, int orientation,
                                        const wxSize& size, int border)
{
    auto* sizer = new wxBoxSizer(orientation);
    sizer->AddStretchSpacer(1);
    sizer->Add(new wxStaticBitmap(page, wxID_ANY, wxBitmap(image), wxDefaultPosition, size), 0,
               border > 0 ? wxEXPAND | wxALL : wxEXPAND, border);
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

    sizer->Add(CreatePicture(page, picture, wxHORIZONTAL, wxSize(200, 198)), 1,
               wxALIGN_CENTER_HORIZONTAL);
    page->SetSizer(sizer);
    return status;
}
