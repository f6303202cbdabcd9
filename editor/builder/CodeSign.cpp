#include "editor/builder/CodeSign.h"

#include "editor/project/Korb2000Bindings.h"
#include "editor/project/Text.h"

#include <exception>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace ov::CodeSign {

namespace {

void removeFromSignFolder(const QString& sName)
{
    try {
        const QString sFolder = SignFolder();
        if (sFolder.isEmpty()) return;
        std::error_code ec;
        fs::remove(text::nativeOf(sFolder + QStringLiteral("\\") + sName), ec);
    } catch (const std::exception&) {
        // Nothing to report: the next close tries again.
    }
}

} // namespace

QString SignFolder()
{
    QString sTemp = KORB2000::GetTemporaryDir();
    if (sTemp.isEmpty()) return QString();
    while (sTemp.endsWith(QLatin1Char('\\')))
        sTemp.chop(1);
    const QString sFolder = sTemp + QStringLiteral("\\OVSIGN");
    std::error_code ec;
    fs::create_directory(text::nativeOf(sFolder), ec);
    return sFolder;
}

void DeleteSignBatchFile() { removeFromSignFolder(QStringLiteral("OVSIGNFILE.BAT")); }

void DeleteTempPfxFile() { removeFromSignFolder(QStringLiteral("OVPFX.PFX")); }

} // namespace ov::CodeSign
