#pragma once

#include <QString>

// The maker's web addresses, in one place: every page the editor opens in the browser.
namespace ov::shell {

enum class WebPage {
    Home,
    Download, // the current full version of the editor
    Faq,
    GettingStarted, // page 1 of the getting-started series
    Tips,           // the index of tips and tricks
    TipsPage2,
    UsersGuidePdf, // the web copy of the user's guide
    Newsletter100Tips,
    Articles,
    Blog,
    VideoChannel,
    Facebook,
    Twitter,
    Instagram,
};

inline constexpr char WebSite[] = "https://www.tarnwick.example/";
// The About box's link and the support box's mail address.
inline constexpr char sMakerWebSiteAddress[] = "https://www.tarnwick.example/";
inline constexpr char sSupportEMailAddress[] = "support@tarnwick.example";

QString webAddress(WebPage page);

} // namespace ov::shell
