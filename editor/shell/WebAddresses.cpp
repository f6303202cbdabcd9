/*
 * Turns a page value into a full web address by joining a fixed path to the one base address, so
 * moving the site means changing WebSite alone.
 */
#include "editor/shell/WebAddresses.h"

namespace ov::shell {

QString webAddress(WebPage page)
{
    // Home leaves this as it is and so yields the base address itself; an enum value without a
    // case would do the same.
    const char* path = "";
    switch (page) {
    case WebPage::Home:
        break;
    case WebPage::Download:
        path = "orvane/download/";
        break;
    case WebPage::Faq:
        path = "orvane/faq/";
        break;
    case WebPage::GettingStarted:
        path = "orvane/getting-started/page1.htm";
        break;
    case WebPage::Tips:
        path = "orvane/tips/index.htm";
        break;
    case WebPage::TipsPage2:
        path = "orvane/tips/index2.htm";
        break;
    case WebPage::UsersGuidePdf:
        path = "orvane/OV.pdf";
        break;
    case WebPage::Newsletter100Tips:
        path = "blog/newsletter-100-tips/";
        break;
    case WebPage::Articles:
        path = "articles/index.htm";
        break;
    case WebPage::Blog:
        path = "blog/";
        break;
    case WebPage::VideoChannel:
        path = "video/";
        break;
    case WebPage::Facebook:
        path = "social/facebook/";
        break;
    case WebPage::Twitter:
        path = "social/x/";
        break;
    case WebPage::Instagram:
        path = "social/instagram/";
        break;
    }
    // WebSite ends in a slash, so no path may begin with one.
    return QString::fromLatin1(WebSite) + QString::fromLatin1(path);
}

} // namespace ov::shell
