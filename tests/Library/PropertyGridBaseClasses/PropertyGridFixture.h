#pragma once

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/propgrid/propgrid.h>

// A real property grid in a real (unshown) frame, for tests of grid rows.
class PropertyGridFixture : public ::testing::Test
{
protected:
    PropertyGridFixture()
        : frame(new wxFrame(nullptr, wxID_ANY, "grid")), grid(new wxPropertyGrid(frame, wxID_ANY))
    {
    }
    ~PropertyGridFixture() override { delete frame; }

    wxFrame* frame;
    wxPropertyGrid* grid; // owned by the frame
};
