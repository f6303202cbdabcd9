/*
 * Checks where the controls of the dialog previews are placed in both styles, the msi flag
 * choosing between them. The first test goes through four previews in each style and holds the
 * controls to the client area; the second pins single rectangles, looked up by control name, and
 * the client size of one ordinary preview.
 */
#include "setup-engine/dialogs/PreviewLayouts.h"

#include <gtest/gtest.h>

namespace {

namespace D = ov::DialogBoxes;

TEST(PreviewLayouts, WindowsInstallerLayoutFitsItsClientArea)
{
    EXPECT_EQ(D::MsiClientSize, QSize(497, 365));
    for (D::Preview p :
         {D::Preview::General, D::Preview::LicenseInfo, D::Preview::LicenseInfoRtf, D::Preview::Uninstall}) {
        for (bool msi : {false, true}) {
            SCOPED_TRACE(testing::Message() << int(p) << msi);
            const D::PreviewLayout l = D::previewLayout(p, msi);
            // The comparison works both ways: the msi style must have exactly this size, and the
            // ordinary style must have another.
            EXPECT_EQ(l.client == D::MsiClientSize, msi);
            for (const D::ControlPlace& c : l.controls) {
                SCOPED_TRACE(c.name.toStdString());
                ASSERT_GE(c.rect.left(), 0);
                if (c.rect.width() < 0) continue; // a picture keeps its own size
                // x plus width is used because QRect::right() is one less than that sum. Touching
                // the edge is allowed: Line1 starts at 1 and is 496 wide, which gives 497, the
                // full client width.
                EXPECT_LE(c.rect.x() + c.rect.width(), l.client.width());
                EXPECT_LE(c.rect.y() + c.rect.height(), l.client.height());
            }
        }
    }
}

TEST(PreviewLayouts, PlacesOfBothStyles)
{
    // An expected QRect() means that the style has no control of that name, such as the banner
    // title outside the msi style.
    const struct {
        D::Preview preview;
        bool msi;
        const char* name;
        QRect rect;
    } cases[] = {
        {D::Preview::General, false, "cmdNext", QRect(232, 268, 85, 25)},
        {D::Preview::General, true, "cmdPrev", QRect(211, 328, 85, 22)},
        {D::Preview::General, true, "cmdClose", QRect(401, 328, 85, 22)},
        {D::Preview::General, true, "sText", QRect(12, 70, 473, 150)},
        {D::Preview::General, true, "labBannerTitle", QRect(12, 6, 392, 16)},
        {D::Preview::General, true, "Line1", QRect(1, 313, 496, 1)},
        {D::Preview::General, true, "cShowDocAfter", QRect(12, 225, 261, 17)},
        {D::Preview::General, false, "labBannerTitle", QRect()},
        {D::Preview::LicenseInfo, true, "cmdYes", QRect(302, 328, 85, 22)},
        {D::Preview::LicenseInfo, true, "cmdNo", QRect(400, 328, 85, 22)},
        {D::Preview::LicenseInfoRtf, false, "RTFbox", QRect(8, 8, 469, 233)},
        {D::Preview::Uninstall, true, "cmdUninstall", QRect(270, 328, 100, 22)},
        {D::Preview::Uninstall, false, "cmdPrev", QRect()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(D::previewLayout(c.preview, c.msi).place(QString::fromUtf8(c.name)), c.rect);
    }
    EXPECT_EQ(D::previewLayout(D::Preview::General, false).client, QSize(425, 302));
}

} // namespace
