/*
 * Builds the download page addresses from one table of versions and picks the page for a project.
 * All three public functions go through pageOf, so a page that GetDefaultDownloadURL stores is
 * also recognised by IsBuiltInDownloadURL. The table's order matters only for the default, where
 * the first required version wins.
 */
#include "editor/project/NetDownloadUrl.h"

#include "editor/project/ProjectOptionsData.h"

#include <array>

namespace ov::NETFramework_DownloadURL {

namespace {

// The download centre and the .NET download site.
const QString DownloadCentre = QStringLiteral("https://www.microsoft.com");
const QString DotNetSite = QStringLiteral("https://dotnet.microsoft.com");

// Indexed by the page language, so the order has to match the numbering 0 to 3 in the header.
const std::array<const char*, PageLanguages> PageTags = {"en-us", "de-de", "es-es", "sv-se"};

struct VersionPage {
    int code;
    // A pointer to the option's member, so the search can test each version's flag in a loop.
    bool ProjectOptionsData::*required;
    int detailsId;        // page number on the download centre, 0 = not there
    const char* sitePath; // path on the .NET site, the same for every language
};

// In the order in which a project's required version is looked for.
const std::array<VersionPage, 12> Versions = {{
    {35, &ProjectOptionsData::bNET_ver35, 21, nullptr},
    {40, &ProjectOptionsData::bNET_ver40, 17851, nullptr},
    {45, &ProjectOptionsData::bNET_ver45, 30653, nullptr},
    {451, &ProjectOptionsData::bNET_ver45_1, 40773, nullptr},
    {452, &ProjectOptionsData::bNET_ver45_2, 42643, nullptr},
    {46, &ProjectOptionsData::bNET_ver46, 48130, nullptr},
    {461, &ProjectOptionsData::bNET_ver46_1, 49981, nullptr},
    {462, &ProjectOptionsData::bNET_ver46_2, 53344, nullptr},
    {47, &ProjectOptionsData::bNET_ver47, 55170, nullptr},
    {471, &ProjectOptionsData::bNET_ver47_1, 56115, nullptr},
    {472, &ProjectOptionsData::bNET_ver47_2, 0, "/download/dotnet-framework/net472"},
    {48, &ProjectOptionsData::bNET_ver48, 0, "/download/dotnet-framework/net48"},
}};

QString pageOf(const VersionPage& v, int language)
{
    // Checked before the site path, so versions 472 and 48 also give "" for a language outside 0
    // to 3 although their address is the same in every language. Code 452 in language 1 uses the
    // tag de-de and the id 42643.
    if (language < 0 || language >= PageLanguages) return QString();
    if (v.sitePath) return DotNetSite + QLatin1String(v.sitePath);
    return DownloadCentre + u'/' + QLatin1String(PageTags[std::size_t(language)]) +
           QStringLiteral("/download/details.aspx?id=") + QString::number(v.detailsId);
}

} // namespace

QString GetDownloadPage(int iNetVersionCode, int iLanguage)
{
    for (const VersionPage& v : Versions)
        if (v.code == iNetVersionCode) return pageOf(v, iLanguage);
    return QString();
}

bool IsBuiltInDownloadURL(const QString& sURL)
{
    const QString lower = sURL.toLower();
    for (const VersionPage& v : Versions)
        for (int language = 0; language < PageLanguages; ++language)
            if (pageOf(v, language).toLower() == lower) return true;
    return false;
}

QString GetDefaultDownloadURL(const QString& sURL)
{
    ProjectOptionsData& d = optionsData();
    if (!d.bNET_DownloadAndInstallIfNoNET || !sURL.isEmpty()) return sURL;
    // Written back to the project's options, not just used here, so the language stays 0
    // afterwards.
    if (d.iNET_Language == -1) d.iNET_Language = 0;
    // With 4.5 and 4.8 both required, the page of 4.5 is returned because it stands earlier in the
    // table.
    for (const VersionPage& v : Versions)
        if (d.*v.required) return pageOf(v, d.iNET_Language);
    return sURL;
}

} // namespace ov::NETFramework_DownloadURL
