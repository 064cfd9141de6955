#include "dxColorScheme.h"
#include "dxImages.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <ostream>
#include <string>

namespace
{
// The page pictures are opaque on the page colour, so they sit on a page
// without a visible box; the window icons have a transparent background.
enum class Backdrop
{
    Page,
    Transparent
};

struct Picture
{
    const char* name;
    const char** xpm;
    int width;
    int height;
    Backdrop backdrop;
};

void PrintTo(const Picture& picture, std::ostream* out)
{
    *out << picture.name;
}

const Picture kPictures[] = {
    {"ORVPilvoLogo", ORVPilvoLogo_xpm, 32, 32, Backdrop::Transparent},
    {"ORVIcon", ORVIcon_xpm, 32, 32, Backdrop::Transparent},
    {"ORVLogo218", ORVLogo218_xpm, 218, 218, Backdrop::Page},
    {"PilvoUSBSide", PilvoUSBSide_xpm, 200, 159, Backdrop::Page},
    {"PilvoSave", PilvoSave_xpm, 200, 198, Backdrop::Page},
    {"PilvoLoad", PilvoLoad_xpm, 200, 198, Backdrop::Page},
    {"PilvoPort1", PilvoPort1_xpm, 200, 125, Backdrop::Page},
    {"PilvoPort2", PilvoPort2_xpm, 200, 125, Backdrop::Page},
    {"PilvoRemote", PilvoRemote_xpm, 200, 274, Backdrop::Page},
};

std::string ColourAt(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y))
        .GetAsString(wxC2S_CSS_SYNTAX)
        .utf8_string();
}

bool IsBackdrop(const wxImage& image, int x, int y, Backdrop backdrop)
{
    if (backdrop == Backdrop::Transparent)
        return image.IsTransparent(x, y);
    const wxColour page = dxColorScheme::GetBackgroundColor();
    return image.GetRed(x, y) == page.Red() && image.GetGreen(x, y) == page.Green() &&
           image.GetBlue(x, y) == page.Blue();
}

// Two images are the same picture when their sizes agree and every pixel is
// transparent in both or opaque with the same colour in both (the colour
// under a transparent pixel depends on how the image was made).
bool SamePixels(const wxImage& a, const wxImage& b)
{
    if (a.GetSize() != b.GetSize())
        return false;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
        {
            if (a.IsTransparent(x, y) != b.IsTransparent(x, y))
                return false;
            if (!a.IsTransparent(x, y) && ColourAt(a, x, y) != ColourAt(b, x, y))
                return false;
        }
    return true;
}

class PictureTest : public ::testing::TestWithParam<Picture>
{
protected:
    const Picture& m_Picture = GetParam();
    const wxBitmap m_Bitmap{m_Picture.xpm};
    const wxImage m_Image = m_Bitmap.ConvertToImage();
};

TEST_P(PictureTest, LoadsAtItsExactSize)
{
    ASSERT_TRUE(m_Bitmap.IsOk());
    EXPECT_EQ(m_Picture.width, m_Bitmap.GetWidth());
    EXPECT_EQ(m_Picture.height, m_Bitmap.GetHeight());
}

TEST_P(PictureTest, CornersShowTheBackdrop)
{
    ASSERT_TRUE(m_Image.IsOk());
    const int right = m_Image.GetWidth() - 1;
    const int bottom = m_Image.GetHeight() - 1;
    for (const wxPoint corner :
         {wxPoint(0, 0), wxPoint(right, 0), wxPoint(0, bottom), wxPoint(right, bottom)})
        EXPECT_TRUE(IsBackdrop(m_Image, corner.x, corner.y, m_Picture.backdrop))
            << "corner (" << corner.x << ", " << corner.y << ") is "
            << ColourAt(m_Image, corner.x, corner.y)
            << (m_Image.IsTransparent(corner.x, corner.y) ? " transparent" : " opaque");
}

TEST_P(PictureTest, IsSeeThroughOnlyWhenMeantToBe)
{
    const bool seeThrough = m_Image.HasMask() || m_Image.HasAlpha();
    EXPECT_EQ(m_Picture.backdrop == Backdrop::Transparent, seeThrough);
}

// A drawing that lost its parts in rendering (an unresolved reference, a
// missing layer) still has the right size and corners, so look at the
// middle: at least a quarter of it must be drawn.
TEST_P(PictureTest, DrawsSomethingInTheMiddle)
{
    const int left = m_Image.GetWidth() / 4, top = m_Image.GetHeight() / 4;
    int drawn = 0, total = 0;
    for (int y = top; y < top + m_Image.GetHeight() / 2; ++y)
        for (int x = left; x < left + m_Image.GetWidth() / 2; ++x, ++total)
            drawn += IsBackdrop(m_Image, x, y, m_Picture.backdrop) ? 0 : 1;
    EXPECT_GE(drawn * 4, total) << drawn << " of " << total << " middle pixels drawn";
}

INSTANTIATE_TEST_SUITE_P(All, PictureTest, ::testing::ValuesIn(kPictures),
                         [](const ::testing::TestParamInfo<Picture>& info)
                         { return std::string(info.param.name); });

// Pictures of the same size are the easiest to mix up: each pair must differ.
TEST(PicturePairs, PicturesOfTheSameSizeDiffer)
{
    const struct
    {
        const char* names;
        const char** first;
        const char** second;
    } pairs[] = {
        {"ORVPilvoLogo / ORVIcon", ORVPilvoLogo_xpm, ORVIcon_xpm},
        {"PilvoSave / PilvoLoad", PilvoSave_xpm, PilvoLoad_xpm},
        {"PilvoPort1 / PilvoPort2", PilvoPort1_xpm, PilvoPort2_xpm},
    };
    for (const auto& pair : pairs)
        EXPECT_FALSE(SamePixels(wxImage(pair.first), wxImage(pair.second))) << pair.names;
}

TEST(ColorSchemePictures, GetIconIsTheMakersIcon)
{
    const wxBitmap icon = dxColorScheme::GetIcon();
    ASSERT_TRUE(icon.IsOk());
    EXPECT_EQ(wxSize(32, 32), icon.GetSize());
    EXPECT_TRUE(SamePixels(wxImage(ORVIcon_xpm), icon.ConvertToImage()));
}

TEST(ColorSchemePictures, GetLogo218IsTheMakersLogo)
{
    const wxBitmap logo = dxColorScheme::GetLogo218();
    ASSERT_TRUE(logo.IsOk());
    EXPECT_EQ(wxSize(218, 218), logo.GetSize());
    EXPECT_TRUE(SamePixels(wxImage(ORVLogo218_xpm), logo.ConvertToImage()));
}
} // namespace

// The detect page shows the PNG copy of its picture, which decodes faster:
// it must be the same picture, pixel for pixel.
TEST(ImagesTest, TheDetectPagesPngIsItsXpmPixelForPixel)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    const wxBitmap png = wxBitmap::NewFromPNGData(PilvoUSBSide_png, PilvoUSBSide_png_size);
    ASSERT_TRUE(png.IsOk());
    EXPECT_TRUE(SamePixels(wxImage(PilvoUSBSide_xpm), png.ConvertToImage()));
}
