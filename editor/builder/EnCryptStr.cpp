#include "editor/builder/EnCryptStr.h"

#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/SetupPasswordAlphabets.h"

#include <array>
#include <ctime>

namespace ov::EnCryptStr {

const QString PlainAlphabet = QString::fromUtf8(orvane::platform::SetupPasswordPlainAlphabet);
const QString ScrambledAlphabet = QString::fromUtf8(orvane::platform::SetupPasswordScrambledAlphabet);

namespace {

// The decoy tail: fixed pieces and the seconds plus these offsets (codes 35 to 126, so never a
// blank or "!"), then the minute times MinuteFactor in hex (at most FE7, three digits).
const char TailPiece1[] = "Kq7";
const char TailPiece2[] = "x";
const char TailPiece3[] = "Wz3P";
constexpr std::array<int, 5> TailOffsets{35, 48, 65, 40, 52};
constexpr int MinuteFactor = 69;
constexpr int RandomTailLength = 16;

QChar timeChar(int seconds, int offset) { return QChar(char16_t(seconds + offset)); }

QString decoyTail(const std::tm& t, std::chrono::system_clock::time_point now, const Sources& sources)
{
    const int s = t.tm_sec % 60; // a leap second reads as 0
    QString tail;
    tail += QLatin1String(TailPiece1);
    tail += timeChar(s, TailOffsets[0]);
    tail += timeChar(s, TailOffsets[1]);
    tail += QLatin1String(TailPiece2);
    tail += timeChar(s, TailOffsets[2]);
    tail += timeChar(s, TailOffsets[3]);
    tail += QLatin1String(TailPiece3);
    tail += timeChar(s, TailOffsets[4]);
    tail += QString::number(t.tm_min * MinuteFactor, 16).toUpper();

    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    sources.seed(static_cast<std::uint32_t>(ms));
    // Printable and never a blank, so an INI reader that trims values keeps the whole tail.
    for (int i = 0; i < RandomTailLength; ++i)
        tail += QChar(char16_t(33 + sources.random() % 94));
    return tail;
}

} // namespace

Sources defaultSources()
{
    return Sources{[] { return orvane::platform::now(); }, [](std::uint32_t seed) { orvane::platform::crtSrand(seed); },
                   [] { return orvane::platform::crtRand(); }};
}

bool canEncrypt(const QString& sText)
{
    for (QChar c : sText)
        if (!PlainAlphabet.contains(c)) return false;
    return true;
}

QString EncryptString(const QString& sText) { return EncryptString(sText, defaultSources()); }

QString EncryptString(const QString& sText, const Sources& sources)
{
    if (sText.isEmpty() || !canEncrypt(sText)) return QString();

    const auto now = sources.now();
    const std::tm t = orvane::platform::toLocalTime(now);
    const int s = t.tm_sec % 60;
    const QString doubled = ScrambledAlphabet + ScrambledAlphabet;

    QString body;
    body.reserve(sText.size());
    for (QChar c : sText) {
        const qsizetype p = PlainAlphabet.indexOf(c) + 1;
        body += doubled.at(s + p - 1);
    }

    const QString tail = decoyTail(t, now, sources);
    return QStringLiteral("ECx") + QStringLiteral("%1").arg(s, 2, 10, QLatin1Char('0')) + body + QLatin1Char('!') +
           tail;
}

} // namespace ov::EnCryptStr
