#pragma once
// The built-in download pages of the .NET Framework versions 3.5 to 4.8, four page languages
// each, that a project offers the end-user when it downloads a missing framework.

#include <QString>
#include <QtGlobal>

namespace ov::NETFramework_DownloadURL {

// Page languages: 0 English, 1 German, 2 Spanish, 3 Swedish.
inline constexpr int PageLanguages = 4;

// The page of version code 35, 40, 45, 451, 452, 46, 461, 462, 47, 471, 472 or 48 in the
// language (0..3); "" for any other code or language.
QString GetDownloadPage(int iNetVersionCode, int iLanguage);

// True when sURL is one of the 48 pages, compared in lower case; the text is not trimmed.
bool IsBuiltInDownloadURL(const QString& sURL);

// The address to store: sURL itself unless the project downloads a missing framework and
// sURL is empty. Then a language of -1 becomes 0 in the project, and the result is the page
// of the first required version from 3.5 on in that language ("" for a language outside
// 0..3, sURL when only 1.1, 2.0 or 3.0 is required).
QString GetDefaultDownloadURL(const QString& sURL);

} // namespace ov::NETFramework_DownloadURL
