/*
 * Works out where each preview's controls go and returns the places as a list of control names and
 * rectangles. previewLayout picks the branch for the preview and style, and the helpers append the
 * shared parts: picture, separator, buttons, banner and fields. The own style converts twips or
 * gives pixels directly and sets a client size per preview, while the Windows Installer style gets
 * its one client size at the end. The names have to match the controls' names, because place finds
 * a rectangle by name alone.
 */
#include "setup-engine/dialogs/PreviewLayouts.h"

#include "setup-engine/dialogs/DialogLook.h"

namespace ov::DialogBoxes {

namespace {

// Integer division drops the remainder, so a length under 15 twips would become 0. The separator
// lines therefore give their height of 1 directly in pixels.
constexpr int px(int twips) { return twips / 15; }
QRect designed(int left, int top, int width, int height) { return {px(left), px(top), px(width), px(height)}; }

// The picture, the separator and the button row every picture preview shares.
void commonOwn(PreviewLayout& l, bool backAndNext)
{
    // The two lines lie on neighbouring pixel rows, 3825 / 15 = 255 and 3840 / 15 = 256, and
    // together form the separator. Both run from x 12 for 413 - 12 = 401 pixels.
    l.controls << ControlPlace{QStringLiteral("PictureX"), designed(180, 180, 1830, 3450)}
               << ControlPlace{QStringLiteral("Line1"), QRect(px(180), px(3825), px(6195) - px(180), 1)}
               << ControlPlace{QStringLiteral("Line2"), QRect(px(180), px(3840), px(6195) - px(180), 1)};
    // A preview with other buttons passes false and places its own row, cmdClose included;
    // otherwise cmdClose would be in the list twice.
    if (backAndNext)
        l.controls << ControlPlace{QStringLiteral("cmdPrev"), designed(2190, 4020, 1275, 375)}
                   << ControlPlace{QStringLiteral("cmdNext"), designed(3480, 4020, 1275, 375)}
                   << ControlPlace{QStringLiteral("cmdClose"), designed(4920, 4020, 1275, 375)};
}

void commonMsi(PreviewLayout& l, bool backAndNext)
{
    // The picture keeps its own size at 1,1.
    l.controls << ControlPlace{QStringLiteral("PictureX"), QRect(1, 1, -1, -1)}
               << ControlPlace{QStringLiteral("Line1"), QRect(1, 313, 496, 1)}
               << ControlPlace{QStringLiteral("Line2"), QRect(1, 314, 496, 1)};
    if (backAndNext)
        l.controls << ControlPlace{QStringLiteral("cmdPrev"), QRect(211, 328, px(1275), 22)}
                   << ControlPlace{QStringLiteral("cmdNext"), QRect(299, 328, px(1275), 22)}
                   << ControlPlace{QStringLiteral("cmdClose"), QRect(401, 328, px(1275), 22)};
}

// The banner's bold title on its top line and the dialog text indented below it, both inside
// the banner and clear of the picture's right end.
void banner(PreviewLayout& l, const QString& title, bool withText)
{
    // title is the name of the control that serves as the title, not its caption. The title takes
    // rows 6 to 21 and the text rows 23 to 56, inside a banner that ends at row 58. Both end at
    // the same right edge: 12 + 392 = 404 and 24 + 380 = 404.
    l.bannerTitle = title;
    l.controls << ControlPlace{title, QRect(MsiMargin, 6, 392, 16)};
    if (withText) l.controls << ControlPlace{QStringLiteral("sText"), QRect(2 * MsiMargin, 23, 380, 34)};
}

void bannerWithText(PreviewLayout& l) { banner(l, QString::fromLatin1(BannerTitle), true); }

// A body control at the banner's left margin; the body's full width keeps the same margin right.
constexpr int bodyWidth = MsiClientSize.width() - 2 * MsiMargin;
// With a client width of 497 and margins of 12, the full body width is 497 - 24 = 473.
QRect body(int top, int width, int height) { return {MsiMargin, top, width, height}; }

// The frame of a preview with back and next: the own style's client size as designed.
void withBackAndNext(PreviewLayout& l, bool msi, int ownWidth, int ownHeight)
{
    // The own sizes are in twips and go unused here, since previewLayout sets the Windows
    // Installer client size last. The banner has already placed sText, so callers add it for the
    // own style only.
    if (msi) {
        commonMsi(l, true);
        bannerWithText(l);
        return;
    }
    l.client = {px(ownWidth), px(ownHeight)};
    commonOwn(l, true);
}

void add(PreviewLayout& l, const char* name, QRect rect)
{
    l.controls << ControlPlace{QString::fromLatin1(name), rect};
}

// The registration box: labels and fields of name, company, address, phone, fax and e-mail.
void nameCompany(PreviewLayout& l, bool msi)
{
    static const char* const labels[] = {"labText1", "labText2", "labText3", "labText4", "labText5", "labText6"};
    static const char* const fields[] = {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"};
    if (!msi) {
        for (int i = 0; i < 6; ++i) {
            // Rows are 480 / 15 = 32 pixels apart. The label starts 60 twips, or 4 pixels, below
            // the top of its taller field so that the two texts line up. Region and zip code get
            // no place in this style.
            add(l, labels[i], designed(2220, 900 + 480 * i, 735, 255));
            add(l, fields[i], designed(3060, 840 + 480 * i, 3075, 315));
        }
        return;
    }
    // One row per field below the banner, the labels at the margin and the fields beside them;
    // region and zip code come between address and phone.
    const auto row = [&l](const char* label, const char* field, int n) {
        // Rows are 29 pixels apart, starting at MsiBodyTop, which is 58 + 12 = 70. With region and
        // zip code the last row is n = 7, at 70 + 203 = 273; its field is 21 high and ends above
        // the separator at 313.
        const int top = MsiBodyTop + 29 * n;
        add(l, label, body(top + 3, px(735), px(255)));
        add(l, field, QRect(MsiMargin + 55, top, 243, px(315)));
    };
    const bool region = bShowRegionAndZipInPreview;
    // Name, company and address keep rows 0 to 2. When region and zip code are shown, the last
    // three fields move down by two, to rows 5 to 7, which leaves rows 3 and 4 free.
    for (int i = 0; i < 6; ++i)
        row(labels[i], fields[i], i < 3 || !region ? i : i + 2);
    if (region) {
        row("labRegion", "tRegion", 3);
        row("labZip", "tZip", 4);
    }
}

void userOptions(PreviewLayout& l, bool msi)
{
    static const char* const options[] = {"cOption1", "cOption2", "cOption3", "cOption4", "cOption5",
                                          "cOption6", "cOption7", "cOption8", "cOption9"};
    for (int n = 1; n <= 9; ++n) {
        // Option 1 starts at 780 / 15 = 52 and each further one 26 pixels lower, so option 7 is at
        // 208. Options 8 and 9 follow at 234 and 260, and option 9 would lie below the separator
        // at 255.
        QRect option = designed(2250, 780 + 390 * (n - 1), 4035, 270);
        if (n >= 8) option.moveTop(234 + 26 * (n - 8));
        // All nine rows fit between the banner and the separator, within both margins.
        if (msi) option = body(MsiBodyTop + 26 * (n - 1), bodyWidth, option.height());
        add(l, options[n - 1], option);
    }
}

// The disk-space frame and button of both destination previews.
void sizeInfo(PreviewLayout& l, bool msi, int msiFrameTop)
{
    // Only the Windows Installer frame takes its top from the caller, because the drive preview
    // has one more field above it than the folder preview.
    add(l, "frSizeInfo", msi ? body(msiFrameTop, 298, 45) : QRect(148, 192, 261, 45));
    // The button shares the row of the back and next buttons, at its left end: y 328 here and y
    // 268, which is 4020 / 15, in the own style.
    add(l, "cmdSizeInfo", msi ? QRect(13, 328, 85, 22) : QRect(12, 268, 85, 25));
}

} // namespace

QRect PreviewLayout::place(const QString& name) const
{
    // The first entry of a name wins. The Windows Installer picture, with its size of -1, is an
    // invalid rectangle too, so isValid cannot tell it from a missing name; isNull can, being true
    // only for the missing one.
    for (const ControlPlace& c : controls)
        if (c.name == name) return c.rect;
    return {};
}

PreviewLayout previewLayout(Preview preview, bool msi)
{
    PreviewLayout l;
    // There is no default branch, so a new Preview value needs its own case here; without one its
    // layout would hold no controls.
    switch (preview) {
    case Preview::General:
        if (!msi) {
            l.client = {px(6375), px(4530)};
            commonOwn(l, true);
            l.controls << ControlPlace{QStringLiteral("sText"), designed(2220, 180, 3975, 3135)}
                       << ControlPlace{QStringLiteral("cShowDocAfter"), designed(2280, 3375, 3915, 255)};
        } else {
            // The text is the body here: the banner holds the title alone.
            commonMsi(l, true);
            banner(l, QString::fromLatin1(BannerTitle), false);
            // The text takes rows 70 to 219, and the check box follows at 3375 / 15 = 225.
            l.controls << ControlPlace{QStringLiteral("sText"), body(MsiBodyTop, bodyWidth, 150)}
                       << ControlPlace{QStringLiteral("cShowDocAfter"), body(px(3375), px(3915), px(255))};
        }
        break;
    case Preview::Uninstall:
        if (!msi) {
            l.client = {px(6345), px(4500)};
            commonOwn(l, false);
            l.controls << ControlPlace{QStringLiteral("labAppName"), designed(2220, 180, 3975, 300)}
                       << ControlPlace{QStringLiteral("sText"), designed(2220, 675, 3975, 2640)}
                       << ControlPlace{QStringLiteral("cmdUninstall"), designed(3000, 4020, 1500, 375)}
                       << ControlPlace{QStringLiteral("cmdClose"), designed(4695, 4020, 1500, 375)};
        } else {
            // The program's name is the banner's title.
            commonMsi(l, false);
            // Making labAppName the title means that this layout has no BannerTitle entry. The
            // question goes to sText in the banner, which leaves the body empty.
            banner(l, QStringLiteral("labAppName"), true);
            l.controls << ControlPlace{QStringLiteral("cmdUninstall"), QRect(270, 328, px(1500), 22)}
                       << ControlPlace{QStringLiteral("cmdClose"), QRect(383, 328, px(1500), 22)};
        }
        break;
    case Preview::LicenseInfo:
        if (!msi) {
            l.client = {px(6675), px(4275)};
            l.controls << ControlPlace{QStringLiteral("tLicenseText"), designed(180, 180, 6315, 2595)}
                       << ControlPlace{QStringLiteral("sFootText"), designed(240, 3000, 6195, 405)}
                       << ControlPlace{QStringLiteral("cmdYes"), designed(3780, 3720, 1275, 375)}
                       << ControlPlace{QStringLiteral("cmdNo"), designed(5220, 3720, 1275, 375)};
        } else {
            // The licence previews have no picture, separator or banner, so bannerTitle stays
            // empty in this style as well.
            l.controls << ControlPlace{QStringLiteral("tLicenseText"), QRect(11, 12, 475, 254)}
                       << ControlPlace{QStringLiteral("sFootText"), QRect(11, 281, 475, px(405))}
                       << ControlPlace{QStringLiteral("cmdYes"), QRect(302, 328, px(1275), 22)}
                       << ControlPlace{QStringLiteral("cmdNo"), QRect(400, 328, px(1275), 22)};
        }
        break;
    case Preview::LicenseInfoRtf:
        if (!msi) {
            l.client = {px(7290), px(5100)};
            l.controls << ControlPlace{QStringLiteral("RTFbox"), designed(120, 120, 7035, 3495)}
                       << ControlPlace{QStringLiteral("sFootText"), designed(150, 3840, 6195, 405)}
                       << ControlPlace{QStringLiteral("cmdYes"), designed(4380, 4560, 1275, 375)}
                       << ControlPlace{QStringLiteral("cmdNo"), designed(5820, 4560, 1275, 375)};
        } else {
            l.controls << ControlPlace{QStringLiteral("RTFbox"), QRect(10, 11, 476, 250)}
                       << ControlPlace{QStringLiteral("sFootText"), QRect(10, 281, 476, px(405))}
                       << ControlPlace{QStringLiteral("cmdYes"), QRect(302, 328, px(1275), 22)}
                       << ControlPlace{QStringLiteral("cmdNo"), QRect(400, 328, px(1275), 22)};
        }
        break;
    case Preview::Password:
        if (!msi) {
            l.client = {px(6345), px(4500)};
            commonOwn(l, true);
            add(l, "sText", designed(2220, 240, 3915, 1335));
            add(l, "labField", designed(2220, 1680, 3915, 255));
            add(l, "tField", designed(2220, 1980, 3915, 315));
        } else {
            commonMsi(l, true);
            bannerWithText(l);
            add(l, "labField", body(MsiBodyTop + 10, 303, 17));
            add(l, "tField", body(MsiBodyTop + 30, 243, 21));
        }
        break;
    case Preview::NameCompany:
        if (!msi) {
            l.client = {px(6345), px(4500)};
            commonOwn(l, true);
            add(l, "sText", designed(2220, 240, 3915, 435));
        } else {
            commonMsi(l, true);
            bannerWithText(l);
        }
        // Runs for both styles and branches inside; in the Windows Installer style sText is
        // already placed in the banner.
        nameCompany(l, msi);
        break;
    case Preview::UserOptions:
        if (!msi) {
            l.client = {px(6375), px(4530)};
            commonOwn(l, true);
            add(l, "sText", designed(2220, 180, 3975, 420));
        } else {
            commonMsi(l, true);
            bannerWithText(l);
        }
        userOptions(l, msi);
        break;
    case Preview::DestDir:
        withBackAndNext(l, msi, 6345, 4500);
        if (!msi) add(l, "sText", QRect(148, 12, 265, 45));
        add(l, "sFieldTitle", msi ? body(88, 65, 17) : QRect(148, 80, 65, 17));
        add(l, "tDestDir", msi ? body(108, 300, 21) : QRect(148, 100, 261, 21));
        add(l, "cmdBrowse", msi ? body(141, 80, 25) : QRect(148, 132, 80, 25));
        sizeInfo(l, msi, 195);
        break;
    case Preview::DestDrive:
        withBackAndNext(l, msi, 6345, 4500);
        if (!msi) add(l, "sText", QRect(148, 12, 265, 45));
        add(l, "sFieldTitleDrive", msi ? body(88, 57, 17) : QRect(148, 68, 57, 17));
        add(l, "ComboDrives", msi ? body(108, 260, 21) : QRect(148, 88, 249, 21));
        add(l, "sFieldTitleDir", msi ? body(150, 65, 17) : QRect(148, 128, 65, 17));
        add(l, "tDestDir", msi ? body(170, 300, 21) : QRect(148, 148, 261, 21));
        sizeInfo(l, msi, 225);
        break;
    case Preview::DestDirUsers:
        withBackAndNext(l, msi, 6375, 4530);
        if (!msi) add(l, "sText", QRect(148, 12, 267, 45));
        // Two blocks of option, folder and additional text stand one above the other. The own
        // style has no gap between them: the first text ends at 109 + 45 = 154, where Option2
        // starts. This preview has no disk-space frame or button.
        add(l, "Option1", msi ? body(72, 303, 17) : QRect(148, 61, 261, 17));
        add(l, "tDestDir1", msi ? body(93, 303, 21) : QRect(148, 82, 261, 21));
        add(l, "labAdditionalInfo1", msi ? body(118, 303, 45) : QRect(148, 109, 265, 45));
        add(l, "Option2", msi ? body(168, 303, 17) : QRect(148, 154, 261, 17));
        add(l, "tDestDir2", msi ? body(189, 303, 21) : QRect(148, 175, 261, 21));
        add(l, "labAdditionalInfo2", msi ? body(217, 303, 45) : QRect(148, 203, 265, 45));
        break;
    }
    // Set after the switch so that every preview gets the same Windows Installer client size, 497
    // by 365, whatever its branch did.
    if (msi) l.client = MsiClientSize;
    return l;
}

} // namespace ov::DialogBoxes
