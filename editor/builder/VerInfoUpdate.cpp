/*
 * Leaves the project's version details in the registry, as texts and as two sets of four numbers.
 * Each registry call stands alone: one that throws is noted as a problem and the rest still run.
 * The numbers come from the project's version text or, when that is the placeholder, from a file's
 * product version.
 */
#include "editor/builder/VerInfoUpdate.h"

#include "editor/project/General.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/Problems.h"
#include "editor/project/ProjectOptionsData.h"

#include <QStringList>

#include <exception>
#include <functional>

namespace ov::VerInfoUpdate {

namespace {

// One registry call; a failure (or a library that cannot be bound) leaves the value alone.
void attempt(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::exception& e) {
        Problems::note(ovBuild(), QStringLiteral("Version information"), QString::fromLocal8Bit(e.what()));
    }
}

} // namespace

// "2.5.1" and "2,5,1" both give 2, 5, 1, 0, and "3.1" has too few parts and gives 1, 0, 0, 0. A
// placeholder without a file name, or whose file cannot be read, ends as empty text and gives the
// same default.
std::array<qint16, 4> ProjectVersionNumbers()
{
    const ProjectOptionsData& p = optionsData();
    std::array<qint16, 4> numbers{1, 0, 0, 0};
    QString text = p.sProductVersion.trimmed();
    if (text.compare(QStringLiteral("%XPRODUCTVERSION"), Qt::CaseInsensitive) == 0) {
        text.clear();
        if (!p.sXProductVersionFName.isEmpty()) {
            try {
                text = General::GetProductVersionOfFile(p.sXProductVersionFName);
            } catch (const std::exception&) {
                text.clear();
            }
        }
    }
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    const qsizetype commas = text.count(QLatin1Char(','));
    if (commas != 2 && commas != 3) return numbers;
    const QStringList parts = text.split(QLatin1Char(','));
    if (commas == 2) numbers[3] = 0;
    for (qsizetype i = 0; i < parts.size() && i < 4; ++i) {
        bool ok = false;
        const qint16 n = parts[i].trimmed().toShort(&ok, 10);
        // A part that is no number or does not fit 16 bits keeps its default: "2.x.7" gives 2, 0,
        // 7, 0, and "a.2.3" gives 1, 2, 3, 0.
        if (ok) numbers[std::size_t(i)] = n;
    }
    return numbers;
}

void WriteVersionHandoff(const QString& sFilePath)
{
    const ProjectOptionsData& p = optionsData();
    const QString key = QString::fromLatin1(HandoffKey);
    // The parent key comes first, then the key the values are written to.
    attempt([] { KORB2000::CreateRegKey(HandoffRoot, QStringLiteral("Software\\Tarnwick")); });
    attempt([&] { KORB2000::CreateRegKey(HandoffRoot, key); });
    const std::pair<const char*, QString> texts[] = {
        {"FilePath", sFilePath},
        {"CompanyName", p.sCompanyName},
        {"ProductName", p.sProductName},
        {"FileDescription", p.sDescription},
        {"LegalCopyright", p.sVersionCopyright},
        {"Comments", QString()},
    };
    for (const auto& [name, value] : texts)
        attempt([&] { KORB2000::SetRegKeyStr(HandoffRoot, key, QString::fromLatin1(name), value); });
    const std::array<qint16, 4> numbers = ProjectVersionNumbers();
    for (const char* set : {"FileVersion", "ProductVersion"})
        for (std::size_t i = 0; i < numbers.size(); ++i)
            attempt([&] {
                // The value names count from 1, FileVersion1 to FileVersion4 and likewise for
                // ProductVersion, and both sets hold the same numbers.
                KORB2000::SetRegKeyVal(HandoffRoot, key, QString::fromLatin1(set) + QString::number(i + 1),
                                       qint32(numbers[i]));
            });
}

} // namespace ov::VerInfoUpdate
